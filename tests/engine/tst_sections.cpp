// Sections and page setup: breaks, orientation, headers and footers.

#include "EngineTestSupport.h"

#include <QtTest>

using namespace enginetest;

namespace {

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

// A document with a header and a footer part for each `type` of its sections; `sections` lists
// each section's types, the last its final section, and `evenAndOdd` sets the setting of the name.
engine::wml::Document WithHeaders(const std::vector<std::vector<std::string>>& sections,
                                  bool evenAndOdd) {
    const std::string type = "application/vnd.openxmlformats-officedocument.wordprocessingml.";
    Parts extra;
    std::string rels, overrides, body;
    int id = 0;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        std::string refs;
        for (const std::string& kind : sections[i])
            for (const std::string part : {"header", "footer"}) {
                const std::string name = part + std::to_string(++id) + ".xml";
                const std::string root = part == "header" ? "w:hdr" : "w:ftr";
                extra["word/" + name] = "<" + root + Ns + "><w:p><w:r><w:t>" + part + " " + kind +
                                        "</w:t></w:r></w:p></" + root + ">";
                rels += "<Relationship Id=\"rId" + std::to_string(id) + "\" Type=\"" + Rel + part +
                        "\" Target=\"" + name + "\"/>";
                overrides += "<Override PartName=\"/word/" + name + "\" ContentType=\"" + type +
                             part + "+xml\"/>";
                refs += "<w:" + part + "Reference w:type=\"" + kind + "\" r:id=\"rId" +
                        std::to_string(id) + "\"/>";
            }
        const std::string sectPr =
            "<w:sectPr>" + refs + R"(<w:pgSz w:w="11906" w:h="16838"/></w:sectPr>)";
        const std::string text = "<w:r><w:t>s" + std::to_string(i) + "</w:t></w:r>";
        body += i + 1 < sections.size() ? "<w:p><w:pPr>" + sectPr + "</w:pPr>" + text + "</w:p>"
                                        : "<w:p>" + text + "</w:p>" + sectPr;
    }
    extra["word/settings.xml"] =
        "<w:settings" + Ns + ">" + (evenAndOdd ? "<w:evenAndOddHeaders/>" : "") + "</w:settings>";
    rels += R"(<Relationship Id="rIdS" Type=")" + Rel + R"(settings" Target="settings.xml"/>)";
    overrides +=
        R"(<Override PartName="/word/settings.xml" ContentType=")" + type + R"(settings+xml"/>)";
    Parts parts = package(body, extra, rels, overrides);
    std::string& main = parts["word/document.xml"];
    // package() closes the body with a section of its own: the last one given replaces it.
    const auto at = main.rfind("<w:sectPr><w:pgSz");
    main.erase(at, main.find("</w:sectPr>", at) + 11 - at);
    return load(parts);
}

// The marks of a story in order: A and B at the texts "Alpha" and "Beta", b at a break that
// starts a page (page, or column in one column), S at the end of a section whose next one starts
// a page and C at one whose next one continues, where its paragraph ends.
void PageMarks(pugi::xml_node node, std::vector<char>& marks) {
    const std::string_view name = node.name();
    if (name == "w:t" && (std::string_view(node.child_value()) == "Alpha" ||
                          std::string_view(node.child_value()) == "Beta"))
        marks.push_back(node.child_value()[0]);
    const std::string_view type = node.attribute("w:type").value();
    if (name == "w:br" && (type == "page" || type == "column"))
        marks.push_back('b');
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (std::string_view(c.name()) != "w:sectPr")
            PageMarks(c, marks);
    const pugi::xml_node sect = name == "w:p"      ? node.child("w:pPr").child("w:sectPr")
                                : name == "w:body" ? node.child("w:sectPr")
                                                   : pugi::xml_node();
    if (sect)
        marks.push_back(std::string_view(sect.child("w:type").attribute("w:val").value()) ==
                                "continuous"
                            ? 'C'
                            : 'S');
}

} // namespace

class TestSections : public QObject {
    Q_OBJECT
private slots:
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

    void evenPagesShowTheDefaultHeaders_data() {
        QTest::addColumn<bool>("evenAndOdd");
        QTest::newRow("first document with even headers") << true;
        QTest::newRow("neither with even headers") << false;
    }

    // A document without headers of its own for even pages, joined after one with them, shows
    // its default headers and footers on its even pages as it did alone.
    void evenPagesShowTheDefaultHeaders() {
        QFETCH(bool, evenAndOdd);
        const engine::wml::Document first = WithHeaders({{"default", "even"}}, evenAndOdd);
        const engine::wml::Document second = WithHeaders({{"default"}, {"default"}}, false);
        const Written w(Join({&first, &second}, true));
        QCOMPARE(w.parts.at("word/settings.xml").find("evenAndOddHeaders") != std::string::npos,
                 evenAndOdd);
        const auto sections = w.main.select_nodes("//w:sectPr");
        QCOMPARE(sections.size(), std::size_t(3));
        for (std::size_t i = 0; i < sections.size(); ++i)
            for (const char* kind : {"w:headerReference", "w:footerReference"}) {
                const pugi::xml_node sect = sections[i].node();
                const std::string byDefault =
                    sect.find_child_by_attribute(kind, "w:type", "default")
                        .attribute("r:id")
                        .value();
                const std::string even =
                    sect.find_child_by_attribute(kind, "w:type", "even").attribute("r:id").value();
                QVERIFY(!byDefault.empty());
                QCOMPARE(even == byDefault, evenAndOdd && i > 0);
            }
    }

    // A document that ends on a new page of its own gets no second break from the join, which
    // would leave an empty page before the next document.
    void oneBreakBetweenDocuments_data() {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<bool>("sections");
        const QString pageBreak =
            QStringLiteral(R"(<w:p><w:r><w:br w:type="page"/></w:r></w:p><w:p/>)");
        const QString columnBreak =
            QStringLiteral(R"(<w:p><w:r><w:t>a</w:t><w:br w:type="column"/></w:r></w:p><w:p/>)");
        const QString sectionBreak = QStringLiteral(
            R"(<w:p><w:pPr><w:sectPr><w:pgSz w:w="11906" w:h="16838"/></w:sectPr></w:pPr></w:p><w:p/>)");
        for (const bool sections : {false, true}) {
            const char* how = sections ? ", sections" : ", page breaks";
            QTest::newRow(qPrintable(QStringLiteral("a page break") + how))
                << pageBreak << sections;
            QTest::newRow(qPrintable(QStringLiteral("a column break") + how))
                << columnBreak << sections;
            QTest::newRow(qPrintable(QStringLiteral("a section break") + how))
                << sectionBreak << sections;
            QTest::newRow(qPrintable(QStringLiteral("text alone") + how)) << QString() << sections;
        }
    }
    void oneBreakBetweenDocuments() {
        QFETCH(QString, ending);
        QFETCH(bool, sections);
        const engine::wml::Document alpha =
            load(package("<w:p><w:r><w:t>Alpha</w:t></w:r></w:p>" + ending.toStdString()));
        const engine::wml::Document beta = load(package("<w:p><w:r><w:t>Beta</w:t></w:r></w:p>"));
        engine::wml::Document result = engine::wml::Document::blank(engine::wml::PageSize::A4);
        result.endKey();
        result.paste(alpha);
        if (sections)
            result.insertSectionBreak(engine::wml::Document::SectionStart::NextPage);
        else
            result.insertPageBreak();
        result.paste(beta);
        const Written w(result);
        // Page starts between the two: breaks, and section ends whose next section starts a page.
        std::vector<char> marks;
        PageMarks(w.body(), marks);
        const auto from = std::find(marks.begin(), marks.end(), 'A');
        const auto to = std::find(marks.begin(), marks.end(), 'B');
        QVERIFY(from < to);
        int starts = 0;
        for (auto m = from; m != to; ++m) {
            if (*m == 'b')
                ++starts;
            if (*m == 'S' || *m == 'C') {
                const auto next =
                    std::find_if(m + 1, marks.end(), [](char k) { return k == 'S' || k == 'C'; });
                starts += next != marks.end() && *next == 'S';
            }
        }
        QCOMPARE(starts, 1);
    }

    // A later document with even headers turns them on for the result; the documents before it
    // show their default ones on even pages, it shows its own.
    void evenHeadersOfALaterDocumentShow() {
        const engine::wml::Document first = WithHeaders({{"default"}, {"default"}}, false);
        const engine::wml::Document second = WithHeaders({{"default", "even"}}, true);
        const Written w(Join({&first, &second}, true));
        QVERIFY(w.parts.at("word/settings.xml").find("evenAndOddHeaders") != std::string::npos);
        const auto sections = w.main.select_nodes("//w:sectPr");
        QCOMPARE(sections.size(), std::size_t(3));
        for (std::size_t i = 0; i < sections.size(); ++i)
            for (const char* kind : {"w:headerReference", "w:footerReference"}) {
                const pugi::xml_node sect = sections[i].node();
                const std::string byDefault =
                    sect.find_child_by_attribute(kind, "w:type", "default")
                        .attribute("r:id")
                        .value();
                const std::string even =
                    sect.find_child_by_attribute(kind, "w:type", "even").attribute("r:id").value();
                QVERIFY(!byDefault.empty() && !even.empty());
                QCOMPARE(even == byDefault, i < 2);
            }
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

    void setOrientationTurnsEverySection() {
        engine::wml::Document document = Sectioned(QStringLiteral("LPL"));
        document.setOrientation(0);
        QCOMPARE(SectionOrientations(document), QStringLiteral("PPP"));
        QCOMPARE(Written(document).count("//w:pgSz[@w:orient]"), 0);
    }
};

QTEST_GUILESS_MAIN(TestSections)
#include "tst_sections.moc"
