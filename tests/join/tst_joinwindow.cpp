#include "app/DocumentListView.h"
#include "app/MainWindow.h"
#include "desktop/QtPlatform.h"
#include "engine/wml/Document.h"
#include "FakeWord.h"
#include "join/EngineAutomation.h"
#include "join/ResultOptions.h"
#include "support/Fakes.h"

#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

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
        engine::Document::fromText(name).save(path);
        return path;
    }
    QString result() const { return output.filePath(QStringLiteral("Joined.doc")); }
    QString joinedText() const { return engine::Document::open(result()).plainText(); }
    void join(const QStringList& documents) {
        window.documents().ClearDocuments();
        for (const QString& document : documents)
            window.documents().AddDocument(document);
        window.startJoin();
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

        QStringList seen;
        desktop.events.onPump = [&] {
            seen << QStringLiteral("%1 %2 %3")
                        .arg(window.progressBar->value())
                        .arg(window.progressBar->format())
                        .arg(window.mousePointer());
        };
        window.startJoin();

        // A pump happens before a document's copy: the first before the hourglass. Events are
        // handled at most ten times a second, so the second document's is usually passed over.
        QVERIFY(!seen.isEmpty());
        QCOMPARE(seen.first(), QStringLiteral("50 Processing: a.docx 0"));
        QVERIFY2(seen.size() == 1 || seen.mid(1) == QStringList{"100 Processing: b.docx 11"},
                 qPrintable(seen.join(QLatin1Char('|'))));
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
        int pumps = 0;
        desktop.events.onPump = [&] {
            ++pumps;
            QCoreApplication::processEvents();
        };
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
        const int allowed = 2 + int(clock.elapsed() / 100);
        QVERIFY2(pumps <= allowed, qPrintable(QStringLiteral("%1 > %2").arg(pumps).arg(allowed)));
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
        // The user copies while the join handles events (before a document's copy).
        real.events.onPump = [&] {
            seen << SystemClipboardText();
            QGuiApplication::clipboard()->setText(QStringLiteral("copied elsewhere"));
        };

        real.join(documents);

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
};

QTEST_MAIN(TestJoinWindow)
#include "tst_joinwindow.moc"
