// Styles: the sources' look kept, shared styles once, clashing ones renamed.

#include "engine/opc/Error.h"
#include "engine/opc/PartCache.h"
#include "EngineTestSupport.h"

#include <QtTest>

using namespace enginetest;

namespace {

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

} // namespace

class TestStyles : public QObject {
    Q_OBJECT
private slots:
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
};

QTEST_GUILESS_MAIN(TestStyles)
#include "tst_styles.moc"
