// A document keeps its pages when another comes before it: pairs of small documents, each showing
// one way a join used to move text, joined and rendered beside the documents alone.

#include "EngineTestSupport.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace enginetest;

namespace {

const std::string Styles =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml";
const std::string HeaderType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml";

std::string paragraphs(int count, const std::string& pPr, const std::string& text) {
    std::string out;
    for (int i = 1; i <= count; ++i)
        out += "<w:p><w:pPr>" + pPr + "</w:pPr><w:r><w:t>" + text + " " + std::to_string(i) +
               "</w:t></w:r></w:p>";
    return out;
}

// Zero space before and after and an exact 240 line (twentieths of a point) make each paragraph
// exactly 12 points high, so how much a page holds can be worked out by hand.
const std::string ExactLines =
    R"(<w:spacing w:before="0" w:after="0" w:line="240" w:lineRule="exact"/>)";

// A document of `body` with its own section properties, and a styles part of the given defaults,
// root paragraph style and further styles.
Parts document(const std::string& body, const std::string& sectPr, const std::string& rPrDefault,
               const std::string& pPrDefault, const std::string& normal,
               const std::string& moreStyles = {}, const Parts& extra = {},
               const std::string& moreRels = {}, const std::string& moreTypes = {}) {
    // The styles relationship and its content-type override are always added because the styles
    // part is written below. `moreRels` and `moreTypes` register parts a case brings in through
    // `extra`, such as a header.
    Parts p = package("", extra, StylesAt("styles.xml") + moreRels,
                      R"(<Override PartName="/word/styles.xml" ContentType=")" + Styles + R"("/>)" +
                          moreTypes);
    p["word/document.xml"] =
        "<w:document" + Ns + "><w:body>" + body + sectPr + "</w:body></w:document>";
    // Besides the defaults and Normal, the styles part always holds a default TableNormal style,
    // which a case's own table styles can be based on.
    p["word/styles.xml"] =
        "<w:styles" + Ns + "><w:docDefaults><w:rPrDefault><w:rPr>" + rPrDefault +
        "</w:rPr></w:rPrDefault><w:pPrDefault><w:pPr>" + pPrDefault +
        R"(</w:pPr></w:pPrDefault></w:docDefaults>)"
        R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/>)" +
        normal +
        R"(</w:style><w:style w:type="table" w:default="1" w:styleId="TableNormal">)"
        R"(<w:name w:val="Normal Table"/><w:tblPr><w:tblInd w:w="0" w:type="dxa"/><w:tblCellMar>)"
        R"(<w:top w:w="0" w:type="dxa"/><w:left w:w="108" w:type="dxa"/><w:bottom w:w="0" w:type="dxa"/>)"
        R"(<w:right w:w="108" w:type="dxa"/></w:tblCellMar></w:tblPr></w:style>)" +
        moreStyles + "</w:styles>";
    return p;
}

// `top` sets both the top and bottom margins, and `header` sets both the header and footer
// distances. `references` come first because header references precede `pgSz` in a section's
// properties.
std::string section(int top = 1440, int header = 720, const std::string& references = {}) {
    const std::string t = std::to_string(top), h = std::to_string(header);
    return "<w:sectPr>" + references + R"(<w:pgSz w:w="11906" w:h="16838"/><w:pgMar w:top=")" + t +
           R"(" w:right="1440" w:bottom=")" + t + R"(" w:left="1440" w:header=")" + h +
           R"(" w:footer=")" + h + R"(" w:gutter="0"/></w:sectPr>)";
}

const std::string ArialDefaults =
    R"(<w:rFonts w:ascii="Arial" w:hAnsi="Arial" w:eastAsia="Arial" w:cs="Arial"/>)"
    R"(<w:sz w:val="22"/><w:szCs w:val="22"/><w:lang w:val="en-US" w:eastAsia="en-US"/>)";
const std::string LooseSpacing = R"(<w:spacing w:after="200" w:line="276" w:lineRule="auto"/>)";

Parts plainFirst() {
    return document("<w:p><w:r><w:t>first</w:t></w:r></w:p>", section(), ArialDefaults,
                    LooseSpacing, "");
}

// The later document's defaults differ in the language alone; its tables' style inherits tight
// spacing from the style it is based on, which LibreOffice leaves out.
Parts inheritedTableSpacing() {
    std::string rows;
    // 150 one-cell rows run over several pages, so spacing wrongly applied to each cell changes
    // the page count.
    for (int i = 1; i <= 150; ++i)
        rows +=
            R"(<w:tr><w:tc><w:tcPr><w:tcW w:w="4000" w:type="dxa"/></w:tcPr><w:p><w:r><w:t>row )" +
            std::to_string(i) + "</w:t></w:r></w:p></w:tc></w:tr>";
    const std::string tableStyles =
        R"(<w:style w:type="table" w:styleId="TableGrid"><w:name w:val="Table Grid"/>)"
        R"(<w:basedOn w:val="TableNormal"/><w:pPr><w:spacing w:after="0" w:line="240" w:lineRule="auto"/>)"
        R"(</w:pPr></w:style><w:style w:type="table" w:customStyle="1" w:styleId="Plain">)"
        R"(<w:name w:val="Plain"/><w:basedOn w:val="TableGrid"/><w:tblPr><w:tblBorders>)"
        R"(<w:top w:val="single" w:sz="4" w:space="0" w:color="000000"/></w:tblBorders></w:tblPr></w:style>)";
    std::string defaults = ArialDefaults;
    // The first `w:eastAsia` in the defaults belongs to `rFonts` and holds "Arial", so `find`
    // lands on the language's attribute. 18 is the length of `w:eastAsia="en-US"`.
    defaults.replace(defaults.find(R"(w:eastAsia="en-US")"), 18, R"(w:eastAsia="zh-CN")");
    return document(R"(<w:tbl><w:tblPr><w:tblStyle w:val="Plain"/><w:tblW w:w="0" w:type="auto"/>)"
                    R"(</w:tblPr><w:tblGrid><w:gridCol w:w="4000"/></w:tblGrid>)" +
                        rows + "</w:tbl><w:p/>",
                    section(), defaults, LooseSpacing, "", tableStyles);
}

// Text on one page, then an empty last paragraph that starts a page of its own. (A page break
// before the last paragraph is one break with the join's, which tst_sections holds.)
Parts emptyLastPage() {
    return document(R"(<w:p><w:r><w:t>before the break</w:t></w:r></w:p>)"
                    R"(<w:p><w:pPr><w:pageBreakBefore/></w:pPr></w:p>)",
                    section(), ArialDefaults, LooseSpacing, "");
}

// Headers before a document without any, whose pages are full up to a small top margin.
Parts withHeader() {
    // The `rId9` reference matches the relationship passed in `moreRels`, whose target is the
    // header part given in `extra`.
    return document("<w:p><w:r><w:t>first</w:t></w:r></w:p>",
                    section(1440, 720, R"(<w:headerReference w:type="default" r:id="rId9"/>)"),
                    ArialDefaults, LooseSpacing, "", "",
                    {{"word/header1.xml",
                      "<w:hdr" + Ns + "><w:p><w:r><w:t>the header</w:t></w:r></w:p></w:hdr>"}},
                    R"(<Relationship Id="rId9" Type=")" + Rel + R"(header" Target="header1.xml"/>)",
                    R"(<Override PartName="/word/header1.xml" ContentType=")" + HeaderType +
                        R"("/>)");
}

Parts fullPagesSmallTopMargin() {
    // 66 exact lines of 12 points come to 792 points. The page is 16838 twentieths high (about
    // 841.9 points); less two 300-twentieth margins, that leaves about 811.9 points, so fewer than
    // 20 points are spare. Any room a header takes at the top pushes a line onto another page.
    const std::string page = paragraphs(66, ExactLines, "line");
    return document(page + R"(<w:p><w:r><w:br w:type="page"/></w:r></w:p>)" + page,
                    section(300, 720), ArialDefaults, LooseSpacing, "");
}

// One full page whose first paragraph has automatic space before.
Parts autospacedOpening() {
    // With `section()`'s 1440 margins, about 697.9 points remain and 58 lines take 696. Any
    // automatic space before the first line therefore spills the last line onto a new page.
    std::string body = paragraphs(58, ExactLines, "line");
    body.replace(body.find(R"(w:before="0")"), 12, R"(w:before="100" w:beforeAutospacing="1")");
    return document(body, section(), ArialDefaults, LooseSpacing, "");
}

// The later document's defaults name theme fonts; its root style names a font of its own.
Parts ownFontBesideThemeDefaults() {
    std::string text;
    // Each paragraph is a long, wrapping line of text, so a change of font width changes how many
    // lines, and thus pages, the 30 paragraphs fill.
    for (int i = 0; i < 12; ++i)
        text += "The quick brown fox jumps over the lazy dog while the band plays on. ";
    return document(
        paragraphs(30, "", text), section(),
        R"(<w:rFonts w:asciiTheme="minorHAnsi" w:hAnsiTheme="minorHAnsi" w:eastAsia="Arial" w:cs="Arial"/>)"
        R"(<w:sz w:val="22"/><w:szCs w:val="22"/><w:lang w:val="en-US" w:eastAsia="en-US"/>)",
        LooseSpacing, R"(<w:rPr><w:rFonts w:ascii="Courier New" w:hAnsi="Courier New"/></w:rPr>)");
}

// What the result's XML must hold for each case; empty when it does.
using Check = QString (*)(const Written&);

// Three rules must hold. No cell paragraph carries its own spacing. The style named "Normal (2)"
// has no spacing of its own, since the spacing defaults match between the two documents. Only the
// differing language is written into that style's run properties.
QString noSpacingOnCells(const Written& w) {
    if (!w.main.select_nodes("//w:tc/w:p/w:pPr/w:spacing").empty())
        return QStringLiteral("a table style's spacing was put on cells");
    for (pugi::xpath_node st : w.styles.select_nodes("//w:style[w:name/@w:val='Normal (2)']"))
        if (st.node().child("w:pPr").child("w:spacing"))
            return QStringLiteral("defaults alike in both were moved into the root style");
    if (w.styles.select_nodes("//w:style[w:name/@w:val='Normal (2)']/w:rPr/w:lang").empty())
        return QStringLiteral("the language that differs was not moved");
    return {};
}

// Looks for the first paragraph whose properties hold section properties. If there is none, the
// null node has empty attributes, and the test fails on the one-point rule. A line of 20
// twentieths with the exact rule is one point high.
QString breakCarriedByOnePointParagraph(const Written& w) {
    const pugi::xpath_node carrier = w.main.select_node("//w:p[w:pPr/w:sectPr]");
    const pugi::xml_node spacing = carrier.node().child("w:pPr").child("w:spacing");
    if (std::string_view(spacing.attribute("w:line").value()) != "20" ||
        std::string_view(spacing.attribute("w:lineRule").value()) != "exact")
        return QStringLiteral("the break's paragraph is not one point high");
    // The paragraph before the carrier must still have no runs and no spacing: it is
    // `emptyLastPage`'s paragraph with the page break before it.
    const pugi::xml_node before = carrier.node().previous_sibling("w:p");
    if (!before || before.child("w:r") || before.child("w:pPr").child("w:spacing"))
        return QStringLiteral("the document's own empty paragraph did not stay as it was");
    return {};
}

QString addedHeaderTakesNoRoom(const Written& w) {
    // The body-level section properties belong to the last section, which is the later document's,
    // and that document has no header of its own.
    const pugi::xml_node last = w.body().child("w:sectPr");
    if (std::string_view(last.child("w:pgMar").attribute("w:header").value()) != "0")
        return QStringLiteral("the header distance of a section with only added headers stayed");
    // Follows the default header reference through its relationship to the header part. `parts.at`
    // throws if that part is not in the result.
    const std::string id = last.find_child_by_attribute("w:headerReference", "w:type", "default")
                               .attribute("r:id")
                               .value();
    const std::string target = w.rels.document_element()
                                   .find_child_by_attribute("Relationship", "Id", id.c_str())
                                   .attribute("Target")
                                   .value();
    pugi::xml_document header;
    header.load_string(w.parts.at("word/" + target).c_str());
    if (header.select_nodes("//w:p/w:pPr/w:spacing[@w:line='20']").empty())
        return QStringLiteral("the added header's paragraph is a full line high");
    return {};
}

QString openingWithoutAutospacing(const Written& w) {
    const pugi::xml_node spacing = w.paragraph("line 1").child("w:pPr").child("w:spacing");
    if (std::string_view(spacing.attribute("w:before").value()) != "0" ||
        std::string_view(spacing.attribute("w:beforeAutospacing").value()) != "0")
        return QStringLiteral("the first paragraph keeps automatic space before");
    if (!w.paragraph("line 2")
             .child("w:pPr")
             .child("w:spacing")
             .attribute("w:beforeAutospacing")
             .empty())
        return QStringLiteral("a later paragraph was touched");
    return {};
}

// Under the standard, a theme font attribute overrides the explicit font beside it. So Courier New
// only takes effect if no `asciiTheme` or `hAnsiTheme` is left on the same `rFonts`.
QString ownFontKept(const Written& w) {
    const pugi::xml_node fonts =
        w.styles.select_node("//w:style[w:name/@w:val='Normal (2)']/w:rPr/w:rFonts").node();
    if (std::string_view(fonts.attribute("w:ascii").value()) != "Courier New" ||
        fonts.attribute("w:asciiTheme") || fonts.attribute("w:hAnsiTheme"))
        return QStringLiteral("the style's own font sits beside a theme font");
    return {};
}

// `name` becomes the data row's name. `first` and `second` are built once, in `initTestCase`, and
// `check` is run on the saved join.
struct Case {
    const char* name;
    Parts (*first)();
    Parts (*second)();
    Check check;
};

// A case's position in this array becomes its file stem, "case0-", "case1-" and so on, which both
// test functions rebuild from the index.
const Case Cases[] = {
    {"defaults that differ, table style spacing inherited", plainFirst, inheritedTableSpacing,
     noSpacingOnCells},
    {"empty last paragraph alone on its page", emptyLastPage, plainFirst,
     breakCarriedByOnePointParagraph},
    {"added empty header, small top margin", withHeader, fullPagesSmallTopMargin,
     addedHeaderTakesNoRoom},
    {"automatic space before the first paragraph", plainFirst, autospacedOpening,
     openingWithoutAutospacing},
    {"own font beside theme font defaults", plainFirst, ownFontBesideThemeDefaults, ownFontKept},
};

// Waits up to 60 seconds without checking the exit status. If `pdfinfo` fails or the file is
// missing, no "Pages:" line is printed and the result is -1.
int pageCount(const QString& pdf) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished(60000);
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                           .match(QString::fromUtf8(info.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace

class TestKeptPages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        // Rendering needs both tools. Without them, the documents are still written and joined, so
        // the XML checks still run.
        rendering = !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty() &&
                    !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
        QStringList files;
        for (std::size_t i = 0; i < std::size(Cases); ++i) {
            // The parts are kept so they can be zipped to disk for rendering the documents alone,
            // while the loaded documents feed the join.
            const Parts firstParts = Cases[i].first(), secondParts = Cases[i].second();
            const engine::wml::Document first = load(firstParts), second = load(secondParts);
            const QString stem = QStringLiteral("case%1-").arg(i);
            // The pairs hold pointers, so the `Parts` maps are not copied for each file.
            for (const auto& [kind, parts] :
                 {std::pair{"first", &firstParts}, std::pair{"second", &secondParts}}) {
                QFile file(dir.filePath(stem + QLatin1String(kind) + QStringLiteral(".docx")));
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(zip(*parts));
            }
            // The join is saved to disk and reopened in `keepsPages`, so both the checks and the
            // rendering see the written file.
            Join({&first, &second}, true).save(dir.filePath(stem + QStringLiteral("joined.docx")));
            for (const char* kind : {"first", "second", "joined"})
                files << dir.filePath(stem + QLatin1String(kind) + QStringLiteral(".docx"));
        }
        if (!rendering)
            return;
        // A single `soffice` call converts every case's three files into the `pdf` subdirectory.
        // The user profile lives in the temporary directory, so the run does not use the user's
        // own profile. The exit status is not checked: a missing PDF shows up as -1 pages.
        QProcess convert;
        convert.start(QStringLiteral("soffice"),
                      QStringList{QStringLiteral("-env:UserInstallation=file://") +
                                      dir.filePath(QStringLiteral("profile")),
                                  QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                  QStringLiteral("pdf"), QStringLiteral("--outdir"),
                                  dir.filePath(QStringLiteral("pdf"))} +
                          files);
        QVERIFY(convert.waitForFinished(300000));
    }

    void keepsPages_data() {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < std::size(Cases); ++i)
            QTest::newRow(Cases[i].name) << int(i);
    }

    void keepsPages() {
        QFETCH(int, index);
        // Rebuilds the stem `initTestCase` used for this case's files.
        const QString stem = QStringLiteral("case%1-").arg(index);
        const Written joined(engine::wml::Document::open(dir.filePath(stem + "joined.docx")));
        QString fault = Cases[index].check(joined);
        // Without the tools, the XML check alone decides, and the row is then skipped rather than
        // passing on pages it could not count.
        if (!rendering) {
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            QSKIP("soffice or pdfinfo is not installed");
        }
        const auto pages = [&](const char* kind) {
            return pageCount(dir.filePath(QStringLiteral("pdf/") + stem + QLatin1String(kind) +
                                          QStringLiteral(".pdf")));
        };
        const int first = pages("first"), second = pages("second"), both = pages("joined");
        QVERIFY(first > 0 && second > 0);
        // Pages must add up exactly: the joined document keeps each document's pages only if its
        // count equals the two alone. A page message is appended to any XML fault, so both are
        // reported in one failure.
        if (both != first + second)
            fault += QStringLiteral("; %1 pages, alone %2 + %3").arg(both).arg(first).arg(second);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

private:
    // Holds every case's files and the PDFs; it is removed with the test object.
    QTemporaryDir dir;
    // Set once in `initTestCase` and read by every row.
    bool rendering = false;
};

QTEST_GUILESS_MAIN(TestKeptPages)
#include "tst_keptpages.moc"
