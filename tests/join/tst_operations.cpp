/*
 * Drives the join operations against a fake automation engine, clipboard, reporter and pointer,
 * and checks the exact sequence of calls each operation makes on the engine along with what it
 * reports. Each test builds a fresh Rig, sets its options and result options, and optionally puts
 * text on the fake clipboard. It then calls run with one Operation; run bundles the fakes into a
 * Context and dispatches to one operations function. Data-driven slots pair each row's inputs with
 * an expected call list, so call order is part of what is checked. Other slots cover bookmark and
 * title naming, the lock-file check before a join, and the installation check with its advice
 * message.
 */
#include "frame/Paths.h"
#include "join/DocumentMarks.h"
#include "join/IsInstalled.h"
#include "JoinRig.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Path of the joined result. Every expected Open and SaveAs string in the data rows repeats it, so
// changing it means changing those rows as well.
const QString Result = QStringLiteral("/out/Joined.doc");
// Source document that Copy opens. It also goes into every Context, and operations() expects the
// fake engine's clipboard text to equal it after a copy.
const QString Source = QStringLiteral("/docs/a.docx");

// CreateOnly: the create of a list's only document, which is its last one too.
enum Operation { Copy, Create, Append, LastOne, Contents, CreateOnly };

// A fresh set of fakes for each test. The engine is built on the same clipboard the test fills, so
// a paste reads what PutText put there. The clipboard must be declared before the engine, because
// members initialize in declaration order and the engine's initializer uses it.
struct Rig {
    fakes::Clipboard clipboard;
    fakeword::Engine engine{clipboard};
    fakes::Reporter reporter;
    fakeword::Pointer pointer;
    joinrig::Options options;
    join::ResultOptions result;

    // Takes an int so QFETCHed columns pass straight in. Create and CreateOnly call the same
    // function and differ only in the last Context field, which is true just for CreateOnly.
    // Contents, and any value past CreateOnly, falls to the default branch and adds a table of
    // contents.
    void run(int operation) {
        const join::operations::Context context{
            engine, clipboard, reporter, pointer, options, result, Source, operation == CreateOnly};
        switch (operation) {
        case Copy:
            join::operations::CopyDocumentByFile(context, Source);
            break;
        case Create:
        case CreateOnly:
            join::operations::CreateClipboardWithDocumentByFile(context, Result);
            break;
        case Append:
            join::operations::AppendClipboardToDocumentByFile(context, Result);
            break;
        case LastOne:
            join::operations::AppendClipboardToDocumentByFileLastOne(context, Result);
            break;
        default:
            join::operations::AddTableOfContentsByFile(context, Result);
            break;
        }
    }
};

// Maps an Operation to the procedure name that failure reports must quote. The list is indexed by
// enum value and holds four names, so it covers Copy through LastOne, which are the only
// operations failures() passes in.
QString ProcedureOf(int operation) {
    static const QStringList names{QStringLiteral("CopyDocumentByFile"),
                                   QStringLiteral("CreateClipboardWithDocumentByFile"),
                                   QStringLiteral("AppendClipboardToDocumentByFile"),
                                   QStringLiteral("AppendClipboardToDocumentByFileLastOne")};
    return names.at(operation);
}

} // namespace

// Registers ResultOptions with the meta-type system so it can serve as a QTest data column in
// resultOptions_data and be read back with QFETCH.
Q_DECLARE_METATYPE(join::ResultOptions)

class TestWord1 : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the operation, the portrait flag, check3, the text to put on the clipboard
    // (empty means none) and the full expected list of engine calls.
    void operations_data() {
        QTest::addColumn<int>("operation");
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<int>("check3");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QStringList>("calls");
        // Shared call strings. The paste string ends with the pasted text, A, which matches what
        // the rows put on the clipboard.
        const QString create = QStringLiteral("CreateObject(Word.Application)");
        const QString open = QStringLiteral("Open(/out/Joined.doc)");
        const QString paste = QStringLiteral("PasteAndFormat(0) A");
        const QString save = QStringLiteral("SaveAs(/out/Joined.doc)");
        // Copy opens the source, copies its range and closes it. Neither portrait nor check3
        // changes this sequence, and the result file is never opened or saved.
        QTest::newRow("copy") << int(Copy) << true << 0 << QString()
                              << QStringList{create,
                                             "DisplayAlerts(false)",
                                             "Open(/docs/a.docx)",
                                             "Range",
                                             "Copy",
                                             "Close",
                                             "Quit"};
        // Portrait, no break after the document.
        const QStringList created{create,
                                  "Add",
                                  "DisplayAlerts(false)",
                                  "EndKey(6,0)",
                                  "Orientation(0)",
                                  "AddBookmark(a)",
                                  paste,
                                  save,
                                  "Quit"};
        // Portrait gives Orientation(0), and check3 = 0 adds no break after the paste.
        QTest::newRow("create, portrait") << int(Create) << true << 0 << "A" << created;
        // Landscape gives Orientation(1), and check3 = 1 adds InsertBreak(7) right after the
        // paste, before the save.
        QTest::newRow("create, landscape, page breaks")
            << int(Create) << false << 1 << "A"
            << QStringList{
                   create,           "Add", "DisplayAlerts(false)", "EndKey(6,0)", "Orientation(1)",
                   "AddBookmark(a)", paste, "InsertBreak(7)",       save,          "Quit"};
        // Same list as the portrait create with check3 = 0. Although check3 is 1 here, the
        // CreateOnly flag in the Context leaves out the break because this document is also the
        // list's last.
        QTest::newRow("create the only document, page breaks: none after it")
            << int(CreateOnly) << true << 1 << "A" << created;
        // A check3 of 2 gives the same calls as 0, with no break.
        QTest::newRow("create, greyed page-break box means none")
            << int(Create) << true << 2 << "A" << created;
        // With an empty clipboard no paste call appears, yet the bookmark, break, save and quit
        // still happen. operations() also requires no report for this row.
        QTest::newRow("create, nothing usable on the clipboard")
            << int(Create) << true << 1 << QString()
            << QStringList{create,
                           "Add",
                           "DisplayAlerts(false)",
                           "EndKey(6,0)",
                           "Orientation(0)",
                           "AddBookmark(a)",
                           "InsertBreak(7)",
                           save,
                           "Quit"};
        // Append opens the existing result instead of adding a document, and calls no Orientation
        // whatever portrait holds.
        QTest::newRow("append") << int(Append) << false << 0 << "A"
                                << QStringList{create,
                                               "DisplayAlerts(false)",
                                               open,
                                               "EndKey(6,0)",
                                               "AddBookmark(a)",
                                               paste,
                                               save,
                                               "Quit"};
        QTest::newRow("append, page breaks")
            << int(Append) << true << 1 << "A"
            << QStringList{create, "DisplayAlerts(false)", open, "EndKey(6,0)", "AddBookmark(a)",
                           paste,  "InsertBreak(7)",       save, "Quit"};
        // With check3 = 0 the last one makes the same calls as append.
        QTest::newRow("last one") << int(LastOne) << true << 0 << "A"
                                  << QStringList{create,
                                                 "DisplayAlerts(false)",
                                                 open,
                                                 "EndKey(6,0)",
                                                 "AddBookmark(a)",
                                                 paste,
                                                 save,
                                                 "Quit"};
        // With check3 = 1 the last one inserts the break and then calls EndKey(6) and
        // TypeBackspace before saving. Both extra calls are therefore part of the expected list.
        QTest::newRow("last one, page breaks")
            << int(LastOne) << true << 1 << "A"
            << QStringList{
                   create, "DisplayAlerts(false)", open,        "EndKey(6,0)",   "AddBookmark(a)",
                   paste,  "InsertBreak(7)",       "EndKey(6)", "TypeBackspace", save,
                   "Quit"};
    }
    // Besides the exact call list, every row must produce no report. The peak number of live
    // engine instances must be one, and none may be left at the end. The pointer must be set at
    // least once and only ever to the hourglass.
    void operations() {
        QFETCH(int, operation);
        QFETCH(bool, portrait);
        QFETCH(int, check3);
        QFETCH(QString, clipboard);
        QFETCH(QStringList, calls);
        Rig rig;
        rig.options.portrait = portrait;
        rig.options.check3 = check3;
        // An empty column value leaves the clipboard untouched, which the nothing-usable row
        // relies on.
        if (!clipboard.isEmpty())
            joinrig::PutText(rig.clipboard, clipboard);
        rig.run(operation);
        QCOMPARE(rig.engine.calls, calls);
        QCOMPARE(rig.reporter.reports, QStringList());
        // mostAlive checks the peak and alive checks what is left, so a second instance or one
        // left running both fail the test.
        QCOMPARE(rig.engine.mostAlive, 1);
        QCOMPARE(rig.engine.alive, 0);
        QVERIFY(!rig.pointer.values.isEmpty());
        QVERIFY(std::all_of(
            rig.pointer.values.begin(), rig.pointer.values.end(),
            [](platform::Pointer value) { return value == platform::Pointer::Hourglass; }));
        // Only a copy is expected to leave the source path as the fake engine's clipboard text.
        if (operation == Copy)
            QCOMPARE(rig.engine.clipboardText(), Source);
    }

    // As each document: the blank result's orientation is left alone and every paste keeps the
    // source's page setup.
    void asEachDocument_data() {
        QTest::addColumn<int>("operation");
        QTest::addColumn<bool>("asEachDocument");
        QTest::addColumn<QStringList>("calls");
        // Rows with asEachDocument set expect no Orientation call and PasteAndFormat(16) instead
        // of (0). The last row turns the option off and shows Orientation(1) with the ordinary
        // paste for contrast.
        QTest::newRow("create") << int(Create) << true << QStringList{"PasteAndFormat(16) A"};
        QTest::newRow("append") << int(Append) << true << QStringList{"PasteAndFormat(16) A"};
        QTest::newRow("last one") << int(LastOne) << true << QStringList{"PasteAndFormat(16) A"};
        QTest::newRow("create, landscape")
            << int(Create) << false << QStringList{"Orientation(1)", "PasteAndFormat(0) A"};
    }
    void asEachDocument() {
        QFETCH(int, operation);
        QFETCH(bool, asEachDocument);
        QFETCH(QStringList, calls);
        Rig rig;
        // Portrait is false in every row, so any orientation call that slipped through would show
        // as Orientation(1).
        rig.options.portrait = false;
        rig.options.asEachDocument = asEachDocument;
        joinrig::PutText(rig.clipboard, QStringLiteral("A"));
        rig.run(operation);
        // Only calls starting with Orientation or Paste are compared, so the other steps may
        // differ from one operation to another.
        QCOMPARE(rig.engine.calls.filter(QRegularExpression("^(Orientation|Paste)")), calls);
        QCOMPARE(rig.reporter.reports, QStringList());
    }

    // What the result options add to each operation, in a word processor's terms.
    void resultOptions_data() {
        // Each row pairs an operation with a ResultOptions value and the full expected call list.
        // resultOptions() sets check3 to 1, so the rows also show where these options keep or drop
        // the usual InsertBreak(7).
        QTest::addColumn<int>("operation");
        QTest::addColumn<join::ResultOptions>("result");
        QTest::addColumn<QStringList>("calls");
        const QString create = QStringLiteral("CreateObject(Word.Application)");
        const QString open = QStringLiteral("Open(/out/Joined.doc)");
        const QString paste = QStringLiteral("PasteAndFormat(0) A");
        const QString save = QStringLiteral("SaveAs(/out/Joined.doc)");
        const QString title = QStringLiteral("Joined Document Title");
        // With acceptChanges and leaveOutComments set, copy accepts all revisions and deletes all
        // comments in the source before taking its range.
        join::ResultOptions clean;
        clean.acceptChanges = clean.leaveOutComments = true;
        QTest::newRow("copy, accepting changes, without comments")
            << int(Copy) << clean
            << QStringList{create,
                           "DisplayAlerts(false)",
                           "Open(/docs/a.docx)",
                           "AcceptAllRevisions",
                           "DeleteAllComments",
                           "Range",
                           "Copy",
                           "Close",
                           "Quit"};
        // With titles set, append adds a heading style named after the title and applies it. It
        // then types the document's title a and a paragraph ahead of the paste. The title and the
        // bookmark both come from the source name a.docx.
        join::ResultOptions titles;
        titles.titles = true;
        QTest::newRow("append with a title")
            << int(Append) << titles
            << QStringList{create,
                           "DisplayAlerts(false)",
                           open,
                           "EndKey(6,0)",
                           "AddBookmark(a)",
                           QStringLiteral("AddHeadingStyle(%1,1)").arg(title),
                           QStringLiteral("Style(%1)").arg(title),
                           "TypeText(a)",
                           "TypeParagraph",
                           paste,
                           "InsertBreak(7)",
                           save,
                           "Quit"};
        // With oddPages and restartPageNumbers, append inserts InsertBreak(5) and restarts
        // numbering before the bookmark. The InsertBreak(7) after the paste is gone, even though
        // check3 is 1.
        join::ResultOptions sections;
        sections.oddPages = sections.restartPageNumbers = true;
        QTest::newRow("append on an odd page, numbered from 1: no page break")
            << int(Append) << sections
            << QStringList{create,
                           "DisplayAlerts(false)",
                           open,
                           "EndKey(6,0)",
                           "InsertBreak(5)",
                           "RestartPageNumbering(1)",
                           "AddBookmark(a)",
                           paste,
                           save,
                           "Quit"};
        // On create, the same options restart numbering but insert no section break, because
        // nothing comes before the first document.
        QTest::newRow("the first document opens the result: no section break, numbered from 1")
            << int(Create) << sections
            << QStringList{create,
                           "Add",
                           "DisplayAlerts(false)",
                           "EndKey(6,0)",
                           "Orientation(0)",
                           "RestartPageNumbering(1)",
                           "AddBookmark(a)",
                           paste,
                           save,
                           "Quit"};
        // Contents moves to the start of the result, inserts the break and restarts numbering. It
        // then moves to the start again and adds the table there, using the title string.
        QTest::newRow("contents on pages of their own")
            << int(Contents) << sections
            << QStringList{create,
                           "DisplayAlerts(false)",
                           open,
                           "HomeKey(6)",
                           "InsertBreak(5)",
                           "RestartPageNumbering(1)",
                           "HomeKey(6)",
                           QStringLiteral("AddTableOfContents(%1)").arg(title),
                           save,
                           "Quit"};
        // restartPageNumbers alone on the last one gives InsertBreak(2) before the bookmark. After
        // the paste there is then no InsertBreak(7) and no EndKey/TypeBackspace pair.
        join::ResultOptions restart;
        restart.restartPageNumbers = true;
        QTest::newRow("last one numbered from 1, page breaks ticked: a section on a new page")
            << int(LastOne) << restart
            << QStringList{create,
                           "DisplayAlerts(false)",
                           open,
                           "EndKey(6,0)",
                           "InsertBreak(2)",
                           "RestartPageNumbering(1)",
                           "AddBookmark(a)",
                           paste,
                           save,
                           "Quit"};
    }
    void resultOptions() {
        QFETCH(int, operation);
        QFETCH(join::ResultOptions, result);
        QFETCH(QStringList, calls);
        Rig rig;
        rig.options.check3 = 1;
        // Of the options only check3 is set; the whole ResultOptions value comes from the row.
        rig.result = result;
        joinrig::PutText(rig.clipboard, QStringLiteral("A"));
        rig.run(operation);
        QCOMPARE(rig.engine.calls, calls);
        QCOMPARE(rig.reporter.reports, QStringList());
        QCOMPARE(rig.engine.alive, 0);
    }

    // Bookmark names word processors accept and show; titles as the file is named.
    void documentMarks_data() {
        // The rows show the naming rules. The bookmark comes from the file name without its
        // extension, with spaces and dots turned into underscores. A leading digit, or a name left
        // with no letters or digits, gets Doc_ in front, while leading underscores are dropped.
        // Letters outside ASCII are kept, and the bookmark is cut to 40 characters. The title
        // keeps the file name as written, minus the extension, and is not cut.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("bookmark");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << "/d/Report.docx"
                               << "Report"
                               << "Report";
        QTest::newRow("spaces and dots") << "/d/Q3 report v1.2.docx"
                                         << "Q3_report_v1_2"
                                         << "Q3 report v1.2";
        QTest::newRow("a digit first") << "/d/2024 notes.docx"
                                       << "Doc_2024_notes"
                                       << "2024 notes";
        QTest::newRow("a leading underscore would hide it") << "/d/_draft.docx"
                                                            << "draft"
                                                            << "_draft";
        QTest::newRow("nothing but signs") << "/d/--.docx"
                                           << "Doc_"
                                           << "--";
        QTest::newRow("letters of any script") << "/d/Übersicht été.docx"
                                               << "Übersicht_été"
                                               << "Übersicht été";
        QTest::newRow("at most 40 characters")
            << "/d/" + QString(50, QChar('a')) + ".docx" << QString(40, QChar('a'))
            << QString(50, QChar('a'));
        QTest::newRow("no extension") << "/d/.profile"
                                      << "profile"
                                      << ".profile";
    }
    void documentMarks() {
        QFETCH(QString, path);
        QFETCH(QString, bookmark);
        QFETCH(QString, title);
        // Both functions take the whole path, and the folder /d/ shows up in neither result.
        QCOMPARE(join::BookmarkNameFor(path), bookmark);
        QCOMPARE(join::TitleFor(path), title);
    }

    // Every step is tried in turn and Quit attempted in every case; each cause is reported once,
    // not again by the steps that lack the instance or document it cost.
    void failures_data() {
        // The failing column names engine calls the fake makes fail. The steps column lists, in
        // order, the numbers ReportedSteps reads out of the reports.
        QTest::addColumn<int>("operation");
        QTest::addColumn<QStringList>("failing");
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<QList<int>>("steps");
        QTest::addColumn<QStringList>("calls");
        const QString create = QStringLiteral("CreateObject(Word.Application)");
        // When CreateObject fails nothing else is called, not even Quit, and just one report is
        // made. Portrait or landscape gives the same outcome.
        QTest::newRow("create without an instance, portrait")
            << int(Create) << QStringList{"CreateObject"} << true << QList<int>{100}
            << QStringList{create};
        QTest::newRow("create without an instance, landscape")
            << int(Create) << QStringList{"CreateObject"} << false << QList<int>{100}
            << QStringList{create};
        QTest::newRow("copy without an instance") << int(Copy) << QStringList{"CreateObject"}
                                                  << true << QList<int>{102} << QStringList{create};
        // A source that fails to open still leads to Quit, but Range, Copy and Close are skipped
        // because there is no document.
        QTest::newRow("copy of a document that does not open")
            << int(Copy) << QStringList{"Open"} << true << QList<int>{108}
            << QStringList{create, "DisplayAlerts(false)", "Open(/docs/a.docx)", "Quit"};
        // A result that fails to open skips every editing step and the save, and only Quit
        // follows.
        QTest::newRow("append to a result that does not open")
            << int(Append) << QStringList{"Open"} << true << QList<int>{106}
            << QStringList{create, "DisplayAlerts(false)", "Open(/out/Joined.doc)", "Quit"};
        // A failing SaveAs and a failing Quit each give one report, and Quit is still attempted
        // after the failed save.
        QTest::newRow("last one that cannot be saved")
            << int(LastOne) << QStringList{"SaveAs", "Quit"} << true << QList<int>{128, 132}
            << QStringList{create,
                           "DisplayAlerts(false)",
                           "Open(/out/Joined.doc)",
                           "EndKey(6,0)",
                           "AddBookmark(a)",
                           "PasteAndFormat(0) A",
                           "InsertBreak(7)",
                           "EndKey(6)",
                           "TypeBackspace",
                           "SaveAs(/out/Joined.doc)",
                           "Quit"};
    }
    void failures() {
        QFETCH(int, operation);
        QFETCH(QStringList, failing);
        QFETCH(bool, portrait);
        QFETCH(QList<int>, steps);
        QFETCH(QStringList, calls);
        Rig rig;
        rig.options.portrait = portrait;
        rig.options.check3 = 1;
        joinrig::PutText(rig.clipboard, QStringLiteral("A"));
        // Failing names are matched without arguments: the row that fails Open makes
        // Open(/docs/a.docx) fail.
        rig.engine.failing = QSet<QString>(failing.begin(), failing.end());
        rig.run(operation);
        QCOMPARE(joinrig::ReportedSteps(rig.reporter.reports), steps);
        QCOMPARE(rig.engine.calls, calls);
        // Every report must contain this location text, built around the procedure name that
        // ProcedureOf gives for the operation under test.
        const QString location = QStringLiteral("\r\nin Folionex2021/08/31.Word1.%1 at line ")
                                     .arg(ProcedureOf(operation));
        for (const QString& report : rig.reporter.reports)
            QVERIFY2(report.contains(location), qPrintable(report));
        // Even after failures, no live engine instance may remain.
        QCOMPARE(rig.engine.alive, 0);
    }

    // A test that fails is reported and runs what it guards.
    void failedOptionTestsRunWhatTheyGuard() {
        // With both option tests failing, two reports come back and both guarded calls still run.
        // Orientation(0) appears although portrait is false, and InsertBreak(7) appears although
        // check3 is never set here.
        Rig rig;
        rig.options.portrait = false;
        rig.options.failOption1 = true;
        rig.options.failCheck3 = true;
        joinrig::PutText(rig.clipboard, QStringLiteral("A"));
        rig.run(Create);
        QCOMPARE(joinrig::ReportedSteps(rig.reporter.reports), (QList<int>{110, 120}));
        QVERIFY(rig.engine.calls.contains("Orientation(0)"));
        QVERIFY(rig.engine.calls.contains("InsertBreak(7)"));
    }

    // A plain paste stands in quietly for a formatted one; when neither works, the document is
    // left out with a report of why.
    void pasteFallsBackSilently_data() {
        // Each row lists which paste calls fail, the paste calls expected in order, and the steps
        // reported. The plain Paste only appears after PasteAndFormat fails.
        QTest::addColumn<QStringList>("failing");
        QTest::addColumn<QStringList>("pasteCalls");
        QTest::addColumn<QList<int>>("reportedSteps");
        QTest::newRow("formatted")
            << QStringList{} << QStringList{"PasteAndFormat(0) A"} << QList<int>{};
        QTest::newRow("plain when formatted fails")
            << QStringList{"PasteAndFormat"} << QStringList{"PasteAndFormat(0) A", "Paste A"}
            << QList<int>{};
        QTest::newRow("reported when both fail")
            << QStringList{"PasteAndFormat", "Paste"}
            << QStringList{"PasteAndFormat(0) A", "Paste A"} << QList<int>{114};
    }
    void pasteFallsBackSilently() {
        QFETCH(QStringList, failing);
        QFETCH(QStringList, pasteCalls);
        QFETCH(QList<int>, reportedSteps);
        Rig rig;
        joinrig::PutText(rig.clipboard, QStringLiteral("A"));
        rig.engine.failing = QSet<QString>(failing.begin(), failing.end());
        rig.run(Append);
        QCOMPARE(rig.engine.calls.filter(QRegularExpression("^Paste")), pasteCalls);
        QCOMPARE(joinrig::ReportedSteps(rig.reporter.reports), reportedSteps);
        // When both pastes fail, the first report names the formatted paste that was tried first.
        if (!reportedSteps.isEmpty())
            QVERIFY(rig.reporter.reports.front().contains("PasteAndFormat"));
        // The join goes on to save whether or not the paste worked.
        QVERIFY(rig.engine.calls.contains("SaveAs(/out/Joined.doc)"));
        // Without an instance there is nothing to paste into, and still nothing is said.
        join::operations::PasteClipboard(nullptr, rig.pointer,
                                         join::automation::PasteType::Default);
    }

    // The result is open in a word processor when that one's lock file lies beside it.
    void abortIfWordOpen_data() {
        // Each row lists the files to create beside Joined.doc, the holder name expected, the
        // answer to the question and whether the join should abort. A lock named for another file,
        // or the .~lock form without its trailing #, is not matched. The ~$ form drops the first
        // two characters of the name, so ~$ined.doc marks Joined.doc while ~$her.doc does not.
        QTest::addColumn<QStringList>("besideResult");
        QTest::addColumn<QString>("holder");
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<bool>("abort");
        QTest::newRow("nothing beside: no question") << QStringList{} << "" << false << false;
        QTest::newRow("locks of other files: no question")
            << QStringList{".~lock.Other.doc#", "~$her.doc", ".~lock.Joined.doc"} << "" << false
            << false;
        QTest::newRow("LibreOffice, Yes")
            << QStringList{".~lock.Joined.doc#"} << "LibreOffice" << true << false;
        QTest::newRow("LibreOffice, No")
            << QStringList{".~lock.Joined.doc#"} << "LibreOffice" << false << true;
        QTest::newRow("Word, No") << QStringList{"~$ined.doc"} << "Word" << false << true;
    }
    void abortIfWordOpen() {
        QFETCH(QStringList, besideResult);
        QFETCH(QString, holder);
        QFETCH(bool, answerYes);
        QFETCH(bool, abort);
        // Each row gets its own temporary folder, so lock files never carry over between rows.
        QTemporaryDir output;
        for (const QString& name : besideResult) {
            QFile file(output.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const QString result = output.filePath(QStringLiteral("Joined.doc"));
        fakes::MessageBoxes messages;
        // One answer is queued for the single question; only a No leads to an abort.
        messages.yesNoAnswers.push_back(answerYes);

        // The holder is checked on its own first. AbortIfWordOpen must then ask a question exactly
        // when a holder is found.
        QCOMPARE(join::operations::WordProcessorHolding(result), holder);
        QCOMPARE(join::operations::AbortIfWordOpen(result, messages, QStringLiteral("Quillary")),
                 abort);
        // With no holder, no message is shown and the join goes ahead.
        if (holder.isEmpty()) {
            QVERIFY(messages.shown.empty());
            return;
        }
        QCOMPARE(messages.shown.size(), size_t(1));
        QCOMPARE(messages.shown[0].kind, QStringLiteral("question"));
        QCOMPARE(messages.shown[0].caption, QStringLiteral("Quillary"));
        // The question puts the full result path and the holder name into fixed text that uses CR
        // LF pairs.
        QCOMPARE(messages.shown[0].text,
                 QStringLiteral("%1 is open in %2. It is recommended that you close it there "
                                "first, since the join replaces it.\r\n\r\n"
                                "Would you like to proceed anyway?")
                     .arg(result, holder));
    }

    // The check creates one instance and quits it. The Quit failure raises no message, and alive
    // still returns to zero.
    void ensureWordInstalledQuitsItsInstance() {
        Rig rig;
        fakes::MessageBoxes messages;
        fakes::EventLoop events;
        rig.engine.failing << QStringLiteral("Quit"); // ignored
        join::EnsureWordInstalled(rig.engine, messages, events, QStringLiteral("Quillary"));
        QCOMPARE(rig.engine.calls, (QStringList{"CreateObject(Word.Application)", "Quit"}));
        QCOMPARE(rig.engine.alive, 0);
        QVERIFY(messages.shown.empty());
    }

    // When CreateObject fails, the check shows one plain message and then ends the program, which
    // shows up here as the fake EndProgram exception.
    void ensureWordInstalledAdvisesAndEnds() {
        Rig rig;
        fakes::MessageBoxes messages;
        fakes::EventLoop events;
        rig.engine.failing << QStringLiteral("CreateObject");
        QVERIFY_THROWS_EXCEPTION(
            fakes::EndProgram,
            join::EnsureWordInstalled(rig.engine, messages, events, QStringLiteral("Quillary")));
        QCOMPARE(messages.shown.size(), size_t(1));
        QCOMPARE(messages.shown[0].kind, QStringLiteral("message"));
        QCOMPARE(messages.shown[0].caption, QStringLiteral("Quillary"));
        // The advice splits on blank CR LF lines into five paragraphs: an error line and four
        // numbered steps.
        const QStringList parts = messages.shown[0].text.split(QStringLiteral("\r\n\r\n"));
        QCOMPARE(parts.size(), 5);
        QCOMPARE(parts[0],
                 QStringLiteral("Error 842001. A normal instance of Word could not be created."));
        QCOMPARE(parts[1],
                 QStringLiteral("1. Please make sure Word is installed on this computer."));
        QCOMPARE(parts[2], QStringLiteral("2. Please open Word normally and make sure a blank "
                                          "document opens immediately without any interrupting "
                                          "window (such as an Word file recovery window)."));
        QCOMPARE(parts[3], QStringLiteral("3. Please make sure that when you double-click on a DOC "
                                          "or DOCX file that Word opens normally without any "
                                          "interrupting messages."));
        QCOMPARE(parts[4],
                 QStringLiteral("4. All versions of Word are supported by this software "
                                "except for the rare Word Starter and Student editions."));
    }
};

// Runs with a core application object and no GUI, since the message boxes and event loop are all
// fakes.
QTEST_GUILESS_MAIN(TestWord1)
#include "tst_operations.moc"
