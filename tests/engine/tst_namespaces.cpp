// Namespaces, prefixes, bookmark names and part names as real documents write them.

#include "EngineTestSupport.h"

#include <functional>
#include <QTemporaryDir>
#include <QtTest>
#include <vector>

using namespace enginetest;

namespace {

void verifyDeclared(const Parts& parts, const std::string& where) {
    const std::string fault = namespaceFault(parts);
    QVERIFY2(fault.empty(), (where + ": " + fault).c_str());
}

const std::string W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
const std::string W15 = "http://schemas.microsoft.com/office/word/2012/wordml";
const std::string Mc = "http://schemas.openxmlformats.org/markup-compatibility/2006";
const std::string PackageRels = "http://schemas.openxmlformats.org/package/2006/relationships";

const std::string NumberingType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml";
const std::string StylesType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml";

// A document of a newer word processor: its extension namespace is declared on each part's root
// only, and used in a list definition, a style and a content control.
Parts ExtensionNamespaceOnRoots() {
    const std::string roots = " xmlns:w=\"" + W + "\" xmlns:w15=\"" + W15 + "\" xmlns:mc=\"" + Mc +
                              "\" mc:Ignorable=\"w15\"";
    const std::string body =
        R"(<w:sdt><w:sdtPr><w:id w:val="5"/><w15:appearance w15:val="hidden"/></w:sdtPr>)"
        R"(<w:sdtContent><w:p><w:pPr><w:pStyle w:val="Listed"/><w:numPr><w:ilvl w:val="0"/>)"
        R"(<w:numId w:val="1"/></w:numPr></w:pPr><w:r><w:t>newer</w:t></w:r></w:p></w:sdtContent></w:sdt>)";
    Parts p = package(
        body,
        {{"word/numbering.xml",
          "<w:numbering" + roots +
              R"(><w:abstractNum w:abstractNumId="0" w15:restartNumberingAfterBreak="0">)"
              R"(<w:lvl w:ilvl="0"><w:start w:val="1"/><w:numFmt w:val="decimal"/><w:lvlText w:val="%1."/></w:lvl>)"
              R"(</w:abstractNum><w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num></w:numbering>)"},
         {"word/styles.xml", "<w:styles" + roots +
                                 R"(><w:style w:type="paragraph" w:styleId="Listed" w15:x="1">)"
                                 R"(<w:name w:val="Listed"/></w:style></w:styles>)"}},
        R"(<Relationship Id="rId1" Type=")" + Rel +
            R"(numbering" Target="numbering.xml"/><Relationship Id="rId2" Type=")" + Rel +
            R"(styles" Target="styles.xml"/>)",
        R"(<Override PartName="/word/numbering.xml" ContentType=")" + NumberingType +
            "\"/><Override PartName=\"/word/styles.xml\" ContentType=\"" + StylesType + "\"/>");
    std::string& main = p["word/document.xml"];
    main.replace(main.find("<w:document ") + 12, 0,
                 "xmlns:w15=\"" + W15 + "\" xmlns:mc=\"" + Mc + "\" mc:Ignorable=\"w15\" ");
    return p;
}

// A part whose name is in mixed case, as word processors name the font table.
const std::string SpelledFontTable = "PartName=\"/word/fontTable.xml\"";
Parts MixedCaseFontTable() {
    const std::string fontsType =
        "application/vnd.openxmlformats-officedocument.wordprocessingml.fontTable+xml";
    return package(R"(<w:p><w:r><w:t>fonts</w:t></w:r></w:p>)",
                   {{"word/fontTable.xml", "<w:fonts" + Ns + "/>"}},
                   R"(<Relationship Id="rId1" Type=")" + Rel +
                       R"(fontTable" Target="fontTable.xml"/>)",
                   "<Override " + SpelledFontTable + " ContentType=\"" + fontsType + "\"/>");
}

} // namespace

class TestNamespaces : public QObject {
    Q_OBJECT
private slots:
    // Whatever a source declares, every part of the result declares, after a whole save and
    // after the saves in place that follow it.
    void prefixesDeclaredOnTheSourceRootOnly() {
        const engine::wml::Document plain =
            load(package(R"(<w:p><w:r><w:t>plain</w:t></w:r></w:p>)"));
        const engine::wml::Document newer = load(ExtensionNamespaceOnRoots());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Joined.doc"));
        engine::wml::Document result = engine::wml::Document::blank(engine::wml::PageSize::A4);
        int save = 0;
        for (const engine::wml::Document* source : {&plain, &newer, &plain, &newer}) {
            result.endKey();
            result.paste(*source);
            result.insertPageBreak();
            result.save(path); // whole the first time, in place after
            const std::string where = "save " + std::to_string(++save);
            verifyDeclared(readFile(path), where);
            verifyDeclared(unzip(result.serialize()), "serialized after " + where);
        }
        const Parts written = readFile(path);
        QVERIFY(written.at("word/numbering.xml").find("w15:restartNumberingAfterBreak") !=
                std::string::npos);
        QVERIFY(written.at("word/document.xml").find("w15:appearance") != std::string::npos);
    }

    // Generators that write other prefixes, a default namespace or declarations below the root
    // make documents that read like any other.
    void otherPrefixesRead_data() {
        QTest::addColumn<std::string>("relationships");
        QTest::addColumn<std::string>("document");
        const std::string prefixedRels =
            "<r:Relationships xmlns:r=\"" + PackageRels + "\"><r:Relationship Id=\"rId1\" Type=\"" +
            Rel + "officeDocument\" Target=\"word/document.xml\"/></r:Relationships>";
        const std::string plainRels = package("").at("_rels/.rels");
        const std::string text = "<p><r><t>read</t></r></p><sectPr/>";
        QTest::newRow("relationships part with a prefix")
            << prefixedRels
            << package(R"(<w:p><w:r><w:t>read</w:t></w:r></w:p>)").at("word/document.xml");
        QTest::newRow("story in a default namespace")
            << plainRels << "<document xmlns=\"" + W + "\"><body>" + text + "</body></document>";
        QTest::newRow("story under another prefix")
            << plainRels
            << "<ns0:document xmlns:ns0=\"" + W + "\">" +
                   R"(<ns0:body><ns0:p><ns0:r><ns0:t>read</ns0:t></ns0:r></ns0:p></ns0:body></ns0:document>)";
        QTest::newRow("extension declared on the body only")
            << plainRels
            << "<w:document xmlns:w=\"" + W +
                   "\"><w:body xmlns:pt=\"urn:tools\"><w:p pt:Unid=\"7\"><w:r><w:t>read</w:t>"
                   "</w:r></w:p></w:body></w:document>";
        QTest::newRow("w declared below the root, w bound elsewhere on it")
            << plainRels
            << "<x:document xmlns:x=\"" + W +
                   "\" xmlns:w=\"urn:elsewhere\"><x:body><w:p xmlns:w=\"" + W +
                   "\"><w:r><w:t>read</w:t></w:r></w:p></x:body></x:document>";
    }
    void otherPrefixesRead() {
        QFETCH(std::string, relationships);
        QFETCH(std::string, document);
        Parts parts = package("");
        parts["_rels/.rels"] = relationships;
        parts["word/document.xml"] = document;
        const engine::wml::Document source = load(parts);
        QCOMPARE(source.plainText(), QStringLiteral("read"));
        engine::wml::Document result = engine::wml::Document::blank(engine::wml::PageSize::A4);
        result.paste(source);
        QCOMPARE(result.plainText(), QStringLiteral("read"));
        verifyDeclared(unzip(result.serialize()), "result");
    }

    // A source that repeats a bookmark name or id: every name and id of the result is unique,
    // and references follow the first bookmark of a name, as word processors resolve them.
    void sourceRepeatingABookmark_data() {
        QTest::addColumn<std::string>("body");
        QTest::newRow("name repeated") << std::string(
            R"(<w:p><w:bookmarkStart w:id="1" w:name="Twice"/><w:r><w:t>first</w:t></w:r>)"
            R"(<w:bookmarkEnd w:id="1"/></w:p><w:p><w:bookmarkStart w:id="2" w:name="Twice"/>)"
            R"(<w:r><w:t>second</w:t></w:r><w:bookmarkEnd w:id="2"/></w:p>)");
        QTest::newRow("name and id repeated") << std::string(
            R"(<w:p><w:bookmarkStart w:id="1" w:name="Twice"/><w:r><w:t>first</w:t></w:r>)"
            R"(<w:bookmarkEnd w:id="1"/></w:p><w:p><w:bookmarkStart w:id="1" w:name="Twice"/>)"
            R"(<w:r><w:t>second</w:t></w:r><w:bookmarkEnd w:id="1"/></w:p>)");
    }
    void sourceRepeatingABookmark() {
        QFETCH(std::string, body);
        const std::string reference =
            R"(<w:p><w:r><w:instrText xml:space="preserve"> REF Twice \h </w:instrText></w:r>)"
            R"(<w:hyperlink w:anchor="Twice"><w:r><w:t>link</w:t></w:r></w:hyperlink></w:p>)";
        const engine::wml::Document source = load(package(body + reference));
        engine::wml::Document result = engine::wml::Document::blank(engine::wml::PageSize::A4);
        result.paste(source);
        result.endKey();
        result.paste(source);
        const Written w(result);
        std::set<std::string> names, ids, ends;
        std::vector<std::string> firstOfEachCopy;
        for (pugi::xpath_node b : w.main.select_nodes("//w:bookmarkStart")) {
            QVERIFY(names.insert(b.node().attribute("w:name").value()).second);
            QVERIFY(ids.insert(b.node().attribute("w:id").value()).second);
            if (names.size() % 2 == 1)
                firstOfEachCopy.push_back(b.node().attribute("w:name").value());
        }
        for (pugi::xpath_node e : w.main.select_nodes("//w:bookmarkEnd"))
            QVERIFY(ends.insert(e.node().attribute("w:id").value()).second);
        QCOMPARE(names.size(), std::size_t(4));
        QCOMPARE(ends, ids);
        const auto anchors = w.main.select_nodes("//w:hyperlink");
        const auto fields = w.main.select_nodes("//w:instrText");
        QCOMPARE(anchors.size(), std::size_t(2));
        for (std::size_t i = 0; i < 2; ++i) {
            QCOMPARE(std::string(anchors[i].node().attribute("w:anchor").value()),
                     firstOfEachCopy[i]);
            QCOMPARE(std::string(fields[i].node().child_value()),
                     " REF " + firstOfEachCopy[i] + " \\h ");
        }
    }

    // Blocks a save let go of and brings back from the file (for a table of contents, or to
    // write the file elsewhere) keep the declarations they make below the root, also when the
    // file's story is read with every declaration gathered on its root ("xmlns" in a text
    // takes the careful way).
    void declarationsBelowTheRootReadBack_data() {
        QTest::addColumn<bool>("tableOfContents");
        QTest::newRow("saved elsewhere") << false;
        QTest::newRow("table of contents") << true;
    }
    void declarationsBelowTheRootReadBack() {
        QFETCH(bool, tableOfContents);
        const engine::wml::Document declared = load(package(
            R"(<w:sdt xmlns:w15=")" + W15 +
            R"("><w:sdtPr><w:id w:val="5"/><w15:appearance w15:val="hidden"/></w:sdtPr>)"
            R"(<w:sdtContent><w:p><w:r><w:t>declared</w:t></w:r></w:p></w:sdtContent></w:sdt>)"
            R"(<w:p><w:r><w:t>after</w:t></w:r></w:p>)"));
        const engine::wml::Document named =
            load(package(R"(<w:p><w:r><w:t>xmlns</w:t></w:r></w:p>)"));
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("Joined.doc"));
        engine::wml::Document result = engine::wml::Document::blank(engine::wml::PageSize::A4);
        for (const engine::wml::Document* source : {&declared, &named, &named}) {
            result.endKey();
            result.paste(*source);
            result.insertPageBreak();
        }
        result.save(path);
        result.releaseSavedStory();
        if (tableOfContents)
            result.insertTableOfContents(QStringLiteral("Heading 1"));
        else
            path = dir.filePath(QStringLiteral("Elsewhere.doc"));
        result.save(path);

        const Parts written = readFile(path);
        verifyDeclared(written, "saved");
        verifyDeclared(unzip(result.serialize()), "serialized");
        QVERIFY(written.at("word/document.xml").find("w15:appearance") != std::string::npos);
    }

    // Part names compare without case, but each keeps the spelling its package gave it.
    void partNameInMixedCase() {
        engine::wml::Document doc = load(MixedCaseFontTable());
        doc.endKey();
        doc.paste(load(package(R"(<w:p><w:r><w:t>more</w:t></w:r></w:p>)")));
        const Parts written = unzip(doc.serialize());
        const std::string& types = written.at("[Content_Types].xml");
        QVERIFY(types.find(SpelledFontTable) != std::string::npos);
        QVERIFY(types.find("/word/fonttable.xml") == std::string::npos);

        // The blank document's own parts too.
        const Parts blank =
            unzip(engine::wml::Document::blank(engine::wml::PageSize::A4).serialize());
        pugi::xml_document typesXml;
        typesXml.load_string(blank.at("[Content_Types].xml").c_str());
        for (pugi::xml_node o : typesXml.document_element().children("Override")) {
            const std::string name = o.attribute("PartName").value();
            QVERIFY2(blank.count(name.substr(1)), name.c_str());
        }
    }
};

QTEST_GUILESS_MAIN(TestNamespaces)
#include "tst_namespaces.moc"
