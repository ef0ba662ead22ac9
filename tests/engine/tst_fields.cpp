// Fields, bookmarks, links and the table of contents.

#include "EngineTestSupport.h"

#include <QtTest>

using namespace enginetest;

class TestFields : public QObject {
    Q_OBJECT
private slots:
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
};

QTEST_GUILESS_MAIN(TestFields)
#include "tst_fields.moc"
