/*
 * Runs JoinDriver from start to end against the recording engine, a fake desktop and one Window
 * object, which supplies the options, the document list and the progress bar. Rig wires these
 * together around a temporary output folder. Its operations(), pastes() and saves() helpers turn
 * the engine's call log into the sequence of join steps. Each test first sets the list, failing
 * members, files beside the result or event-pump hooks. It then calls start() as the button
 * handler would and checks the outcome, the log, the messages shown, the error reports and the
 * progress.
 */
#include "frame/AppInfo.h"
#include "frame/ErrorTrap.h"
#include "frame/KnownNames.h"
#include "frame/Paths.h"
#include "join/JoinDriver.h"
#include "JoinRig.h"

#include "base/ResultLock.h"

#include <fcntl.h>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One object plays all three roles the driver takes, so a test sets everything in one place.
class Window : public join::JoinOptions, public join::DocumentSource, public join::Progress {
public:
    bool portraitSelected() const override { return true; }
    bool asEachDocumentSelected() const override { return false; }
    int pageBreaksValue() const override { return join::operations::PageBreaksTicked; }
    // folderReads is mutable because this is a const override; it shows how often the driver reads
    // the folder.
    QString outputFolder() const override {
        ++folderReads;
        return folder;
    }
    QString resultName() const override { return name; }
    join::ResultOptions resultOptions() const override { return result; }
    QStringList Snapshot() const override { return documents; }
    void setProgressPosition(double position) override { positions << position; }
    void setProgressText(const QString& text) override {
        if (failProgressText)
            throw platform::Failure(QStringLiteral("The bar cannot show text"));
        texts << text;
    }

    QString folder;
    mutable int folderReads = 0;
    QString name = join::DefaultResultName;
    join::ResultOptions result;
    QStringList documents;
    QList<double> positions;
    QStringList texts;
    bool failProgressText = false;
};

struct Rig {
    Rig() {
        // The folder ends in '/' and the result adds another, which matches the doubled separator
        // the driver itself produces.
        window.folder = output.path() + QLatin1Char('/');
        result = window.folder + QStringLiteral("/Joined.doc");
    }

    // The "/docs/" paths never touch the disk; the engine's Open only logs them.
    void setDocuments(const QStringList& names) {
        window.documents.clear();
        for (const QString& name : names)
            window.documents << QStringLiteral("/docs/") + name;
    }

    // The operations in the order they ran: "Copy a.docx", "Create", "Append", "LastOne";
    // "Create, last" for a create that took its page break back, as nothing follows.
    // Page breaks are on, so a LastOne is told from an Append by its backspace.
    QStringList operations() const {
        // Example: "Open(/docs/a.docx)" loses its ')' to chopped(1), and FileNameFromPath leaves
        // "a.docx". An Open of the result itself is an Append, and a backspace relabels the entry
        // before it.
        QStringList done;
        for (const QString& call : engine.calls) {
            if (call == QStringLiteral("Open(%1)").arg(result))
                done << QStringLiteral("Append");
            else if (call.startsWith(QStringLiteral("Open(")))
                done << QStringLiteral("Copy ") + frame::FileNameFromPath(call.chopped(1));
            else if (call == QStringLiteral("Add"))
                done << QStringLiteral("Create");
            else if (call == QStringLiteral("TypeBackspace"))
                done.last() = done.last() == QStringLiteral("Create")
                                  ? QStringLiteral("Create, last")
                                  : QStringLiteral("LastOne");
        }
        return done;
    }
    // The names of the documents pasted, in order.
    QStringList pastes() const {
        // section(' ', 1) takes the text after the first blank, which is the clipboard text the
        // paste logged, for example "/docs/b.docx", which becomes "b.docx".
        QStringList names;
        for (const QString& call : engine.calls)
            if (call.startsWith(QStringLiteral("PasteAndFormat(0) ")))
                names << frame::FileNameFromPath(call.section(QLatin1Char(' '), 1));
        return names;
    }
    QStringList saves() const { return engine.calls.filter(QStringLiteral("SaveAs(")); }

    QTemporaryDir output;
    QString result;
    fakes::Desktop desktop;
    fakeword::Engine engine{desktop.clipboard};
    fakes::Reporter reporter;
    fakeword::Pointer pointer;
    Window window;
    // The driver is declared after everything it refers to, so those members are built before it
    // and destroyed after it.
    join::JoinDriver driver{{window, window, window, desktop.messages, pointer, desktop.events,
                             QStringLiteral("Quillary")},
                            engine,
                            desktop.clipboard,
                            reporter};
    // As the window's button starts it.
    join::Outcome start() {
        // The trap names the window's button handler, which is the place that reports of the
        // driver's own steps carry.
        frame::ErrorTrap trap(reporter, frame::Location(QStringLiteral("Form1"),
                                                        QStringLiteral("PushButton3_Click")));
        return driver.startJoin(trap);
    }
};

// The caption is listed only when it differs from the usual one, so an unexpected caption shows up
// in the comparison.
QStringList Shown(const fakes::MessageBoxes& messages) {
    QStringList shown;
    for (const auto& message : messages.shown) {
        shown << message.kind + QLatin1Char(':') + message.text;
        if (message.caption != QStringLiteral("Quillary"))
            shown << QStringLiteral("caption:") + message.caption;
    }
    return shown;
}

const QString Done = QStringLiteral("message:Done.");

} // namespace

class TestJoinDriver : public QObject {
    Q_OBJECT
private slots:
    // A single document is created and never appended to; in the longest row a repeated document
    // is copied and appended again like any other.
    void joinsInListOrder_data() {
        QTest::addColumn<QStringList>("documents");
        QTest::addColumn<QStringList>("operations");
        QTest::newRow("one") << QStringList{"a.docx"} << QStringList{"Copy a.docx", "Create"};
        QTest::newRow("two") << QStringList{"a.docx", "b.docx"}
                             << QStringList{"Copy a.docx", "Create", "Copy b.docx", "LastOne"};
        QTest::newRow("four, one of them twice")
            << QStringList{"a.docx", "b.docx", "a.docx", "d.docx"}
            << QStringList{"Copy a.docx", "Create", "Copy b.docx", "Append",
                           "Copy a.docx", "Append", "Copy d.docx", "LastOne"};
    }
    void joinsInListOrder() {
        QFETCH(QStringList, documents);
        QFETCH(QStringList, operations);
        Rig rig;
        rig.setDocuments(documents);
        QCOMPARE(rig.start(), join::Outcome::Done);

        QCOMPARE(rig.operations(), operations);
        QCOMPARE(rig.pastes(), documents);
        // The folder text is taken as typed, so its trailing separator doubles.
        for (const QString& save : rig.saves())
            QCOMPARE(save, QStringLiteral("SaveAs(%1)").arg(rig.result));
        QVERIFY(rig.result.contains(QStringLiteral("//Joined.doc")));
        // At most one application existed at any time during the join.
        QCOMPARE(rig.engine.mostAlive, 1);
        QCOMPARE(rig.reporter.reports, QStringList());
        QCOMPARE(Shown(rig.desktop.messages), QStringList{Done});
        // Told once, after the last save, that the result is done growing.
        QCOMPARE(rig.engine.calls.filter(QStringLiteral("FinishDocument")),
                 QStringList{QStringLiteral("FinishDocument(%1)").arg(rig.result)});
        QVERIFY(rig.engine.calls.last().startsWith(QStringLiteral("FinishDocument")));

        // Expected progress: document i of n puts the bar at i/n*100, so two documents give 50
        // then 100, and the bar goes back to 0 and its plain text at the end.
        QList<double> positions;
        QStringList texts;
        for (int i = 1; i <= documents.size(); ++i) {
            positions << double(i) / documents.size() * 100;
            texts << QStringLiteral("Processing: ") + documents[i - 1];
        }
        QCOMPARE(rig.window.positions, positions << 0.0);
        QCOMPARE(rig.window.texts, texts << QStringLiteral("Progress Bar"));
        QCOMPARE(rig.pointer.values.last(), platform::Pointer::Default);
        QVERIFY(!rig.driver.isJoining());
    }

    // A document still being converted ahead is waited for with its name on the bar while
    // events are pumped; the bar stands at its place in the list.
    void waitsForADocumentStillConverting() {
        Rig rig;
        rig.setDocuments({"a.docx", "b.doc", "c.docx"});
        // Three false answers from IsPrepared before the document counts as ready.
        rig.engine.preparing.insert(QStringLiteral("/docs/b.doc"), 3);
        const int pumpsBefore = rig.desktop.events.pumps;
        QCOMPARE(rig.start(), join::Outcome::Done);

        QCOMPARE(rig.window.texts,
                 (QStringList{"Processing: a.docx", "Converting 2 of 3: b.doc", "Processing: b.doc",
                              "Processing: c.docx", "Progress Bar"}));
        // The wait adds a text but no position; "2 of 3" names the document's place in the list.
        QCOMPARE(rig.window.positions, (QList<double>{1.0 / 3 * 100, 2.0 / 3 * 100, 100, 0}));
        QCOMPARE(rig.pastes(), (QStringList{"a.docx", "b.doc", "c.docx"}));
        // These are lower bounds, so the driver may pump and sleep more often than once per false
        // answer.
        QVERIFY(rig.desktop.events.pumps - pumpsBefore >= 3 + 3);
        QVERIFY(rig.desktop.events.slept >= 3 * join::PreparationPollMs);
    }

    // The contents once the documents are in, then the PDF of the finished result; a PDF that
    // cannot be made is told, and the join is still done.
    void contentsAndPdfAtTheEnd_data() {
        QTest::addColumn<bool>("pdfFails");
        QTest::addColumn<QString>("shown");
        QTest::newRow("made") << false << Done;
        QTest::newRow("not made") << true
                                  << Done + "\r\n\r\nJoined.pdf was not made: ExportAsPdf failed";
    }
    void contentsAndPdfAtTheEnd() {
        QFETCH(bool, pdfFails);
        QFETCH(QString, shown);
        Rig rig;
        rig.setDocuments({"a.docx", "b.docx"});
        rig.window.result.tableOfContents = rig.window.result.savePdf = true;
        if (pdfFails)
            rig.engine.failing = {QStringLiteral("ExportAsPdf")};
        QCOMPARE(rig.start(), join::Outcome::Done);
        // The anchored pattern keeps only the calls that start with the three names, in the order
        // they ran.
        const QStringList ending = rig.engine.calls.filter(
            QRegularExpression(QStringLiteral("^(AddTableOfContents|FinishDocument|ExportAsPdf)")));
        QCOMPARE(ending, (QStringList{
                             "AddTableOfContents(Joined Document Title)",
                             QStringLiteral("FinishDocument(%1)").arg(rig.result),
                             QStringLiteral("ExportAsPdf(%1/Joined.pdf)").arg(rig.window.folder)}));
        // One TypeText per document, with the name free of folder and extension.
        QCOMPARE(rig.engine.calls.filter(QStringLiteral("TypeText")),
                 (QStringList{"TypeText(a)", "TypeText(b)"}));
        QCOMPARE(rig.reporter.reports, QStringList());
        QCOMPARE(Shown(rig.desktop.messages), QStringList{shown});
        // Read once: a field edited during the join cannot part the PDF from the document.
        QCOMPARE(rig.window.folderReads, 1);
    }

    void quarters() {
        Rig rig;
        rig.setDocuments({"a.docx", "b.docx", "c.docx", "d.docx"});
        rig.start();
        // Four documents move the bar in steps of 25 and then back to 0.
        QCOMPARE(rig.window.positions, (QList<double>{25, 50, 75, 100, 0}));
    }

    // The presence check asks only when the result is open in a word processor, known by the
    // lock file that one keeps beside it; a word processor that merely runs is no concern.
    void preconditions_data() {
        QTest::addColumn<int>("documents");
        QTest::addColumn<bool>("folderExists");
        QTest::addColumn<QString>("lockFile");
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QStringList>("shown");
        const QString question =
            QStringLiteral("question:%1 is open in %2. It is recommended that you close it there "
                           "first, since the join replaces it.\r\n\r\nWould you like to "
                           "proceed anyway?");
        // The two-argument arg() fills %1 with the placeholder and %2 with the program; the
        // placeholder becomes the real result path only in the test, which knows it.
        const QString libreOffice = question.arg("{result}", "LibreOffice");
        const QString word = question.arg("{result}", "Word");
        const QString lock = QStringLiteral(".~lock.Joined.doc#");
        // The owner file's name is the result's name with its first two characters replaced:
        // "Joined.doc" gives "~$ined.doc".
        const QString owner = QStringLiteral("~$ined.doc");
        QTest::newRow("empty list") << 0 << true << lock << false << int(join::Outcome::NoFiles)
                                    << QStringList{"message:No files added."};
        QTest::newRow("empty list and a missing folder")
            << 0 << false << QString() << false << int(join::Outcome::NoFiles)
            << QStringList{"message:No files added."};
        QTest::newRow("missing folder")
            << 2 << false << QString() << false << int(join::Outcome::NoFolder)
            << QStringList{"message:Folder does not exist. Please select another folder."};
        QTest::newRow("no lock file: no question")
            << 2 << true << QString() << false << int(join::Outcome::Done) << QStringList{Done};
        QTest::newRow("another file's lock: no question")
            << 2 << true << ".~lock.Other.doc#" << false << int(join::Outcome::Done)
            << QStringList{Done};
        QTest::newRow("open in LibreOffice, No")
            << 2 << true << lock << false << int(join::Outcome::Declined)
            << QStringList{libreOffice};
        QTest::newRow("open in LibreOffice, Yes")
            << 2 << true << lock << true << int(join::Outcome::Done)
            << QStringList{libreOffice, Done};
        QTest::newRow("open in Word, No")
            << 2 << true << owner << false << int(join::Outcome::Declined) << QStringList{word};
    }
    void preconditions() {
        QFETCH(int, documents);
        QFETCH(bool, folderExists);
        QFETCH(QString, lockFile);
        QFETCH(bool, answerYes);
        QFETCH(int, outcome);
        QFETCH(QStringList, shown);
        Rig rig;
        // mid(0, documents) gives an empty list for 0 and both names for 2.
        rig.setDocuments(QStringList{"a.docx", "b.docx"}.mid(0, documents));
        // Appends a subfolder that was never made.
        if (!folderExists)
            rig.window.folder += QStringLiteral("missing/");
        if (!lockFile.isEmpty()) {
            QFile lock(rig.output.filePath(lockFile));
            QVERIFY(lock.open(QIODevice::WriteOnly));
        }
        // An answer is queued in every row; rows that ask no question leave it unused.
        rig.desktop.messages.yesNoAnswers.push_back(answerYes);

        QCOMPARE(int(rig.start()), outcome);
        shown.replaceInStrings(QStringLiteral("{result}"), rig.result);
        QCOMPARE(Shown(rig.desktop.messages), shown);
        QCOMPARE(rig.reporter.reports, QStringList());
        QVERIFY(!rig.driver.isJoining());
        const bool joined = outcome == int(join::Outcome::Done);
        // The engine is started only when the join actually runs.
        QCOMPARE(rig.engine.calls.filter(QStringLiteral("CreateObject")).isEmpty(), !joined);
        if (documents == 0)
            QCOMPARE(rig.engine.calls, QStringList());
        // A join that did not run leaves no result file behind.
        if (!joined)
            QVERIFY(!QFile::exists(rig.output.filePath(QStringLiteral("Joined.doc"))));
    }

    // A chosen name is the result for every check: the lock files of the presence check, the
    // lock of another join, the result listed as a source (refused), the PDF.
    void chosenResultName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("beside");
        QTest::addColumn<bool>("heldByAnotherJoin");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QStringList>("operations");
        QTest::addColumn<QStringList>("shown");
        const QString question =
            QStringLiteral("question:{result} is open in %1. It is recommended that you close it "
                           "there first, since the join replaces it.\r\n\r\nWould you like to "
                           "proceed anyway?");
        const QStringList ab{"a.docx", "b.docx"};
        const QStringList joined{"Copy a.docx", "Create", "Copy b.docx", "LastOne"};
        const int done = int(join::Outcome::Done);
        const int declined = int(join::Outcome::Declined);
        const int badName = int(join::Outcome::BadName);
        QTest::newRow("saved under it, the PDF beside it named after it")
            << "Report.docx" << QStringList{} << false << ab << done << joined << QStringList{Done};
        QTest::newRow("its LibreOffice lock file asks")
            << "Report.docx" << QStringList{".~lock.Report.docx#"} << false << ab << declined
            << QStringList{} << QStringList{question.arg("LibreOffice")};
        QTest::newRow("its Word owner file asks")
            << "Report.docx" << QStringList{"~$port.docx"} << false << ab << declined
            << QStringList{} << QStringList{question.arg("Word")};
        QTest::newRow("Joined.doc's lock file is another file's")
            << "Report.docx" << QStringList{".~lock.Joined.doc#"} << false << ab << done << joined
            << QStringList{Done};
        QTest::newRow("listed as a source, refused")
            << "Report.docx" << QStringList{"Report.docx"} << false
            << QStringList{"{result}", "a.docx"} << badName << QStringList{}
            << QStringList{"message:The result's name \"Report.docx\" names {result}, one of "
                           "the documents to join, which the result would replace. Choose "
                           "another name for the result."};
        QTest::newRow("another join writes there")
            << "Report.docx" << QStringList{} << true << ab << int(join::Outcome::Locked)
            << QStringList{}
            << QStringList{"message:\"{result}\" is being written by another join. Wait until "
                           "that join has ended, or choose another output folder."};
        // Each refused name expects whatever message ResultNameProblem gives for it, so the row
        // follows that function's wording.
        for (const QString bad : {"sub/Report.docx", "..", "", "Report.pdf", "Report\uFFFD.docx"})
            QTest::newRow(qPrintable("refused: \"" + bad + "\""))
                << bad << QStringList{} << false << ab << badName << QStringList{}
                << QStringList{"message:" + join::ResultNameProblem(bad)};
    }
    void chosenResultName() {
        QFETCH(QString, name);
        QFETCH(QStringList, beside);
        QFETCH(bool, heldByAnotherJoin);
        QFETCH(QStringList, listed);
        QFETCH(int, outcome);
        QFETCH(QStringList, operations);
        QFETCH(QStringList, shown);
        Rig rig;
        rig.window.name = name;
        rig.window.result.savePdf = true;
        // Built with an extra '/', as in Rig, to match the path the driver saves to.
        rig.result = rig.window.folder + QLatin1Char('/') + name;
        for (const QString& file : beside) {
            QFile made(rig.output.filePath(file));
            QVERIFY(made.open(QIODevice::WriteOnly));
        }
        rig.setDocuments(listed);
        // Turns the "{result}" entry into the result's own path, so the result appears in the list
        // as a source.
        rig.window.documents.replaceInStrings(QStringLiteral("/docs/{result}"), rig.result);
        rig.desktop.messages.yesNoAnswers.push_back(false);
        QString why;
        std::unique_ptr<base::ResultLock> held;
        if (heldByAnotherJoin) {
            // The lock is taken on a different file name in the same folder, and that is enough
            // for the join to answer Locked.
            held = base::ResultLock::take(rig.output.filePath(QStringLiteral("other.doc")), why);
            QVERIFY2(held, qPrintable(why));
        }

        QCOMPARE(int(rig.start()), outcome);

        // The lock is released as soon as the join has answered, before any check can leave the
        // test.
        held.reset();
        QStringList ran = rig.operations();
        if (outcome == int(join::Outcome::Done))
            QCOMPARE(ran.takeLast(), QStringLiteral("Append")); // the PDF's open of the result
        QCOMPARE(ran, operations);
        QCOMPARE(Shown(rig.desktop.messages), shown.replaceInStrings("{result}", rig.result));
        QCOMPARE(rig.reporter.reports, QStringList());
        for (const QString& save : rig.saves())
            QCOMPARE(save, QStringLiteral("SaveAs(%1)").arg(rig.result));
        QCOMPARE(
            rig.engine.calls.filter(QStringLiteral("ExportAsPdf")),
            outcome == int(join::Outcome::Done)
                ? QStringList{QStringLiteral("ExportAsPdf(%1/Report.pdf)").arg(rig.window.folder)}
                : QStringList{});
    }

    // A name the folder cannot take is told once before the join, not blamed on every document.
    void resultNameCheckedWithTheFolder_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("standing"); // what stands under the name: "", dir, link, fifo
        QTest::addColumn<QString>("message");  // empty: the join runs
        const QString tooLong = QStringLiteral("The result's name is too long: Quillary keeps "
                                               "working copies beside the result under slightly "
                                               "longer names, which the folder could not hold. "
                                               "Please choose a name of at most 225 characters "
                                               "(fewer for letters outside A to Z).");
        const QString standing = QStringLiteral(
            "\"Joined.doc\" in the output folder is %1, so the result cannot be saved under that "
            "name. Please choose another name for the result or another output folder.");
        // n - 4 letters plus ".doc" gives n ASCII characters and so n UTF-8 bytes; bytes(225) is
        // 221 'r's and ".doc".
        auto bytes = [](int n) { return QString(n - 4, QLatin1Char('r')) + ".doc"; };
        const QString blank =
            QStringLiteral("The result needs a name, and spaces alone are not one.");
        QTest::newRow("blank") << ""
                               << "" << blank;
        QTest::newRow("spaces") << "   "
                                << "" << blank;
        QTest::newRow("225 bytes") << bytes(225) << ""
                                   << "";
        QTest::newRow("226 bytes") << bytes(226) << "" << tooLong;
        // 110 two-byte letters make 220 bytes; with ".doc" that is 224, within the limit although
        // the name has only 114 characters.
        QTest::newRow("224 bytes of two-byte letters") << QString(110, QChar(0xe9)) + ".doc"
                                                       << "" << QString();
        QTest::newRow("249 bytes") << bytes(249) << "" << tooLong;
        QTest::newRow("255 bytes") << bytes(255) << "" << tooLong;
        QTest::newRow("256 bytes") << bytes(256) << "" << tooLong;
        // With no extension the PDF's name is the longer one, so the message is expected to give
        // the lower limit of 221, which 223 exceeds.
        QTest::newRow("223 bytes, no extension: its PDF's name is longer")
            << QString(223, QLatin1Char('r')) << "" << QString(tooLong).replace("225", "221");
        QTest::newRow("an existing file is replaced") << "Joined.doc"
                                                      << "file"
                                                      << "";
        QTest::newRow("a folder") << "Joined.doc"
                                  << "dir" << standing.arg("a folder");
        QTest::newRow("a link") << "Joined.doc"
                                << "link" << standing.arg("a link");
        QTest::newRow("a dangling link") << "Joined.doc"
                                         << "dangling" << standing.arg("a link");
        QTest::newRow("a pipe") << "Joined.doc"
                                << "fifo" << standing.arg("a special file, not a document");
    }
    void resultNameCheckedWithTheFolder() {
        QFETCH(QString, name);
        QFETCH(QString, standing);
        QFETCH(QString, message);
        Rig rig;
        rig.window.name = name;
        rig.window.result.savePdf = true;
        rig.result = rig.output.filePath(name);
        rig.setDocuments({"a.docx", "b.docx"});
        // The paths are converted to local bytes for the POSIX calls below.
        const QByteArray at = QFile::encodeName(rig.result);
        const QByteArray target = QFile::encodeName(rig.output.filePath("target.doc"));
        // The target exists, so "link" points at a real file, while "dangling" points at a name
        // that was never made.
        QFile(target).open(QIODevice::WriteOnly);
        if (standing == "file")
            QVERIFY(QFile(rig.result).open(QIODevice::WriteOnly));
        if (standing == "dir")
            QVERIFY(QDir(rig.output.path()).mkdir(name));
        if (standing == "link")
            QCOMPARE(::symlink(target.constData(), at.constData()), 0);
        if (standing == "dangling")
            QCOMPARE(::symlink("gone.doc", at.constData()), 0);
        if (standing == "fifo")
            QCOMPARE(::mkfifo(at.constData(), 0600), 0);

        const join::Outcome outcome = rig.start();

        QCOMPARE(rig.reporter.reports, QStringList());
        if (message.isEmpty()) {
            QCOMPARE(outcome, join::Outcome::Done);
            QCOMPARE(Shown(rig.desktop.messages), QStringList{Done});
        } else {
            QCOMPARE(outcome, join::Outcome::BadName);
            QCOMPARE(Shown(rig.desktop.messages), QStringList{"message:" + message});
            // A refused name stops everything before the engine is touched.
            QCOMPARE(rig.engine.calls, QStringList());
        }
    }

    void secondClickDuringAJoinDoesNothing() {
        Rig rig;
        rig.setDocuments({"a.docx", "b.docx"});
        QList<join::Outcome> nested;
        // Each pump during the join tries a second start, which must return Busy without logging a
        // call or showing a message.
        rig.desktop.events.onPump = [&] {
            const qsizetype calls = rig.engine.calls.size();
            const size_t shown = rig.desktop.messages.shown.size();
            nested << rig.start();
            QCOMPARE(rig.engine.calls.size(), calls);
            QCOMPARE(rig.desktop.messages.shown.size(), shown);
        };
        QCOMPARE(rig.start(), join::Outcome::Done);
        // Exactly two pumps happened during this join, hence two Busy answers.
        QCOMPARE(nested, (QList<join::Outcome>{join::Outcome::Busy, join::Outcome::Busy}));
        QCOMPARE(rig.operations(),
                 (QStringList{"Copy a.docx", "Create", "Copy b.docx", "LastOne"}));
        QCOMPARE(Shown(rig.desktop.messages), QStringList{Done});
        QVERIFY(!rig.driver.isJoining());
    }

    void outputFolderThroughALink_data() {
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("refused");
        // Every way of writing the link, with or without trailing separators and dots, is refused;
        // the real folder written with "/." is not.
        for (const char* tail : {"", "/", "/.", "/./", "//."})
            QTest::addRow("link%s", tail) << QStringLiteral("link") + QLatin1String(tail) << true;
        QTest::newRow("the folder, with a dot") << QStringLiteral("folder/.") << false;
    }
    // However the folder is written, a link to another folder is refused.
    void outputFolderThroughALink() {
        QFETCH(QString, written);
        QFETCH(bool, refused);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("folder")),
                            dir.filePath(QStringLiteral("link"))));
        const QString problem = join::OutputFolderProblem(dir.filePath(written));
        QCOMPARE(problem.contains(QStringLiteral("is a link to another folder")), refused);
        QVERIFY2(refused || problem.isEmpty(), qPrintable(problem));
    }

    // Another join holds the output folder: a message box says so, and nothing is joined.
    void resultHeldByAnotherJoin() {
        Rig rig;
        rig.setDocuments({"a.docx", "b.docx"});
        QString why;
        std::unique_ptr<base::ResultLock> held = base::ResultLock::take(rig.result, why);
        QVERIFY2(held, qPrintable(why));

        const join::Outcome outcome = rig.start();

        held.reset();
        QCOMPARE(outcome, join::Outcome::Locked);
        const QStringList shown = Shown(rig.desktop.messages);
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].contains(QStringLiteral("is being written by another join")),
                 qPrintable(shown[0]));
        QCOMPARE(rig.engine.calls.filter(QStringLiteral("CreateObject")), QStringList());
        QVERIFY(!rig.driver.isJoining());
    }

    // A document that does not open is reported once, by its own cause; nothing is waited
    // for after its failed copy, the others are joined, and the final message names it.
    void documentsThatFailToOpen_data() {
        QTest::addColumn<QStringList>("unopenable");
        QTest::addColumn<QStringList>("operations");
        QTest::addColumn<QStringList>("pastes");
        QTest::newRow("one in the middle")
            << QStringList{"b.docx"}
            << QStringList{"Copy a.docx", "Create", "Copy b.docx", "Copy c.docx", "LastOne"}
            << QStringList{"a.docx", "c.docx"};
        // When the first document fails, the result is created from the next one that opens.
        QTest::newRow("the first")
            << QStringList{"a.docx"}
            << QStringList{"Copy a.docx", "Copy b.docx", "Create", "Copy c.docx", "LastOne"}
            << QStringList{"b.docx", "c.docx"};
        QTest::newRow("the last") << QStringList{"c.docx"}
                                  << QStringList{"Copy a.docx", "Create", "Copy b.docx", "Append",
                                                 "Copy c.docx"}
                                  << QStringList{"a.docx", "b.docx"};
        QTest::newRow("two of three")
            << QStringList{"a.docx", "c.docx"}
            << QStringList{"Copy a.docx", "Copy b.docx", "Create", "Copy c.docx"}
            << QStringList{"b.docx"};
    }
    void documentsThatFailToOpen() {
        QFETCH(QStringList, unopenable);
        QFETCH(QStringList, operations);
        QFETCH(QStringList, pastes);
        Rig rig;
        rig.setDocuments({"a.docx", "b.docx", "c.docx"});
        QStringList leftOut;
        for (const QString& name : unopenable)
            leftOut << QStringLiteral("/docs/") + name;
        rig.engine.unopenable = QSet<QString>(leftOut.begin(), leftOut.end());
        QCOMPARE(rig.start(), join::Outcome::Done);

        QCOMPARE(rig.operations(), operations);
        QCOMPARE(rig.pastes(), pastes);
        // One report for each document left out, in list order.
        QCOMPARE(rig.reporter.reports.size(), leftOut.size());
        for (int i = 0; i < leftOut.size(); ++i)
            QVERIFY(rig.reporter.reports[i].startsWith(
                QStringLiteral("\"%1\" is not a document\r\nin "
                               "Folionex2021/08/31.Word1.CopyDocumentByFile at line 108\r\r")
                    .arg(leftOut[i])));
        // No sleep at all: a failed open skips the wait for the clipboard.
        QCOMPARE(rig.desktop.events.slept, 0);
        QCOMPARE(rig.driver.leftOut(), leftOut);
        QCOMPARE(Shown(rig.desktop.messages),
                 QStringList{Done +
                             QStringLiteral("\r\n\r\n%1 of 3 documents were joined. Left "
                                            "out:\r\n")
                                 .arg(3 - leftOut.size()) +
                             leftOut.join(QStringLiteral("\r\n"))});
    }

    void clipboardWaitIsBounded_data() {
        QTest::addColumn<QStringList>("documents");
        QTest::addColumn<QStringList>("operations");
        QTest::newRow("last document") << QStringList{"a.docx", "b.docx"}
                                       << QStringList{"Copy a.docx", "Create", "Copy b.docx"};
        // The result is still made fresh, by the first document that arrives.
        QTest::newRow("first document") << QStringList{"b.docx", "a.docx"}
                                        << QStringList{"Copy b.docx", "Copy a.docx", "Create"};
    }
    void clipboardWaitIsBounded() {
        QFETCH(QStringList, documents);
        QFETCH(QStringList, operations);
        Rig rig;
        rig.setDocuments(documents);
        rig.engine.copiesNothing << QStringLiteral("/docs/b.docx");
        QCOMPARE(rig.start(), join::Outcome::Done);
        QCOMPARE(rig.operations(), operations);
        QCOMPARE(rig.pastes(), QStringList{"a.docx"});
        // The driver gives up after exactly the wait limit, with no time beyond it.
        QCOMPARE(rig.desktop.events.slept, join::ClipboardWaitLimitMs);
        QCOMPARE(joinrig::ReportedSteps(rig.reporter.reports), QList<int>{128});
        QVERIFY(rig.reporter.reports[0].startsWith(
            QStringLiteral("Nothing from \"/docs/b.docx\" reached the clipboard within 5 "
                           "seconds, so it is left out of Joined.doc\r\n")));
        QCOMPARE(rig.driver.leftOut(), QStringList{"/docs/b.docx"});
    }

    // When nothing was pasted, no result exists, so it is not finished.
    void noResultIsNotFinished() {
        Rig rig;
        rig.setDocuments({"b.docx"});
        rig.engine.copiesNothing << QStringLiteral("/docs/b.docx");
        QCOMPARE(rig.start(), join::Outcome::Done);
        QCOMPARE(rig.engine.calls.filter(QStringLiteral("FinishDocument")), QStringList());
    }

    void waitsForContentThatArrivesLate() {
        Rig rig;
        rig.setDocuments({"a.docx", "b.docx"});
        std::function<void()> pending;
        int pumpsWhilePending = 0;
        // Each copy's content is held back and delivered on the third pump after it.
        rig.engine.deferCopy = [&](std::function<void()> put) { pending = std::move(put); };
        rig.desktop.events.onPump = [&] {
            if (pending && ++pumpsWhilePending == 3) {
                pending();
                pending = nullptr;
                pumpsWhilePending = 0;
            }
        };
        QCOMPARE(rig.start(), join::Outcome::Done);
        QCOMPARE(rig.pastes(), (QStringList{"a.docx", "b.docx"}));
        // Two documents, each waiting three polls, sleep 2 × 3 poll intervals in total.
        QCOMPARE(rig.desktop.events.slept, 2 * 3 * join::ClipboardPollMs);
        QCOMPARE(rig.reporter.reports, QStringList());
    }

    // Adding, removing or dragging while the join pumps events changes the list, not the join.
    void listChangedDuringTheJoin() {
        Rig rig;
        rig.setDocuments({"a.docx", "b.docx", "c.docx"});
        // Every pump replaces the list, but the join keeps to the three documents it started with,
        // and the bar moves in thirds.
        rig.desktop.events.onPump = [&] {
            rig.window.documents =
                QStringList{"/docs/c.docx", "/docs/x.docx", "/docs/y.docx", "/docs/z.docx"};
        };
        rig.start();
        QCOMPARE(rig.operations(), (QStringList{"Copy a.docx", "Create", "Copy b.docx", "Append",
                                                "Copy c.docx", "LastOne"}));
        QCOMPARE(rig.window.positions, (QList<double>{1.0 / 3 * 100, 2.0 / 3 * 100, 100, 0}));
    }

    // A failing step of the driver itself is reported under its own name; the join goes on.
    void failingStepOfTheDriver() {
        Rig rig;
        rig.setDocuments({"a.docx", "b.docx"});
        // Every progress text now throws: one per document plus the final reset, which makes three
        // reports, and the join still finishes.
        rig.window.failProgressText = true;
        QCOMPARE(rig.start(), join::Outcome::Done);
        QCOMPARE(joinrig::ReportedSteps(rig.reporter.reports), (QList<int>{118, 118, 152}));
        QVERIFY(rig.reporter.reports[0].startsWith(
            QStringLiteral("The bar cannot show text\r\nin "
                           "Folionex2021/08/31.Form1.PushButton3_Click at line 118\r\r")));
        QCOMPARE(rig.pastes(), (QStringList{"a.docx", "b.docx"}));
        QCOMPARE(Shown(rig.desktop.messages), QStringList{Done});
    }
};

QTEST_GUILESS_MAIN(TestJoinDriver)
#include "tst_joindriver.moc"
