// Whose look the result has (each document's, the first's, a template's) and whether lists run
// on across documents: small documents joined as the batch command joins them, the result's XML
// checked.

#include "cli/CommandLine.h"
#include "EngineTestSupport.h"
#include "join/EngineAutomation.h"
#include "support/Fakes.h"

#include <QBuffer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

using namespace enginetest;

namespace {

const std::string StylesType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml";
const std::string NumberingType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml";
const std::string TemplateType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml";
const std::string MacroTemplateType =
    "application/vnd.ms-word.template.macroEnabledTemplate.main+xml";

struct Look {
    std::string font;
    int size;
    std::string headingId; // a German document's "heading 1" is "berschrift1"
};

std::string RunFont(const std::string& font, int size) {
    return R"(<w:rPr><w:rFonts w:ascii=")" + font + R"(" w:hAnsi=")" + font +
           R"("/><w:sz w:val=")" + std::to_string(size) + R"("/></w:rPr>)";
}

// Document defaults, Normal and "heading 1" of that look, and a list style.
std::string Styles(const Look& look) {
    return "<w:styles" + Ns + "><w:docDefaults><w:rPrDefault>" + RunFont(look.font, look.size) +
           "</w:rPrDefault></w:docDefaults>" +
           R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/>)" +
           RunFont(look.font, look.size) + "</w:style>" +
           R"(<w:style w:type="paragraph" w:styleId=")" + look.headingId +
           R"("><w:name w:val="heading 1"/><w:basedOn w:val="Normal"/>)" +
           RunFont(look.font, look.size + 12) + "</w:style>" +
           R"(<w:style w:type="numbering" w:styleId="OutlineList"><w:name w:val="Outline List"/>)"
           R"(<w:pPr><w:numPr><w:numId w:val="4"/></w:numPr></w:pPr></w:style></w:styles>)";
}

std::string Level(const char* format) {
    return std::string(R"(<w:lvl w:ilvl="0"><w:start w:val="1"/><w:numFmt w:val=")") + format +
           R"("/><w:lvlText w:val="%1."/></w:lvl>)";
}

// Lists of three kinds: a named numbering (1), one of its own (2), one that follows the list
// style (3; the style's own is 4).
std::string Numbering(int nsid) {
    auto abstract = [&](int id, const std::string& inner) {
        return R"(<w:abstractNum w:abstractNumId=")" + std::to_string(id) + R"("><w:nsid w:val=")" +
               std::to_string(10000000 + nsid * 10 + id) + R"("/>)" + inner + "</w:abstractNum>";
    };
    auto num = [](int id, int abstractId) {
        return R"(<w:num w:numId=")" + std::to_string(id) + R"("><w:abstractNumId w:val=")" +
               std::to_string(abstractId) + R"("/></w:num>)";
    };
    return "<w:numbering" + Ns + ">" +
           abstract(0, R"(<w:name w:val="Requirements"/>)" + Level("decimal")) +
           abstract(1, Level("lowerLetter")) +
           abstract(2, R"(<w:numStyleLink w:val="OutlineList"/>)") +
           abstract(3, R"(<w:styleLink w:val="OutlineList"/>)" + Level("upperRoman")) + num(1, 0) +
           num(2, 1) + num(3, 2) + num(4, 3) + "</w:numbering>";
}

std::string Paragraph(const std::string& text, const std::string& pPr = {}) {
    return "<w:p>" + (pPr.empty() ? "" : "<w:pPr>" + pPr + "</w:pPr>") + "<w:r><w:t>" + text +
           "</w:t></w:r></w:p>";
}

std::string Listed(const std::string& text, int numId) {
    return Paragraph(text, R"(<w:numPr><w:ilvl w:val="0"/><w:numId w:val=")" +
                               std::to_string(numId) + R"("/></w:numPr>)");
}

// "X body" in Normal, "X heading" in heading 1, "X direct" in italics, and a paragraph of each
// list, "X req", "X own", "X outline".
Parts Source(const std::string& mark, const Look& look, int nsid) {
    const std::string body =
        Paragraph(mark + " body") +
        Paragraph(mark + " heading", R"(<w:pStyle w:val=")" + look.headingId + R"("/>)") +
        "<w:p><w:r><w:rPr><w:i/></w:rPr><w:t>" + mark + " direct</w:t></w:r></w:p>" +
        Listed(mark + " req", 1) + Listed(mark + " own", 2) + Listed(mark + " outline", 3);
    return package(body,
                   {{"word/styles.xml", Styles(look)}, {"word/numbering.xml", Numbering(nsid)}},
                   StylesAt("styles.xml") + R"(<Relationship Id="rId9" Type=")" + Rel +
                       R"(numbering" Target="numbering.xml"/>)",
                   R"(<Override PartName="/word/styles.xml" ContentType=")" + StylesType +
                       R"("/><Override PartName="/word/numbering.xml" ContentType=")" +
                       NumberingType + R"("/>)");
}

// A template with a cover page and a letterhead, of its own look; with macros when `macros`.
Parts Template(bool macros) {
    Parts parts = package(
        Paragraph("Cover page"),
        {{"word/styles.xml", Styles({"Liberation Sans", 28, "Heading1"})},
         {"word/header1.xml", "<w:hdr" + Ns + ">" + Paragraph("Letterhead") + "</w:hdr>"},
         {"word/vbaProject.bin", "not really a macro project"}},
        StylesAt("styles.xml") + R"(<Relationship Id="rId7" Type=")" + Rel +
            R"(header" Target="header1.xml"/>)" +
            R"(<Relationship Id="rId8" Type="http://schemas.microsoft.com/office/2006/relationships/vbaProject" Target="vbaProject.bin"/>)",
        R"(<Override PartName="/word/styles.xml" ContentType=")" + StylesType +
            R"("/><Override PartName="/word/header1.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml"/>)"
            R"(<Override PartName="/word/vbaProject.bin" ContentType="application/vnd.ms-office.vbaProject"/>)");
    std::string& types = parts["[Content_Types].xml"];
    const std::string main = "wordprocessingml.document.main+xml";
    types.replace(types.find("application/vnd.openxmlformats-officedocument." + main),
                  std::string("application/vnd.openxmlformats-officedocument.").size() +
                      main.size(),
                  macros ? MacroTemplateType : TemplateType);
    std::string& document = parts["word/document.xml"];
    document.replace(document.find("<w:sectPr>"), 10,
                     R"(<w:sectPr><w:headerReference w:type="default" r:id="rId7"/>)");
    if (!macros) {
        parts.erase("word/vbaProject.bin");
        std::string& rels = parts["word/_rels/document.xml.rels"];
        rels.erase(rels.find(R"(<Relationship Id="rId8")"),
                   rels.find("</Relationships>") - rels.find(R"(<Relationship Id="rId8")"));
        types.erase(types.find(R"(<Override PartName="/word/vbaProject.bin")"),
                    types.find("</Types>") -
                        types.find(R"(<Override PartName="/word/vbaProject.bin")"));
    }
    return parts;
}

const Look English{"Liberation Serif", 24, "Heading1"};
const Look German{"Liberation Mono", 20, "berschrift1"};

struct Run {
    int exit = -1;
    QString err;
    Parts result; // empty when no result was written
};

// A LibreOffice rendering: its text, and the fonts it embeds.
struct Rendering {
    QString text;
    QString fonts;
};

QString Output(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(180000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

Rendering Rendered(const QTemporaryDir& dir, const QString& document) {
    Output(
        QStandardPaths::findExecutable(QStringLiteral("soffice")),
        {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
         QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
         QStringLiteral("--outdir"), dir.path(), document});
    const QString pdf = dir.filePath(QStringLiteral("Joined.pdf"));
    return {Output(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
                   {QStringLiteral("-layout"), pdf, QStringLiteral("-")}),
            Output(QStandardPaths::findExecutable(QStringLiteral("pdffonts")), {pdf})};
}

// The command over the documents (file name, parts) with the arguments given, "@" in them the
// folder the files are in.
Run RunJoin(const std::vector<std::pair<QString, QByteArray>>& files, QStringList arguments,
            const QStringList& documents, Rendering* render = nullptr) {
    QTemporaryDir dir;
    for (const auto& [name, bytes] : files) {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
    arguments.replaceInStrings(QStringLiteral("@"), dir.path());
    for (const QString& document : documents)
        arguments << dir.filePath(document);
    fakes::Clipboard clipboard;
    fakes::EventLoop events;
    const auto word = join::CreateEngineObjectFactory(clipboard);
    Run run;
    QString help;
    QTextStream out(&help), err(&run.err);
    QBuffer input;
    input.open(QIODevice::ReadOnly);
    run.exit = cli::RunJoinCommand(QStringList{"quillary-join", "--output", dir.path()} + arguments,
                                   input, *word, clipboard, events, out, err);
    err.flush();
    run.result = readFile(dir.filePath(QStringLiteral("Joined.doc")));
    if (!run.result.empty() && render)
        *render = Rendered(dir, dir.filePath(QStringLiteral("Joined.doc")));
    return run;
}

int Count(const Parts& parts, const std::string& part, const QString& xpath) {
    const auto it = parts.find(part);
    if (it == parts.end())
        return 0;
    pugi::xml_document xml;
    xml.load_string(it->second.c_str());
    return int(xml.select_nodes(xpath.toUtf8().constData()).size());
}

// The paragraph of that text whose list is the list of the paragraph of the other.
QString SameList(const QString& text, const QString& other) {
    return QStringLiteral("//w:p[w:r/w:t='%1'][w:pPr/w:numPr/w:numId/@w:val = "
                          "//w:p[w:r/w:t='%2']/w:pPr/w:numPr/w:numId/@w:val]")
        .arg(text, other);
}

using Expectations = QStringList; // "part|xpath|count"

} // namespace

class TestLookChoices : public QObject {
    Q_OBJECT
private slots:
    void choices_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Expectations>("expected");
        const QString styles = QStringLiteral("word/styles.xml|");
        const QString doc = QStringLiteral("word/document.xml|");
        const QString types = QStringLiteral("[Content_Types].xml|");
        // B's Normal and heading differ from A's; its heading's id is localized.
        QTest::newRow("keep: each document's own look")
            << QStringList{}
            << Expectations{
                   styles + "//w:style[w:name/@w:val='Normal (2)']|1",
                   styles + "//w:style[w:name/@w:val='heading 1 (2)']|1",
                   doc + "//w:p[w:r/w:t='B body']/w:pPr/w:pStyle|1",
                   styles + "//w:docDefaults//w:rFonts[@w:ascii='Liberation Serif']|1",
               };
        QTest::newRow("first: the first document's styles, matched by name")
            << QStringList{"--styles", "first"}
            << Expectations{
                   styles + "//w:style[contains(w:name/@w:val, ' (')]|0",
                   styles + "//w:style[@w:styleId='berschrift1']|0",
                   doc + "//w:p[w:r/w:t='B heading']/w:pPr/w:pStyle[@w:val='Heading1']|1",
                   // Text without a style of its own takes the result's defaults.
                   doc + "//w:p[w:r/w:t='B body'][not(w:pPr/w:pStyle)]|1",
                   doc + "//w:rFonts[@w:ascii='Liberation Mono']|0",
                   styles + "//w:docDefaults//w:rFonts[@w:ascii='Liberation Serif']|1",
                   styles + "//w:rFonts[@w:ascii='Liberation Mono']|0",
                   // The author's own formatting stays.
                   doc + "//w:r[w:rPr/w:i]/w:t[.='B direct']|1",
               };
        QTest::newRow("template, keep: its cover first, the documents as they were")
            << QStringList{"--template", "@/letter.dotx"}
            << Expectations{
                   doc + "/w:document/w:body/w:p[1][w:r/w:t='Cover page']|1",
                   doc + "//w:p[w:r/w:t='Cover page']/following::w:p[w:r/w:t='A body']|1",
                   "word/header1.xml|//w:t[.='Letterhead']|1",
                   styles +
                       "//w:style[@w:styleId='Normal']//w:rFonts[@w:ascii='Liberation Sans']|1",
                   styles + "//w:style[w:name/@w:val='Normal (2)']|1",
                   types + "//*[@PartName='/word/document.xml'][contains(@ContentType, "
                           "'document.main+xml')]|1",
                   types + "//*[contains(@ContentType, 'template')]|0",
               };
        QTest::newRow("template, first: its styles rule")
            << QStringList{"--template", "@/letter.dotx", "--styles", "first"}
            << Expectations{
                   doc + "/w:document/w:body/w:p[1][w:r/w:t='Cover page']|1",
                   styles + "//w:style[contains(w:name/@w:val, ' (')]|0",
                   styles +
                       "//w:rFonts[@w:ascii='Liberation Serif' or @w:ascii='Liberation Mono']|0",
                   doc + "//w:p[w:r/w:t='A heading']/w:pPr/w:pStyle[@w:val='Heading1']|1",
                   doc + "//w:p[w:r/w:t='B heading']/w:pPr/w:pStyle[@w:val='Heading1']|1",
               };
        QTest::newRow("template with macros: a document without them")
            << QStringList{"--template", "@/letter.dotm"}
            << Expectations{
                   types + "//*[@PartName='/word/document.xml'][contains(@ContentType, "
                           "'wordprocessingml.document.main+xml')]|1",
                   types + "//*[contains(@ContentType, 'vbaProject') or contains(@ContentType, "
                           "'macroEnabled')]|0",
                   "word/_rels/document.xml.rels|//*[contains(@Type, 'vbaProject')]|0",
                   "word/vbaProject.bin||0",
                   doc + "//w:t[.='Cover page']|1",
               };
        QTest::newRow("lists restart in each document")
            << QStringList{}
            << Expectations{
                   doc + SameList("B req", "A req") + "|0",
                   doc + SameList("C req", "A req") + "|0",
                   doc + SameList("B outline", "A outline") + "|0",
                   doc + SameList("C own", "A own") + "|0",
               };
        QTest::newRow("lists continue across three documents, their own left alone")
            << QStringList{"--lists", "continue"}
            << Expectations{
                   doc + SameList("B req", "A req") + "|1",
                   doc + SameList("C req", "A req") + "|1",
                   doc + SameList("B outline", "A outline") + "|1",
                   doc + SameList("C outline", "A outline") + "|1",
                   doc + SameList("B own", "A own") + "|0",
                   doc + SameList("C own", "B own") + "|0",
                   doc + SameList("C own", "A own") + "|0",
               };
        QTest::newRow("lists continue under the first document's styles")
            << QStringList{"--lists", "continue", "--styles", "first"}
            << Expectations{
                   doc + SameList("C req", "A req") + "|1",
                   doc + SameList("C outline", "A outline") + "|1",
                   doc + SameList("C own", "A own") + "|0",
               };
    }
    void choices() {
        QFETCH(QStringList, arguments);
        QFETCH(Expectations, expected);
        const Run run = RunJoin({{"a.docx", zip(Source("A", English, 1))},
                                 {"b.docx", zip(Source("B", German, 2))},
                                 {"c.docx", zip(Source("C", English, 3))},
                                 {"letter.dotx", zip(Template(false))},
                                 {"letter.dotm", zip(Template(true))}},
                                arguments, {"a.docx", "b.docx", "c.docx"});
        QVERIFY2(run.exit == 0, qPrintable(run.err));
        for (const QString& expectation : expected) {
            const QStringList fields = expectation.split(QLatin1Char('|'));
            const std::string part = fields[0].toStdString();
            // An empty path asks whether the part is there at all.
            const int found = fields[1].isEmpty() ? int(run.result.count(part))
                                                  : Count(run.result, part, fields[1]);
            QVERIFY2(found == fields[2].toInt(),
                     qPrintable(QStringLiteral("%1: %2 found").arg(expectation).arg(found)));
        }
    }

    // As LibreOffice shows the result: the font of the text and the numbers of the lists.
    void rendered_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("monoShown");
        QTest::addColumn<QString>("secondRequirement");
        QTest::newRow("keep, restart") << QStringList{} << true << "1. B req";
        QTest::newRow("first, continue")
            << QStringList{"--styles", "first", "--lists", "continue"} << false << "2. B req";
    }
    void rendered() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, monoShown);
        QFETCH(QString, secondRequirement);
        for (const char* tool : {"soffice", "pdftotext", "pdffonts"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                QSKIP("LibreOffice or the poppler tools are not installed");
        Rendering rendering;
        const Run run = RunJoin(
            {{"a.docx", zip(Source("A", English, 1))}, {"b.docx", zip(Source("B", German, 2))}},
            arguments, {"a.docx", "b.docx"}, &rendering);
        QVERIFY2(run.exit == 0, qPrintable(run.err));
        QVERIFY2(rendering.fonts.contains(QStringLiteral("LiberationSerif")),
                 qPrintable(rendering.fonts));
        QCOMPARE(rendering.fonts.contains(QStringLiteral("LiberationMono")), monoShown);
        QVERIFY2(rendering.text.simplified().contains(QStringLiteral("1. A req")),
                 qPrintable(rendering.text));
        QVERIFY2(rendering.text.simplified().contains(secondRequirement),
                 qPrintable(rendering.text));
    }

    // A template that cannot be read is told, and nothing is joined.
    void unreadableTemplateIsRefused_data() {
        QTest::addColumn<QString>("templateName");
        QTest::newRow("missing") << "gone.dotx";
        QTest::newRow("plain text") << "notes.dotx";
        QTest::newRow("a damaged package") << "damaged.dotx";
    }
    void unreadableTemplateIsRefused() {
        QFETCH(QString, templateName);
        const Run run = RunJoin({{"a.docx", zip(Source("A", English, 1))},
                                 {"notes.dotx", "Dear reader,\nthis is no template.\n"},
                                 {"damaged.dotx", zip(Template(false)).left(300)}},
                                {"--template", "@/" + templateName}, {"a.docx"});
        QCOMPARE(run.exit, 1);
        QVERIFY2(run.err.contains(QStringLiteral("cannot be read, so nothing was joined")),
                 qPrintable(run.err));
        QVERIFY(run.result.empty());
    }
};

QTEST_GUILESS_MAIN(TestLookChoices)
#include "tst_lookchoices.moc"
