#include "app/DocumentListView.h"
#include "app/JoinWindowAdapter.h"
#include "app/MainMenu.h"
#include "app/MainWindow.h"
#include "desktop/QtPlatform.h"
#include "engine/wml/Document.h"
#include "FakeWord.h"
#include "join/EngineAutomation.h"
#include "join/JoinWorker.h"
#include "join/ResultOptions.h"
#include "support/Fakes.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <unistd.h>

namespace {

// The window as the program builds it, with its own join clipboard and the document engine;
// only the message boxes and the event pump are the test's.
struct RealWindow {
    desktop::QtPlatform desktop;
    fakes::MessageBoxes messages;
    fakes::EventLoop events;
    fakes::SettingsStore settings;
    platform::Services services{messages,      desktop.dialogs,   settings,
                                desktop.shell, desktop.clipboard, events};
    std::unique_ptr<join::automation::ObjectFactory> word =
        join::CreateEngineObjectFactory(desktop.clipboard);
    QTemporaryDir programFolder;
    QTemporaryDir sources;
    QTemporaryDir output;
    app::MainWindow window{services, *word, programFolder.path()};

    RealWindow() { window.outputFolderEdit->setText(output.path()); }
    // A document whose text is its name.
    QString source(const QString& name) {
        const QString path = sources.filePath(name + QStringLiteral(".docx"));
        engine::wml::Document::fromText(name).save(path);
        return path;
    }
    QString result() const { return output.filePath(QStringLiteral("Joined.doc")); }
    QString joinedText() const { return engine::wml::Document::open(result()).plainText(); }
    QStringList sourcesNamed(int count) {
        QStringList paths;
        for (int i = 1; i <= count; ++i)
            paths << source(QStringLiteral("d%1").arg(i, 3, 10, QLatin1Char('0')));
        return paths;
    }
    void fill(const QStringList& documents) {
        window.documents().ClearDocuments();
        for (const QString& document : documents)
            window.documents().AddDocument(document);
    }
    void join(const QStringList& documents) {
        fill(documents);
        window.startJoin();
        QTRY_VERIFY_WITH_TIMEOUT(!window.isJoining(), 300000);
    }
};

// The window on fake services and a fake word processor, its result going to a folder of its own.
struct FakeWindow {
    fakes::Desktop desktop;
    platform::Services services = desktop.services();
    fakeword::Engine word{desktop.clipboard};
    QTemporaryDir programFolder;
    QTemporaryDir output;
    app::MainWindow window{services, word, programFolder.path()};

    FakeWindow() { window.outputFolderEdit->setText(output.path()); }
    void load() {
        window.load();
        window.outputFolderEdit->setText(output.path());
    }
    struct Parts {
        fakes::Desktop& desktop;
        fakeword::Engine& word;
        QTemporaryDir& output;
        app::MainWindow& window;
    };
    Parts parts() { return {desktop, word, output, window}; }
};

void WaitForTheJoin(app::MainWindow& window) {
    QTRY_VERIFY_WITH_TIMEOUT(!window.isJoining(), 300000);
}

// The text of documents d001 ... up to `count`, as a join of them reads.
QString JoinedNames(int count) {
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << QStringLiteral("d%1").arg(i, 3, 10, QLatin1Char('0'));
    return names.join(QLatin1Char('\n'));
}

QString SystemClipboardText() {
    return QGuiApplication::clipboard()->text();
}

} // namespace

// "Start Joining" in the window: the options, list, bar and pointer the driver reaches.
class TestJoinWindow : public QObject {
    Q_OBJECT
private slots:
    void startJoining_data() {
        QTest::addColumn<Qt::CheckState>("pageBreaks");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QStringList>("closing");
        QTest::newRow("portrait, no page breaks")
            << Qt::Unchecked << false
            << QStringList{"Orientation(0)", "PasteAndFormat(0) /d/b.docx"};
        QTest::newRow("landscape, page breaks")
            << Qt::Checked << true
            << QStringList{"Orientation(1)", "InsertBreak(7)", "EndKey(6)", "TypeBackspace"};
        QTest::newRow("greyed box: no page breaks")
            << Qt::PartiallyChecked << false << QStringList{"Orientation(0)"};
    }
    void startJoining() {
        QFETCH(Qt::CheckState, pageBreaks);
        QFETCH(bool, landscape);
        QFETCH(QStringList, closing);
        FakeWindow fake;
        fake.load();
        auto [desktop, word, output, window] = fake.parts();
        window.pageBreaksBox->setCheckState(pageBreaks);
        (landscape ? window.landscapeOption : window.portraitOption)->setChecked(true);
        window.documents().AddDocument(QStringLiteral("/d/a.docx"));
        window.documents().AddDocument(QStringLiteral("/d/b.docx"));

        window.startJoin();
        QVERIFY(window.stopButton->isVisibleTo(&window));
        QVERIFY(!window.startButton->isVisibleTo(&window));
        WaitForTheJoin(window);

        QVERIFY(window.startButton->isVisibleTo(&window));
        QVERIFY(!window.stopButton->isVisibleTo(&window));
        QCOMPARE(window.progressBar->value(), 0);
        QCOMPARE(window.progressBar->format(), QStringLiteral("Progress Bar"));
        QCOMPARE(window.mousePointer(), platform::Pointer::Default);
        QCOMPARE(desktop.messages.texts("message"), QStringList{"Done."});
        QCOMPARE(desktop.messages.texts("warning"), QStringList());
        QCOMPARE(word.calls.filter(QStringLiteral("SaveAs")).first(),
                 QStringLiteral("SaveAs(%1/Joined.doc)").arg(output.path()));
        for (const QString& call : closing)
            QVERIFY2(word.calls.contains(call), qPrintable(call));
        if (pageBreaks != Qt::Checked)
            QVERIFY(word.calls.filter(QStringLiteral("InsertBreak")).isEmpty());
        QCOMPARE(window.documents().DocumentCount(), 2);
    }

    // A join of many small documents handled events, and painted the bar, for each of them:
    // more time went to painting than to joining. Now a few times a second.
    void paintsAFewTimesASecond() {
        FakeWindow fake;
        fake.load();
        auto [desktop, word, output, window] = fake.parts();
        for (int i = 1; i <= 300; ++i)
            window.documents().AddDocument(QStringLiteral("/d/%1.docx").arg(i));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        struct PaintCounter : QObject {
            int paints = 0;
            bool eventFilter(QObject*, QEvent* event) override {
                paints += event->type() == QEvent::Paint;
                return false;
            }
        } bar;
        window.progressBar->installEventFilter(&bar);
        QElapsedTimer clock;
        clock.start();
        window.startJoin();
        WaitForTheJoin(window);
        const int allowed = 3 + int(clock.elapsed() / 100);
        QVERIFY2(bar.paints <= allowed, qPrintable(QString::number(bar.paints)));
        QCOMPARE(desktop.messages.texts("message"), QStringList{"Done."});
    }

    // The result options are read from the settings when the join starts, as the menus left them.
    void resultOptionsFromTheSettings() {
        FakeWindow fake;
        auto [desktop, word, output, window] = fake.parts();
        window.documents().AddDocument(QStringLiteral("/d/a.docx"));
        join::ResultOptions options;
        options.titles = options.acceptChanges = true;
        join::SaveResultOptions(desktop.settings, options);
        window.startJoin();
        WaitForTheJoin(window);
        QVERIFY(word.calls.contains(QStringLiteral("TypeText(a)")));
        QVERIFY(word.calls.contains(QStringLiteral("AcceptAllRevisions")));
        QVERIFY(!word.calls.contains(QStringLiteral("DeleteAllComments")));
    }

    // The join has a clipboard of its own: what the user copied before stays on the system
    // clipboard throughout, and what the user copies during the join never reaches the result.
    void systemClipboardIsTheUsers() {
        RealWindow real;
        const QStringList documents{real.source("alpha"), real.source("bravo"),
                                    real.source("charlie")};
        QGuiApplication::clipboard()->setText(QStringLiteral("the user's text"));
        QStringList seen;
        // The user copies while the join runs.
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            seen << SystemClipboardText();
            QGuiApplication::clipboard()->setText(QStringLiteral("copied elsewhere"));
        });
        user.start(0);
        real.join(documents);
        user.stop();

        QVERIFY(!seen.isEmpty());
        QCOMPARE(seen.first(), QStringLiteral("the user's text"));
        for (const QString& later : seen.mid(1))
            QCOMPARE(later, QStringLiteral("copied elsewhere"));
        QCOMPARE(SystemClipboardText(), QStringLiteral("copied elsewhere"));
        QCOMPARE(real.joinedText(), QStringLiteral("alpha\nbravo\ncharlie"));
        QCOMPARE(real.messages.texts("message"), QStringList{"Done."});
        QCOMPARE(real.messages.texts("warning"), QStringList());
    }

    // Last run's result in the list keeps its old content at its place.
    void resultInItsOwnList() {
        RealWindow real;
        real.join({real.source("last week")});
        real.join({real.source("alpha"), real.result(), real.source("bravo")});
        QCOMPARE(real.joinedText(), QStringLiteral("alpha\nlast week\nbravo"));
        QCOMPARE(real.messages.texts("warning"), QStringList());
        QCOMPARE(QDir(real.output.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"Joined.doc"});
    }
    // A modal dialog opened during a join (here the one Add Word File(s) would open) holds
    // nothing up: the join runs to its end while the dialog waits for the user.
    void modalDialogDoesNotHoldTheJoin() {
        RealWindow real;
        real.fill(real.sourcesNamed(200));
        bool finishedUnderTheDialog = false;
        QTimer::singleShot(0, &real.window, [&] {
            QDialog dialog(&real.window);
            QObject::connect(&real.window.join().worker(), &join::JoinWorker::finished, &dialog,
                             [&] {
                                 finishedUnderTheDialog = dialog.isVisible();
                                 dialog.accept();
                             });
            QTimer::singleShot(300000, &dialog, &QDialog::reject);
            dialog.exec();
        });
        real.window.startJoin();
        WaitForTheJoin(real.window);
        QVERIFY(finishedUnderTheDialog);
        QCOMPARE(real.joinedText(), JoinedNames(200));
        QCOMPARE(real.messages.texts("message"), QStringList{"Done."});
    }

    // Stop (the button or Esc), and closing the window answered Yes: the document being joined
    // finishes, and the result is that of a join of the documents before the stop, page breaks
    // and all. Closing answered No goes on to the end.
    void stopMidJoin_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Stop button") << "button";
        QTest::newRow("Esc") << "escape";
        QTest::newRow("close, answered Yes") << "close yes";
        QTest::newRow("close, answered No") << "close no";
    }
    void stopMidJoin() {
        QFETCH(QString, how);
        constexpr int Count = 40;
        RealWindow real;
        real.window.setPageBreaksValue(1);
        real.fill(real.sourcesNamed(Count));
        real.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&real.window));
        // The join is held as document 6 starts, until the user's stop has been given.
        constexpr int Held = 6;
        std::atomic<bool> reached = false;
        QSemaphore resume;
        QObject::connect(
            &real.window.join().worker(), &join::JoinWorker::documentNumberChanged,
            &real.window.join().worker(),
            [&](int number) {
                if (number != Held || reached)
                    return;
                reached = true;
                resume.acquire();
            },
            Qt::DirectConnection);
        real.window.startJoin();
        QTRY_VERIFY_WITH_TIMEOUT(reached, 60000);
        if (how == QStringLiteral("button"))
            QTest::mouseClick(real.window.stopButton, Qt::LeftButton);
        else if (how == QStringLiteral("escape"))
            QTest::keyClick(&real.window, Qt::Key_Escape);
        else {
            real.messages.yesNoAnswers.push_back(how == QStringLiteral("close yes"));
            // Let go once the answer is given, while closing waits for the join.
            QTimer::singleShot(0, &real.window, [&] { resume.release(); });
            if (how == QStringLiteral("close yes"))
                QVERIFY_THROWS_EXCEPTION(fakes::EndProgram, real.window.close());
            else
                real.window.close();
            QCOMPARE(real.messages.texts("question").size(), 1);
        }
        resume.release();
        WaitForTheJoin(real.window);

        const QStringList messages = real.messages.texts("message");
        QCOMPARE(messages.size(), 1);
        if (how == QStringLiteral("close no")) {
            QCOMPARE(messages.first(), QStringLiteral("Done."));
            QCOMPARE(real.joinedText(), JoinedNames(Count));
            return;
        }
        // The document being joined when the stop came is in the result, and none after it.
        QCOMPARE(messages.first(), QStringLiteral("Stopped after 6 of 40 documents."));
        // The Enter after the one that closed the message must not start a join over this one.
        if (how == QStringLiteral("button") || how == QStringLiteral("escape"))
            QCOMPARE(QApplication::focusWidget(), real.window.documentListView);
        const int joined = Held;
        const QString stoppedHtml = engine::wml::Document::open(real.result()).html();
        QCOMPARE(real.joinedText(), JoinedNames(joined));
        real.messages.shown.clear();
        real.join(real.sourcesNamed(Count).mid(0, joined));
        QCOMPARE(engine::wml::Document::open(real.result()).html(), stoppedHtml);
    }

    // An output folder that cannot take the result is told once, before any document is read.
    void outputFolderRefused_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("told");
        QTest::newRow("read-only") << "read-only"
                                   << "cannot be written to";
        QTest::newRow("link") << "link"
                              << "is a link to another folder";
    }
    void outputFolderRefused() {
        QFETCH(QString, kind);
        QFETCH(QString, told);
        FakeWindow fake;
        auto [desktop, word, output, window] = fake.parts();
        QString folder = output.filePath(QStringLiteral("folder"));
        QVERIFY(QDir().mkpath(folder));
        if (kind == QStringLiteral("link")) {
            QVERIFY(QFile::link(folder, output.filePath(QStringLiteral("link"))));
            folder = output.filePath(QStringLiteral("link"));
        } else if (::geteuid() == 0) {
            // Modes do not keep root out; this folder takes no file from anyone.
            folder = QStringLiteral("/proc");
        } else {
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        }
        window.outputFolderEdit->setText(folder);
        for (int i = 1; i <= 3; ++i)
            window.documents().AddDocument(QStringLiteral("/d/%1.docx").arg(i));
        window.startJoin();
        WaitForTheJoin(window);
        const QStringList messages = desktop.messages.texts("message");
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().contains(told), qPrintable(messages.first()));
        QVERIFY(messages.first().contains(folder));
        QCOMPARE(desktop.messages.texts("warning"), QStringList());
        QCOMPARE(word.calls, QStringList());
        QVERIFY(!window.menu->openResultAction->isEnabled());
        QFile::setPermissions(output.filePath(QStringLiteral("folder")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Six files that are not documents among two that are: with the Join menu's tick, no report
    // box, and each named with its cause under "Done."; without it, a report for each, as ever.
    void documentsThatCannotBeRead_data() {
        QTest::addColumn<bool>("gathered");
        QTest::newRow("tick on") << true;
        QTest::newRow("tick off") << false;
    }
    void documentsThatCannotBeRead() {
        QFETCH(bool, gathered);
        RealWindow real;
        QStringList documents{real.source("alpha")};
        QStringList bad;
        for (int i = 1; i <= 6; ++i) {
            bad << real.sources.filePath(QStringLiteral("bad%1.docx").arg(i));
            QFile file(bad.last());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("PK\x03\x04 not a package");
        }
        documents << bad << real.source("bravo");
        real.window.menu->restoreResultOptions();
        if (real.window.menu->resultOptionAction(&join::ResultOptions::gatherProblems)
                ->isChecked() != gathered)
            real.window.menu->resultOptionAction(&join::ResultOptions::gatherProblems)->trigger();
        real.join(documents);

        QCOMPARE(real.joinedText(), QStringLiteral("alpha\nbravo"));
        QCOMPARE(real.messages.texts("warning").size(), gathered ? 0 : 6);
        const QStringList messages = real.messages.texts("message");
        QCOMPARE(messages.size(), 1);
        const QStringList lines = messages.first().split(QStringLiteral("\r\n"));
        QCOMPARE(lines.mid(0, 3),
                 (QStringList{"Done.", "", "2 of 8 documents were joined. Left out:"}));
        QVERIFY2(lines.size() == 9, qPrintable(messages.first()));
        for (int i = 0; i < 6; ++i) {
            const QString line = lines.at(3 + i);
            // With the tick, each line gives the document's own cause, naming it once.
            if (gathered)
                QVERIFY2(line.count(bad.at(i)) == 1 && !line.startsWith(bad.at(i) + ": "),
                         qPrintable(line));
            else
                QCOMPARE(line, bad.at(i));
        }
    }

    // The status line: the ticked Join options at rest, "N of M" and the time left while a join
    // runs, the options again after it.
    void statusLine() {
        FakeWindow fake;
        fake.load();
        auto [desktop, word, output, window] = fake.parts();
        QCOMPARE(window.statusLine->text(),
                 QStringLiteral("No documents · Join: no options ticked"));
        window.menu->resultOptionAction(&join::ResultOptions::titles)->trigger();
        window.menu->resultOptionAction(&join::ResultOptions::savePdf)->trigger();
        QCOMPARE(window.statusLine->text(),
                 QStringLiteral("No documents · Join: Title Each Document, Also Save a PDF"));
        window.documents().AddDocument(QStringLiteral("/d/0.docx"));
        QCOMPARE(window.statusLine->text(),
                 QStringLiteral("1 document · Join: Title Each Document, Also Save a PDF"));
        window.documents().ClearDocuments();
        window.menu->resultOptionAction(&join::ResultOptions::savePdf)->trigger();
        // Long enough for the line to be painted a few times.
        word.deferCopy = [](const std::function<void()>& put) {
            QThread::msleep(3);
            put();
        };
        for (int i = 1; i <= 300; ++i)
            window.documents().AddDocument(QStringLiteral("/d/%1.docx").arg(i));
        QStringList seen;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!seen.contains(window.statusLine->text()))
                seen << window.statusLine->text();
        });
        watch.start(20);
        window.startJoin();
        WaitForTheJoin(window);
        watch.stop();
        static const QRegularExpression during(
            QStringLiteral("^\\d{1,3} of 300(, about \\d+ (s|min) left)?$"));
        QVERIFY2(std::any_of(seen.begin(), seen.end(),
                             [](const QString& text) { return during.match(text).hasMatch(); }),
                 qPrintable(seen.join(QLatin1Char('|'))));
        QCOMPARE(window.statusLine->text(),
                 QStringLiteral("300 documents · Join: Title Each Document"));
    }

    void statusText_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("count");
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<QString>("text");
        QTest::newRow("first: no estimate yet") << 1 << 1000 << qint64(0) << "1 of 1,000";
        QTest::newRow("seconds, to five")
            << 12 << 100 << qint64(5500) << "12 of 100, about 45 s left";
        QTest::newRow("under ten seconds") << 3 << 4 << qint64(2000) << "3 of 4, about 2 s left";
        QTest::newRow("minutes") << 12 << 1000 << qint64(11000) << "12 of 1,000, about 16 min left";
        QTest::newRow("hours") << 6 << 20000 << qint64(5000)
                               << "6 of 20,000, about 5 h 33 min left";
        QTest::newRow("minutes after one document: not settled")
            << 2 << 20000 << qint64(1000) << "2 of 20,000";
        QTest::newRow("minutes after four seconds: not settled")
            << 12 << 1000 << qint64(4000) << "12 of 1,000";
    }
    void statusText() {
        QFETCH(int, number);
        QFETCH(int, count);
        QFETCH(qint64, elapsedMs);
        QFETCH(QString, text);
        QCOMPARE(app::ProgressStatusText(number, count, elapsedMs), text);
    }

    // After a join, File > Open Result and Show Result in Folder hand the result and its folder
    // to the desktop; before one, and while one runs, they are off.
    void resultReachedFromTheFileMenu() {
        FakeWindow fake;
        auto [desktop, word, output, window] = fake.parts();
        QVERIFY(!window.menu->openResultAction->isEnabled());
        QVERIFY(!window.menu->showResultAction->isEnabled());
        window.documents().AddDocument(QStringLiteral("/d/a.docx"));
        window.startJoin();
        QVERIFY(!window.menu->openResultAction->isEnabled());
        WaitForTheJoin(window);
        window.menu->openResultAction->trigger();
        window.menu->showResultAction->trigger();
        QCOMPARE(desktop.shell.opened,
                 (QStringList{output.filePath(QStringLiteral("Joined.doc")), output.path()}));
    }

    // Open Result and Show Result in Folder reach only what this join made, and say why when
    // they cannot; the list's edits are greyed while the join runs rather than ignored.
    void resultActionsFollowThisJoin_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QStringList>("told");
        const QString noProgram = QStringLiteral(
            "{result} cannot be opened: this desktop has no program set up to open files of this "
            "kind, or it did not start. You can open it from your word processor or file "
            "manager.");
        const QString noFileManager =
            QStringLiteral("The folder {folder} cannot be shown: this desktop has no file "
                           "manager set up to open folders, or it did not start.");
        const QString gone = QStringLiteral("{result} cannot be opened: it is no longer there. "
                                            "It may have been moved, renamed or deleted since.");
        QTest::newRow("made and opened") << "made" << true << QStringList{};
        QTest::newRow("the desktop has no program")
            << "no program" << true << QStringList{noProgram, noFileManager};
        QTest::newRow("the result was removed since") << "gone" << true << QStringList{gone};
        QTest::newRow("stopped at 0: the earlier result is not this join's")
            << "stopped at 0" << false << QStringList{};
    }
    void resultActionsFollowThisJoin() {
        QFETCH(QString, how);
        QFETCH(bool, enabled);
        QFETCH(QStringList, told);
        FakeWindow fake;
        auto [desktop, word, output, window] = fake.parts();
        const QString result = output.filePath(QStringLiteral("Joined.doc"));
        QFile earlier(result);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.close();
        window.documents().AddDocument(QStringLiteral("/d/a.docx"));
        if (how == QStringLiteral("stopped at 0"))
            word.preparing.insert(QStringLiteral("/d/a.docx"), 1 << 30);
        window.startJoin();
        QVERIFY(!window.clearButton->isEnabled());
        QVERIFY(!window.menu->sortByNameAction->isEnabled());
        QVERIFY(!window.menu->moveDownAction->isEnabled());
        if (how == QStringLiteral("stopped at 0"))
            window.stopJoin();
        WaitForTheJoin(window);
        QVERIFY(window.clearButton->isEnabled());
        QVERIFY(window.menu->sortByNameAction->isEnabled());
        QVERIFY(window.menu->moveDownAction->isEnabled());
        QCOMPARE(window.menu->openResultAction->isEnabled(), enabled);
        QCOMPARE(window.menu->showResultAction->isEnabled(), enabled);
        if (!enabled) {
            QCOMPARE(desktop.messages.texts("message"),
                     QStringList{"Stopped after 0 of 1 documents."});
            return;
        }
        desktop.shell.opens = how != QStringLiteral("no program");
        if (how == QStringLiteral("gone"))
            QVERIFY(QFile::remove(result));
        desktop.messages.shown.clear();
        window.menu->openResultAction->trigger();
        window.menu->showResultAction->trigger();
        QCOMPARE(
            desktop.messages.texts("message"),
            told.replaceInStrings("{result}", result).replaceInStrings("{folder}", output.path()));
    }
};

QTEST_MAIN(TestJoinWindow)
#include "tst_joinwindow.moc"
