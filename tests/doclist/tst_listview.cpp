/*
 * Drives the document list of the real main window through ListWindow with simulated keys, clicks
 * and gestures. It checks the resulting order, selection, scroll position and pointers. Remove
 * turns a short text into the user action that removes rows. TopRow and BottomRow read which rows
 * the viewport shows, with 1-based row numbers like the tables. The gesture strings given to play
 * read as steps on numbered rows, such as p2, m3, r and c1, with e standing for the space below
 * the last row.
 */
#include "ListWindow.h"

#include <QFile>
#include <QPushButton>
#include <QScrollBar>

using doclisttest::ListWindow;

namespace {

// Five distinct paths whose letters show the order on screen.
const QStringList Five{"/d/A.doc", "/d/B.doc", "/d/C.doc", "/d/D.doc", "/d/E.doc"};

// Short names for the five paths, so tables read as the user sees the order.
QStringList Paths(const QString& letters) {
    QStringList paths;
    // Extra spaces are skipped, so "A  B" still gives two paths.
    for (const QString& letter : letters.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        paths << QStringLiteral("/d/") + letter + QStringLiteral(".doc");
    return paths;
}

// What the user does to shrink the list.
void Remove(ListWindow& window, const QString& how) {
    doclist::ListView& list = window.list();
    if (how == QStringLiteral("delete"))
        QTest::keyClick(&list, Qt::Key_Delete);
    else if (how == QStringLiteral("shift+delete"))
        QTest::keyClick(&list, Qt::Key_Delete, Qt::ShiftModifier);
    else if (how == QStringLiteral("ctrl+delete"))
        QTest::keyClick(&list, Qt::Key_Delete, Qt::ControlModifier);
    else if (how.startsWith(QStringLiteral("delete row "))) {
        // The row is the last word of the text, counted from 1.
        window.select(how.section(QLatin1Char(' '), -1).toInt());
        QTest::keyClick(&list, Qt::Key_Delete);
    } else if (how == QStringLiteral("backspace"))
        QTest::keyClick(&list, Qt::Key_Backspace);
    else if (how.startsWith(QStringLiteral("double-click"))) {
        // The platform's order: press, release, press, double-click, release.
        const QPoint at = how.endsWith(QStringLiteral("empty"))
                              ? window.belowLastRow()
                              : window.rowCenter(how.section(QLatin1Char(' '), -1).toInt());
        QTest::mouseClick(window.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mousePress(window.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(window.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(window.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    } else if (how == QStringLiteral("clear"))
        QTest::mouseClick(window.form->PushButton6, Qt::LeftButton);
    else
        QFAIL(qPrintable(QStringLiteral("unknown removal ") + how));
}

// The first row shown at the top of the list.
int TopRow(ListWindow& window) {
    // itemAt finds the item under the viewport's first pixel, and its 0-based index becomes a
    // 1-based row. With no item there, the index is -1 and the result 0.
    return window.list().indexOfTopLevelItem(window.list().itemAt(QPoint(1, 1))) + 1;
}

// The last row shown whole.
int BottomRow(ListWindow& window) {
    const QRect visible = window.viewport()->rect();
    int bottom = TopRow(window);
    // Counts on from the top row while the next row's rectangle lies wholly inside the viewport,
    // so a row cut off at the bottom ends the count.
    while (bottom < window.list().topLevelItemCount() &&
           visible.contains(window.list().visualItemRect(window.item(bottom + 1))))
        ++bottom;
    return bottom;
}

} // namespace

class TestListView : public QObject {
    Q_OBJECT
private slots:
    // Positions are 1-based and a duplicate keeps its own row. IsInList matches the path exactly,
    // with no case folding, no separator cleanup and no trimming, and an empty path is never in
    // the list.
    void operations() {
        ListWindow window({"/d/A.doc", "/d/B.doc", "/d/A.doc"});
        doclist::DocumentList& documents = window.form->documents();
        QCOMPARE(documents.DocumentCount(), 3);
        QCOMPARE(documents.DocumentAt(1), QStringLiteral("/d/A.doc"));
        QCOMPARE(documents.DocumentAt(3), QStringLiteral("/d/A.doc"));
        QVERIFY(documents.IsInList(QStringLiteral("/d/B.doc")));
        QVERIFY(!documents.IsInList(QStringLiteral("/d/b.doc")));
        QVERIFY(!documents.IsInList(QStringLiteral("/d//B.doc")));
        QVERIFY(!documents.IsInList(QStringLiteral("/d/B.doc ")));
        QVERIFY(!ListWindow().form->documents().IsInList(QString()));
    }

    void removal_data() {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("expected");
        const QStringList four = Paths("A B C D");
        // Delete, with or without Shift or Ctrl, removes the selected row. Backspace, no
        // selection, an empty list or a busy window leaves the list as it is.
        QTest::newRow("delete") << four << 2 << false << "delete" << Paths("A C D");
        QTest::newRow("shift+delete") << four << 2 << false << "shift+delete" << Paths("A C D");
        QTest::newRow("ctrl+delete") << four << 4 << false << "ctrl+delete" << Paths("A B C");
        QTest::newRow("another key") << four << 2 << false << "backspace" << four;
        QTest::newRow("no selection") << four << 0 << false << "delete" << four;
        QTest::newRow("empty list") << QStringList() << 0 << false << "delete" << QStringList();
        QTest::newRow("delete while busy") << four << 2 << true << "delete" << four;
        // A double-click on row 3 removes that row, whatever is selected; a double-click below the
        // rows removes the selected row instead.
        QTest::newRow("double-click on a row")
            << four << 2 << false << "double-click 3" << Paths("A B D");
        QTest::newRow("double-click on empty space")
            << four << 2 << false << "double-click empty" << Paths("A C D");
        QTest::newRow("double-click while busy") << four << 2 << true << "double-click 3" << four;
        // Clear empties the list unless the window is busy.
        QTest::newRow("clear") << four << 2 << false << "clear" << QStringList();
        QTest::newRow("clear while busy") << four << 0 << true << "clear" << four;
        QTest::newRow("clear an empty list")
            << QStringList() << 0 << false << "clear" << QStringList();
    }
    void removal() {
        QFETCH(QStringList, paths);
        QFETCH(int, selected);
        QFETCH(bool, busy);
        QFETCH(QString, how);
        QFETCH(QStringList, expected);
        ListWindow window(paths);
        if (selected > 0)
            window.select(selected);
        window.setBusy(busy);
        Remove(window, how);
        QCOMPARE(window.paths(), expected);
        // No removal case shows a message.
        QVERIFY(window.desktop.messages.shown.empty());
    }

    void drag_data() {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("selected");
        // Each move onto the next row swaps the pressed item with it, so B walks down to row 5 and
        // the selection follows it.
        QTest::newRow("slow drag down")
            << Five << "p2 m3 m4 m5 r" << false << Paths("A C D E B") << 5;
        // A jump swaps only with the row reached, so B and E trade places.
        QTest::newRow("jump") << Five << "p2 m5 r" << false << Paths("A E C D B") << 5;
        // Moving back onto the row left undoes the swap.
        QTest::newRow("back over the row left") << Five << "p2 m3 m2 r" << false << Five << 2;
        QTest::newRow("slow drag up") << Five << "p4 m3 m2 r" << false << Paths("A D B C E") << 2;
        QTest::newRow("own row") << Five << "p2 m2 r" << false << Five << 2;
        // Moving onto a row with the same path does not swap, but moving past it does, so B ends
        // on row 4.
        QTest::newRow("duplicate not swapped")
            << Paths("A B B C") << "p2 m3 r" << false << Paths("A B B C") << 2;
        QTest::newRow("duplicate passed over")
            << Paths("A B B C") << "p2 m3 m4 r" << false << Paths("A C B B") << 4;
        // A busy window still reorders by drag.
        QTest::newRow("while busy") << Five << "p2 m3 m4 m5 r" << true << Paths("A C D E B") << 5;
        QTest::newRow("moves without a button") << Five << "m2 m3 m4" << false << Five << 0;
        // A move after the release changes nothing more.
        QTest::newRow("moves after the release")
            << Five << "p2 m3 r m4" << false << Paths("A C B D E") << 3;
        // A press below the rows drags nothing unless a click came first. After a click on row 1,
        // that row stays the dragged item, so the move to row 3 swaps A and C.
        QTest::newRow("press below the rows, nothing clicked")
            << Five << "pe m3 r" << false << Five << 0;
        QTest::newRow("press below the rows after a click")
            << Five << "c1 pe m3 r" << false << Paths("C B A D E") << 3;
        // Moving into the empty space neither swaps nor loses the selection.
        QTest::newRow("move below the rows") << Five << "p2 me r" << false << Five << 2;
    }
    void drag() {
        QFETCH(QStringList, paths);
        QFETCH(QString, gesture);
        QFETCH(bool, busy);
        QFETCH(QStringList, expected);
        QFETCH(int, selected);
        ListWindow window(paths);
        window.setBusy(busy);
        window.play(gesture);
        QCOMPARE(window.paths(), expected);
        QCOMPARE(window.selectedPosition(), selected);
        // After every gesture the pressed state and the hover index are cleared.
        QVERIFY(!window.list().MouseIsDown);
        QVERIFY(!window.list().HoverItem.isValid());
        // The list never drags its own items away, and still takes dropped files.
        QVERIFY(!window.list().dragEnabled());
        QVERIFY(window.list().acceptDrops());
        // The window pointer ends at the default, or at the hourglass when busy.
        QCOMPARE(window.form->mousePointer(),
                 busy ? platform::Pointer::Hourglass : platform::Pointer::Default);
    }

    void pressArmsBeforeFirstMove() {
        ListWindow window(Five);
        // The press alone sets MouseIsDown and makes row 4 the dragged item before any move.
        window.play(QStringLiteral("c1 p4"));
        QVERIFY(window.list().MouseIsDown);
        QCOMPARE(window.list().draggedItem(), window.item(4));
        window.play(QStringLiteral("m5 r"));
        QCOMPARE(window.paths(), Paths("A B C E D"));
        // The dragged item outlives the release until the next click.
        QCOMPARE(window.list().draggedItem(), window.item(5));
    }

    void scroll_data() {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<bool>("swap");
        QTest::addColumn<int>("screenY");
        QTest::addColumn<int>("rowsScrolled");
        // screenY is the cursor's screen height for the fake events. A swap at the top edge
        // scrolls up one row at 304 but not at 305. A swap at the bottom edge scrolls down one row
        // at 365 but not at 364. Without a swap nothing scrolls.
        QTest::newRow("up at 304") << "up" << true << 304 << -1;
        QTest::newRow("up at 305") << "up" << true << 305 << 0;
        QTest::newRow("down at 364") << "down" << true << 364 << 0;
        QTest::newRow("down at 365") << "down" << true << 365 << 1;
        QTest::newRow("up at 304 without a swap") << "up" << false << 304 << 0;
        QTest::newRow("down at 365 without a swap") << "down" << false << 365 << 0;
    }
    void scroll() {
        QFETCH(QString, direction);
        QFETCH(bool, swap);
        QFETCH(int, screenY);
        QFETCH(int, rowsScrolled);
        QStringList many;
        for (int i = 1; i <= 40; ++i)
            many << QStringLiteral("/d/%1.doc").arg(i, 2, 10, QLatin1Char('0'));
        ListWindow window(many);
        // Scrolling to item 15 leaves rows hidden above and below, so either edge could move.
        window.list().scrollToItem(window.item(15), QAbstractItemView::PositionAtTop);
        const int top = TopRow(window);
        QVERIFY(top > 1);
        const int edge = direction == QStringLiteral("up") ? top : BottomRow(window);
        QVERIFY(edge < many.size());
        // With a swap, the press is one row inside the edge and the move goes onto the edge;
        // without one, both happen on the edge row itself.
        const int from = !swap ? edge : direction == QStringLiteral("up") ? edge + 1 : edge - 1;
        // The screen position comes from the fake events, apart from the viewport points that play
        // uses.
        window.desktop.events.cursor = QPoint(500, screenY);
        window.play(QStringLiteral("p%1 m%2 r").arg(from).arg(edge));
        QCOMPARE(TopRow(window) - top, rowsScrolled);
        // Whether or not the view scrolled, the dragged item ends on the edge row.
        QCOMPARE(window.paths().at(edge - 1), many.at(from - 1));
    }

    void partlyShownRowDoesNotScroll() {
        // Only the swap rule scrolls during a drag, not the view bringing its current row in.
        QStringList many;
        for (int i = 1; i <= 40; ++i)
            many << QStringLiteral("/d/%1.doc").arg(i, 2, 10, QLatin1Char('0'));
        ListWindow window(many);
        const int bottom = BottomRow(window);
        // The strip of the next row that the viewport shows below the last whole row.
        const QRect shown = window.list()
                                .visualItemRect(window.item(bottom + 1))
                                .intersected(window.viewport()->rect());
        if (shown.height() < 2)
            QSKIP("the list shows no part of a row below its whole rows");
        // Presses on the last whole row, then moves with a plain mouse move onto the strip shown
        // below it.
        window.play(QStringLiteral("p%1").arg(bottom));
        QTest::mouseMove(window.viewport(), shown.center());
        window.play(QStringLiteral("r"));
        // The swap still happens: the pressed item now sits at row bottom+1, which is 0-based
        // index bottom.
        QCOMPARE(window.paths().at(bottom), many.at(bottom - 1));
        // The view has not scrolled.
        QCOMPARE(TopRow(window), 1);
    }

    void removedDraggedItem_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QStringList>("expected");
        // In each row a click picks the dragged item before the removal. The later press below the
        // rows drags that item only if it is still in the list, so here no swap happens.
        QTest::newRow("deleted") << "c2"
                                 << "delete"
                                 << "pe m3 r" << Paths("A C D E");
        QTest::newRow("double-clicked") << "c4"
                                        << "double-click 2"
                                        << "pe m3 r" << Paths("A C D E");
        QTest::newRow("cleared") << "c2"
                                 << "clear"
                                 << "pe m2 r" << Paths("X Y Z");
        // The dragged item keeps its path when an earlier row goes.
        QTest::newRow("an earlier row deleted") << "c3"
                                                << "delete row 1"
                                                << "pe m4 r" << Paths("B E D C");
    }
    void removedDraggedItem() {
        QFETCH(QString, before);
        QFETCH(QString, how);
        QFETCH(QString, after);
        QFETCH(QStringList, expected);
        ListWindow window(Five);
        window.play(before);
        Remove(window, how);
        if (how == QStringLiteral("clear"))
            for (const QString& path : Paths("X Y Z"))
                window.form->documents().AddDocument(path);
        window.play(after);
        QCOMPARE(window.paths(), expected);
    }

    void windowPointerReset_data() {
        QTest::addColumn<int>("pointer");
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<int>("expected");
        // Moving or dragging resets a custom pointer, but a busy window keeps the hourglass it was
        // given.
        QTest::newRow("move without a button") << platform::Pointer::Custom << "m2" << 0;
        QTest::newRow("move below the rows") << platform::Pointer::Custom << "me" << 0;
        QTest::newRow("move while busy") << platform::Pointer::Hourglass << "m2" << 11;
        QTest::newRow("drag") << platform::Pointer::Custom << "p2 m3" << 0;
        QTest::newRow("drag while busy") << platform::Pointer::Hourglass << "p2 m3 r" << 11;
    }
    void windowPointerReset() {
        QFETCH(int, pointer);
        QFETCH(QString, gesture);
        QFETCH(int, expected);
        ListWindow window(Five);
        window.form->setMousePointer(pointer);
        window.play(gesture);
        QCOMPARE(window.form->mousePointer(), expected);
    }

    void dragPointer_data() {
        QTest::addColumn<QString>("icon");
        QTest::addColumn<Qt::CursorShape>("whilePressed");
        // While pressed, the list takes its pointer from drag.ico in the program folder. With no
        // such file, or a file that is not an image, the pointer it already had stays, a cross
        // here.
        QTest::newRow("the program's icon") << "shipped" << Qt::BitmapCursor;
        QTest::newRow("no icon") << "missing" << Qt::CrossCursor;
        QTest::newRow("not an image") << "garbage" << Qt::CrossCursor;
    }
    void dragPointer() {
        QFETCH(QString, icon);
        QFETCH(Qt::CursorShape, whilePressed);
        ListWindow window(Five);
        // The icon is looked up in the program folder that ListWindow set up, so each case places
        // or leaves out its own file there.
        const QString iconFile = window.programFolder.filePath(QStringLiteral("drag.ico"));
        if (icon == QStringLiteral("shipped"))
            QVERIFY(QFile::copy(QStringLiteral(QUILLARY_BESIDE "/drag.ico"), iconFile));
        if (icon == QStringLiteral("garbage")) {
            QFile file(iconFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not an icon");
        }
        window.list().setCursor(Qt::CrossCursor);
        window.play(QStringLiteral("p2"));
        QCOMPARE(window.list().cursor().shape(), whilePressed);
        window.play(QStringLiteral("m3 r"));
        // After the release the list shows the arrow, whatever it showed before the press.
        QCOMPARE(window.list().cursor().shape(), Qt::ArrowCursor);
        // The drag works without its pointer image too.
        QCOMPARE(window.paths(), Paths("A C B D E"));
    }
};

QTEST_MAIN(TestListView)
#include "tst_listview.moc"
