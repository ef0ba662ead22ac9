/*
 * Drives cli::RunJoinCommand in-process against a fake Word engine, a fake clipboard and a fake
 * event loop. The exit code, standard output, standard error and the engine's call log are
 * captured in a Run. RunBatch swaps %out for a fresh output folder and lets a test prepare the
 * engine first, for example by marking documents unopenable or damaged. The tests cover argument
 * errors, help text, progress lines, flags reaching the join, reports, exit statuses and the
 * proceed question. The last one runs the built executable itself.
 */
#include "cli/CommandLine.h"
#include "frame/Paths.h"
#include "join/FakeWord.h"
#include "support/Fakes.h"

#include <QBuffer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

namespace {

// What one run leaves behind: its status, both text streams and the calls the fake engine saw.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
    QStringList calls;
};

// `%out` in an argument stands for an existing output folder.
Run RunBatch(QStringList arguments,
             const std::function<void(fakeword::Engine&, const QString& output)>& prepare = {}) {
    // The folder lives only for this call, so %out names an existing folder while the command
    // runs.
    QTemporaryDir output;
    for (QString& argument : arguments)
        argument.replace(QStringLiteral("%out"), output.path());
    fakes::Clipboard clipboard;
    fakes::EventLoop events;
    // The engine and the command are handed the same clipboard.
    fakeword::Engine word(clipboard);
    // prepare runs before the command, so lists such as unopenable are in place when documents are
    // opened.
    if (prepare)
        prepare(word, output.path());
    Run run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    // An empty buffer opened read-only serves as standard input, so reading from it yields
    // nothing.
    QBuffer input;
    input.open(QIODevice::ReadOnly);
    // The program's name is prepended, as argv would have it.
    run.exitCode = cli::RunJoinCommand(QStringList{"quillary-join"} + arguments, input, word,
                                       clipboard, events, out, err);
    // Flushing moves buffered text into run.out and run.err before they are returned.
    out.flush();
    err.flush();
    run.calls = word.calls;
    return run;
}

} // namespace

class TestBatchJoin : public QObject {
    Q_OBJECT
private slots:
    void arguments_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("err");
        // Misused arguments exit with 2 and failures found while running exit with 1. startsWith
        // lets a message go on past the checked part.
        QTest::newRow("no output folder")
            << QStringList{"/d/a.docx"} << 2 << "The output folder is missing (--output FOLDER).";
        QTest::newRow("unknown option")
            << QStringList{"--portrait", "--output", "%out"} << 2 << "Unknown option 'portrait'.";
        QTest::newRow("no files") << QStringList{"--output", "%out"} << 1 << "No files added.\n";
        QTest::newRow("missing folder") << QStringList{"--output", "%out/missing", "/d/a.docx"} << 1
                                        << "Folder does not exist. Please select another folder.\n";
    }
    void arguments() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, err);
        const Run run = RunBatch(arguments);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.startsWith(err), qPrintable(run.err));
        // No row reaches the engine: each of these errors stops the run before any document is
        // opened.
        QCOMPARE(run.calls, QStringList());
    }

    void help() {
        const Run run = RunBatch({"--help"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.contains(QStringLiteral("--page-breaks")));
        QVERIFY(run.out.contains(QStringLiteral("--landscape")));
        QVERIFY(run.out.contains(QStringLiteral("--output <FOLDER>")));
    }

    void joins() {
        const Run run = RunBatch(
            {"--page-breaks", "--landscape", "--output", "%out", "/d/a.docx", "/d/b.docx"});
        QCOMPARE(run.exitCode, 0);
        // Progress goes to standard error, one line per file. The percentage is the file's place
        // over the count: 1 of 2 is 50%, 2 of 2 is 100%.
        QCOMPARE(run.err, QStringLiteral("[ 50%] Processing: a.docx\n"
                                         "[100%] Processing: b.docx\n"
                                         "Done.\n"));
        // The test expects --landscape to show as Orientation(1) and --page-breaks as
        // TypeBackspace in the fake engine's log.
        QVERIFY(run.calls.contains(QStringLiteral("Orientation(1)")));
        QVERIFY(run.calls.contains(QStringLiteral("TypeBackspace")));
    }

    // Each result flag reaches the join, and the help names them all.
    void resultFlags() {
        const Run run = RunBatch({"--titles", "--toc", "--odd-pages", "--restart-page-numbers",
                                  "--pdf", "--accept-changes", "--no-comments", "--output", "%out",
                                  "/d/a.docx", "/d/b.docx"});
        QCOMPARE(run.exitCode, 0);
        for (const char* call :
             {"AcceptAllRevisions", "DeleteAllComments", "TypeText(b)", "InsertBreak(5)",
              "RestartPageNumbering(1)", "AddTableOfContents(Joined Document Title)"})
            QVERIFY2(run.calls.contains(QLatin1String(call)), call);
        // --pdf must lead to exactly one export, not one per document.
        QVERIFY(run.calls.filter(QStringLiteral("ExportAsPdf(")).size() == 1);
        // A second, separate run just for the help text.
        const QString help = RunBatch({"--help"}).out;
        for (const char* flag : {"--titles", "--toc", "--odd-pages", "--restart-page-numbers",
                                 "--pdf", "--accept-changes", "--no-comments"})
            QVERIFY2(help.contains(QLatin1String(flag)), flag);
    }

    // Reports read as in the window, line breaks shown as such; any report fails the run.
    void reportsFailTheRun() {
        // b.docx cannot be opened; the run still goes on with a and c and reports b.
        const Run run = RunBatch(
            {"--output", "%out", "/d/a.docx", "/d/b.docx", "/d/c.docx"},
            [](fakeword::Engine& word, const QString&) { word.unopenable << "/d/b.docx"; });
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(
                     QStringLiteral("\"/d/b.docx\" is not a document\n"
                                    "in Folionex2021/08/31.Word1.CopyDocumentByFile at line 108\n\n"
                                    "Please email screenshot of this message to ")),
                 qPrintable(run.err));
        // One unopenable document gives one report, so the closing request appears once.
        QCOMPARE(run.err.count(QStringLiteral("Please email")), 1);
        // The summary after Done counts joined over given, 2 of 3, and lists each document left
        // out on its own line.
        QVERIFY2(run.err.endsWith(QStringLiteral("Done.\n\n2 of 3 documents were joined. Left "
                                                 "out:\n/d/b.docx\n")),
                 qPrintable(run.err));
    }

    // A document joined without a damaged part is named with it, under an exit status of its
    // own; one also left out makes the run a failure.
    void partsLeftOutHaveTheirOwnStatus_data() {
        QTest::addColumn<bool>("alsoLeftOut");
        QTest::addColumn<int>("exitCode");
        // Damaged parts alone give exit 3; one document also left out turns the status into 1.
        QTest::newRow("all joined") << false << 3;
        QTest::newRow("another left out") << true << 1;
    }
    void partsLeftOutHaveTheirOwnStatus() {
        QFETCH(bool, alsoLeftOut);
        QFETCH(int, exitCode);
        const Run run = RunBatch({"--output", "%out", "/d/a.docx", "/d/b.docx", "/d/c.docx"},
                                 [&](fakeword::Engine& word, const QString&) {
                                     // damagedParts maps a document to the messages for the parts
                                     // it was joined without.
                                     word.damagedParts["/d/b.docx"] = QStringList{
                                         QStringLiteral("the part \"word/theme/theme1.xml\" "
                                                        "(the theme) was left out: damaged")};
                                     if (alsoLeftOut)
                                         word.unopenable << "/d/c.docx";
                                 });
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.contains(QStringLiteral(
                     "\n\nJoined without their damaged parts:\n/d/b.docx: the part "
                     "\"word/theme/theme1.xml\" (the theme) was left out: damaged\n")),
                 qPrintable(run.err));
    }

    // The question is answered Yes: a batch run is meant to proceed.
    void resultOpenProceeds() {
        const Run run = RunBatch({"--output", "%out", "/d/a.docx"},
                                 [](fakeword::Engine&, const QString& output) {
                                     // A lock file named after the result is created before the
                                     // run. The expected output shows it raises the proceed
                                     // question.
                                     QFile lock(output + QStringLiteral("/.~lock.Joined.doc#"));
                                     QVERIFY(lock.open(QIODevice::WriteOnly));
                                 });
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.err.contains(QStringLiteral("\n\nWould you like to proceed anyway?\nYes\n")));
        // Add in the call log shows the join went ahead after the Yes.
        QVERIFY(run.calls.contains(QStringLiteral("Add")));
    }

    // The command itself: the same run, with the program's own desktop services.
    void command() {
        QTemporaryDir output;
        QProcess process;
        // The executable's path comes from the QUILLARY_JOIN_EXECUTABLE macro. The output folder
        // named does not exist, so the run fails before any document.
        process.start(QStringLiteral(QUILLARY_JOIN_EXECUTABLE),
                      {"--output", output.filePath("missing"), "/d/a.docx"});
        // Waits up to 30 seconds, so a hung process fails the test instead of blocking it.
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 1);
        QVERIFY(QString::fromUtf8(process.readAllStandardError())
                    .contains(
                        QStringLiteral("Folder does not exist. Please select another folder.\n")));
        // On this failure the whole message goes to standard error and standard output stays
        // empty.
        QCOMPARE(process.readAllStandardOutput(), QByteArray());
    }
};

QTEST_GUILESS_MAIN(TestBatchJoin)
#include "tst_batchjoin.moc"
