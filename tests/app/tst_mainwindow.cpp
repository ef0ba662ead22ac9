/*
 * Checks the main window itself on fake desktop services. It covers the controls against a fixed
 * design, how the layout grows, shrinks and scrolls with the screen, tab order and Alt letters,
 * the path-eliding list delegate, options restored from and written to settings, the output folder
 * browser, files given on the command line, the default output folder, the mouse pointer, files
 * read beside the program, and the help message. Fixture builds the window only when load() is
 * called, so a test can seed settings or files first. Control, Rows, WindowSizeFor and
 * moveMouseOver give the tests widgets by design name, rows, sizes and synthetic events.
 */
#include "app/CommandLineFiles.h"
#include "app/DocumentListView.h"
#include "app/Help.h"
#include "app/MainMenu.h"
#include "app/MainWindow.h"
#include "app/PathItemDelegate.h"
#include "desktop/QtPlatform.h"
#include "frame/AppInfo.h"
#include "join/FakeWord.h"
#include "support/Fakes.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

namespace {

// A window on fake services with a program folder of its own.
struct Fixture {
    fakes::Desktop desktop;
    platform::Services services = desktop.services();
    fakeword::Engine word{desktop.clipboard};
    // Removed with its contents when the fixture ends, so files written beside the program never
    // outlive a test.
    QTemporaryDir programFolder;
    // Held by pointer so it can be built after seeding. Declared last, it is destroyed first,
    // while the fakes it was built on still exist.
    std::unique_ptr<app::MainWindow> window;

    app::MainWindow& load() {
        // Calling load again replaces any window built before.
        window = std::make_unique<app::MainWindow>(services, word, programFolder.path());
        window->load();
        return *window;
    }
    void writeBeside(const QString& name, const QByteArray& content) {
        const QString path = programFolder.filePath(name);
        // Makes subfolders such as "x" for "x/o.cjs".
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        // In a void helper, a failing QVERIFY records the failure and returns from the helper
        // only, not from the calling test.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
};

// The window's controls by the names of the design.
QWidget* Control(app::MainWindow& window, const QString& name) {
    // Keys are the design's control names, and the data tags of layout use the same names. at()
    // throws std::out_of_range for a name that is not here.
    const std::map<QString, QWidget*> controls{
        {"PushButton5", window.helpButton},     {"ListView1", window.documentListView},
        {"PushButton1", window.addFilesButton}, {"PushButton4", window.addFolderButton},
        {"PushButton6", window.clearButton},    {"PushButton2", window.samplesButton},
        {"Frame1", window.orientationGroup},    {"Option1", window.portraitOption},
        {"Option2", window.landscapeOption},    {"Option3", window.eachDocumentOption},
        {"Frame2", window.pageBreakGroup},      {"Check3", window.pageBreaksBox},
        {"Frame8", window.outputFolderGroup},   {"Text1", window.outputFolderEdit},
        {"PushButton7", window.browseButton},   {"PushButton3", window.startButton},
        {"ProgressBar1", window.progressBar}};
    return controls.at(name);
}

// The controls of the client area itself, top to bottom.
std::vector<QWidget*> Rows(app::MainWindow& window) {
    std::vector<QWidget*> rows;
    // Direct children only, so controls inside group boxes are not rows of their own. Pop-ups and
    // other windows are left out.
    for (QWidget* child : window.clientArea->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow())
            rows.push_back(child);
    // A stable sort on y keeps creation order for controls on one line, such as the two buttons at
    // y 217.
    std::stable_sort(rows.begin(), rows.end(),
                     [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    return rows;
}

// The window's size for a client area of `client`.
QSize WindowSizeFor(const app::MainWindow& window, QSize client) {
    // The client area plus the menu bar's and the status line's heights. The width is unchanged,
    // so a 536 x 536 client area gives a 536-wide window.
    return client +
           QSize(0, window.menu->sizeHint().height() + window.statusLine->sizeHint().height());
}

void moveMouseOver(QWidget* widget) {
    // The point (2, 2) lies inside the widget. sendEvent delivers the move at once, without moving
    // the real cursor.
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
        app::MainWindow& window = f.load();
        QCOMPARE(window.windowTitle(), QStringLiteral("Quillary"));
        // Twips are 1/1440 inch: 8040 * 96 / 1440 = 536 pixels, and at 192 dpi the result is 1072.
        QCOMPARE(app::MainWindow::TwipsToPixels(8040, 96), 536);
        QCOMPARE(app::MainWindow::TwipsToPixels(8040, 192), 1072);
        QCOMPARE(window.startButton->text(), QStringLiteral("&Start Joining"));
        QCOMPARE(window.pageBreaksBox->parentWidget(), window.pageBreakGroup);
        QCOMPARE(window.browseButton->parentWidget(), window.outputFolderGroup);
        QCOMPARE(window.documentListView->model()->columnCount(), 1);
        QCOMPARE(window.documentListView->model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral(" Word Files"));
        QCOMPARE(window.documentListView->toolTip().size(), 118);
        QCOMPARE(window.addFilesButton->font().pointSizeF(), 11.25);
        QVERIFY(window.addFilesButton->font().bold());
        // The program folder is empty, so there is no pointer image and no style sheet, and
        // nothing is reported.
        QVERIFY(!window.hasCustomPointerImage());
        QVERIFY(window.styleSheet().isEmpty());
        QVERIFY(f.desktop.messages.shown.empty());
    }

    // At its design size the window is the design: 536 x 536 at 96 dpi. Grown to 800 x 700, the
    // list takes the extra room; what lies below it moves down, widths follow the window.
    void layout_data() {
        QTest::addColumn<QRect>("designed");
        QTest::addColumn<QRect>("grown");
        // The grown client area is 264 wider and 164 taller. The list takes all 164, so everything
        // below it moves down 164, from y 217 to 381. Full-width controls gain 264 (520 to 784).
        // Each half button gets (784 - 8 - 8 - 8) / 2 = 380... rather 388, with the right one at 8
        // + 388 + 8 = 404.
        QTest::newRow("PushButton5") << QRect(8, 8, 520, 27) << QRect(8, 8, 784, 27);
        QTest::newRow("ListView1") << QRect(8, 42, 520, 169) << QRect(8, 42, 784, 333);
        QTest::newRow("PushButton1") << QRect(8, 217, 256, 27) << QRect(8, 381, 388, 27);
        QTest::newRow("PushButton4") << QRect(272, 217, 256, 27) << QRect(404, 381, 388, 27);
        QTest::newRow("PushButton6") << QRect(8, 251, 256, 27) << QRect(8, 415, 388, 27);
        QTest::newRow("PushButton2") << QRect(272, 251, 256, 27) << QRect(404, 415, 388, 27);
        QTest::newRow("Frame1") << QRect(8, 282, 520, 69) << QRect(8, 446, 784, 69);
        // Geometry inside a group is relative to that group. Option1 and Option3 share the extra
        // 264 as 132 each, and Option2 alone takes all of it.
        QTest::newRow("Option1") << QRect(16, 20, 256, 17) << QRect(16, 20, 388, 17);
        QTest::newRow("Option3") << QRect(288, 20, 224, 17) << QRect(420, 20, 356, 17);
        QTest::newRow("Option2") << QRect(16, 43, 265, 17) << QRect(16, 43, 529, 17);
        QTest::newRow("Frame2") << QRect(8, 355, 520, 45) << QRect(8, 519, 784, 45);
        QTest::newRow("Check3") << QRect(16, 20, 313, 15) << QRect(16, 20, 577, 15);
        QTest::newRow("Frame8") << QRect(8, 405, 520, 54) << QRect(8, 569, 784, 54);
        QTest::newRow("Text1") << QRect(15, 20, 444, 23) << QRect(15, 20, 708, 23);
        // The browse button keeps its 40-pixel width and moves right by the 264 that the text box
        // gains.
        QTest::newRow("PushButton7") << QRect(464, 20, 40, 23) << QRect(728, 20, 40, 23);
        QTest::newRow("PushButton3") << QRect(8, 467, 520, 27) << QRect(8, 631, 784, 27);
        QTest::newRow("ProgressBar1") << QRect(8, 501, 520, 27) << QRect(8, 665, 784, 27);
    }
    void layout() {
        QFETCH(QRect, designed);
        QFETCH(QRect, grown);
        Fixture f;
        app::MainWindow& window = f.load();
        // Each data tag is a design name, so one row of data checks one control.
        QWidget* control = Control(window, QTest::currentDataTag());
        // Before show, the loaded window already has the design's client size.
        QCOMPARE(window.clientArea->size(), QSize(536, 536));
        QCOMPARE(window.size(), WindowSizeFor(window, QSize(536, 536)));
        QCOMPARE(control->geometry(), designed);
        window.resize(WindowSizeFor(window, QSize(800, 700)));
        window.show();
        QCOMPARE(control->geometry(), grown);
        // Shrinking back restores every design rectangle, so growing is undone exactly.
        window.resize(WindowSizeFor(window, QSize(536, 536)));
        QCOMPARE(control->geometry(), designed);
    }

    // A screen too small for the design (scale 2 on 1280 x 1024 leaves 640 x 512 and less): the
    // list gives up room first, then the gaps between rows; no control shrinks or overlaps. The
    // rows give the room for the client area; the menu bar takes its height above that.
    void fitsTheAvailableArea_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<bool>("gapsKept");
        // available is given as client-area room. The test turns its height into window height
        // before fitting.
        QTest::newRow("scale 2, 1280 x 1024") << QRect(0, 0, 640, 512) << true;
        QTest::newRow("below a panel") << QRect(0, 32, 640, 480) << true;
        QTest::newRow("list at its smallest") << QRect(0, 0, 600, 440) << false;
        QTest::newRow("narrower than the design") << QRect(0, 0, 500, 700) << true;
    }
    void fitsTheAvailableArea() {
        QFETCH(QRect, available);
        QFETCH(bool, gapsKept);
        Fixture f;
        app::MainWindow& window = f.load();
        // Adds the menu bar's and status line's heights, the same way WindowSizeFor does.
        available.setHeight(WindowSizeFor(window, available.size()).height());
        const std::vector<QWidget*> designRows = Rows(window);
        std::vector<QRect> designed;
        for (QWidget* row : designRows)
            designed.push_back(row->geometry());
        // A frame 4 wide on each side and 30 above, 4 below: 8 in width and 34 in height that the
        // window plus frame must fit within.
        const QMargins frame(4, 30, 4, 4);
        window.fitInto(available, frame);
        QVERIFY(window.width() + 8 <= available.width());
        QVERIFY(window.height() + 34 <= available.height());
        // The same widgets in the same top-to-bottom order, so fitting neither drops a row nor
        // makes rows cross.
        QCOMPARE(Rows(window), designRows);
        // Gaps above each row and below the last one; controls side by side are one row.
        auto gaps = [&](const std::vector<QRect>& rows, int height) {
            std::vector<int> gaps;
            int previousEnd = 0;
            for (const QRect& row : rows) {
                // A rectangle ending where the last counted row ended sits beside that row, such
                // as PushButton4 next to PushButton1, and adds no gap. The design's gaps come out
                // as 8, 7, 6, 7, 4, 4, 5, 8, 7 and 8 below the progress bar.
                if (row.top() + row.height() == previousEnd)
                    continue;
                gaps.push_back(row.top() - previousEnd);
                previousEnd = row.top() + row.height();
            }
            gaps.push_back(height - previousEnd);
            return gaps;
        };
        std::vector<QRect> fitted;
        for (QWidget* row : designRows) {
            fitted.push_back(row->geometry());
            // Every control stays inside the client area and is at least as wide as its minimum
            // size hint.
            QVERIFY(window.clientArea->rect().contains(row->geometry()));
            QVERIFY(row->width() >= row->minimumSizeHint().width());
        }
        // Only the list's height may change; every other control keeps its design height.
        for (std::size_t i = 0; i < fitted.size(); ++i)
            if (designRows[i] != window.documentListView)
                QCOMPARE(fitted[i].height(), designed[i].height());
        const std::vector<int> designGaps = gaps(designed, 536);
        const std::vector<int> fittedGaps = gaps(fitted, window.clientArea->height());
        for (std::size_t i = 0; i < designGaps.size(); ++i) {
            // No gap falls under 2 pixels. Where the gaps are kept, the list alone absorbed the
            // shortfall.
            QVERIFY(fittedGaps[i] >= 2);
            if (gapsKept)
                QCOMPARE(fittedGaps[i], designGaps[i]);
        }
        // When the gaps had to shrink, the list is already at the height it has at the window's
        // minimum size, so the list gave all it could first.
        if (!gapsKept) {
            const int listHeight = window.documentListView->height();
            window.show();
            window.resize(window.minimumSize());
            QCOMPARE(listHeight, window.documentListView->height());
        }
    }

    // On a screen smaller than the controls' minimum the window takes the screen, never more,
    // and the controls keep their minimum within it, where they scroll.
    void keepsItsMinimumSize() {
        Fixture f;
        app::MainWindow& window = f.load();
        const QSize controlsMinimum = window.minimumSize();
        // The controls' minimum is below a client area of 536 - 169 + 100 = 467, the design with
        // the list cut to 100 pixels.
        QVERIFY(controlsMinimum.height() <
                WindowSizeFor(window, QSize(0, 536 - 169 + 100)).height());
        // A 200 x 200 area with no frame. The window takes it exactly, and its minimum is lowered
        // to match so it cannot grow past the screen.
        window.fitInto(QRect(0, 0, 200, 200), {});
        QCOMPARE(window.size(), QSize(200, 200));
        QCOMPARE(window.minimumSize(), QSize(200, 200));
        // The client area itself keeps the controls' minimum height, so the surplus is scrolled
        // rather than squeezed.
        QCOMPARE(WindowSizeFor(window, window.clientArea->size()).height(),
                 controlsMinimum.height());
        const QRect last = window.progressBar->geometry();
        QVERIFY(window.clientArea->rect().contains(last));
        QCOMPARE(last.height(), 27);
    }

    // Opens within the screen it is on (run again at scale 2 on a 1280 x 1024 screen).
    void opensWithinTheScreen() {
        Fixture f;
        app::MainWindow& window = f.load();
        // This uses the real screen, so the outcome depends on where the test runs.
        const QRect available = window.screen()->availableGeometry();
        // The design size is only expected where the screen leaves at least 600 x 600.
        if (available.width() >= 600 && available.height() >= 600)
            QCOMPARE(window.clientArea->size(), QSize(536, 536));
        QVERIFY(window.width() < available.width());
        QVERIFY(window.height() < available.height());
        QVERIFY(window.clientArea->rect().contains(window.progressBar->geometry()));
        // What the window cannot show at once, it scrolls to.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QSize shown = window.clientScroller->viewport()->size();
        // Each scroll range equals the client area's overflow beyond the viewport, and is 0 when
        // it fits.
        QCOMPARE(window.clientScroller->verticalScrollBar()->maximum(),
                 std::max(0, window.clientArea->height() - shown.height()));
        QCOMPARE(window.clientScroller->horizontalScrollBar()->maximum(),
                 std::max(0, window.clientArea->width() - shown.width()));
        // Scrolling is only needed once the list has already shrunk below its design height of
        // 169.
        if (window.clientArea->height() > shown.height())
            QVERIFY(window.documentListView->height() < 169);
    }

    void tabFollowsTheLayout() {
        Fixture f;
        app::MainWindow& window = f.load();
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.helpButton->setFocus();
        QStringList visited;
        // Of the two options only the selected one is a tab stop; arrows move between them.
        const QStringList expected{"PushButton5", "ListView1",   "PushButton1", "PushButton4",
                                   "PushButton6", "PushButton2", "Option1",     "Check3",
                                   "Text1",       "PushButton7", "PushButton3"};
        // Focus is recorded before each of the expected.size() Tab presses. A control reached
        // twice, or one missing from the order, makes the lists differ.
        for (int i = 0; i < expected.size(); ++i) {
            for (const QString& name : expected)
                if (Control(window, name) == QApplication::focusWidget())
                    visited << name;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(visited, expected);
    }

    // Alt and the marked letter press a button, and so does Enter on the focused one.
    void keysPressButtons_data() {
        // button is the design name of the push button, and key is the letter pressed with Alt.
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::newRow("Help") << "PushButton5" << int(Qt::Key_E);
        QTest::newRow("Add Word File(s)") << "PushButton1" << int(Qt::Key_A);
        QTest::newRow("Add All Word File(s) In Folder") << "PushButton4" << int(Qt::Key_W);
        QTest::newRow("Clear List") << "PushButton6" << int(Qt::Key_C);
        QTest::newRow("Load Sample/Example Files") << "PushButton2" << int(Qt::Key_L);
        QTest::newRow("...") << "PushButton7" << int(Qt::Key_B);
        QTest::newRow("Start Joining") << "PushButton3" << int(Qt::Key_S);
    }
    void keysPressButtons() {
        QFETCH(QString, button);
        QFETCH(int, key);
        Fixture f;
        app::MainWindow& window = f.load();
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* pushButton = static_cast<QPushButton*>(Control(window, button));
        QSignalSpy clicks(pushButton, &QPushButton::clicked);
        window.documentListView->setFocus();
        // The Alt letter is pressed while the list has focus, so the shortcut has to reach the
        // button from elsewhere in the window.
        QTest::keyClick(window.documentListView, Qt::Key(key), Qt::AltModifier);
        // QTRY_COMPARE keeps processing events until the count is reached or it times out.
        QTRY_COMPARE(clicks.size(), 1);
        pushButton->setFocus();
        QTest::keyClick(pushButton, Qt::Key_Return);
        QTest::keyClick(pushButton, Qt::Key_Enter);
        // The Alt letter, Return and Enter make three clicks, one each.
        QCOMPARE(clicks.size(), 3);
    }

    // A path longer than the list is wide keeps its file name in sight and its whole in the hint.
    void listShowsFileNames() {
        Fixture f;
        app::MainWindow& window = f.load();
        const QString name = QStringLiteral("Quarterly Report.docx");
        // Twelve repeated folders make the path far wider than the list at design size.
        const QString path = "/home/ada/" + QString("Projects/").repeated(12) + name;
        window.documents().AddDocument(path);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QModelIndex index = window.documentListView->model()->index(0, 0);
        // The model keeps the full path; only the painted text is shortened.
        QCOMPARE(index.data().toString(), path);
        auto* delegate =
            qobject_cast<app::PathItemDelegate*>(window.documentListView->itemDelegate());
        QVERIFY(delegate);
        QStyleOptionViewItem option;
        option.initFrom(window.documentListView);
        option.rect = window.documentListView->visualRect(index);
        const QString shown = delegate->shownText(option, index);
        // The middle is elided with U+2026, while the path's first folder and the file name stay
        // visible.
        QVERIFY2(shown.endsWith("/" + name) && shown.startsWith("/home/"), qPrintable(shown));
        QVERIFY(shown.contains(QChar(0x2026)));

        QHelpEvent help(QEvent::ToolTip, option.rect.center(),
                        window.documentListView->viewport()->mapToGlobal(option.rect.center()));
        // Over an elided row, helpEvent takes the event and shows the full path as a tooltip.
        QVERIFY(delegate->helpEvent(&help, window.documentListView, option, index));
        QCOMPARE(QToolTip::text(), path);

        // At 1600 wide the path fits, so it is shown whole and helpEvent declines the event.
        window.resize(1600, 536);
        option.rect = window.documentListView->visualRect(index);
        QCOMPARE(delegate->shownText(option, index), path);
        QVERIFY(!delegate->helpEvent(&help, window.documentListView, option, index));
    }

    void elidedPath_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("widthInChars");
        QTest::addColumn<QString>("shownEnd");
        QTest::newRow("fits") << "/srv/a.docx" << 40 << "/srv/a.docx";
        QTest::newRow("folder shortened") << "/srv/deep/deeper/deepest/a.docx" << 20 << "/a.docx";
        QTest::newRow("name alone too long")
            << "/srv/" + QString(60, 'n') + ".docx" << 20 << "docx";
        QTest::newRow("no folder") << QString(60, 'n') + ".docx" << 20 << "docx";
    }
    void elidedPath() {
        QFETCH(QString, path);
        QFETCH(int, widthInChars);
        QFETCH(QString, shownEnd);
        const QFontMetrics metrics(QApplication::font());
        // The width is a count of 'n' advances in the application font, so rows do not depend on
        // pixel sizes.
        const int width = widthInChars * metrics.horizontalAdvance('n');
        const QString shown = app::ElidedPath(path, metrics, width);
        // The shown text never exceeds the width. It equals the path exactly when the whole path
        // fits. Otherwise it keeps the row's end: the file name when folders are shortened, and
        // the "docx" tail when the name alone is too long, with or without a folder.
        QVERIFY(metrics.horizontalAdvance(shown) <= width);
        QVERIFY2(shown.endsWith(shownEnd), qPrintable(shown));
        QCOMPARE(shown == path, metrics.horizontalAdvance(path) <= width);
    }

    void restoresStoredOptions_data() {
        // stored seeds the store before loading. option1, option2, check3 and text1 are the loaded
        // states. storedAfter is what the store holds after loading, with "<absent>" for a missing
        // key. reportedSteps holds the step numbers the warnings must name, in order.
        QTest::addColumn<QStringList>("stored"); // key=value pairs
        QTest::addColumn<bool>("option1");
        QTest::addColumn<bool>("option2");
        QTest::addColumn<int>("check3");
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QStringList>("storedAfter");
        QTest::addColumn<QStringList>("reportedSteps");
        // An empty store gets every default written back, with the output folder taken from the
        // fake shell's desktop folder.
        QTest::newRow("empty store")
            << QStringList{} << true << false << 0 << "/home/user/Desktop/"
            << QStringList{"Option1=True", "Option2=False", "Option3=False", "Check3=0",
                           "Text1=/home/user/Desktop/"}
            << QStringList{};
        // Option3 alone is kept, and the other two keys are rewritten as False.
        QTest::newRow("as each document: its own key, the others cleared")
            << QStringList{"Option1=True", "Option3=True"} << false << false << 0
            << "/home/user/Desktop/"
            << QStringList{"Option1=False", "Option2=False", "Option3=True"} << QStringList{};
        // When both are true, Option2, read later, wins, and Option1 is rewritten as False.
        QTest::newRow("True and True: the later one wins")
            << QStringList{"Option1=True", "Option2=True"} << false << true << 0
            << "/home/user/Desktop/" << QStringList{"Option1=False", "Option2=True"}
            << QStringList{};
        // Two false values check neither option and leave the stored texts as written, including
        // lower-case "false".
        QTest::newRow("False and False: neither")
            << QStringList{"Option1=False", "Option2=false"} << false << false << 0
            << "/home/user/Desktop/" << QStringList{"Option1=False", "Option2=false"}
            << QStringList{};
        // 0 reads as false and -1 as true, and both are rewritten as Boolean words.
        QTest::newRow("numbers read as Booleans")
            << QStringList{"Option1=0", "Option2=-1"} << false << true << 0 << "/home/user/Desktop/"
            << QStringList{"Option1=False", "Option2=True"} << QStringList{};
        // 2 restores the check box ticked and greyed.
        QTest::newRow("ticked and greyed")
            << QStringList{"Check3=2"} << true << false << 2 << "/home/user/Desktop/"
            << QStringList{"Check3=2"} << QStringList{};
        QTest::newRow("empty output folder stays empty")
            << QStringList{"Text1="} << true << false << 0 << "" << QStringList{"Text1="}
            << QStringList{};
        // A value that is neither Boolean nor number is left in the store and reported once, while
        // the valid Check3 is still read.
        QTest::newRow("neither Boolean nor number")
            << QStringList{"Option1=maybe", "Check3=1"} << true << false << 1
            << "/home/user/Desktop/" << QStringList{"Option1=maybe", "Check3=1"}
            << QStringList{"132"};
        // An out-of-range check value and a non-Boolean option each give one warning, and the
        // check box falls back to 0.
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
        app::MainWindow& window = f.load();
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
        // An empty desktop path from the fake shell leaves the output folder empty even with Text1
        // stored, and gives exactly one warning.
        f.desktop.shell.desktop.clear();
        f.desktop.settings.set("Text1", "/stored/");
        app::MainWindow& window = f.load();
        QCOMPARE(window.outputFolderEdit->text(), QString());
        QCOMPARE(f.desktop.messages.texts("warning").size(), 1);
        QVERIFY(f.desktop.messages.texts("warning")[0].contains("at line 136"));
    }

    void optionsAndTextAreStoredAsTheyChange() {
        Fixture f;
        app::MainWindow& window = f.load();
        // Writes made while loading are dropped, so only the clicks' writes remain.
        f.desktop.settings.writes.clear();
        QTest::mouseClick(window.landscapeOption, Qt::LeftButton);
        QTest::mouseClick(window.pageBreaksBox, Qt::LeftButton);
        // A click on the page-break box stores 1, and the second click returns it to 0.
        QCOMPARE(f.desktop.settings.get("Check3"), std::optional<QString>("1"));
        QTest::mouseClick(window.pageBreaksBox, Qt::LeftButton);
        window.outputFolderEdit->clear();
        f.desktop.settings.writes.clear();
        QTest::keyClicks(window.outputFolderEdit, "abc");
        // Each keystroke stores the whole text so far.
        QCOMPARE(f.desktop.settings.writes, QStringList({"Text1=a", "Text1=ab", "Text1=abc"}));
        // Choosing landscape rewrites both radio keys.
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
        // Set before load and removed from the store's values after it, under its full stored key.
        // The empty start folder then shows the last folder is read from the store when browsing,
        // not kept from loading.
        f.desktop.settings.set("LastFolderDot", "/previous");
        app::MainWindow& window = f.load();
        f.desktop.settings.values.remove("Marrowind/Quillary/LastFolderDot");
        f.desktop.dialogs.folderAnswers.push_back(answer);
        window.browseOutputFolder();
        // In every row the prompt is fixed and the start folder is empty: the fake shell's desktop
        // folder does not exist and there is no last folder.
        QCOMPARE(f.desktop.dialogs.browsePrompts, QStringList{"Please select folder:"});
        QCOMPARE(f.desktop.dialogs.browseStartFolders, QStringList{QString()});
        // Cancelling leaves the text and writes no last folder. A chosen folder gets a trailing
        // '/' in the text box unless it is "/" already, while the last folder is stored without
        // one.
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
        // An existing output folder is passed on as typed, trailing '/' included.
        QTest::newRow("existing output folder") << home + "/" << home + "/";
        // "~" is expanded to the home path, with no trailing '/'.
        QTest::newRow("home typed as ~") << "~" << home;
        // A missing or empty output folder falls back to the last folder stored.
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
        app::MainWindow& window = f.load();
        window.outputFolderEdit->setText(text1);
        window.browseOutputFolder();
        QCOMPARE(f.desktop.dialogs.browseStartFolders, QStringList{expected});
    }

    // "Open With" and a shell pass files and folders; they start the list as a drop would.
    void commandLineFilesStartTheList() {
        Fixture f;
        app::MainWindow& window = f.load();
        QTemporaryDir files;
        for (const char* name : {"loose.docx", "Folder/a.docx", "Folder/Sub/b.docx"}) {
            QDir(files.path()).mkpath(QFileInfo(files.filePath(name)).path());
            QFile file(files.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // The relative name is resolved against the working folder, so the working folder is
        // switched to the temporary one and restored afterwards.
        const QString previous = QDir::currentPath();
        QDir::setCurrent(files.path());
        app::AddCommandLineFiles({"loose.docx", files.filePath("Folder")}, window, f.services);
        QDir::setCurrent(previous);
        // Arguments keep their order, and a folder adds every file below it, subfolders included.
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
        // HOME is pointed at an empty temporary home so the real shell looks only there. It is
        // restored before the comparison, so a failure does not leave it changed.
        const QByteArray previousHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        for (const QString& folder : folders)
            QDir(home.path()).mkdir(folder);
        desktop::QtShell shell;
        const QString found = shell.desktopFolder();
        qputenv("HOME", previousHome);
        // Desktop is preferred, then Documents, then the home folder itself.
        QCOMPARE(found, expected.isEmpty() ? home.path() : home.filePath(expected));
    }

    void pointerScheme() {
        Fixture f;
        app::MainWindow& window = f.load();
        // Buttons, the browse button included, show the custom pointer. A group box, the bare
        // client area and the menu bar show the default pointer, even right after a button.
        moveMouseOver(window.addFilesButton);
        QCOMPARE(window.mousePointer(), platform::Pointer::Custom);
        moveMouseOver(window.orientationGroup);
        QCOMPARE(window.mousePointer(), platform::Pointer::Default);
        moveMouseOver(window.browseButton);
        QCOMPARE(window.mousePointer(), platform::Pointer::Custom);
        moveMouseOver(window.clientArea);
        QCOMPARE(window.mousePointer(), platform::Pointer::Default);
        moveMouseOver(window.addFilesButton);
        moveMouseOver(window.menu);
        QCOMPARE(window.mousePointer(), platform::Pointer::Default);
        // Once the hourglass is set, moving over any control keeps it, and the real cursor shape
        // is Qt::WaitCursor.
        window.setMousePointer(platform::Pointer::Hourglass);
        for (QWidget* over :
             std::initializer_list<QWidget*>{window.startButton, window.outputFolderGroup,
                                             window.clientArea, window.menu, window.helpButton})
            moveMouseOver(over);
        QCOMPARE(window.mousePointer(), platform::Pointer::Hourglass);
        QCOMPARE(window.cursor().shape(), Qt::WaitCursor);
    }

    void filesBesideTheProgram() {
        {
            Fixture f;
            // A pointer file that is not an image gives one warning and no custom pointer. The
            // style sheet in the subfolder is applied word for word.
            f.writeBeside("HAND-M.CUR", "not a cursor");
            f.writeBeside("x/o.cjs", "QPushButton { color: navy; }");
            app::MainWindow& window = f.load();
            QVERIFY(!window.hasCustomPointerImage());
            QCOMPARE(f.desktop.messages.texts("warning").size(), 1);
            QVERIFY(f.desktop.messages.texts("warning")[0].contains("at line 106\r\r"));
            QCOMPARE(window.styleSheet(), QStringLiteral("QPushButton { color: navy; }"));
        }
        {
            Fixture f;
            // A real 16 x 16 image saved in ICO format is taken as the pointer image without any
            // message.
            QImage image(16, 16, QImage::Format_ARGB32);
            image.fill(Qt::red);
            QVERIFY(image.save(f.programFolder.filePath("HAND-M.CUR"), "ICO"));
            app::MainWindow& window = f.load();
            QVERIFY(window.hasCustomPointerImage());
            QVERIFY(f.desktop.messages.shown.empty());
        }
    }

    void helpMessage() {
        Fixture f;
        app::MainWindow& window = f.load();
        QTest::mouseClick(window.helpButton, Qt::LeftButton);
        QCOMPARE(f.desktop.messages.shown.size(), size_t(1));
        const auto& shown = f.desktop.messages.shown[0];
        // The help button shows a plain message whose caption is the window's title.
        QCOMPARE(shown.kind, QStringLiteral("message"));
        QCOMPARE(shown.caption, QStringLiteral("Quillary"));
        QVERIFY(shown.text.startsWith("If joining with this software does not complete, please "));
        QVERIFY(shown.text.contains(".\r\rFor example, when I double click on 12.docx,"));
        // Line breaks are carriage returns only, never '\n'. The text ends with the support name
        // and e-mail address from AppInfo.
        QVERIFY(shown.text.endsWith("message).\r\rThank you,\r" + frame::SupportContactName + "\r" +
                                    frame::SupportEmail));
        QVERIFY(!shown.text.contains('\n'));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
