// Each result option over three small documents, joined as the batch command joins them, checked
// in the result's XML.

#include "cli/CommandLine.h"
#include "EngineTestSupport.h"
#include "join/EngineAutomation.h"
#include "support/Fakes.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

using namespace enginetest;

namespace {

// Content types for the override entries that give the comments and header parts their types.
const std::string CommentsType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.comments+xml";
const std::string HeaderType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml";

// Tracked changes of every kind, a comment, and a bookmark named as the file is.
Parts Alpha() {
    // Holds an insertion, a deletion, a deleted paragraph mark, a formatting change, a deleted
    // table row, a move and a comment range, so that each change option has something to act on.
    const std::string body =
        R"(<w:p><w:bookmarkStart w:id="0" w:name="alpha"/><w:r><w:t>Alpha </w:t></w:r><w:bookmarkEnd w:id="0"/>)"
        R"(<w:ins w:id="1" w:author="A"><w:r><w:t>kept</w:t></w:r></w:ins>)"
        R"(<w:del w:id="2" w:author="A"><w:r><w:delText>dropped</w:delText></w:r></w:del></w:p>)"
        R"(<w:p><w:pPr><w:rPr><w:del w:id="3" w:author="A"/></w:rPr></w:pPr><w:r><w:t>joined </w:t></w:r></w:p>)"
        R"(<w:p><w:r><w:rPr><w:b/><w:rPrChange w:id="4" w:author="A"><w:rPr/></w:rPrChange></w:rPr><w:t>to this</w:t></w:r></w:p>)"
        R"(<w:tbl><w:tblPr/><w:tblGrid><w:gridCol w:w="2000"/></w:tblGrid>)"
        R"(<w:tr><w:tc><w:p><w:r><w:t>row kept</w:t></w:r></w:p></w:tc></w:tr>)"
        R"(<w:tr><w:trPr><w:del w:id="5" w:author="A"/></w:trPr><w:tc><w:p><w:r><w:t>row dropped</w:t></w:r></w:p></w:tc></w:tr></w:tbl>)"
        R"(<w:p><w:moveFromRangeStart w:id="6" w:name="m"/><w:moveFrom w:id="7"><w:r><w:t>moved away</w:t></w:r></w:moveFrom>)"
        R"(<w:moveFromRangeEnd w:id="6"/><w:commentRangeStart w:id="0"/><w:r><w:t>commented</w:t></w:r>)"
        R"(<w:commentRangeEnd w:id="0"/><w:r><w:commentReference w:id="0"/></w:r></w:p>)";
    const std::string comments =
        "<w:comments" + Ns +
        R"(><w:comment w:id="0" w:author="A"><w:p><w:r><w:t>a remark</w:t></w:r></w:p></w:comment></w:comments>)";
    const std::string header =
        "<w:hdr" + Ns +
        R"(><w:p><w:ins w:id="9" w:author="A"><w:r><w:t>new header</w:t></w:r></w:ins></w:p></w:hdr>)";
    // Adds the comments and header parts with relationships rId2 and rId3 and their content-type
    // overrides.
    Parts parts = package(
        body, {{"word/comments.xml", comments}, {"word/header1.xml", header}},
        R"(<Relationship Id="rId2" Type=")" + Rel + R"(comments" Target="comments.xml"/>)" +
            R"(<Relationship Id="rId3" Type=")" + Rel + R"(header" Target="header1.xml"/>)",
        R"(<Override PartName="/word/comments.xml" ContentType=")" + CommentsType + R"("/>)" +
            R"(<Override PartName="/word/header1.xml" ContentType=")" + HeaderType + R"("/>)");
    // Puts a default header reference into the body's sectPr; 10 is the length of "<w:sectPr>",
    // which is replaced.
    std::string& main = parts["word/document.xml"];
    main.replace(main.find("<w:sectPr>"), 10,
                 R"(<w:sectPr><w:headerReference w:type="default" r:id="rId3"/>)");
    return parts;
}

// A one-paragraph package holding only the given text.
Parts Plain(const std::string& text) {
    return package("<w:p><w:r><w:t>" + text + "</w:t></w:r></w:p>");
}

// "part|xpath|count": how many nodes the xpath finds in that part of the result.
using Expectations = QStringList;

} // namespace

class TestResultOptions : public QObject {
    Q_OBJECT
private slots:

    void options_data() {
        QTest::addColumn<QStringList>("flags");
        QTest::addColumn<Expectations>("expected");
        const QString doc = QStringLiteral("word/document.xml|");
        // Title paragraphs carry the style ID, which is the style name "Joined Document Title"
        // without its spaces.
        const QString titled = QStringLiteral("//w:p[w:pPr/w:pStyle/@w:val='JoinedDocumentTitle']");
        // Bookmarks come from the file names. "Beta report" becomes Beta_report, and "2024 notes"
        // becomes Doc_2024_notes because a name must begin with a letter. The 4 bookmarks are
        // these 3 plus alpha's own bookmark, renamed to alpha_2. The 2 nextPage breaks fall
        // between the three documents.
        QTest::newRow("a bookmark per document, always; page numbers run on")
            << QStringList{"--page-breaks"}
            << Expectations{
                   doc + "//w:p[w:bookmarkStart/@w:name='alpha'][w:r/w:t='Alpha ']|1",
                   doc + "//w:p[w:bookmarkStart/@w:name='Beta_report'][w:r/w:t='Beta']|1",
                   doc + "//w:p[w:bookmarkStart/@w:name='Doc_2024_notes'][w:r/w:t='Notes']|1",
                   // The document's own bookmark of that name gets a number.
                   doc + "//w:bookmarkStart[@w:name='alpha_2']|1",
                   doc + "//w:bookmarkStart|4",
                   doc + "//w:pgNumType|0",
                   // The page break became the start of the document's section.
                   doc + "//w:sectPr[w:type/@w:val='nextPage']|2",
                   doc + "//w:ins|1",
                   doc + "//w:commentReference|1",
               };
        // Three title paragraphs take their text from the file names without the extension; only
        // the first keeps the bookmark alpha.
        QTest::newRow("titles")
            << QStringList{"--titles"}
            << Expectations{
                   doc + titled + "|3",
                   doc + titled + "[1][w:bookmarkStart/@w:name='alpha'][w:r/w:t='alpha']|1",
                   doc + titled + "[2][w:r/w:t='Beta report']|1",
                   doc + titled + "[3][w:r/w:t='2024 notes']|1",
                   doc + titled + "/following-sibling::w:p[1][w:r/w:t='Notes']|1",
                   "word/styles.xml|//w:style[@w:styleId='JoinedDocumentTitle']"
                   "[w:name/@w:val='Joined Document Title'][w:pPr/w:outlineLvl/@w:val='0']|1",
               };
        // The field starts the body, each document gets a hyperlink and a page reference, and the
        // fourth paragraph ends the table of contents' own section. updateFields asks for the
        // fields to be refreshed when the file is opened.
        QTest::newRow("table of contents")
            << QStringList{"--toc", "--page-breaks"}
            << Expectations{
                   doc + "/w:document/w:body/w:p[1]/w:r/w:instrText"
                         "[contains(., 'TOC \\h \\z \\t \"Joined Document Title,1\"')]|1",
                   doc + "//w:hyperlink[@w:anchor='alpha']/w:r/w:t[.='alpha']|1",
                   doc + "//w:hyperlink[@w:anchor='Beta_report']|1",
                   doc + "//w:hyperlink[@w:anchor='Doc_2024_notes']|1",
                   doc + "//w:instrText[contains(., 'PAGEREF Doc_2024_notes')]|1",
                   // Its own pages: a section break after it. No document's header or footer
                   // shows there; the first document keeps its own.
                   doc + "/w:document/w:body/w:p[4]/w:pPr/w:sectPr|1",
                   doc + "/w:document/w:body/w:p[4]/w:pPr/w:sectPr/w:headerReference|0",
                   doc + "(//w:sectPr)[2]/w:headerReference[@w:type='default']|1",
                   doc + titled + "|3",
                   "word/settings.xml|//w:updateFields[@w:val='true']|1",
               };
        // Both breaks become oddPage sections and leave no page-break runs behind; the third
        // sectPr is the body's last.
        QTest::newRow("odd pages") << QStringList{"--odd-pages", "--page-breaks"}
                                   << Expectations{
                                          doc + "//w:sectPr[w:type/@w:val='oddPage']|2",
                                          doc + "//w:br[@w:type='page']|0",
                                          doc + "//w:sectPr|3",
                                          doc + "//w:pgNumType|0",
                                      };
        // Adding a table of contents adds a fourth section, and three of the sections restart
        // numbering at 1.
        QTest::newRow("odd pages, contents, restarting page numbers")
            << QStringList{"--odd-pages", "--toc", "--restart-page-numbers"}
            << Expectations{
                   doc + "//w:sectPr[w:type/@w:val='oddPage']|3",
                   doc + "//w:sectPr[w:pgNumType/@w:start='1']|3",
                   doc + "//w:sectPr|4",
               };
        // Without page breaks the sections are continuous, yet each one still restarts numbering
        // at 1.
        QTest::newRow("restart page numbers, no page breaks")
            << QStringList{"--restart-page-numbers"}
            << Expectations{
                   doc + "//w:sectPr[w:type/@w:val='continuous'][w:pgNumType/@w:start='1']|2",
                   // The first document is numbered from 1 as well.
                   doc + "//w:sectPr[w:pgNumType/@w:start='1']|3",
               };
        // Inserted and formatted text stays, while deleted, moved-away and deleted-row text goes.
        // The header's insertion is accepted too, and the comment is kept.
        QTest::newRow("accept changes")
            << QStringList{"--accept-changes"}
            << Expectations{
                   doc + "//w:ins|0",
                   doc + "//w:del|0",
                   doc + "//w:rPrChange|0",
                   doc + "//w:moveFrom|0",
                   doc + "//w:moveFromRangeStart|0",
                   doc + "//w:delText|0",
                   doc + "//w:t[.='kept']|1",
                   doc + "//w:t[.='moved away']|0",
                   doc + "//w:t[.='row dropped']|0",
                   doc + "//w:tr|1",
                   doc + "//w:r[w:rPr/w:b]/w:t[.='to this']|1",
                   // The deleted paragraph mark joins its text to the next paragraph.
                   doc + "//w:p[w:r/w:t='joined '][w:r/w:t='to this']|1",
                   "word/header*|//w:ins|0",
                   "word/header*|//w:t[.='new header']|1",
                   doc + "//w:commentReference|1",
               };
        // The comment's text and the tracked insertion stay. The comments part loses its
        // relationship and its content-type override.
        QTest::newRow("leave out comments")
            << QStringList{"--no-comments"}
            << Expectations{
                   doc + "//w:commentRangeStart|0",
                   doc + "//w:commentRangeEnd|0",
                   doc + "//w:commentReference|0",
                   doc + "//w:t[.='commented']|1",
                   doc + "//w:ins|1",
                   "word/_rels/document.xml.rels|//*[contains(@Type, 'comments')]|0",
                   "[Content_Types].xml|//*[contains(@PartName, 'comments')]|0",
               };
    }
    // Writes the three sources under names that need their bookmarks changed, runs the join
    // command as the command line would, then counts the XPath matches in the Joined.doc it
    // produces.
    void options() {
        QFETCH(QStringList, flags);
        QFETCH(Expectations, expected);
        QTemporaryDir dir;
        const QStringList names{"alpha.docx", "Beta report.docx", "2024 notes.docx"};
        const Parts sources[] = {Alpha(), Plain("Beta"), Plain("Notes")};
        QStringList paths;
        for (int i = 0; i < names.size(); ++i) {
            QFile file(dir.filePath(names[i]));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(zip(sources[i]));
            paths << file.fileName();
        }
        // Fakes stand in for the clipboard and the event loop that the join command is given.
        fakes::Clipboard clipboard;
        fakes::EventLoop events;
        const auto word = join::CreateEngineObjectFactory(clipboard);
        QString out, err;
        QTextStream outStream(&out), errStream(&err);
        // An empty buffer opened read-only serves as the command's input stream.
        QBuffer input;
        input.open(QIODevice::ReadOnly);
        // The program name comes first, then the row's flags, then the output folder, then the
        // three paths.
        const int exit = cli::RunJoinCommand(QStringList{"quillary-join"} + flags +
                                                 QStringList{"--output", dir.path()} + paths,
                                             input, *word, clipboard, events, outStream, errStream);
        // Flushed so that err holds the command's messages if the check below fails.
        errStream.flush();
        QVERIFY2(exit == 0, qPrintable(err));

        QFile result(dir.filePath(QStringLiteral("Joined.doc")));
        QVERIFY(result.open(QIODevice::ReadOnly));
        const Parts parts = unzip(result.readAll());
        for (const QString& expectation : expected) {
            // Fields: 0 is the part name, 1 is the XPath, 2 is the expected count.
            const QStringList fields = expectation.split(QLatin1Char('|'));
            // A part name ending in "*" stands for every part it begins.
            const std::string part = fields[0].toStdString();
            const bool prefix = part.ends_with('*');
            int found = 0;
            for (const auto& [name, data] : parts) {
                // With a prefix, "word/header*" matches every part whose name begins
                // "word/header"; otherwise the name must match exactly.
                if (prefix ? !name.starts_with(part.substr(0, part.size() - 1)) : name != part)
                    continue;
                pugi::xml_document xml;
                xml.load_string(data.c_str());
                // Counts are added up over all matching parts; a part that is not in the package
                // adds nothing, so the count stays 0.
                found += int(xml.select_nodes(fields[1].toUtf8().constData()).size());
            }
            QVERIFY2(found == fields[2].toInt(),
                     qPrintable(QStringLiteral("%1: %2 found").arg(expectation).arg(found)));
        }
        // Every bookmark name is unique and valid; every id is unique.
        pugi::xml_document main;
        main.load_string(parts.at("word/document.xml").c_str());
        // Names are stored in lower case, so two names that differ only in case count as
        // duplicates.
        QSet<QString> names_, ids;
        for (pugi::xpath_node b : main.select_nodes("//w:bookmarkStart")) {
            const QString name = QString::fromUtf8(b.node().attribute("w:name").value());
            QVERIFY2(!names_.contains(name.toLower()), qPrintable(name));
            QVERIFY(!ids.contains(QString::fromUtf8(b.node().attribute("w:id").value())));
            names_ << name.toLower();
            ids << QString::fromUtf8(b.node().attribute("w:id").value());
            // Each name must be at most 40 characters long and begin with a letter, as with
            // Doc_2024_notes.
            QVERIFY(name.size() <= 40 && name.at(0).isLetter());
        }
    }
};

QTEST_GUILESS_MAIN(TestResultOptions)
#include "tst_resultoptions.moc"
