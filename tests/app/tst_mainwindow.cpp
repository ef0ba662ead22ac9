#include "app/CommandLineFiles.h"
#include "app/Help.h"
#include "app/MainWindow.h"
#include "desktop/QtPlatform.h"
#include "doclist/ListView.h"
#include "frame/AppInfo.h"
#include "join/FakeWord.h"
#include "support/Fakes.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A window on fake services with a program folder of its own.
struct Fixture {
    fakes::Desktop desktop;
    platform::Services services = desktop.services();
    fakeword::Engine word{desktop.clipboard};
    QTemporaryDir programFolder;
    std::unique_ptr<MainWindow> window;

    MainWindow& load() {
        window = std::make_unique<MainWindow>(services, word, programFolder.path());
        window->load();
        return *window;
    }
    void writeBeside(const QString& name, const QByteArray& content) {
        const QString path = programFolder.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
};

void moveMouseOver(QWidget* widget) {
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void controlsAndLayout() {
        Fixture f;
        MainWindow& window = f.load();
        QCOMPARE(window.windowTitle(), QStringLiteral("Quillary"));
        QCOMPARE(MainWindow::TwipsToPixels(8040, 96), 536);
        QCOMPARE(MainWindow::TwipsToPixels(8040, 192), 1072);
        QCOMPARE(window.startButton->text(), QStringLiteral("Start Joining"));
        QCOMPARE(window.pageBreaksBox->parentWidget(), window.pageBreakGroup);
        QCOMPARE(window.browseButton->parentWidget(), window.outputFolderGroup);
        QCOMPARE(window.documentListView->columnCount(), 1);
        QCOMPARE(window.documentListView->headerItem()->text(0), QStringLiteral(" Word Files"));
        QCOMPARE(window.documentListView->toolTip().size(), 118);
        QCOMPARE(window.addFilesButton->font().pointSizeF(), 11.25);
        QVERIFY(window.addFilesButton->font().bold());
        QVERIFY(!window.hasCustomPointerImage());
        QVERIFY(window.styleSheet().isEmpty());
        QVERIFY(f.desktop.messages.shown.empty());
    }

    void restoresStoredOptions_data() {
        QTest::addColumn<QStringList>("stored"); // key=value pairs
        QTest::addColumn<bool>("option1");
        QTest::addColumn<bool>("option2");
        QTest::addColumn<int>("check3");
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QStringList>("storedAfter");
        QTest::addColumn<QStringList>("reportedSteps");
        QTest::newRow("empty store")
            << QStringList{} << true << false << 0 << "/home/user/Desktop/"
            << QStringList{"Option1=True", "Option2=False", "Check3=0", "Text1=/home/user/Desktop/"}
            << QStringList{};
        QTest::newRow("True and True: the later one wins")
            << QStringList{"Option1=True", "Option2=True"} << false << true << 0
            << "/home/user/Desktop/" << QStringList{"Option1=False", "Option2=True"}
            << QStringList{};
        QTest::newRow("False and False: neither")
            << QStringList{"Option1=False", "Option2=false"} << false << false << 0
            << "/home/user/Desktop/" << QStringList{"Option1=False", "Option2=false"}
            << QStringList{};
        QTest::newRow("numbers read as Booleans")
            << QStringList{"Option1=0", "Option2=-1"} << false << true << 0 << "/home/user/Desktop/"
            << QStringList{"Option1=False", "Option2=True"} << QStringList{};
        QTest::newRow("ticked and greyed")
            << QStringList{"Check3=2"} << true << false << 2 << "/home/user/Desktop/"
            << QStringList{"Check3=2"} << QStringList{};
        QTest::newRow("empty output folder stays empty")
            << QStringList{"Text1="} << true << false << 0 << "" << QStringList{"Text1="}
            << QStringList{};
        QTest::newRow("neither Boolean nor number")
            << QStringList{"Option1=maybe", "Check3=1"} << true << false << 1
            << "/home/user/Desktop/" << QStringList{"Option1=maybe", "Check3=1"}
            << QStringList{"132"};
        QTest::newRow("check box out of range and not a number")
            << QStringList{"Check3=7", "Option2=x"} << true << false << 0 << "/home/user/Desktop/"
            << QStringList{"Check3=7"} << QStringList{"134", "138"};
    }
    void restoresStoredOptions() {
        QFETCH(QStringList, stored);
        QFETCH(bool, option1);
        QFETCH(bool, option2);
        QFETCH(int, check3);
        QFETCH(QString, text1);
        QFETCH(QStringList, storedAfter);
        QFETCH(QStringList, reportedSteps);
        Fixture f;
        for (const QString& pair : stored)
            f.desktop.settings.set(pair.section('=', 0, 0), pair.section('=', 1));
        MainWindow& window = f.load();
        QCOMPARE(window.portraitOption->isChecked(), option1);
        QCOMPARE(window.landscapeOption->isChecked(), option2);
        QCOMPARE(window.pageBreaksValue(), check3);
        QCOMPARE(window.outputFolderEdit->text(), text1);
        for (const QString& pair : storedAfter)
            QCOMPARE(f.desktop.settings.get(pair.section('=', 0, 0)).value_or("<absent>"),
                     pair.section('=', 1));
        const QStringList reports = f.desktop.messages.texts("warning");
        QCOMPARE(reports.size(), reportedSteps.size());
        for (int i = 0; i < reports.size(); ++i)
            QVERIFY2(reports[i].contains(QStringLiteral("in Folionex2021/08/31.Form1.Form_Load at "
                                                        "line ") +
                                         reportedSteps[i] + "\r\r"),
                     qPrintable(reports[i]));
    }

    void desktopUnknownLeavesOutputFolderEmpty() {
        Fixture f;
        f.desktop.shell.desktop.clear();
        f.desktop.settings.set("Text1", "/stored/");
        MainWindow& window = f.load();
        QCOMPARE(window.outputFolderEdit->text(), QString());
        QCOMPARE(f.desktop.messages.texts("warning").size(), 1);
        QVERIFY(f.desktop.messages.texts("warning")[0].contains("at line 136"));
    }

    void optionsAndTextAreStoredAsTheyChange() {
        Fixture f;
        MainWindow& window = f.load();
        f.desktop.settings.writes.clear();
        QTest::mouseClick(window.landscapeOption, Qt::LeftButton);
        QTest::mouseClick(window.pageBreaksBox, Qt::LeftButton);
        QCOMPARE(f.desktop.settings.get("Check3"), std::optional<QString>("1"));
        QTest::mouseClick(window.pageBreaksBox, Qt::LeftButton);
        window.outputFolderEdit->clear();
        f.desktop.settings.writes.clear();
        QTest::keyClicks(window.outputFolderEdit, "abc");
        QCOMPARE(f.desktop.settings.writes, QStringList({"Text1=a", "Text1=ab", "Text1=abc"}));
        QCOMPARE(f.desktop.settings.get("Option1"), std::optional<QString>("False"));
        QCOMPARE(f.desktop.settings.get("Option2"), std::optional<QString>("True"));
        QCOMPARE(f.desktop.settings.get("Check3"), std::optional<QString>("0"));
    }

    void browseForOutputFolder_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("lastFolderDot");
        QTest::newRow("cancelled") << ""
                                   << "/home/user/Desktop/"
                                   << "<absent>";
        QTest::newRow("root") << "/"
                              << "/"
                              << "/";
        QTest::newRow("folder") << "/srv/out"
                                << "/srv/out/"
                                << "/srv/out";
    }
    void browseForOutputFolder() {
        QFETCH(QString, answer);
        QFETCH(QString, text1);
        QFETCH(QString, lastFolderDot);
        Fixture f;
        f.desktop.settings.set("LastFolderDot", "/previous");
        MainWindow& window = f.load();
        f.desktop.settings.values.remove("Marrowind/Quillary/LastFolderDot");
        f.desktop.dialogs.folderAnswers.push_back(answer);
        window.browseOutputFolder();
        QCOMPARE(f.desktop.dialogs.browsePrompts, QStringList{"Please select folder:"});
        QCOMPARE(f.desktop.dialogs.browseStartFolders, QStringList{QString()});
        QCOMPARE(window.outputFolderEdit->text(), text1);
        QCOMPARE(f.desktop.settings.get("LastFolderDot").value_or("<absent>"), lastFolderDot);
        if (!answer.isEmpty())
            QCOMPARE(f.desktop.settings.get("Text1"), std::optional<QString>(text1));
        QVERIFY(f.desktop.messages.shown.empty());
    }

    // The output folder when it exists, else the folder last chosen with the button.
    void browseStartFolder_data() {
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("expected");
        const QString home = QDir::homePath();
        QTest::newRow("existing output folder") << home + "/" << home + "/";
        QTest::newRow("home typed as ~") << "~" << home;
        QTest::newRow("missing output folder") << "/no/such/folder/"
                                               << "/srv/last";
        QTest::newRow("empty output folder") << ""
                                             << "/srv/last";
    }
    void browseStartFolder() {
        QFETCH(QString, text1);
        QFETCH(QString, expected);
        Fixture f;
        f.desktop.settings.set("LastFolderDot", "/srv/last");
        MainWindow& window = f.load();
        window.outputFolderEdit->setText(text1);
        window.browseOutputFolder();
        QCOMPARE(f.desktop.dialogs.browseStartFolders, QStringList{expected});
    }

    // "Open With" and a shell pass files and folders; they start the list as a drop would.
    void commandLineFilesStartTheList() {
        Fixture f;
        MainWindow& window = f.load();
        QTemporaryDir files;
        for (const char* name : {"loose.docx", "Folder/a.docx", "Folder/Sub/b.docx"}) {
            QDir(files.path()).mkpath(QFileInfo(files.filePath(name)).path());
            QFile file(files.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const QString previous = QDir::currentPath();
        QDir::setCurrent(files.path());
        AddCommandLineFiles({"loose.docx", files.filePath("Folder")}, window, f.services);
        QDir::setCurrent(previous);
        QCOMPARE(window.documents().Snapshot(),
                 QStringList({files.filePath("loose.docx"), files.filePath("Folder/a.docx"),
                              files.filePath("Folder/Sub/b.docx")}));
        QVERIFY(f.desktop.messages.shown.empty());
    }

    // Many desktops have no Desktop folder: the default falls back to Documents, then home.
    void defaultOutputFolder_data() {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QString>("expected");
        QTest::newRow("desktop") << QStringList{"Desktop", "Documents"} << "Desktop";
        QTest::newRow("documents") << QStringList{"Documents"} << "Documents";
        QTest::newRow("home") << QStringList{} << "";
    }
    void defaultOutputFolder() {
        QFETCH(QStringList, folders);
        QFETCH(QString, expected);
        QTemporaryDir home;
        const QByteArray previousHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        for (const QString& folder : folders)
            QDir(home.path()).mkdir(folder);
        platform::QtShell shell;
        const QString found = shell.desktopFolder();
        qputenv("HOME", previousHome);
        QCOMPARE(found, expected.isEmpty() ? home.path() : home.filePath(expected));
    }

    void pointerScheme() {
        Fixture f;
        MainWindow& window = f.load();
        moveMouseOver(window.addFilesButton);
        QCOMPARE(window.mousePointer(), 99);
        moveMouseOver(window.orientationGroup);
        QCOMPARE(window.mousePointer(), 0);
        moveMouseOver(window.browseButton);
        QCOMPARE(window.mousePointer(), 99);
        moveMouseOver(&window);
        QCOMPARE(window.mousePointer(), 0);
        window.setMousePointer(11);
        for (QWidget* over : std::initializer_list<QWidget*>{
                 window.startButton, window.outputFolderGroup, &window, window.helpButton})
            moveMouseOver(over);
        QCOMPARE(window.mousePointer(), 11);
        QCOMPARE(window.cursor().shape(), Qt::WaitCursor);
    }

    void filesBesideTheProgram() {
        {
            Fixture f;
            f.writeBeside("HAND-M.CUR", "not a cursor");
            f.writeBeside("x/o.cjs", "QPushButton { color: navy; }");
            MainWindow& window = f.load();
            QVERIFY(!window.hasCustomPointerImage());
            QCOMPARE(f.desktop.messages.texts("warning").size(), 1);
            QVERIFY(f.desktop.messages.texts("warning")[0].contains("at line 106\r\r"));
            QCOMPARE(window.styleSheet(), QStringLiteral("QPushButton { color: navy; }"));
        }
        {
            Fixture f;
            QImage image(16, 16, QImage::Format_ARGB32);
            image.fill(Qt::red);
            QVERIFY(image.save(f.programFolder.filePath("HAND-M.CUR"), "ICO"));
            MainWindow& window = f.load();
            QVERIFY(window.hasCustomPointerImage());
            QVERIFY(f.desktop.messages.shown.empty());
        }
    }

    void helpMessage() {
        Fixture f;
        MainWindow& window = f.load();
        QTest::mouseClick(window.helpButton, Qt::LeftButton);
        QCOMPARE(f.desktop.messages.shown.size(), size_t(1));
        const auto& shown = f.desktop.messages.shown[0];
        QCOMPARE(shown.kind, QStringLiteral("message"));
        QCOMPARE(shown.caption, QStringLiteral("Quillary"));
        QVERIFY(shown.text.startsWith("If joining with this software does not complete, please "));
        QVERIFY(shown.text.contains(".\r\rFor example, when I double click on 12.docx,"));
        QVERIFY(shown.text.endsWith("message).\r\rThank you,\r" + frame::SupportContactName + "\r" +
                                    frame::SupportEmail));
        QVERIFY(!shown.text.contains('\n'));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
