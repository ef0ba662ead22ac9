// Fields, bookmarks, links and the table of contents.

#include "EngineTestSupport.h"

#include <QtTest>

using namespace enginetest;

namespace {

// Builds a complete field as runs: begin marker, the instruction with a space on each side,
// separate marker, a run showing `shown`, end marker. Instructions simplifies whitespace, so the
// padding never shows in comparisons.
std::string Field(const std::string& code, const std::string& shown = {}) {
    return R"(<w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText xml:space="preserve"> )" +
           code +
           R"( </w:instrText></w:r><w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>)" +
           shown + R"(</w:t></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r>)";
}

// A document of `body` with a title and a custom property of its own.
engine::wml::Document WithProperties(const std::string& body) {
    // Core properties give the document its own title, and custom properties give it a string
    // property named Client; both parts are listed in the package's own relationships.
    const std::string core =
        R"(<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" )"
        R"(xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:title>Own title</dc:title></cp:coreProperties>)";
    const std::string custom =
        R"(<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/custom-properties" )"
        R"(xmlns:vt="http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes">)"
        R"(<property fmtid="{D5CDD505-2E9C-101B-9397-08002B2CF9AE}" pid="2" name="Client">)"
        R"(<vt:lpwstr>Acme</vt:lpwstr></property></Properties>)";
    Parts parts = package(body, {{"docProps/core.xml", core}, {"docProps/custom.xml", custom}});
    std::string& rels = parts["_rels/.rels"];
    // Inserted just before the closing tag, so the two relationships are added after whatever
    // package() already listed.
    rels.insert(
        rels.rfind("</Relationships>"),
        R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties" Target="docProps/core.xml"/>)"
        R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/custom-properties" Target="docProps/custom.xml"/>)");
    return load(parts);
}

// Each document in a section of its own, its page numbers restarting when asked, as the join
// does.
engine::wml::Document JoinSections(const std::vector<const engine::wml::Document*>& sources,
                                   bool restart) {
    // Starts from a blank A4 document with the insertion point at its end.
    engine::wml::Document result = engine::wml::Document::blank(engine::wml::PageSize::A4);
    result.endKey();
    for (std::size_t i = 0; i < sources.size(); ++i) {
        // A next-page section break goes before every source but the first, giving each source its
        // own section.
        if (i > 0)
            result.insertSectionBreak(engine::wml::Document::SectionStart::NextPage);
        // When asked, numbering restarts at 1 in every section, the first one included.
        if (restart)
            result.restartPageNumbering(1);
        // Doc1, Doc2 and so on are added at the point where each source is pasted.
        result.addBookmark(QStringLiteral("Doc%1").arg(i + 1));
        result.paste(*sources[i]);
    }
    // Serialises the result and reads it back, so tests see what is written rather than the
    // in-memory state.
    return engine::wml::Document::fromPackage(result.serialize(), QStringLiteral("result"));
}

QStringList Instructions(const Written& w) {
    QStringList codes;
    // Collected in document order with whitespace simplified, so Field's padding spaces do not
    // affect comparisons.
    for (pugi::xpath_node n : w.main.select_nodes("//w:instrText"))
        codes << QString::fromUtf8(n.node().child_value()).simplified();
    return codes;
}

} // namespace

class TestFields : public QObject {
    Q_OBJECT
private slots:
    // What a converter is given for a PDF: the contents' entries with their page references, no
    // contents field around them, every other field whole; the document keeps its contents.
    void contentsReducedToEntriesForAConverter() {
        // The source holds one PAGE field with no separate marker and no shown result; it is
        // pasted twice.
        const engine::wml::Document source =
            load(package(R"(<w:p><w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r>)"
                         R"(<w:instrText> PAGE </w:instrText></w:r><w:r>)"
                         R"(<w:fldChar w:fldCharType="end"/></w:r></w:p>)"));
        engine::wml::Document result = engine::wml::Document::blank(engine::wml::PageSize::A4);
        result.endKey();
        result.addParagraphStyle(QStringLiteral("Title"), 1);
        // Two Title paragraphs, each bookmarked and followed by the source, give the contents two
        // entries and the document two PAGE fields.
        for (const QString name : {"one", "two"}) {
            result.setParagraphStyle(QStringLiteral("Title"));
            result.addBookmark(name);
            result.typeText(name);
            result.typeParagraph();
            result.paste(source);
        }
        result.homeKey();
        // The contents field goes at the very start and lists paragraphs of the Title style.
        result.insertTableOfContents(QStringLiteral("Title"));
        const Written whole(result);
        const Written given(engine::wml::Document::fromPackage(
            result.packageWithContentsAsEntries(), QStringLiteral("for a converter")));
        QCOMPARE(whole.count("//w:instrText[contains(., 'TOC')]"), 1);
        QCOMPARE(given.count("//w:instrText[contains(., 'TOC')]"), 0);
        for (const Written* w : {&whole, &given}) {
            QCOMPARE(w->count("//w:hyperlink/w:r/w:instrText[contains(., 'PAGEREF')]"), 2);
            // 'PAGE ' with its trailing space matches the PAGE fields but not PAGEREF, so both
            // documents count two of each.
            QCOMPARE(w->count("//w:instrText[contains(., 'PAGE ')]"), 2);
        }
        // The given package keeps four complete fields, two PAGEREF and two PAGE; the contents
        // field's own begin and end markers are gone.
        QCOMPARE(given.count("//w:fldChar[@w:fldCharType='begin']"), 4);
        QCOMPARE(given.count("//w:fldChar[@w:fldCharType='end']"), 4);
        // No run may be left empty, or holding only run properties, where the contents field's
        // markers were taken out.
        QCOMPARE(given.count("//w:r[not(*[not(self::w:rPr)])]"), 0);
    }

    // Fields that would count or list the whole result once updated count their own document.
    void fieldsCountTheirOwnDocument_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("restart");
        QTest::addColumn<QStringList>("codes");
        const QString total = QString::fromStdString("<w:p>" + Field("PAGE") +
                                                     Field("NUMPAGES \\* Arabic") + "</w:p>");
        // With restarting numbers, NUMPAGES in each copy becomes a reference to that copy's end
        // bookmark and keeps its format switch; the second copy's bookmark carries the _2 suffix.
        QTest::newRow("page total, numbers restarting")
            << total << true
            << QStringList{"PAGE", "PAGEREF _JoinedDocumentEnd \\* Arabic", "PAGE",
                           "PAGEREF _JoinedDocumentEnd_2 \\* Arabic"};
        // With numbers running on, the page total is left unchanged.
        QTest::newRow("page total, numbers running on")
            << total << false
            << QStringList{"PAGE", "NUMPAGES \\* Arabic", "PAGE", "NUMPAGES \\* Arabic"};
        const QString captions =
            QString::fromStdString("<w:p>" + Field("SEQ Figure \\* ARABIC") + "</w:p><w:p>" +
                                   Field("SEQ Figure") + Field("SEQ Table \\r 4") + "</w:p>");
        // Only the first SEQ Figure in each copy gains \r 1, and later ones follow on from it; SEQ
        // Table already has \r 4, which is kept.
        QTest::newRow("captions, numbers restarting")
            << captions << true
            << QStringList{"SEQ Figure \\* ARABIC \\r 1", "SEQ Figure", "SEQ Table \\r 4",
                           "SEQ Figure \\* ARABIC \\r 1", "SEQ Figure", "SEQ Table \\r 4"};
        QTest::newRow("captions, numbers running on")
            << captions << false
            << QStringList{"SEQ Figure \\* ARABIC", "SEQ Figure", "SEQ Table \\r 4",
                           "SEQ Figure \\* ARABIC", "SEQ Figure", "SEQ Table \\r 4"};
        // A contents field gains \b with the bookmark around its own copy, which limits it to that
        // document's headings.
        QTest::newRow("own contents")
            << QString::fromStdString("<w:p>" + Field("TOC \\o \"1-3\" \\h") + "</w:p>") << false
            << QStringList{"TOC \\o \"1-3\" \\h \\b _JoinedDocument",
                           "TOC \\o \"1-3\" \\h \\b _JoinedDocument_2"};
    }
    void fieldsCountTheirOwnDocument() {
        QFETCH(QString, body);
        QFETCH(bool, restart);
        QFETCH(QStringList, codes);
        const engine::wml::Document source =
            load(package(body.toStdString() + "<w:p><w:r><w:t>last</w:t></w:r></w:p><w:p/>"));
        // The same source joined twice, so every rewritten name appears once plain and once with
        // _2.
        const Written w(JoinSections({&source, &source}, restart));
        QCOMPARE(Instructions(w), codes);
        // What they name holds the document: its text, or its last paragraph with text.
        for (const char* name : {"_JoinedDocument", "_JoinedDocumentEnd"})
            for (const std::string suffix : {"", "_2"}) {
                const std::string bookmark = name + suffix;
                // Only names used by the expected codes are checked. A name counts only when
                // followed by a space or at the end of the joined string, because
                // '_JoinedDocument' is also the start of '_JoinedDocumentEnd' and
                // '_JoinedDocument_2'.
                if (!codes.join(' ').contains(QString::fromStdString(bookmark + " ")) &&
                    !codes.join(' ').endsWith(QString::fromStdString(bookmark)))
                    continue;
                const std::string id =
                    w.main.select_node(("//w:bookmarkStart[@w:name='" + bookmark + "']").c_str())
                        .node()
                        .attribute("w:id")
                        .value();
                // The end is found through the start's id, since bookmarkStart and bookmarkEnd
                // pair by id, not by name.
                const pugi::xml_node end =
                    w.main.select_node(("//w:bookmarkEnd[@w:id='" + id + "']").c_str()).node();
                QVERIFY2(!id.empty() && end, bookmark.c_str());
                std::string text;
                // Each bookmark's end must sit in the 'last' paragraph, the final one of its copy
                // that has text.
                for (pugi::xpath_node t : end.parent().select_nodes(".//w:t"))
                    text += t.node().child_value();
                QCOMPARE(text, std::string("last"));
            }
    }

    // Property fields show their own document's value, as text that no update changes.
    void propertyFieldsKeepTheirDocumentsValue() {
        // The cached results do not match the properties: TITLE shows 'stale', DOCPROPERTY shows
        // nothing and FILENAME shows 'own.docx'.
        const engine::wml::Document source = WithProperties(
            "<w:p>" + Field("TITLE", "stale") + "<w:r><w:t xml:space=\"preserve\"> / </w:t></w:r>" +
            Field("DOCPROPERTY \"Client\" \\* MERGEFORMAT") +
            "<w:r><w:t xml:space=\"preserve\"> / </w:t></w:r>" + Field("FILENAME", "own.docx") +
            "</w:p>");
        const Written w(Join({&source, &source}, true));
        // After the join no field remains: no instructions and no field markers, only their text.
        QCOMPARE(Instructions(w), QStringList());
        QCOMPARE(w.count("//w:fldChar"), 0);
        // Both copies read as the core title, the custom property's value and 'own.docx' with
        // their separators, not the stale cached title.
        QCOMPARE(w.count("//w:p[normalize-space(.)='Own title / Acme / own.docx']"), 2);
    }

    void bookmarksFieldsAndLinksStayUnique() {
        const engine::wml::Document source = load(BookmarksAndLinks());
        // Two copies of the same bookmarks and links, so the second copy's names and ids must not
        // repeat the first's.
        const Written w(Join({&source, &source}, true));
        std::set<std::string> names, ids;
        for (pugi::xpath_node b : w.main.select_nodes("//w:bookmarkStart")) {
            // insert().second is false on a duplicate, so any repeated name or id fails here.
            QVERIFY(names.insert(b.node().attribute("w:name").value()).second);
            QVERIFY(ids.insert(b.node().attribute("w:id").value()).second);
        }
        // Four bookmarks in all, two from each copy.
        QCOMPARE(names.size(), std::size_t(4));
        const auto anchors = w.main.select_nodes("//w:hyperlink[@w:anchor]");
        const auto instructions = w.main.select_nodes("//w:instrText");
        QCOMPARE(anchors.size(), std::size_t(2));
        QVERIFY(std::string(anchors[0].node().attribute("w:anchor").value()) !=
                anchors[1].node().attribute("w:anchor").value());
        // Anchors and instructions pair by document order: the i-th PAGEREF must point at the i-th
        // link's anchor, and that anchor must be a bookmark of the result.
        for (std::size_t i = 0; i < 2; ++i) {
            const std::string anchor = anchors[i].node().attribute("w:anchor").value();
            QVERIFY(names.count(anchor));
            QVERIFY(
                std::string(instructions[i].node().child_value()).find("PAGEREF " + anchor + " ") !=
                std::string::npos);
        }
        // External links must still resolve to their target with external mode after the join.
        for (pugi::xpath_node link : w.main.select_nodes("//w:hyperlink[@r:id]")) {
            const pugi::xml_node rel = w.rels.document_element().find_child_by_attribute(
                "Relationship", "Id", link.node().attribute("r:id").value());
            QCOMPARE(std::string(rel.attribute("Target").value()),
                     std::string("https://example.org/"));
            QCOMPARE(std::string(rel.attribute("TargetMode").value()), std::string("External"));
        }
    }
};

QTEST_GUILESS_MAIN(TestFields)
#include "tst_fields.moc"
