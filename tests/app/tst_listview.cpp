/*
 * Checks the document list view under user input: queries on the document list, marks on files
 * that cannot be joined, removal by keys, double-click and the clear button, reordering by
 * dragging, scrolling while dragging, and the pointer shape. Table-driven tests build a ListWindow
 * from short paths, play gestures or send keys, and compare the resulting paths and 1-based
 * selected positions. Helpers measure which rows are shown whole, place the window on its screen,
 * and walk a drag across a list longer than its view. After each move they read back where the
 * dragged path stands. Busy is set per row, so the tables show that it blocks removals but not
 * dragging.
 */
#include "app/PathItemDelegate.h"
#include "ListWindow.h"

#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <sys/stat.h>

// Registers platform::Pointer with Qt's meta-type system so it can be a QTest data column and be
// read with QFETCH.
Q_DECLARE_METATYPE(platform::Pointer)

using doclisttest::ListWindow;

namespace {

// The same five paths that Paths("A B C D E") gives, used where a test starts from five rows.
const QStringList Five{"/d/A.doc", "/d/B.doc", "/d/C.doc", "/d/D.doc", "/d/E.doc"};

// Short names for the five paths, so tables read as the user sees the order.
QStringList Paths(const QString& letters) {
    QStringList paths;
    for (const QString& letter : letters.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        paths << QStringLiteral("/d/") + letter + QStringLiteral(".doc");
    return paths;
}

// What the user does to shrink the list.
void Remove(ListWindow& window, const QString& how) {
    app::DocumentListView& list = window.list();
    // Each name maps to one user action; Backspace is here to show that a key other than Delete
    // removes nothing.
    if (how == QStringLiteral("delete"))
        QTest::keyClick(&list, Qt::Key_Delete);
    else if (how == QStringLiteral("shift+delete"))
        QTest::keyClick(&list, Qt::Key_Delete, Qt::ShiftModifier);
    else if (how == QStringLiteral("ctrl+delete"))
        QTest::keyClick(&list, Qt::Key_Delete, Qt::ControlModifier);
    else if (how.startsWith(QStringLiteral("delete row "))) {
        // Selects the 1-based row named by the last word, then presses Delete, so "delete row 1"
        // removes the first path.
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
        QTest::mouseClick(window.form->clearButton, Qt::LeftButton);
    else
        QFAIL(qPrintable(QStringLiteral("unknown removal ") + how));
}

// The first row shown at the top of the list.
int TopRow(ListWindow& window) {
    // indexAt at a point just inside the viewport's top-left finds the top row; an invalid index
    // has row -1, so an empty view gives 0.
    return window.list().indexAt(QPoint(1, 1)).row() + 1;
}

// Numbers are padded to three digits, so 7 gives "/d/007.doc" and names sort in numeric order up
// to 999.
QStringList Numbered(int count) {
    QStringList paths;
    for (int i = 1; i <= count; ++i)
        paths << QStringLiteral("/d/%1.doc").arg(i, 3, 10, QLatin1Char('0'));
    return paths;
}

// Puts the window at the top, in the centre or at the bottom of its screen.
void PlaceWindow(ListWindow& window, const QString& where) {
    const QRect screen = window.form->screen()->geometry();
    // For "centre" the window's top sits half its height above the screen's middle; any value
    // other than top or centre puts it at the bottom.
    const int y = where == QStringLiteral("top") ? screen.top()
                  : where == QStringLiteral("centre")
                      ? screen.center().y() - window.form->height() / 2
                      : screen.bottom() - window.form->height();
    window.form->move(screen.left(), y);
    // Processing events lets the move take effect before the test measures rows or sends the
    // pointer.
    QCoreApplication::processEvents();
}

// The last row shown whole.
int BottomRow(ListWindow& window) {
    const QRect visible = window.viewport()->rect();
    // Walks down from the top row while the next row's rect lies wholly inside the viewport,
    // stopping at the model's last row.
    int bottom = TopRow(window);
    while (bottom < window.list().model()->rowCount() &&
           visible.contains(window.list().visualRect(window.item(bottom + 1))))
        ++bottom;
    return bottom;
}

bool ShownWhole(ListWindow& window, int position) {
    // True only when the row's whole rect fits in the viewport; a row cut off at an edge does not
    // count.
    return window.viewport()->rect().contains(window.list().visualRect(window.item(position)));
}

// Presses on row `from` and moves toward row `to`, at most `rowsPerMove` rows a move: onto the
// row itself when the list shows it, else onto the last row shown whole on that side, where the
// list scrolls on. Returns the row the dragged path reached.
int DragAcross(ListWindow& window, int from, int to, int rowsPerMove) {
    app::DocumentListView& list = window.list();
    QTest::mousePress(window.viewport(), Qt::LeftButton, Qt::NoModifier, window.rowCenter(from));
    const int direction = to > from ? 1 : -1;
    int at = from;
    // The 500-move bound ends the loop if the dragged path never reaches the target row.
    for (int moves = 0; at != to && moves < 500; ++moves) {
        // A step is the smaller of rowsPerMove and the rows left. Going from 10 toward 57 at 4 a
        // move, it aims at 14, then falls back row by row to the last row shown whole.
        int target = at + direction * std::min(rowsPerMove, std::abs(to - at));
        while (!ShownWhole(window, target))
            target -= direction;
        // A move onto the same point is no move; a pixel aside keeps each one distinct.
        const QPoint point = window.rowCenter(target) + QPoint(moves % 2, 0);
        QTest::mouseMove(window.viewport(), point);
        // The path's place is read back from the list, since a move onto the edge row swaps and
        // scrolls rather than reaching the target itself.
        at = list.draggedRow() + 1;
    }
    // Releasing over the reached row ends the drag where the path already stands.
    QTest::mouseRelease(window.viewport(), Qt::LeftButton, Qt::NoModifier, window.rowCenter(at));
    return at;
}

} // namespace

class TestListView : public QObject {
    Q_OBJECT
private slots:
    void operations() {
        // Duplicates are kept: three entries, with A at both 0 and 2, since DocumentAt counts from
        // 0.
        ListWindow window({"/d/A.doc", "/d/B.doc", "/d/A.doc"});
        doclist::DocumentList& documents = window.form->documents();
        QCOMPARE(documents.DocumentCount(), 3);
        QCOMPARE(documents.DocumentAt(0), QStringLiteral("/d/A.doc"));
        QCOMPARE(documents.DocumentAt(2), QStringLiteral("/d/A.doc"));
        // IsInList compares exactly, so a change of case, a doubled slash or a trailing space each
        // gives no match.
        QVERIFY(documents.IsInList(QStringLiteral("/d/B.doc")));
        QVERIFY(!documents.IsInList(QStringLiteral("/d/b.doc")));
        QVERIFY(!documents.IsInList(QStringLiteral("/d//B.doc")));
        QVERIFY(!documents.IsInList(QStringLiteral("/d/B.doc ")));
        // A window built with no paths finds no entry for an empty path.
        QVERIFY(!ListWindow().form->documents().IsInList(QString()));
    }

    // A file the join cannot read is marked as it enters the list, by its bytes, not its name.
    void unreadableMarkedWhenAdded_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("why"); // the tool-tip's first word; empty: not marked
        QTest::newRow("a PDF") << "report.pdf" << QByteArray("%PDF-1.7\n") << "A PDF,";
        // The bytes decide, not the name: a .doc file with PDF content is marked, while a .txt
        // file that starts almost the same is not.
        QTest::newRow("a PDF named as a document")
            << "report.doc" << QByteArray("%PDF-1.4") << "A PDF,";
        QTest::newRow("a PNG") << "scan.png" << QByteArray("\x89PNG\r\n\x1a\n") << "A picture,";
        QTest::newRow("a JPEG") << "photo.jpg" << QByteArray("\xff\xd8\xff\xe0") << "A picture,";
        QTest::newRow("a package") << "letter.docx" << QByteArray("PK\x03\x04") << "";
        QTest::newRow("plain text") << "notes.txt" << QByteArray("%PD is not a PDF") << "";
        QTest::newRow("empty") << "empty.doc" << QByteArray() << "";
        // A named pipe with a .pdf name, made by mkfifo below, must not be marked; its bytes
        // column is not written.
        QTest::newRow("a pipe") << "pipe.pdf" << QByteArray() << "";
    }
    void unreadableMarkedWhenAdded() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, why);
        QTemporaryDir folder;
        const QString path = folder.filePath(name);
        if (name == QStringLiteral("pipe.pdf")) {
            // mkfifo returns 0 on success; mode 0600 lets only the owner read and write the pipe.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        // The window is built after the file exists, so any mark comes from adding the file.
        ListWindow window({path});
        const QModelIndex item = window.item(1);
        // section(' ', 0, 1) keeps the first two words of the tool-tip, so a marked path must read
        // "A PDF," or "A picture," and an unmarked one must give an empty result.
        QCOMPARE(item.data(Qt::ToolTipRole).toString().section(QLatin1Char(' '), 0, 1), why);
        QStyleOptionViewItem shown;
        shown.widget = &window.list();
        // The delegate's style option shows whether an icon is drawn; it must have one exactly
        // when the path is marked.
        static_cast<app::PathItemDelegate*>(window.list().itemDelegateForIndex(item))
            ->initStyleOption(&shown, item);
        QCOMPARE(shown.features.testFlag(QStyleOptionViewItem::HasDecoration), !why.isEmpty());
    }

    void removal_data() {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("expected");
        const QStringList four = Paths("A B C D");
        // Delete removes the 1-based selected row, and Delete with Shift or Ctrl removes it too.
        QTest::newRow("delete") << four << 2 << false << "delete" << Paths("A C D");
        QTest::newRow("shift+delete") << four << 2 << false << "shift+delete" << Paths("A C D");
        QTest::newRow("ctrl+delete") << four << 4 << false << "ctrl+delete" << Paths("A B C");
        QTest::newRow("another key") << four << 2 << false << "backspace" << four;
        // Delete with no selection, or on an empty list, changes nothing.
        QTest::newRow("no selection") << four << 0 << false << "delete" << four;
        QTest::newRow("empty list") << QStringList() << 0 << false << "delete" << QStringList();
        // Busy blocks each removal here: Delete, double-click and clear all leave the four paths.
        QTest::newRow("delete while busy") << four << 2 << true << "delete" << four;
        // A double-click removes the row under the pointer, 3, not the selected row 2.
        QTest::newRow("double-click on a row")
            << four << 2 << false << "double-click 3" << Paths("A B D");
        // Only the item under the pointer goes: on empty space, none.
        QTest::newRow("double-click on empty space")
            << four << 2 << false << "double-click empty" << four;
        QTest::newRow("double-click while busy") << four << 2 << true << "double-click 3" << four;
        QTest::newRow("clear") << four << 2 << false << "clear" << QStringList();
        // Clear needs no selection; here it is busy that stops it.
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
        // Busy is set after the selection, so only the removal runs in the busy state.
        window.setBusy(busy);
        Remove(window, how);
        QCOMPARE(window.paths(), expected);
        // No message box appears for any removal, including one that is refused.
        QVERIFY(window.desktop.messages.shown.empty());
    }

    void drag_data() {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("selected");
        // B, pressed at row 2 and carried to the end, lands at 5 and stays selected.
        QTest::newRow("slow drag down")
            << Five << "p2 m3 m4 m5 r" << false << Paths("A C D E B") << 5;
        // However far the pointer jumps between two moves, only the dragged path moves.
        QTest::newRow("jump down") << Five << "p2 m5 r" << false << Paths("A C D E B") << 5;
        // Jumping from 5 to 1 puts E first and moves the others down by one.
        QTest::newRow("jump up") << Five << "p5 m1 r" << false << Paths("E A B C D") << 1;
        QTest::newRow("jumps both ways")
            << Five << "p1 m4 m2 r" << false << Paths("B A C D E") << 2;
        // Going back over the row just left returns B to 2, so the list ends as it began.
        QTest::newRow("back over the row left") << Five << "p2 m3 m2 r" << false << Five << 2;
        QTest::newRow("slow drag up") << Five << "p4 m3 m2 r" << false << Paths("A D B C E") << 2;
        QTest::newRow("own row") << Five << "p2 m2 r" << false << Five << 2;
        // With B at both 2 and 3, moving one B onto the other changes nothing; carried one row
        // further, it lands at 4.
        QTest::newRow("duplicate not swapped")
            << Paths("A B B C") << "p2 m3 r" << false << Paths("A B B C") << 2;
        QTest::newRow("duplicate passed over")
            << Paths("A B B C") << "p2 m3 m4 r" << false << Paths("A B C B") << 4;
        // Busy does not stop a drag: the result matches the first row's.
        QTest::newRow("while busy") << Five << "p2 m3 m4 m5 r" << true << Paths("A C D E B") << 5;
        QTest::newRow("moves without a button") << Five << "m2 m3 m4" << false << Five << 0;
        // Moves after the release are ignored, so B stays at 3.
        QTest::newRow("moves after the release")
            << Five << "p2 m3 r m4" << false << Paths("A C B D E") << 3;
        // A press below the rows drags only the item an earlier click picked: with none, nothing
        // moves; after clicking row 1, A goes to 3.
        QTest::newRow("press below the rows, nothing clicked")
            << Five << "pe m3 r" << false << Five << 0;
        QTest::newRow("press below the rows after a click")
            << Five << "c1 pe m3 r" << false << Paths("B C A D E") << 3;
        // Moving below the rows swaps nothing, and B stays selected at 2.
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
        // After the gesture the button is no longer counted as down and no row is hovered.
        QVERIFY(!window.list().MouseIsDown);
        QVERIFY(!window.list().HoverItem.isValid());
        // The list never drags its own items away, and still takes dropped files.
        QVERIFY(!window.list().dragEnabled());
        QVERIFY(window.list().acceptDrops());
        // The window pointer is the hourglass while busy and the default otherwise.
        QCOMPARE(window.form->mousePointer(),
                 busy ? platform::Pointer::Hourglass : platform::Pointer::Default);
    }

    void pressArmsBeforeFirstMove() {
        ListWindow window(Five);
        // The press alone arms the drag on row 4, even though row 1 was clicked just before.
        window.play(QStringLiteral("c1 p4"));
        QVERIFY(window.list().MouseIsDown);
        QCOMPARE(window.list().draggedRow() + 1, 4);
        window.play(QStringLiteral("m5 r"));
        // Moving onto 5 and releasing swaps D and E.
        QCOMPARE(window.paths(), Paths("A B C E D"));
        // The dragged item outlives the release until the next click.
        QCOMPARE(window.list().draggedRow() + 1, 5);
    }

    // A drag through a list longer than what it shows: wherever the window stands and however
    // many rows the pointer crosses between two moves, exactly one path moves.
    void dragAcrossScrolling_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("rowsPerMove");
        QTest::addColumn<QString>("windowAt");
        for (const QString& at :
             {QStringLiteral("top"), QStringLiteral("centre"), QStringLiteral("bottom")}) {
            // Each case runs with the window in three places, twelve rows in all; long moves cross
            // rows the view does not show yet.
            QTest::addRow("down, row by row, window at %s", qPrintable(at)) << 2 << 45 << 1 << at;
            QTest::addRow("down, 4 rows a move, window at %s", qPrintable(at))
                << 3 << 57 << 4 << at;
            QTest::addRow("up, 3 rows a move, window at %s", qPrintable(at)) << 58 << 6 << 3 << at;
            QTest::addRow("up, row by row, window at %s", qPrintable(at)) << 40 << 1 << 1 << at;
        }
    }
    void dragAcrossScrolling() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, rowsPerMove);
        QFETCH(QString, windowAt);
        const QStringList many = Numbered(60);
        ListWindow window(many);
        PlaceWindow(window, windowAt);
        // The start row is scrolled into view so the press lands on its centre.
        window.list().scrollTo(window.item(from));

        const int reached = DragAcross(window, from, to, rowsPerMove);

        QCOMPARE(reached, to);
        // One path moves. For 3 to 57, move(2, 56) takes 003 out and puts it at position 57, and
        // 004 through 057 each move up by one.
        QStringList expected = many;
        expected.move(from - 1, to - 1);
        QCOMPARE(window.paths(), expected);
        QCOMPARE(window.selectedPosition(), to);
    }

    // One swap at the edge of what the list shows brings the next row in; a move without a
    // swap, or away from the edge, scrolls nothing; the window's place on the screen does not
    // count.
    void scroll_data() {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<bool>("swap");
        QTest::addColumn<QString>("windowAt");
        QTest::addColumn<int>("rowsScrolled");
        for (const QString& at :
             {QStringLiteral("top"), QStringLiteral("centre"), QStringLiteral("bottom")}) {
            // Up with a swap moves a path onto the top row and scrolls one row up, so the top
            // changes by -1; down scrolls by +1.
            QTest::addRow("up, window at %s", qPrintable(at)) << "up" << true << at << -1;
            QTest::addRow("down, window at %s", qPrintable(at)) << "down" << true << at << 1;
            QTest::addRow("up without a swap, window at %s", qPrintable(at))
                << "up" << false << at << 0;
            QTest::addRow("down without a swap, window at %s", qPrintable(at))
                << "down" << false << at << 0;
            // "inside" swaps two rows below the top, away from both edges, and scrolls nothing.
            QTest::addRow("inside, window at %s", qPrintable(at)) << "inside" << true << at << 0;
        }
    }
    void scroll() {
        QFETCH(QString, direction);
        QFETCH(bool, swap);
        QFETCH(QString, windowAt);
        QFETCH(int, rowsScrolled);
        const QStringList many = Numbered(40);
        ListWindow window(many);
        PlaceWindow(window, windowAt);
        // Putting row 15 at the top leaves rows above and below the view, so both directions can
        // scroll.
        window.list().scrollTo(window.item(15), QAbstractItemView::PositionAtTop);
        const int top = TopRow(window);
        QVERIFY(top > 1);
        // The edge is the top row, the last row shown whole, or the row two below the top for
        // inside.
        const int edge = direction == QStringLiteral("up")     ? top
                         : direction == QStringLiteral("down") ? BottomRow(window)
                                                               : top + 2;
        QVERIFY(edge < many.size());
        // With a swap, the press starts on the neighbour inside the view, so the move onto the
        // edge swaps; without one, it starts on the edge itself. With top 15 and up, the press is
        // on 16 and the move goes onto 15.
        const int from = !swap ? edge : direction == QStringLiteral("up") ? edge + 1 : edge - 1;
        window.play(QStringLiteral("p%1 m%2 r").arg(from).arg(edge));
        QCOMPARE(TopRow(window) - top, rowsScrolled);
        // The path pressed on must stand at the edge row afterwards, whether it moved there or was
        // there already.
        QCOMPARE(window.paths().at(edge - 1), many.at(from - 1));
    }

    void partlyShownRowScrollsOnlyByTheRule() {
        // Moving onto a row the list shows in part brings the row after it in, and no more.
        const QStringList many = Numbered(40);
        ListWindow window(many);
        const int bottom = BottomRow(window);
        const QRect shown = window.list()
                                .visualRect(window.item(bottom + 1))
                                .intersected(window.viewport()->rect());
        // With under two pixels of the next row in view there is no partial row to move onto, so
        // the test is skipped.
        if (shown.height() < 2)
            QSKIP("the list shows no part of a row below its whole rows");
        // The press is on the last whole row, the move goes to the centre of the partly shown row,
        // then the release.
        window.play(QStringLiteral("p%1").arg(bottom));
        QTest::mouseMove(window.viewport(), shown.center());
        window.play(QStringLiteral("r"));
        // The dragged path ends one row lower, at position bottom + 1, and the view scrolls until
        // bottom + 2 is the last whole row: with bottom 12, path 012 lands at 13 and row 14 is
        // shown whole.
        QCOMPARE(window.paths().at(bottom), many.at(bottom - 1));
        QCOMPARE(BottomRow(window), bottom + 2);
    }

    void removedDraggedItem_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QStringList>("expected");
        // When the clicked path is deleted, or the list cleared, the later press below the rows
        // drags nothing, so the list keeps the order the removal left.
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
                                                << "pe m4 r" << Paths("B D E C");
    }
    void removedDraggedItem() {
        QFETCH(QString, before);
        QFETCH(QString, how);
        QFETCH(QString, after);
        QFETCH(QStringList, expected);
        ListWindow window(Five);
        window.play(before);
        Remove(window, how);
        // After a clear, three new paths go straight into the document list, so the drag has rows
        // to act on.
        if (how == QStringLiteral("clear"))
            for (const QString& path : Paths("X Y Z"))
                window.form->documents().AddDocument(path);
        window.play(after);
        QCOMPARE(window.paths(), expected);
    }

    void windowPointerReset_data() {
        QTest::addColumn<platform::Pointer>("pointer");
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<platform::Pointer>("expected");
        // A Custom pointer goes back to the default on any move over the list, with or without a
        // button; a window showing the hourglass keeps it.
        QTest::newRow("move without a button")
            << platform::Pointer::Custom << "m2" << platform::Pointer::Default;
        QTest::newRow("move below the rows")
            << platform::Pointer::Custom << "me" << platform::Pointer::Default;
        QTest::newRow("move while busy")
            << platform::Pointer::Hourglass << "m2" << platform::Pointer::Hourglass;
        QTest::newRow("drag") << platform::Pointer::Custom << "p2 m3" << platform::Pointer::Default;
        QTest::newRow("drag while busy")
            << platform::Pointer::Hourglass << "p2 m3 r" << platform::Pointer::Hourglass;
    }
    void windowPointerReset() {
        QFETCH(platform::Pointer, pointer);
        QFETCH(QString, gesture);
        QFETCH(platform::Pointer, expected);
        ListWindow window(Five);
        window.form->setMousePointer(pointer);
        window.play(gesture);
        QCOMPARE(window.form->mousePointer(), expected);
    }

    void dragPointer_data() {
        QTest::addColumn<QString>("icon");
        QTest::addColumn<Qt::CursorShape>("whilePressed");
        // The shipped icon gives a bitmap cursor while the button is down; a missing or unreadable
        // drag.ico leaves the cursor the test set.
        QTest::newRow("the program's icon") << "shipped" << Qt::BitmapCursor;
        QTest::newRow("no icon") << "missing" << Qt::CrossCursor;
        QTest::newRow("not an image") << "garbage" << Qt::CrossCursor;
    }
    void dragPointer() {
        QFETCH(QString, icon);
        QFETCH(Qt::CursorShape, whilePressed);
        ListWindow window(Five);
        // The test puts drag.ico in the window's program folder, or leaves it out.
        const QString iconFile = window.programFolder.filePath(QStringLiteral("drag.ico"));
        if (icon == QStringLiteral("shipped"))
            QVERIFY(QFile::copy(QStringLiteral(QUILLARY_BESIDE "/drag.ico"), iconFile));
        if (icon == QStringLiteral("garbage")) {
            QFile file(iconFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not an icon");
        }
        // Cross is set first, so a cursor the press leaves unchanged can be told from one the
        // press sets.
        window.list().setCursor(Qt::CrossCursor);
        window.play(QStringLiteral("p2"));
        QCOMPARE(window.list().cursor().shape(), whilePressed);
        window.play(QStringLiteral("m3 r"));
        // Release brings back the arrow cursor whichever icon was used.
        QCOMPARE(window.list().cursor().shape(), Qt::ArrowCursor);
        // The drag works without its pointer image too.
        QCOMPARE(window.paths(), Paths("A C B D E"));
    }
};

// QTEST_MAIN supplies main, and the moc include is needed because a Q_OBJECT class is declared in
// this source file.
QTEST_MAIN(TestListView)
#include "tst_listview.moc"
