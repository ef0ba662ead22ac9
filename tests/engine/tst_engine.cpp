#include "engine/opc/Error.h"
#include "engine/opc/PartCache.h"
#include "EngineTestSupport.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sstream>

using namespace enginetest;

namespace {

// The join's sequence on documents in memory: create, appends, the last one; saved and reopened
// between documents as the join does.
// An orientation of -1 leaves the blank result's alone and keeps each source's.
engine::wml::Document Join(const std::vector<const engine::wml::Document*>& sources, bool breaks,
                           int orientation = 0) {
    engine::wml::Document result = engine::wml::Document::blank(engine::wml::PageSize::A4);
    result.endKey();
    if (orientation >= 0)
        result.setOrientation(orientation);
    for (std::size_t i = 0; i < sources.size(); ++i) {
        if (i > 0) {
            result =
                engine::wml::Document::fromPackage(result.serialize(), QStringLiteral("result"));
            result.endKey();
        }
        result.paste(*sources[i], orientation >= 0 ? engine::wml::PastedPageSetup::Destination
                                                   : engine::wml::PastedPageSetup::Source);
        const bool last = i + 1 == sources.size() && i > 0;
        if (breaks)
            result.insertPageBreak();
        if (breaks && last) {
            result.endKey();
            result.backspace();
        }
    }
    return engine::wml::Document::fromPackage(result.serialize(), QStringLiteral("result"));
}

// The package with both checksums of one entry changed alike: the archive stays consistent, the
// entry does not.
QByteArray Damaged(QByteArray bytes, const QByteArray& name) {
    for (qsizetype at = bytes.indexOf(name); at >= 0; at = bytes.indexOf(name, at + 1)) {
        if (at >= 30 && bytes.mid(at - 30, 4) == QByteArray("PK\x03\x04"))
            bytes[at - 30 + 14] = char(bytes[at - 30 + 14] ^ 0x5A);
        if (at >= 46 && bytes.mid(at - 46, 4) == QByteArray("PK\x01\x02"))
            bytes[at - 46 + 16] = char(bytes[at - 46 + 16] ^ 0x5A);
    }
    return bytes;
}

// A document of one paragraph per section, "P" a portrait section and "L" a landscape one, the
// last letter its final section.
engine::wml::Document Sectioned(const QString& orientations) {
    auto sectPr = [](QChar orientation) {
        return orientation == QChar('L')
                   ? std::string(R"(<w:sectPr><w:pgSz w:w="16838" w:h="11906" )"
                                 R"(w:orient="landscape"/></w:sectPr>)")
                   : std::string(R"(<w:sectPr><w:pgSz w:w="11906" w:h="16838"/></w:sectPr>)");
    };
    std::string body;
    for (qsizetype i = 0; i + 1 < orientations.size(); ++i)
        body += "<w:p><w:pPr>" + sectPr(orientations[i]) + "</w:pPr><w:r><w:t>s" +
                std::to_string(i) + "</w:t></w:r></w:p>";
    Parts parts = package(body + "<w:p><w:r><w:t>last</w:t></w:r></w:p>");
    std::string& main = parts["word/document.xml"];
    const auto at = main.rfind("<w:sectPr>");
    main.replace(at, main.find("</w:sectPr>", at) + 11 - at, sectPr(orientations.back()));
    return load(parts);
}

// The orientation of every section of the document, in order.
QString SectionOrientations(const engine::wml::Document& document) {
    QString orientations;
    // The written parts must outlive the loop: a temporary in the range would not.
    const auto written = Written(document);
    for (pugi::xpath_node s : written.main.select_nodes("//w:sectPr/w:pgSz")) {
        const bool wide = s.node().attribute("w:w").as_int() > s.node().attribute("w:h").as_int();
        const bool marked = std::string_view(s.node().attribute("w:orient").value()) == "landscape";
        orientations += wide != marked ? QChar('?') : wide ? QChar('L') : QChar('P');
    }
    return orientations;
}

QByteArray Ole(bool encrypted) {
    QByteArray bytes("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    bytes.append(504, '\0');
    const QString name =
        encrypted ? QStringLiteral("EncryptedPackage") : QStringLiteral("WordDocument");
    bytes.append(reinterpret_cast<const char*>(name.utf16()), name.size() * 2);
    bytes.append(1024, '\0');
    return bytes;
}

// A comment and a reply marked done, with the parts that carry replies, durable ids and authors.
Parts RepliedComments() {
    // Plain literals: moc reads "//" in a raw string as a comment.
    const std::string w14 = " xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\"";
    const std::string w15 = " xmlns:w15=\"http://schemas.microsoft.com/office/word/2012/wordml\"";
    const std::string cid =
        " xmlns:w16cid=\"http://schemas.microsoft.com/office/word/2016/wordml/cid\"";
    std::string body, comments = "<w:comments" + Ns + w14 + ">";
    for (const char* id : {"0", "1"}) {
        body += std::string(R"(<w:p><w:commentRangeStart w:id=")") + id +
                R"("/><w:r><w:t>text</w:t></w:r><w:commentRangeEnd w:id=")" + id +
                R"("/><w:r><w:commentReference w:id=")" + id + R"("/></w:r></w:p>)";
        comments += std::string(R"(<w:comment w:id=")") + id + R"(" w:author=")" +
                    (id[0] == '0' ? "A" : "B") + R"("><w:p w14:paraId="000000)" + id +
                    R"(A"><w:r><w:t>said</w:t></w:r></w:p></w:comment>)";
    }
    comments += "</w:comments>";
    const std::string extended =
        "<w15:commentsEx" + w15 +
        R"(><w15:commentEx w15:paraId="0000000A" w15:done="0"/>)"
        R"(<w15:commentEx w15:paraId="0000001A" w15:paraIdParent="0000000A" w15:done="1"/>)"
        "</w15:commentsEx>";
    const std::string ids =
        "<w16cid:commentsIds" + cid +
        R"(><w16cid:commentId w16cid:paraId="0000000A" w16cid:durableId="1234"/>)"
        R"(<w16cid:commentId w16cid:paraId="0000001A" w16cid:durableId="5678"/>)"
        "</w16cid:commentsIds>";
    const std::string people = "<w15:people" + w15 +
                               R"(><w15:person w15:author="A"/><w15:person w15:author="B"/>)"
                               "</w15:people>";
    const std::string office = "http://schemas.microsoft.com/office/";
    const std::string type = "application/vnd.openxmlformats-officedocument.wordprocessingml.";
    return package(body,
                   {{"word/comments.xml", comments},
                    {"word/commentsExtended.xml", extended},
                    {"word/commentsIds.xml", ids},
                    {"word/people.xml", people}},
                   R"(<Relationship Id="rId1" Type=")" + Rel +
                       R"(comments" Target="comments.xml"/><Relationship Id="rId2" Type=")" +
                       office +
                       R"(2011/relationships/commentsExtended" Target="commentsExtended.xml"/>)"
                       R"(<Relationship Id="rId3" Type=")" +
                       office +
                       R"(2016/09/relationships/commentsIds" Target="commentsIds.xml"/>)"
                       R"(<Relationship Id="rId4" Type=")" +
                       office + R"(2011/relationships/people" Target="people.xml"/>)",
                   R"(<Override PartName="/word/comments.xml" ContentType=")" + type +
                       R"(comments+xml"/><Override PartName="/word/commentsExtended.xml" )"
                       R"(ContentType=")" +
                       type +
                       R"(commentsExtended+xml"/><Override PartName="/word/commentsIds.xml" )"
                       R"(ContentType=")" +
                       type +
                       R"(commentsIds+xml"/><Override PartName="/word/people.xml" )"
                       R"(ContentType=")" +
                       type + R"(people+xml"/>)");
}

// Outline-numbered headings: the list's first level names Heading1 (which names the list and is
// linked to a character style), its second names Heading2 (which does not name the list); both
// headings carry text `mark`. `settings` is the settings part's content, when there is one.
Parts OutlineHeadings(const std::string& mark, const std::string& format,
                      const std::string& settings = {}) {
    const std::string styles =
        "<w:styles" + Ns +
        R"(><w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>)"
        R"(<w:style w:type="paragraph" w:styleId="Heading1"><w:name w:val="heading 1"/><w:basedOn w:val="Normal"/>)"
        R"(<w:link w:val="Heading1Char"/><w:pPr><w:numPr><w:numId w:val="1"/></w:numPr><w:outlineLvl w:val="0"/></w:pPr></w:style>)"
        R"(<w:style w:type="paragraph" w:styleId="Heading2"><w:name w:val="heading 2"/><w:basedOn w:val="Normal"/>)"
        R"(<w:pPr><w:outlineLvl w:val="1"/></w:pPr></w:style>)"
        R"(<w:style w:type="character" w:styleId="Heading1Char"><w:name w:val="Heading 1 Char"/>)"
        R"(<w:link w:val="Heading1"/><w:rPr><w:b/></w:rPr></w:style></w:styles>)";
    const std::string numbering =
        "<w:numbering" + Ns +
        R"(><w:abstractNum w:abstractNumId="0"><w:multiLevelType w:val="multilevel"/>)"
        R"(<w:lvl w:ilvl="0"><w:start w:val="1"/><w:numFmt w:val="decimal"/><w:pStyle w:val="Heading1"/><w:lvlText w:val="%1"/></w:lvl>)"
        R"(<w:lvl w:ilvl="1"><w:start w:val="1"/><w:numFmt w:val=")" +
        format +
        R"("/><w:pStyle w:val="Heading2"/><w:lvlText w:val="%2"/></w:lvl></w:abstractNum>)"
        R"(<w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num></w:numbering>)";
    const std::string type = "application/vnd.openxmlformats-officedocument.wordprocessingml.";
    Parts extra = {{"word/styles.xml", styles}, {"word/numbering.xml", numbering}};
    std::string rels = StylesAt("styles.xml") + R"(<Relationship Id="rId2" Type=")" + Rel +
                       R"(numbering" Target="numbering.xml"/>)";
    std::string overrides =
        R"(<Override PartName="/word/styles.xml" ContentType=")" + type +
        R"(styles+xml"/><Override PartName="/word/numbering.xml" ContentType=")" + type +
        R"(numbering+xml"/>)";
    if (!settings.empty()) {
        extra["word/settings.xml"] = "<w:settings" + Ns + ">" + settings + "</w:settings>";
        rels += R"(<Relationship Id="rId3" Type=")" + Rel + R"(settings" Target="settings.xml"/>)";
        overrides += R"(<Override PartName="/word/settings.xml" ContentType=")" + type +
                     R"(settings+xml"/>)";
    }
    return package(R"(<w:p><w:pPr><w:pStyle w:val="Heading1"/></w:pPr><w:r><w:t>)" + mark +
                       R"( one</w:t></w:r></w:p><w:p><w:pPr><w:pStyle w:val="Heading2"/>)"
                       R"(<w:numPr><w:ilvl w:val="1"/><w:numId w:val="1"/></w:numPr></w:pPr>)"
                       R"(<w:r><w:t>)" +
                       mark + R"( two</w:t></w:r></w:p>)",
                   extra, rels, overrides);
}

// A document whose defaults (wide spacing, 12 pt) differ from the blank's, with a table of a
// style that sets its own spacing (through the style it is based on), size and colour (the colour
// also in a conditional format) holding a paragraph of the default style and one of a style whose
// base sets its size.
Parts TableOverDefaults() {
    const std::string styles =
        "<w:styles" + Ns +
        R"(><w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val="24"/></w:rPr></w:rPrDefault>)"
        R"(<w:pPrDefault><w:pPr><w:spacing w:after="320"/></w:pPr></w:pPrDefault></w:docDefaults>)"
        R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>)"
        R"(<w:style w:type="paragraph" w:styleId="Sized"><w:name w:val="Sized"/><w:basedOn w:val="Normal"/>)"
        R"(<w:rPr><w:sz w:val="40"/></w:rPr></w:style>)"
        R"(<w:style w:type="paragraph" w:styleId="Big"><w:name w:val="Big"/><w:basedOn w:val="Sized"/></w:style>)"
        R"(<w:style w:type="table" w:styleId="Spaced"><w:name w:val="Spaced"/>)"
        R"(<w:pPr><w:spacing w:after="0"/></w:pPr></w:style>)"
        R"(<w:style w:type="table" w:styleId="Grid"><w:name w:val="Grid"/><w:basedOn w:val="Spaced"/>)"
        R"(<w:rPr><w:color w:val="FF0000"/><w:sz w:val="18"/></w:rPr>)"
        R"(<w:tblStylePr w:type="firstRow"><w:rPr><w:color w:val="00FF00"/></w:rPr></w:tblStylePr>)"
        R"(</w:style></w:styles>)";
    return package(
        R"(<w:tbl><w:tblPr><w:tblStyle w:val="Grid"/></w:tblPr><w:tr>)"
        R"(<w:tc><w:p><w:r><w:t>plain</w:t></w:r></w:p></w:tc>)"
        R"(<w:tc><w:p><w:pPr><w:pStyle w:val="Big"/></w:pPr><w:r><w:t>big</w:t></w:r></w:p></w:tc>)"
        R"(</w:tr></w:tbl><w:p><w:r><w:t>outside</w:t></w:r></w:p>)",
        {{"word/styles.xml", styles}}, StylesAt("styles.xml"),
        R"(<Override PartName="/word/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>)");
}

// Many paragraph styles of one size, each holding a paragraph "`mark` i". Every document has the
// same ids; its names are cased by `upper`, some are long and one is longer than a page of text,
// so the names of the next document clash with them only without regard to case.
Parts ManyStyles(const std::string& mark, int size, bool upper) {
    std::string styles = "<w:styles" + Ns +
                         R"(><w:style w:type="paragraph" w:default="1" w:styleId="Normal">)"
                         R"(<w:name w:val="Normal"/></w:style>)";
    std::string body;
    for (int i = 0; i < 300; ++i) {
        const std::string n = std::to_string(i);
        std::string name = (i == 7  ? std::string(5000, 'n')
                            : i % 3 ? std::string(150, 'l')
                                    : "s") +
                           " style " + n;
        if (upper)
            name = QString::fromStdString(name).toUpper().toStdString();
        styles += R"(<w:style w:type="paragraph" w:styleId="S)" + n + R"("><w:name w:val=")" +
                  name + R"("/><w:basedOn w:val="Normal"/><w:rPr><w:sz w:val=")" +
                  std::to_string(size) + R"("/></w:rPr></w:style>)";
        body += R"(<w:p><w:pPr><w:pStyle w:val="S)" + n + R"("/></w:pPr><w:r><w:t>)" + mark + " " +
                n + "</w:t></w:r></w:p>";
    }
    return package(body, {{"word/styles.xml", styles + "</w:styles>"}}, StylesAt("styles.xml"),
                   R"(<Override PartName="/word/styles.xml" ContentType="application/)"
                   R"(vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>)");
}

// The paragraph styles each list definition names, by list definition.
std::map<std::string, std::set<std::string>> StylesNamedByLists(const Written& w) {
    std::map<std::string, std::set<std::string>> named;
    for (pugi::xpath_node lvl : w.numbering.select_nodes("//w:abstractNum/w:lvl/w:pStyle"))
        named[lvl.node().parent().parent().attribute("w:abstractNumId").value()].insert(
            lvl.node().attribute("w:val").value());
    return named;
}

std::string Printed(pugi::xml_node node) {
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return out.str();
}

// The setting `property` of the notes of `kind` in `settings` (a settings or section element).
std::string NoteSetting(pugi::xml_node settings, const char* kind, const char* property) {
    return settings.child(kind).child(property).attribute("w:val").value();
}

// A document whose notes of `kind` ("footnote" or "endnote") stand in sections of `perSection`
// notes each, one to a paragraph; `settingsPr` and `sectionPr` are the content of the
// document-wide and of every section's note properties.
Parts NotesInSections(const std::string& kind, const std::vector<int>& perSection,
                      const std::string& settingsPr, const std::string& sectionPr) {
    const std::string pr = "w:" + kind + "Pr";
    const std::string sectionNotes =
        sectionPr.empty() ? "" : "<" + pr + ">" + sectionPr + "</" + pr + ">";
    std::string body, notes = "<w:" + kind + "s" + Ns + ">";
    int id = 0;
    for (std::size_t section = 0; section < perSection.size(); ++section) {
        for (int n = 0; n < perSection[section]; ++n) {
            const std::string number = std::to_string(++id);
            body += "<w:p><w:r><w:t>text</w:t></w:r><w:r><w:" + kind + "Reference w:id=\"" +
                    number + "\"/></w:r></w:p>";
            notes += "<w:" + kind + " w:id=\"" + number + "\"><w:p><w:r><w:t>note " + number +
                     "</w:t></w:r></w:p></w:" + kind + ">";
        }
        if (section + 1 < perSection.size())
            body += "<w:p><w:pPr><w:sectPr>" + sectionNotes +
                    R"(<w:type w:val="nextPage"/></w:sectPr></w:pPr></w:p>)";
    }
    notes += "</w:" + kind + "s>";
    const std::string type = "application/vnd.openxmlformats-officedocument.wordprocessingml.";
    Parts parts =
        package(body,
                {{"word/" + kind + "s.xml", notes},
                 {"word/settings.xml", "<w:settings" + Ns + "><" + pr + ">" + settingsPr + "</" +
                                           pr + "></w:settings>"}},
                R"(<Relationship Id="rId1" Type=")" + Rel + kind + R"(s" Target=")" + kind +
                    R"(s.xml"/><Relationship Id="rId2" Type=")" + Rel +
                    R"(settings" Target="settings.xml"/>)",
                R"(<Override PartName="/word/)" + kind + R"(s.xml" ContentType=")" + type + kind +
                    R"(s+xml"/><Override PartName="/word/settings.xml" ContentType=")" + type +
                    R"(settings+xml"/>)");
    std::string& main = parts["word/document.xml"];
    main.replace(main.rfind("<w:sectPr>") + 10, 0, sectionNotes);
    return parts;
}

// The marks of the notes of `kind` in the order of their references, as "format number", worked
// out from the note properties of the settings and the sections: numbering starts at the start
// value and restarts at each section that says so.
QStringList NoteMarks(const Written& w, const std::string& kind) {
    pugi::xml_document settings;
    settings.load_string(w.parts.at("word/settings.xml").c_str());
    const std::string pr = "w:" + kind + "Pr";
    auto property = [&](pugi::xml_node sect, const char* name, const char* fallback) {
        for (pugi::xml_node props :
             {sect.child(pr.c_str()), settings.document_element().child(pr.c_str())})
            if (pugi::xml_node n = props.child(name))
                return std::string(n.attribute("w:val").value());
        return std::string(fallback);
    };
    // Each section's references, closed by its properties.
    std::vector<std::pair<pugi::xml_node, int>> sections;
    int pending = 0;
    for (pugi::xml_node block : w.body().children()) {
        pending += int(block.select_nodes((".//w:" + kind + "Reference").c_str()).size());
        const pugi::xml_node sect = std::string_view(block.name()) == "w:sectPr"
                                        ? block
                                        : block.child("w:pPr").child("w:sectPr");
        if (sect) {
            sections.emplace_back(sect, pending);
            pending = 0;
        }
    }
    QStringList marks;
    int number = 0;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const auto [sect, notes] = sections[i];
        if (i == 0 || property(sect, "w:numRestart", "continuous") == "eachSect")
            number = std::stoi(property(sect, "w:numStart", "1"));
        const std::string format =
            property(sect, "w:numFmt", kind == "footnote" ? "decimal" : "lowerRoman");
        for (int n = 0; n < notes; ++n)
            marks << QString::fromStdString(format + " " + std::to_string(number++));
    }
    return marks;
}
} // namespace

class TestEngine : public QObject {
    Q_OBJECT
private slots:
    void roundTripKeepsEveryPart() {
        for (const char* name :
             {"numbered_list.docx", "image_inline.docx", "style_normal_heading_differ.docx"}) {
            const engine::wml::Document doc = fixture(name);
            const QByteArray once = doc.serialize();
            const engine::wml::Document again =
                engine::wml::Document::fromPackage(once, QStringLiteral("again"));
            QCOMPARE(again.serialize(), once);
            const Parts original = unzip([&] {
                QFile f(fixturePath(name));
                f.open(QIODevice::ReadOnly);
                return f.readAll();
            }());
            const Parts written = unzip(once);
            for (const auto& [part, data] : original)
                QVERIFY2(written.count(part), part.c_str());
            QCOMPARE(again.plainText(), doc.plainText());
        }
    }

    void blankDocumentIsOneEmptyParagraph() {
        const engine::wml::Document doc =
            engine::wml::Document::blank(engine::wml::PageSize::Letter);
        const Written w(doc);
        QCOMPARE(w.count("/w:document/w:body/w:p"), 1);
        QCOMPARE(w.body().child("w:sectPr").child("w:pgSz").attribute("w:w").as_int(), 12240);
        QCOMPARE(w.body().child("w:sectPr").child("w:pgMar").attribute("w:left").as_int(), 1440);
        QCOMPARE(doc.plainText(), QString());
    }

    void pasteKeepsTheSourcesLook_data() {
        QTest::addColumn<bool>("differingFirst");
        QTest::newRow("into a result of other styles") << false;
        QTest::newRow("as the first document") << true;
    }
    void pasteKeepsTheSourcesLook() {
        QFETCH(bool, differingFirst);
        const engine::wml::Document plain = fixture("numbered_list.docx");
        const engine::wml::Document mono = fixture("style_normal_heading_differ.docx");
        const engine::wml::Document result =
            differingFirst ? Join({&mono, &plain}, false) : Join({&plain, &mono}, false);
        const Written w(result);
        const std::string body = w.paragraphStyle("Mono body text");
        const std::string heading = w.paragraphStyle("Mono Heading");
        QCOMPARE(w.styleRunProperty(body, "w:rFonts", "w:ascii"), std::string("Liberation Mono"));
        QCOMPARE(w.styleRunProperty(body, "w:sz", "w:val"), std::string("28"));
        QCOMPARE(w.styleRunProperty(heading, "w:rFonts", "w:ascii"),
                 std::string("Liberation Sans"));
        QCOMPARE(w.styleRunProperty(heading, "w:sz", "w:val"), std::string("56"));
        QCOMPARE(w.styleRunProperty(heading, "w:color", "w:val"), std::string("C00000"));
        // The other document keeps its own look: python-docx's default 11 pt.
        const std::string steps = w.paragraphStyle("Steps");
        QCOMPARE(w.styleRunProperty(steps, "w:sz", "w:val"), std::string("22"));
        QVERIFY(w.styleRunProperty(steps, "w:rFonts", "w:ascii") != "Liberation Mono");
        QVERIFY(body != steps);
        // Style names stay unique.
        std::set<std::string> names;
        for (pugi::xml_node s : w.styles.document_element().children("w:style"))
            QVERIFY2(names.insert(s.child("w:name").attribute("w:val").value()).second,
                     s.child("w:name").attribute("w:val").value());
    }

    void documentWithoutStylesKeepsTheApplicationDefaults_data() {
        QTest::addColumn<int>("position");
        QTest::newRow("first") << 0;
        QTest::newRow("after another") << 1;
        QTest::newRow("pasted into") << 2;
    }
    // A package without a styles part shows in the word processor's defaults (11 pt Calibri),
    // not in the defaults of the documents it is joined with.
    void documentWithoutStylesKeepsTheApplicationDefaults() {
        QFETCH(int, position);
        const engine::wml::Document bare =
            load(package(R"(<w:p><w:r><w:t>bare text</w:t></w:r></w:p>)"));
        const engine::wml::Document other = fixture("style_normal_heading_differ.docx");
        engine::wml::Document result = bare.clone();
        if (position == 2) {
            result.endKey();
            result.paste(other);
        } else {
            result = position == 0 ? Join({&bare, &other}, true) : Join({&other, &bare}, true);
        }
        const Written w(result);
        const std::string style = w.paragraphStyle("bare text");
        QCOMPARE(w.styleRunProperty(style, "w:sz", "w:val"), std::string("22"));
        QCOMPARE(w.styleRunProperty(style, "w:rFonts", "w:ascii"), std::string("Calibri"));
        const std::string mono = w.paragraphStyle("Mono body text");
        QCOMPARE(w.styleRunProperty(mono, "w:rFonts", "w:ascii"), std::string("Liberation Mono"));
    }

    void sameStylesAreNotDuplicated() {
        const engine::wml::Document list = fixture("numbered_list.docx");
        const engine::wml::Document image = fixture("image_inline.docx");
        const Written once(Join({&list}, false));
        const Written twice(Join({&list, &image, &list}, false));
        const auto styles = [](const Written& w) {
            return w.styles.document_element().select_nodes("w:style").size();
        };
        // Only the list style comes again, for the second document's own list.
        QCOMPARE(styles(twice), styles(once) + 1);
    }

    void clashingStylesAreNumbered_data() {
        QTest::addColumn<bool>("reopened");
        QTest::newRow("kept open") << false;
        QTest::newRow("reopened between documents") << true;
    }
    // Each document's styles look unlike the others', so each comes as its own: a name already
    // taken, in any case, gets the next number; an id, a fresh one. Its paragraphs keep its look.
    void clashingStylesAreNumbered() {
        QFETCH(bool, reopened);
        const engine::wml::Document a = load(ManyStyles("a", 20, false));
        const engine::wml::Document b = load(ManyStyles("b", 30, true));
        const engine::wml::Document c = load(ManyStyles("c", 40, false));
        engine::wml::Document joined = engine::wml::Document::blank(engine::wml::PageSize::A4);
        if (reopened) {
            joined = Join({&a, &b, &c}, false);
        } else {
            joined.endKey();
            for (const engine::wml::Document* source : {&a, &b, &c})
                joined.paste(*source);
        }
        const Written w(joined);
        std::set<std::string> ids, names;
        for (pugi::xml_node s : w.styles.document_element().children("w:style")) {
            QVERIFY(ids.insert(s.attribute("w:styleId").value()).second);
            QVERIFY(names
                        .insert(QString(s.child("w:name").attribute("w:val").value())
                                    .toLower()
                                    .toStdString())
                        .second);
        }
        const Written alone(Join({&a}, false));
        QCOMPARE(ids.size(), alone.styles.document_element().select_nodes("w:style").size() + 600);
        const std::vector<std::tuple<const engine::wml::Document*, std::string, std::string>>
            documents = {{&a, "a", ""}, {&b, "b", " (2)"}, {&c, "c", " (3)"}};
        for (const auto& [document, mark, suffix] : documents) {
            const Written source(*document);
            const std::string size = source.styleRunProperty("S0", "w:sz", "w:val");
            for (int i = 0; i < 300; i += 7) {
                const std::string n = std::to_string(i);
                const std::string style = w.paragraphStyle(mark + " " + n);
                QCOMPARE(w.styleRunProperty(style, "w:sz", "w:val"), size);
                QCOMPARE(std::string(w.style(style).child("w:name").attribute("w:val").value()),
                         source.style("S" + n).child("w:name").attribute("w:val").value() + suffix);
                if (document == &a)
                    QCOMPARE(style, "S" + n);
            }
        }
    }

    void listsRestartInEachDocument() {
        const engine::wml::Document list = fixture("numbered_list.docx");
        const Written w(Join({&list, &list}, true));
        std::vector<std::string> numIds;
        for (pugi::xpath_node p : w.main.select_nodes("//w:p[.//w:t='Alpha']")) {
            const std::string style =
                p.node().child("w:pPr").child("w:pStyle").attribute("w:val").value();
            numIds.push_back(w.style(style)
                                 .child("w:pPr")
                                 .child("w:numPr")
                                 .child("w:numId")
                                 .attribute("w:val")
                                 .value());
        }
        QCOMPARE(numIds.size(), std::size_t(2));
        QVERIFY(numIds[0] != numIds[1]);
        std::set<std::string> abstracts, nsids;
        for (const std::string& id : numIds) {
            const pugi::xml_node num = w.numbering.document_element().find_child_by_attribute(
                "w:num", "w:numId", id.c_str());
            QVERIFY(num);
            const std::string abstractId = num.child("w:abstractNumId").attribute("w:val").value();
            const pugi::xml_node abstract = w.numbering.document_element().find_child_by_attribute(
                "w:abstractNum", "w:abstractNumId", abstractId.c_str());
            QVERIFY(abstract);
            abstracts.insert(abstractId);
            nsids.insert(abstract.child("w:nsid").attribute("w:val").value());
            QCOMPARE(abstract.child("w:lvl").child("w:start").attribute("w:val").as_int(1), 1);
        }
        QCOMPARE(abstracts.size(), std::size_t(2));
        QCOMPARE(nsids.size(), std::size_t(2));
        // abstractNum elements precede every num.
        bool seenNum = false;
        for (pugi::xml_node n : w.numbering.document_element().children()) {
            seenNum = seenNum || std::string_view(n.name()) == "w:num";
            QVERIFY(!(seenNum && std::string_view(n.name()) == "w:abstractNum"));
        }
    }

    // Each document's outline list comes with its own heading styles: no style is named by two
    // lists, the first document's keep theirs unchanged, and a link between styles runs both ways.
    void outlineHeadingsComeAsAUnit() {
        const engine::wml::Document first = load(OutlineHeadings("first", "decimal"));
        const engine::wml::Document second = load(OutlineHeadings("second", "upperRoman"));
        const Written alone(Join({&first}, true));
        const Written w(Join({&first, &second}, true));
        const auto named = StylesNamedByLists(w);
        QCOMPARE(named.size(), std::size_t(2));
        std::set<std::string> seen;
        for (const auto& [list, styles] : named)
            for (const std::string& style : styles)
                QVERIFY2(seen.insert(style).second, style.c_str());
        const auto firstAlone = StylesNamedByLists(alone);
        QCOMPARE(firstAlone.size(), std::size_t(1));
        QCOMPARE(named.at(firstAlone.begin()->first), firstAlone.begin()->second);
        for (const char* id : {"Heading1", "Heading2", "Heading1Char"})
            QCOMPARE(Printed(w.style(id)), Printed(alone.style(id)));
        QVERIFY(w.paragraphStyle("second two") != "Heading2");
        QCOMPARE(w.paragraphStyle("first two"), std::string("Heading2"));
        for (pugi::xpath_node link : w.styles.select_nodes("//w:style/w:link")) {
            const std::string self = link.parent().attribute("w:styleId").value();
            const pugi::xml_node partner = w.style(link.node().attribute("w:val").value());
            QCOMPARE(std::string(partner.child("w:link").attribute("w:val").value()), self);
        }
    }

    // A list definition that carries an extension attribute brings its namespace along, even into
    // a part that was saved before without it.
    void extensionAttributesStayDeclared() {
        const engine::wml::Document first = load(OutlineHeadings("first", "decimal"));
        Parts extended = OutlineHeadings("second", "decimal");
        std::string& numbering = extended["word/numbering.xml"];
        const std::string w15 = "http://schemas.microsoft.com/office/word/2012/wordml";
        numbering.replace(numbering.find("<w:abstractNum "), 15,
                          "<w:abstractNum w15:restartNumberingAfterBreak=\"0\" ");
        numbering.insert(numbering.find(' '), " xmlns:w15=\"" + w15 + "\"");
        const engine::wml::Document second = load(extended);
        const Written w(Join({&first, &second}, true));
        int marked = 0;
        for (pugi::xpath_node a : w.numbering.select_nodes("//w:abstractNum")) {
            if (!a.node().attribute("w15:restartNumberingAfterBreak"))
                continue;
            ++marked;
            pugi::xml_node scope = a.node();
            while (scope && !scope.attribute("xmlns:w15"))
                scope = scope.parent();
            QVERIFY(scope);
            QCOMPARE(std::string(scope.attribute("xmlns:w15").value()), w15);
        }
        QCOMPARE(marked, 1);
    }

    // The first document's note settings lay out the result; a later document whose differ keeps
    // its own on its sections.
    void notesKeepTheirPlacementAndFormat() {
        const std::string lettered = R"(<w:footnotePr><w:pos w:val="beneathText"/>)"
                                     R"(<w:numFmt w:val="lowerLetter"/><w:footnote w:id="-1"/>)"
                                     R"(</w:footnotePr><w:endnotePr><w:numFmt w:val="decimal"/>)"
                                     R"(</w:endnotePr><w:compat/>)";
        const engine::wml::Document special = load(OutlineHeadings("special", "decimal", lettered));
        const engine::wml::Document plain =
            load(OutlineHeadings("plain", "decimal", "<w:compat/>"));
        pugi::xml_document settings;
        {
            const Written w(Join({&special, &plain}, true));
            settings.load_string(w.parts.at("word/settings.xml").c_str());
            const pugi::xml_node root = settings.document_element();
            QCOMPARE(NoteSetting(root, "w:footnotePr", "w:numFmt"), std::string("lowerLetter"));
            QCOMPARE(NoteSetting(root, "w:footnotePr", "w:pos"), std::string("beneathText"));
            QVERIFY(!root.child("w:footnotePr").child("w:footnote"));
            QCOMPARE(std::string(root.child("w:footnotePr").next_sibling().name()),
                     std::string("w:endnotePr"));
            const pugi::xml_node last = w.body().child("w:sectPr");
            QCOMPARE(NoteSetting(last, "w:footnotePr", "w:numFmt"), std::string("decimal"));
            QCOMPARE(NoteSetting(last, "w:footnotePr", "w:pos"), std::string("pageBottom"));
            QCOMPARE(NoteSetting(last, "w:endnotePr", "w:numFmt"), std::string("lowerRoman"));
            QVERIFY(!last.child("w:endnotePr").child("w:pos"));
        }
        const Written w(Join({&plain, &special}, true));
        const pugi::xml_node last = w.body().child("w:sectPr");
        QCOMPARE(NoteSetting(last, "w:footnotePr", "w:numFmt"), std::string("lowerLetter"));
        QCOMPARE(NoteSetting(last, "w:footnotePr", "w:pos"), std::string("beneathText"));
        QCOMPARE(NoteSetting(last, "w:endnotePr", "w:numFmt"), std::string("decimal"));
        QCOMPARE(w.count("//w:p/w:pPr/w:sectPr/w:footnotePr"), 0);
    }

    void notesNumberAsEachDocumentAlone_data() {
        QTest::addColumn<QString>("kind");
        // Per document: its document-wide note properties | each section's | notes per section.
        QTest::addColumn<QStringList>("documents");
        QTest::addColumn<QStringList>("marks");
        const QString start5 = QStringLiteral(R"(<w:numStart w:val="5"/>)");
        QTest::newRow("each from 1")
            << "footnote" << QStringList{"||2", "||2", "||1"}
            << QStringList{"decimal 1", "decimal 2", "decimal 1", "decimal 2", "decimal 1"};
        QTest::newRow("own start value")
            << "footnote" << QStringList{"||2", start5 + "||2", "||1"}
            << QStringList{"decimal 1", "decimal 2", "decimal 5", "decimal 6", "decimal 1"};
        QTest::newRow("first starts elsewhere")
            << "footnote" << QStringList{start5 + "||1", "||2"}
            << QStringList{"decimal 5", "decimal 1", "decimal 2"};
        QTest::newRow("continuous over its own sections")
            << "footnote" << QStringList{"||1", "||1,2"}
            << QStringList{"decimal 1", "decimal 1", "decimal 2", "decimal 3"};
        QTest::newRow("restart in each of its sections")
            << "footnote" << QStringList{"||1", R"(<w:numRestart w:val="eachSect"/>||1,2)", "||1,1"}
            << QStringList{"decimal 1", "decimal 1", "decimal 1",
                           "decimal 2", "decimal 1", "decimal 2"};
        QTest::newRow("restart set on its sections")
            << "footnote" << QStringList{"||2", R"(|<w:numRestart w:val="eachSect"/>|1,1)"}
            << QStringList{"decimal 1", "decimal 2", "decimal 1", "decimal 1"};
        QTest::newRow("own format")
            << "footnote" << QStringList{"||1", R"(<w:numFmt w:val="upperLetter"/>||2)"}
            << QStringList{"decimal 1", "upperLetter 1", "upperLetter 2"};
        QTest::newRow("a document without notes between")
            << "footnote" << QStringList{"||2", "||0", "||1"}
            << QStringList{"decimal 1", "decimal 2", "decimal 1"};
        QTest::newRow("endnotes") << "endnote" << QStringList{"||2", start5 + "||1"}
                                  << QStringList{"lowerRoman 1", "lowerRoman 2", "lowerRoman 5"};
    }

    // Each document's notes number as they did alone, whatever came before; the documents before
    // it keep theirs.
    void notesNumberAsEachDocumentAlone() {
        QFETCH(QString, kind);
        QFETCH(QStringList, documents);
        QFETCH(QStringList, marks);
        std::vector<engine::wml::Document> sources;
        for (const QString& described : documents) {
            const QStringList fields = described.split('|');
            std::vector<int> perSection;
            for (const QString& n : fields[2].split(','))
                perSection.push_back(n.toInt());
            sources.push_back(load(NotesInSections(
                kind.toStdString(), perSection, fields[0].toStdString(), fields[1].toStdString())));
        }
        std::vector<const engine::wml::Document*> order;
        for (const engine::wml::Document& d : sources)
            order.push_back(&d);
        const QStringList joined = NoteMarks(Written(Join(order, true)), kind.toStdString());
        QCOMPARE(joined, marks);
        for (std::size_t k = 1; k < order.size(); ++k) {
            const std::vector<const engine::wml::Document*> before(order.begin(),
                                                                   order.begin() + k);
            const QStringList alone = NoteMarks(Written(Join(before, true)), kind.toStdString());
            QCOMPARE(joined.mid(0, alone.size()), alone);
        }
    }

    // A later document's defaults go into its own root style, where they would outrank its table
    // styles: what a table style sets over them comes onto the cells, below their own styles.
    void tableStylesKeepTheirRankOverDefaults() {
        const engine::wml::Document first = load(OutlineHeadings("first", "decimal"));
        const engine::wml::Document tabled = load(TableOverDefaults());
        const Written w(Join({&first, &tabled}, false));
        const pugi::xml_node plain = w.paragraph("plain"), big = w.paragraph("big");
        QCOMPARE(plain.child("w:pPr").child("w:spacing").attribute("w:after").value(),
                 std::string("0"));
        QCOMPARE(plain.child("w:r").child("w:rPr").child("w:sz").attribute("w:val").value(),
                 std::string("18"));
        // A conditional format of the table style still outranks the whole table's colour.
        QVERIFY(!plain.child("w:r").child("w:rPr").child("w:color"));
        QCOMPARE(big.child("w:pPr").child("w:spacing").attribute("w:after").value(),
                 std::string("0"));
        QVERIFY(!big.child("w:r").child("w:rPr").child("w:sz"));
        QVERIFY(!w.paragraph("outside").child("w:pPr").child("w:spacing"));
        // The first document's own definitions are its result's: nothing to carry.
        const Written alone(Join({&tabled}, false));
        QVERIFY(!alone.paragraph("plain").child("w:pPr").child("w:spacing"));
    }

    void floatingTableStaysOnItsPage_data() {
        QTest::addColumn<bool>("afterAnother");
        QTest::newRow("first") << false;
        QTest::newRow("after another") << true;
    }
    // A table floating at a document's start stays on its own page, not the page before.
    void floatingTableStaysOnItsPage() {
        QFETCH(bool, afterAnother);
        const engine::wml::Document plain = load(OutlineHeadings("plain", "decimal"));
        const engine::wml::Document floating = load(package(
            R"(<w:tbl><w:tblPr><w:tblpPr w:vertAnchor="page" w:tblpYSpec="bottom"/></w:tblPr>)"
            R"(<w:tr><w:tc><w:p><w:r><w:t>foot</w:t></w:r></w:p></w:tc></w:tr></w:tbl><w:p/>)"));
        const Written w(afterAnother ? Join({&plain, &floating}, true) : Join({&floating}, true));
        const pugi::xml_node before = w.body().child("w:tbl").previous_sibling();
        QCOMPARE(bool(before), afterAnother);
        if (!afterAnother)
            return;
        QVERIFY(!before.child("w:r"));
        QCOMPARE(before.child("w:pPr").child("w:spacing").attribute("w:lineRule").value(),
                 std::string("exact"));
        QVERIFY(before.previous_sibling().child("w:pPr").child("w:sectPr"));
    }

    void imageSurvivesWithItsRelationship() {
        const engine::wml::Document image = fixture("image_inline.docx");
        const Written w(Join({&image, &image}, true));
        const auto blips = w.main.select_nodes("//a:blip");
        QCOMPARE(blips.size(), std::size_t(2));
        std::set<std::string> targets;
        for (pugi::xpath_node blip : blips) {
            const char* id = blip.node().attribute("r:embed").value();
            const pugi::xml_node rel =
                w.rels.document_element().find_child_by_attribute("Relationship", "Id", id);
            QVERIFY2(rel, id);
            const std::string target = std::string("word/") + rel.attribute("Target").value();
            QVERIFY2(w.parts.count(target), target.c_str());
            targets.insert(target);
        }
        QCOMPARE(targets.size(), std::size_t(1)); // identical media stored once
        QVERIFY(w.parts.at("[Content_Types].xml").find("image/png") != std::string::npos);
        std::set<std::string> ids;
        for (pugi::xpath_node d : w.main.select_nodes("//wp:docPr"))
            QVERIFY(ids.insert(d.node().attribute("id").value()).second);
        QCOMPARE(ids.size(), std::size_t(2));
    }

    // A diagram is five parts, the shapes drawn for it reached only through its data part; each
    // document's copy keeps all of them, each under its own name.
    void diagramsComeWithEveryPart() {
        // Plain literals: moc misreads raw strings holding quotes and parentheses.
        const std::string dgm = "http://schemas.openxmlformats.org/drawingml/2006/diagram";
        const std::string body =
            "<w:p><w:r><w:drawing><wp:inline><wp:extent cx=\"1\" cy=\"1\"/><wp:docPr id=\"1\" "
            "name=\"d\"/><a:graphic><a:graphicData uri=\"" +
            dgm + "\"><dgm:relIds xmlns:dgm=\"" + dgm +
            "\" r:dm=\"rId1\" r:lo=\"rId2\" r:qs=\"rId3\" "
            "r:cs=\"rId4\"/></a:graphicData></a:graphic>"
            "</wp:inline></w:drawing></w:r></w:p>";
        const std::string officeRel = "http://schemas.microsoft.com/office/2007/relationships/";
        Parts extra;
        std::string rels, overrides;
        const std::vector<std::pair<std::string, std::string>> kinds = {
            {"data", "diagramData"},
            {"layout", "diagramLayout"},
            {"quickStyle", "diagramQuickStyle"},
            {"colors", "diagramColors"}};
        for (int i = 0; i < 4; ++i) {
            const std::string name = std::string(kinds[i].first) + "1.xml";
            extra["word/diagrams/" + name] = "<x xmlns=\"" + dgm + "\"/>";
            rels += "<Relationship Id=\"rId" + std::to_string(i + 1) + "\" Type=\"" + Rel +
                    kinds[i].second + "\" Target=\"diagrams/" + name + "\"/>";
            overrides += "<Override PartName=\"/word/diagrams/" + name +
                         "\" ContentType=\"application/vnd.openxmlformats-officedocument."
                         "drawingml." +
                         kinds[i].second + "+xml\"/>";
        }
        extra["word/diagrams/drawing1.xml"] = "<dsp:drawing xmlns:dsp=\"x\"/>";
        extra["word/diagrams/_rels/data1.xml.rels"] =
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rId9\" Type=\"" +
            officeRel + "diagramDrawing\" Target=\"drawing1.xml\"/></Relationships>";
        overrides += "<Override PartName=\"/word/diagrams/drawing1.xml\" "
                     "ContentType=\"application/vnd.ms-office.drawingml.diagramDrawing+xml\"/>";
        const engine::wml::Document source = load(package(body, extra, rels, overrides));
        const Written w(Join({&source, &source}, true));
        std::set<std::string> targets;
        for (pugi::xpath_node ids : w.main.select_nodes("//dgm:relIds"))
            for (pugi::xml_attribute a = ids.node().first_attribute(); a; a = a.next_attribute()) {
                if (!std::string_view(a.name()).starts_with("r:"))
                    continue;
                const pugi::xml_node rel = w.rels.document_element().find_child_by_attribute(
                    "Relationship", "Id", a.value());
                const std::string target = std::string("word/") + rel.attribute("Target").value();
                QVERIFY2(w.parts.count(target), target.c_str());
                QVERIFY(targets.insert(target).second);
            }
        QCOMPARE(targets.size(), std::size_t(8));
        int drawings = 0;
        for (const std::string& target : targets) {
            if (target.find("/data") == std::string::npos)
                continue;
            const std::string rels =
                "word/diagrams/_rels/" + target.substr(target.rfind('/') + 1) + ".rels";
            QVERIFY2(w.parts.count(rels), rels.c_str());
            pugi::xml_document r;
            r.load_string(w.parts.at(rels).c_str());
            const std::string drawing =
                r.document_element().child("Relationship").attribute("Target").value();
            QVERIFY2(w.parts.count("word/diagrams/" + drawing), drawing.c_str());
            const std::string& types = w.parts.at("[Content_Types].xml");
            QVERIFY(types.find("/word/diagrams/" + drawing) != std::string::npos);
            ++drawings;
        }
        QCOMPARE(drawings, 2);
    }

    void pageBreakSequences_data() {
        QTest::addColumn<int>("documents");
        QTest::addColumn<bool>("breaks");
        QTest::addColumn<int>("expectedBreaks");
        QTest::newRow("one document, breaks on") << 1 << true << 1;
        QTest::newRow("one document, breaks off") << 1 << false << 0;
        QTest::newRow("two documents, breaks on") << 2 << true << 1;
        QTest::newRow("three documents, breaks on") << 3 << true << 2;
        QTest::newRow("three documents, breaks off") << 3 << false << 0;
    }
    void pageBreakSequences() {
        QFETCH(int, documents);
        QFETCH(bool, breaks);
        QFETCH(int, expectedBreaks);
        std::vector<engine::wml::Document> docs;
        for (int i = 1; i <= documents; ++i)
            docs.push_back(engine::wml::Document::fromText(
                QStringLiteral("Doc %1 first\nDoc %1 last").arg(i)));
        std::vector<const engine::wml::Document*> sources;
        for (const auto& d : docs)
            sources.push_back(&d);
        const engine::wml::Document result = Join(sources, breaks);
        const Written w(result);
        // Between documents the page break becomes the start of the next document's section.
        const int pageBreaks = w.count("//w:br[@w:type='page']");
        QCOMPARE(pageBreaks + w.count("//w:sectPr[w:type/@w:val='nextPage']"), expectedBreaks);
        QCOMPARE(w.count("//w:sectPr[w:type/@w:val='continuous']"), breaks ? 0 : documents - 1);
        QCOMPARE(pageBreaks, documents == 1 ? expectedBreaks : 0);
        QStringList expected;
        for (int i = 1; i <= documents; ++i)
            expected << QStringLiteral("Doc %1 first").arg(i)
                     << QStringLiteral("Doc %1 last").arg(i);
        QCOMPARE(result.plainText(), expected.join(QChar('\n')));
        pugi::xml_node last = w.body().child("w:sectPr").previous_sibling();
        QVERIFY(std::string(last.child("w:r").child("w:t").child_value()).ends_with("last"));
    }

    void headersAndFootersStayWithTheirDocument() {
        const engine::wml::Document list = fixture("numbered_list.docx");
        const engine::wml::Document report = fixture("header_footer.docx");
        const Written w(Join({&list, &report, &list}, true));
        const auto sections = w.main.select_nodes("//w:sectPr");
        QCOMPARE(sections.size(), std::size_t(3));
        const auto headerText = [&](pugi::xml_node sect) {
            const pugi::xml_node ref =
                sect.find_child_by_attribute("w:headerReference", "w:type", "default");
            const pugi::xml_node rel = w.rels.document_element().find_child_by_attribute(
                "Relationship", "Id", ref.attribute("r:id").value());
            pugi::xml_document header;
            header.load_string(
                w.parts.at(std::string("word/") + rel.attribute("Target").value()).c_str());
            std::string text;
            for (pugi::xpath_node t : header.select_nodes("//w:t"))
                text += t.node().child_value();
            return text;
        };
        QVERIFY(!sections[0].node().child("w:headerReference"));
        QCOMPARE(headerText(sections[1].node()), std::string("Header of the report"));
        QCOMPARE(sections[1].node().child("w:pgMar").attribute("w:left").as_int(), 720);
        // The next document does not inherit the report's header: it gets an empty one.
        QCOMPARE(headerText(sections[2].node()), std::string());
        QVERIFY(
            sections[2].node().find_child_by_attribute("w:footerReference", "w:type", "default"));
        // Page numbers run on from document to document unless the join restarts them.
        QVERIFY(!sections[2].node().child("w:pgNumType").attribute("w:start"));
    }

    void editingAtTheEndOfTheStory() {
        engine::wml::Document doc = engine::wml::Document::fromText(QStringLiteral("ab"));
        doc.endKey();
        doc.insertPageBreak();
        doc.backspace(); // the break
        doc.backspace(); // "b"
        QCOMPARE(doc.plainText(), QStringLiteral("a"));
        QCOMPARE(Written(doc).count("//w:br"), 0);
        doc.pasteText(QStringLiteral("x\ty\r\nz"));
        QCOMPARE(doc.plainText(), QStringLiteral("a\nx\ty\nz"));
        doc.paste(doc);
        QCOMPARE(doc.plainText(), QStringLiteral("a\nx\ty\nz\na\nx\ty\nz"));
    }

    // The chosen orientation reaches each document's last section, which lands in the
    // result's own; the sections a document defines inside itself keep theirs. -1 keeps every
    // document's own.
    void orientationAppliesToTheLastSection_data() {
        QTest::addColumn<QStringList>("documents");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QString>("sections");
        QTest::newRow("portrait keeps an inner landscape section")
            << QStringList{"PLP"} << 0 << "PLP";
        QTest::newRow("landscape turns only the last section") << QStringList{"PP"} << 1 << "PL";
        QTest::newRow("portrait turns a landscape document's last section")
            << QStringList{"L", "LP", "L"} << 0 << "PLPP";
        QTest::newRow("as each document") << QStringList{"P", "L"} << -1 << "PL";
        QTest::newRow("as each document, inner sections too")
            << QStringList{"LP", "PL", "L"} << -1 << "LPPLL";
    }
    void orientationAppliesToTheLastSection() {
        QFETCH(QStringList, documents);
        QFETCH(int, orientation);
        QFETCH(QString, sections);
        std::vector<engine::wml::Document> sources;
        for (const QString& orientations : documents)
            sources.push_back(Sectioned(orientations));
        std::vector<const engine::wml::Document*> pointers;
        for (const engine::wml::Document& source : sources)
            pointers.push_back(&source);
        for (const bool breaks : {false, true}) {
            const engine::wml::Document result = Join(pointers, breaks, orientation);
            QCOMPARE(SectionOrientations(result), sections);
            QCOMPARE(result.orientation(), sections.endsWith('L') ? 1 : 0);
        }
    }

    // What a converter is given for a PDF: the contents' entries with their page references, no
    // contents field around them, every other field whole; the document keeps its contents.
    void contentsReducedToEntriesForAConverter() {
        const engine::wml::Document source =
            load(package(R"(<w:p><w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r>)"
                         R"(<w:instrText> PAGE </w:instrText></w:r><w:r>)"
                         R"(<w:fldChar w:fldCharType="end"/></w:r></w:p>)"));
        engine::wml::Document result = engine::wml::Document::blank(engine::wml::PageSize::A4);
        result.endKey();
        result.addParagraphStyle(QStringLiteral("Title"), 1);
        for (const QString name : {"one", "two"}) {
            result.setParagraphStyle(QStringLiteral("Title"));
            result.addBookmark(name);
            result.typeText(name);
            result.typeParagraph();
            result.paste(source);
        }
        result.homeKey();
        result.insertTableOfContents(QStringLiteral("Title"));
        const Written whole(result);
        const Written given(engine::wml::Document::fromPackage(
            result.packageWithContentsAsEntries(), QStringLiteral("for a converter")));
        QCOMPARE(whole.count("//w:instrText[contains(., 'TOC')]"), 1);
        QCOMPARE(given.count("//w:instrText[contains(., 'TOC')]"), 0);
        for (const Written* w : {&whole, &given}) {
            QCOMPARE(w->count("//w:hyperlink/w:r/w:instrText[contains(., 'PAGEREF')]"), 2);
            QCOMPARE(w->count("//w:instrText[contains(., 'PAGE ')]"), 2);
        }
        QCOMPARE(given.count("//w:fldChar[@w:fldCharType='begin']"), 4);
        QCOMPARE(given.count("//w:fldChar[@w:fldCharType='end']"), 4);
        QCOMPARE(given.count("//w:r[not(*[not(self::w:rPr)])]"), 0);
    }

    void setOrientationTurnsEverySection() {
        engine::wml::Document document = Sectioned(QStringLiteral("LPL"));
        document.setOrientation(0);
        QCOMPARE(SectionOrientations(document), QStringLiteral("PPP"));
        QCOMPARE(Written(document).count("//w:pgSz[@w:orient]"), 0);
    }

    // Word repairs or refuses a part whose children are out of the schema's sequence: what the
    // join adds goes to its place, not to the end.
    void addedElementsKeepTheSchemasSequence() {
        Parts parts = ListAndLink();
        const std::string margins = R"(<w:pgMar w:top="720" w:right="720" w:bottom="720" )"
                                    R"(w:left="720" w:header="0" w:footer="0" w:gutter="0"/>)";
        std::string& main = parts["word/document.xml"];
        main.replace(main.find("<w:sectPr>"), std::string::npos,
                     R"(<w:p><w:pPr><w:sectPr>)" + margins +
                         R"(</w:sectPr></w:pPr></w:p><w:sectPr><w:type w:val="nextPage"/>)" +
                         margins + R"(<w:sectPrChange w:id="7" w:author="A"><w:sectPr>)" + margins +
                         "</w:sectPr></w:sectPrChange></w:sectPr></w:body></w:document>");
        std::string& numbering = parts["word/numbering.xml"];
        numbering.insert(numbering.rfind("</w:numbering>"), R"(<w:numIdMacAtCleanup w:val="1"/>)");
        const engine::wml::Document source = load(parts);
        const Written w(Join({&source, &source}, true, 1));
        const auto sections = w.main.select_nodes("//w:sectPr");
        QCOMPARE(sections.size(), std::size_t(6));
        for (pugi::xpath_node s : sections) {
            std::vector<std::string> names;
            for (pugi::xml_node c : s.node().children())
                names.push_back(c.name());
            const auto pgSz = std::find(names.begin(), names.end(), "w:pgSz");
            // A section a document defines inside itself (and a section's recorded former
            // properties) keeps its own page setup: nothing is added there. Each document's last
            // one takes the join's orientation.
            if (pgSz == names.end() && s.parent().name() != std::string("w:body"))
                continue;
            QVERIFY(pgSz != names.end());
            QCOMPARE(std::count(names.begin(), names.end(), "w:pgSz"), 1);
            QVERIFY(std::find(names.begin(), pgSz, "w:pgMar") == pgSz);
            QVERIFY(std::find(pgSz, names.end(), "w:type") == names.end());
            QVERIFY(std::find(names.begin(), names.end(), "w:sectPrChange") >= names.end() - 1);
        }
        QCOMPARE(w.numbering.select_nodes("//w:num").size(), std::size_t(2));
        QCOMPARE(w.numbering.select_nodes("//w:numIdMacAtCleanup/following-sibling::w:num").size(),
                 std::size_t(0));
    }

    void bookmarksFieldsAndLinksStayUnique() {
        const engine::wml::Document source = load(BookmarksAndLinks());
        const Written w(Join({&source, &source}, true));
        std::set<std::string> names, ids;
        for (pugi::xpath_node b : w.main.select_nodes("//w:bookmarkStart")) {
            QVERIFY(names.insert(b.node().attribute("w:name").value()).second);
            QVERIFY(ids.insert(b.node().attribute("w:id").value()).second);
        }
        QCOMPARE(names.size(), std::size_t(4));
        const auto anchors = w.main.select_nodes("//w:hyperlink[@w:anchor]");
        const auto instructions = w.main.select_nodes("//w:instrText");
        QCOMPARE(anchors.size(), std::size_t(2));
        QVERIFY(std::string(anchors[0].node().attribute("w:anchor").value()) !=
                anchors[1].node().attribute("w:anchor").value());
        for (std::size_t i = 0; i < 2; ++i) {
            const std::string anchor = anchors[i].node().attribute("w:anchor").value();
            QVERIFY(names.count(anchor));
            QVERIFY(
                std::string(instructions[i].node().child_value()).find("PAGEREF " + anchor + " ") !=
                std::string::npos);
        }
        for (pugi::xpath_node link : w.main.select_nodes("//w:hyperlink[@r:id]")) {
            const pugi::xml_node rel = w.rels.document_element().find_child_by_attribute(
                "Relationship", "Id", link.node().attribute("r:id").value());
            QCOMPARE(std::string(rel.attribute("Target").value()),
                     std::string("https://example.org/"));
            QCOMPARE(std::string(rel.attribute("TargetMode").value()), std::string("External"));
        }
    }

    // Content controls and tracked changes come along as they are, with ids no other document
    // of the result uses.
    void controlAndRevisionIdsStayUnique() {
        const engine::wml::Document source = load(package(
            R"(<w:sdt><w:sdtPr><w:id w:val="7"/></w:sdtPr><w:sdtContent><w:p><w:r><w:t>filled)"
            R"(</w:t></w:r></w:p></w:sdtContent></w:sdt><w:p><w:ins w:id="1" w:author="A">)"
            R"(<w:r><w:t>added</w:t></w:r></w:ins><w:del w:id="2" w:author="A"><w:r>)"
            R"(<w:delText>gone</w:delText></w:r></w:del><w:moveFromRangeStart w:id="3" w:name="m"/>)"
            R"(<w:moveFromRangeEnd w:id="3"/></w:p>)"));
        const Written w(Join({&source, &source, &source}, true));
        std::set<std::string> controls, revisions;
        for (pugi::xpath_node id : w.main.select_nodes("//w:sdtPr/w:id"))
            QVERIFY(controls.insert(id.node().attribute("w:val").value()).second);
        QCOMPARE(controls.size(), std::size_t(3));
        for (const char* kind : {"//w:ins", "//w:del", "//w:moveFromRangeStart"})
            for (pugi::xpath_node n : w.main.select_nodes(kind))
                QVERIFY(revisions.insert(n.node().attribute("w:id").value()).second);
        QCOMPARE(revisions.size(), std::size_t(9));
        for (pugi::xpath_node end : w.main.select_nodes("//w:moveFromRangeEnd"))
            QVERIFY(revisions.count(end.node().attribute("w:id").value()));
        QCOMPARE(w.count("//w:delText"), 3);
    }

    void notesAndCommentsAreRenumbered() {
        const engine::wml::Document source = load(NotesAndComments());
        const Written w(Join({&source, &source}, true));
        pugi::xml_document footnotes, commentsDoc;
        QVERIFY(w.parts.count("word/footnotes1.xml") || w.parts.count("word/footnotes.xml"));
        footnotes.load_string((w.parts.count("word/footnotes.xml")
                                   ? w.parts.at("word/footnotes.xml")
                                   : w.parts.at("word/footnotes1.xml"))
                                  .c_str());
        commentsDoc.load_string((w.parts.count("word/comments.xml")
                                     ? w.parts.at("word/comments.xml")
                                     : w.parts.at("word/comments1.xml"))
                                    .c_str());
        std::set<std::string> noteIds;
        for (pugi::xpath_node n : footnotes.select_nodes("//w:footnote"))
            QVERIFY(noteIds.insert(n.node().attribute("w:id").value()).second);
        QCOMPARE(noteIds.size(), std::size_t(4)); // two separators, two notes
        for (pugi::xpath_node ref : w.main.select_nodes("//w:footnoteReference")) {
            const pugi::xml_node note = footnotes.document_element().find_child_by_attribute(
                "w:footnote", "w:id", ref.node().attribute("w:id").value());
            QCOMPARE(std::string(note.child("w:p").child("w:r").child("w:t").child_value()),
                     std::string("the note"));
        }
        std::set<std::string> commentIds;
        for (pugi::xpath_node c : commentsDoc.select_nodes("//w:comment"))
            QVERIFY(commentIds.insert(c.node().attribute("w:id").value()).second);
        QCOMPARE(commentIds.size(), std::size_t(2));
        for (pugi::xpath_node ref : w.main.select_nodes("//w:commentReference"))
            QVERIFY(commentIds.count(ref.node().attribute("w:id").value()));
    }

    // Replies and done marks name their comment by its paragraph's id: those ids come along
    // renumbered, and the extended parts follow them.
    void commentRepliesComeAlong() {
        const engine::wml::Document source = load(RepliedComments());
        const Written w(Join({&source, &source}, true));
        for (const char* part : {"word/commentsExtended.xml", "word/commentsIds.xml",
                                 "word/people.xml", "word/comments.xml"})
            QVERIFY2(w.parts.count(part), part);
        pugi::xml_document comments, extended, ids, people;
        comments.load_string(w.parts.at("word/comments.xml").c_str());
        extended.load_string(w.parts.at("word/commentsExtended.xml").c_str());
        ids.load_string(w.parts.at("word/commentsIds.xml").c_str());
        people.load_string(w.parts.at("word/people.xml").c_str());
        std::set<std::string> paragraphs, named, durable;
        for (pugi::xpath_node p : comments.select_nodes("//w:p"))
            QVERIFY(paragraphs.insert(p.node().attribute("w14:paraId").value()).second);
        QCOMPARE(paragraphs.size(), std::size_t(4));
        int replies = 0;
        for (pugi::xpath_node c : extended.select_nodes("//w15:commentEx")) {
            QVERIFY(paragraphs.count(c.node().attribute("w15:paraId").value()));
            QVERIFY(named.insert(c.node().attribute("w15:paraId").value()).second);
            if (pugi::xml_attribute parent = c.node().attribute("w15:paraIdParent")) {
                QVERIFY(paragraphs.count(parent.value()));
                QCOMPARE(c.node().attribute("w15:done").as_int(), 1);
                ++replies;
            }
        }
        QCOMPARE(named.size(), std::size_t(4));
        QCOMPARE(replies, 2);
        for (pugi::xpath_node c : ids.select_nodes("//w16cid:commentId")) {
            QVERIFY(paragraphs.count(c.node().attribute("w16cid:paraId").value()));
            QVERIFY(durable.insert(c.node().attribute("w16cid:durableId").value()).second);
        }
        QCOMPARE(durable.size(), std::size_t(4));
        QCOMPARE(people.select_nodes("//w15:person").size(), std::size_t(2));
    }

    void brokenSourcePartStopsThePasteCleanly() {
        Parts broken = NotesAndComments();
        broken["word/footnotes.xml"] = "<w:footnotes";
        const engine::wml::Document source = load(broken); // parts are read when a paste needs them
        engine::wml::Document result = engine::wml::Document::fromText(QStringLiteral("kept"));
        result.endKey();
        QVERIFY_THROWS_EXCEPTION(engine::opc::Error, result.paste(source));
        const engine::wml::Document reread =
            engine::wml::Document::fromPackage(result.serialize(), QStringLiteral("result"));
        QCOMPARE(reread.plainText(), QStringLiteral("kept"));
        QCOMPARE(Written(reread).count("/w:document/w:body"), 1);
    }

    // Nesting just inside its bound is read, pasted and written like any other content.
    void nestingInsideItsBoundJoins() {
        std::string open, close;
        for (int i = 0; i < 480; ++i) {
            open += "<w:sdt><w:sdtContent>";
            close += "</w:sdtContent></w:sdt>";
        }
        const engine::wml::Document source =
            load(package(open + "<w:p><w:r><w:t>deep</w:t></w:r></w:p>" + close));
        engine::wml::Document result = engine::wml::Document::fromText(QStringLiteral("kept"));
        result.endKey();
        result.paste(source);
        const engine::wml::Document reread =
            engine::wml::Document::fromPackage(result.serialize(), QStringLiteral("result"));
        QVERIFY(reread.plainText().contains(QStringLiteral("deep")));
    }

    void damagedEntryFailsWhenRead() {
        const QByteArray bytes = Damaged(zip(NotesAndComments()), "word/footnotes.xml");
        const engine::wml::Document source =
            engine::wml::Document::fromPackage(bytes, QStringLiteral("notes.docx"));
        engine::wml::Document result = engine::wml::Document::fromText(QStringLiteral("kept"));
        result.endKey();
        try {
            result.paste(source);
            QFAIL("pasted");
        } catch (const engine::opc::Error& e) {
            QVERIFY2(
                e.description().contains(QStringLiteral("\"notes.docx\"")) &&
                    e.description().contains(QStringLiteral("\"word/footnotes.xml\" is damaged")),
                qPrintable(e.description()));
        }
        QCOMPARE(result.plainText(), QStringLiteral("kept"));
    }

    void stylesOfOneTemplateAreParsedOnce() {
        const std::string styles =
            "<w:styles" + Ns +
            R"(><w:style w:type="paragraph" w:styleId="Quote"><w:name w:val="Quote"/>)"
            R"(<w:rPr><w:i/></w:rPr></w:style></w:styles>)";
        const auto made = [&](const std::string& text, const std::string& stylesXml) {
            return zip(package(R"(<w:p><w:pPr><w:pStyle w:val="Quote"/></w:pPr><w:r><w:t>)" + text +
                                   "</w:t></w:r></w:p>",
                               {{"word/styles.xml", stylesXml}}, StylesAt("styles.xml")));
        };
        const auto joinedParses = [](const std::vector<QByteArray>& packages) {
            engine::opc::partcache::clear();
            const std::size_t before = engine::opc::partcache::parses();
            std::vector<engine::wml::Document> sources;
            for (const QByteArray& bytes : packages)
                sources.push_back(engine::wml::Document::fromPackage(bytes, QStringLiteral("t")));
            std::vector<const engine::wml::Document*> pointers;
            for (const auto& d : sources)
                pointers.push_back(&d);
            const Written w(Join(pointers, false));
            // Every document's quote keeps its look.
            for (pugi::xpath_node p : w.main.select_nodes("//w:p[w:r]")) {
                const std::string id =
                    p.node().child("w:pPr").child("w:pStyle").attribute("w:val").value();
                if (!w.style(id).child("w:rPr").child("w:i"))
                    return std::size_t(1000);
            }
            return engine::opc::partcache::parses() - before;
        };
        const QByteArray a = made("one", styles), b = made("two", styles);
        std::string other = styles;
        other.replace(other.find("<w:i/>"), 6, "<w:b/><w:i/>");
        QCOMPARE(joinedParses({a, b, made("three", styles)}), joinedParses({a}));
        QCOMPARE(joinedParses({a, made("four", other)}), joinedParses({a}) + 1);

        // A copy whose styles entry is damaged is refused even after the good one was shared.
        const QByteArray damaged = Damaged(b, "word/styles.xml");
        engine::wml::Document result = engine::wml::Document::blank(engine::wml::PageSize::A4);
        result.endKey();
        result.paste(engine::wml::Document::fromPackage(a, QStringLiteral("a.docx")));
        QVERIFY_THROWS_EXCEPTION(
            engine::opc::Error,
            result.paste(engine::wml::Document::fromPackage(damaged, QStringLiteral("b.docx"))));
    }

    void sharedPartsLeaveOnceTheirBudgetIsSpent() {
        engine::opc::partcache::clear();
        const auto parse = [] { return std::make_unique<pugi::xml_document>(); };
        const std::size_t large = std::size_t(5) << 20; // two do not fit together
        const std::size_t before = engine::opc::partcache::parses();
        const auto first = engine::opc::partcache::shared("first", large, parse);
        QCOMPARE(engine::opc::partcache::shared("first", large, parse), first);
        engine::opc::partcache::shared("second", large, parse);
        // The least recently used left; a document still holding it keeps its copy.
        QVERIFY(engine::opc::partcache::shared("first", large, parse) != first);
        QCOMPARE(engine::opc::partcache::parses() - before, 3u);
    }

    void plainTextFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        const QString sample = QStringLiteral("Grüße\nzweite Zeile");
        QTest::newRow("UTF-8") << sample.toUtf8() << sample;
        QByteArray utf16("\xFF\xFE", 2);
        utf16.append(reinterpret_cast<const char*>(sample.utf16()), sample.size() * 2);
        QTest::newRow("UTF-16 with BOM") << utf16 << sample;
        QTest::newRow("Latin-1") << sample.toLatin1() << sample;
        QTest::newRow("CR LF lines") << QByteArray("one\r\ntwo\r\n") << QStringLiteral("one\ntwo");
    }
    void plainTextFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("notes.doc"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        QCOMPARE(engine::wml::Document::open(path).plainText(), text);
    }

    void hostileInputs_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        QFile valid(fixturePath("numbered_list.docx"));
        QVERIFY(valid.open(QIODevice::ReadOnly));
        const QByteArray docx = valid.readAll();
        QFile duplicate(fixturePath("zip_duplicate_entries.docx"));
        QVERIFY(duplicate.open(QIODevice::ReadOnly));
        const std::string p = "<w:p><w:r><w:t>x</w:t></w:r></w:p>";

        QTest::newRow("0-byte file") << QByteArray() << "is empty";
        QTest::newRow("truncated zip") << docx.left(docx.size() / 2) << "damaged or truncated";
        QTest::newRow("zip that is no document")
            << zip({{"hello.txt", "hello"}}) << "not a word-processing document";
        Parts noMain = package(p);
        noMain["_rels/.rels"] = EmptyRelationships;
        QTest::newRow("no main part") << zip(noMain) << "no main document part";
        Parts missingMain = package(p);
        missingMain.erase("word/document.xml");
        QTest::newRow("main part missing") << zip(missingMain) << "main document part is missing";
        QTest::newRow("relationship to a missing part")
            << zip(package(p, {}, StylesAt("styles.xml"))) << "which is missing";
        QTest::newRow("relationship outside the package")
            << zip(package(p, {}, StylesAt("../../../etc/passwd"))) << "outside the document";
        Parts doctype = package(p);
        doctype["word/document.xml"] = EntityDeclaration + doctype["word/document.xml"];
        QTest::newRow("DOCTYPE and entities") << zip(doctype) << "document type declaration";
        QTest::newRow("duplicate zip entries") << duplicate.readAll() << "twice";
        QTest::newRow("zip bomb") << zip(package(
                                         p, {{"word/media/big.bin", std::string(2 << 20, '\0')}}))
                                  << "too large";
        Parts badUtf8 = package("<w:p><w:r><w:t>\xC3\x28</w:t></w:r></w:p>");
        QTest::newRow("invalid UTF-8") << zip(badUtf8) << "not valid UTF-8";
        Parts badXml = package(p);
        badXml["word/document.xml"] = "<w:document";
        QTest::newRow("malformed XML") << zip(badXml) << "not well-formed";
        QTest::newRow("password-protected") << Ole(true) << "protected by a password";
        QByteArray binary(4096, '\0');
        for (int i = 0; i < binary.size(); ++i)
            binary[i] = char((i * 7919) % 256);
        QTest::newRow("binary of no known kind") << binary << "not in a format";
        QTest::newRow("text named as a package")
            << QByteArray("Minutes of the meeting\n") << "its content is text, not a package";
        Parts noTypes = package(p);
        noTypes.erase("[Content_Types].xml");
        QTest::newRow("no content types") << zip(noTypes) << "has no content types";
        auto nested = [](const std::string& open, const std::string& close, int levels) {
            std::string text;
            for (int i = 0; i < levels; ++i)
                text += open;
            for (int i = 0; i < levels; ++i)
                text += close;
            return text;
        };
        QTest::newRow("story nested too deeply")
            << zip(package(nested("<w:sdt><w:sdtContent>", "</w:sdtContent></w:sdt>", 600)))
            << "nested too deeply";
        Parts deepRels = package(p);
        deepRels["_rels/.rels"].insert(deepRels["_rels/.rels"].find("</Relationships>"),
                                       nested("<x>", "</x>", 1200));
        QTest::newRow("relationships nested too deeply") << zip(deepRels) << "nested too deeply";
        QTest::newRow("text above its bound")
            << QByteArray(4000, 'a').replace(100, 1, "\n") << "plain text is joined up to";
    }
    void hostileInputs() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("hostile.docx"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        engine::wml::OpenOptions options;
        options.limits.maxPartSize = 1 << 20;
        options.limits.maxTextSize = 2000;
        options.converter.clear();
        try {
            engine::wml::Document::open(path, options);
            QFAIL("opened");
        } catch (const engine::opc::Error& e) {
            QVERIFY2(e.description().contains(expected), qPrintable(e.description()));
            QVERIFY2(e.description().contains(path), qPrintable(e.description()));
        }
    }

    void legacyFormatsWithoutConverter() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.doc"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(Ole(false));
        f.close();
        engine::wml::OpenOptions options;
        options.converter = QStringLiteral("no-such-converter-here");
        try {
            engine::wml::Document::open(path, options);
            QFAIL("opened");
        } catch (const engine::opc::Error& e) {
            QVERIFY2(e.description().contains(QStringLiteral("not installed")),
                     qPrintable(e.description()));
        }
    }

    void legacyFilesOfAListConvertInOneRun() {
        // A stand-in converter that logs each start and answers every input with one document.
        QTemporaryDir dir;
        const QString answer = dir.filePath(QStringLiteral("answer.docx"));
        {
            QFile f(answer);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(engine::wml::Document::fromText(QStringLiteral("Converted text")).serialize());
        }
        const QString log = dir.filePath(QStringLiteral("runs.log"));
        const QString converter = dir.filePath(QStringLiteral("converter"));
        {
            QFile f(converter);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QStringLiteral("#!/bin/sh\necho run >> '%1'\nout=\nwhile [ $# -gt 0 ]; do\n"
                                   "  if [ \"$1\" = --outdir ]; then out=$2; shift 2; break; fi; "
                                   "shift\ndone\nfor input; do\n  name=$(basename \"$input\")\n"
                                   "  cp '%2' \"$out/${name%.*}.docx\"\ndone\n")
                        .arg(log, answer)
                        .toUtf8());
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        }
        auto write = [&](const QString& name, const QByteArray& bytes) {
            QFile f(dir.filePath(name));
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
            return dir.filePath(name);
        };
        const QString first = write(QStringLiteral("a.rtf"), "{\\rtf1 first}");
        const QString second = write(QStringLiteral("b.rtf"), "{\\rtf1 second}");
        const QString modern = write(QStringLiteral("c.docx"), answer.toUtf8());
        // Bytes of no kind recognised here (an early Word file): its name sends it to the
        // converter; without such a name it is refused.
        const QByteArray early("\xDB\xA5\x2D\x00\x00\x00\x09\x04", 8);
        const QString wordTwo = write(QStringLiteral("w2.doc"), early + QByteArray(256, '\0'));
        const QString unknown = write(QStringLiteral("w2.bin"), early + QByteArray(256, '\0'));
        auto runs = [&] {
            QFile f(log);
            return f.open(QIODevice::ReadOnly) ? f.readAll().count("run") : 0;
        };
        engine::wml::OpenOptions options;
        options.converter = converter;

        engine::wml::prepareConversions({first, second, modern, wordTwo, unknown, first}, options);
        // Three files to convert: too few to be worth a second converter's start.
        const int workers = 1;
        QCOMPARE(engine::wml::Document::open(first, options).plainText(),
                 QStringLiteral("Converted text"));
        engine::wml::Document::open(second, options);
        QCOMPARE(engine::wml::Document::open(wordTwo, options).plainText(),
                 QStringLiteral("Converted text"));
        QCOMPARE(runs(), workers);
        try {
            engine::wml::Document::open(unknown, options);
            QFAIL("opened");
        } catch (const engine::opc::Error& e) {
            QVERIFY2(e.description().contains(QStringLiteral("not in a format")),
                     qPrintable(e.description()));
        }
        // A file changed since it was converted is converted again when opened.
        write(QStringLiteral("a.rtf"), "{\\rtf1 first, now longer}");
        engine::wml::Document::open(first, options);
        QCOMPARE(runs(), workers + 1);
    }

    void saveReplacesAtomically() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Joined.doc"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old content");
        old.close();
        engine::wml::Document doc = engine::wml::Document::fromText(QStringLiteral("new"));
        doc.save(path);
        QCOMPARE(engine::wml::Document::open(path).plainText(), QStringLiteral("new"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
                 QStringList{QStringLiteral("Joined.doc")});
        try {
            doc.save(dir.filePath(QStringLiteral("missing/Joined.doc")));
            QFAIL("saved");
        } catch (const engine::opc::Error& e) {
            QVERIFY(e.description().contains(QStringLiteral("missing/Joined.doc")));
        }
    }

    void legacyFormatsConvert() {
        if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
            QSKIP("soffice is not installed");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("letter.rtf"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{\\rtf1\\ansi{\\fonttbl\\f0\\fswiss Helvetica;}\\f0\\pard Hello from RTF\\par}");
        f.close();
        QVERIFY(engine::wml::Document::open(path).plainText().contains(
            QStringLiteral("Hello from RTF")));
    }

    void rendersInOrder() {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (soffice.isEmpty() || pdftotext.isEmpty())
            QSKIP("soffice or pdftotext is not installed");
        const engine::wml::Document mono = fixture("style_normal_heading_differ.docx");
        const engine::wml::Document list = fixture("numbered_list.docx");
        const engine::wml::Document image = fixture("image_inline.docx");
        const engine::wml::Document report = fixture("header_footer.docx");
        QTemporaryDir dir;
        const QString docPath = dir.filePath(QStringLiteral("Joined.doc"));
        Join({&mono, &list, &image, &report, &list}, true).save(docPath);
        QProcess convert;
        convert.start(soffice,
                      {QStringLiteral("-env:UserInstallation=file://") +
                           dir.filePath(QStringLiteral("profile")),
                       QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                       QStringLiteral("pdf"), QStringLiteral("--outdir"), dir.path(), docPath});
        QVERIFY(convert.waitForFinished(180000));
        const QString pdf = dir.filePath(QStringLiteral("Joined.pdf"));
        QVERIFY2(QFile::exists(pdf), convert.readAll().constData());
        QProcess text;
        text.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(60000));
        const QString out = QString::fromUtf8(text.readAllStandardOutput());
        const QStringList pages = out.split(QChar('\f'), Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 5);
        QVERIFY(pages[0].contains(QStringLiteral("Mono Heading")));
        QVERIFY(pages[1].contains(QStringLiteral("Steps")));
        QVERIFY(pages[2].contains(QStringLiteral("Picture follows")));
        QVERIFY(pages[3].contains(QStringLiteral("Report body")));
        QVERIFY(pages[3].contains(QStringLiteral("Header of the report")));
        QVERIFY(pages[3].contains(QStringLiteral("Footer of the report")));
        QVERIFY(pages[4].contains(QStringLiteral("Gamma")));
        QVERIFY(!pages[4].contains(QStringLiteral("of the report")));
        QVERIFY(!pages[2].contains(QStringLiteral("of the report")));
        const QRegularExpression firstItem(QStringLiteral("1\\.\\s+Alpha"));
        QVERIFY2(firstItem.match(pages[1]).hasMatch(), qPrintable(pages[1]));
        QVERIFY2(firstItem.match(pages[4]).hasMatch(), qPrintable(pages[4]));
    }
};

QTEST_GUILESS_MAIN(TestEngine)
#include "tst_engine.moc"
