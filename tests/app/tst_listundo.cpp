/*
 * Drives the document list window through user actions and checks that each change to the list can
 * be undone and redone as a single step. The table-driven test maps each operation name to key
 * presses, mouse clicks, menu triggers or a played gesture through Perform. It then compares the
 * paths and the 1-based selected position after the operation, after undo and after redo. Further
 * tests cover several rows selected at once, the order in which steps are undone, the hundred-step
 * limit, the busy state, the output folder field's own Ctrl+Z and opening a list file. Tests that
 * use the undo keys activate the window and give the list focus first.
 */
#include "ListWindow.h"

#include "app/MainMenu.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

using doclisttest::ListWindow;

namespace {

// Short names for paths, so tables read as the user sees the order.
QStringList Paths(const QString& letters) {
    // SkipEmptyParts means extra spaces give no empty names, so "A  B" still gives just "/d/A.doc"
    // and "/d/B.doc".
    QStringList paths;
    for (const QString& letter : letters.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        paths << QStringLiteral("/d/") + letter + QStringLiteral(".doc");
    return paths;
}

// Every key goes to the list widget itself, not to the window, so the list's own key handling sees
// it first.
void Key(ListWindow& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&window.list(), key, modifiers);
}

void Undo(ListWindow& window) {
    Key(window, Qt::Key_Z, Qt::ControlModifier);
}

void Redo(ListWindow& window) {
    Key(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
}

void DoubleClick(ListWindow& window, const QPoint& at) {
    // The platform's order: press, release, press, double-click, release.
    QTest::mouseClick(window.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mousePress(window.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(window.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(window.viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// What the user does, as the table writes it.
void Perform(ListWindow& window, fakes::FileDialogs& dialogs, const QString& operation) {
    // The operation's last word; for "double-click 3" it is "3", read below as the 1-based row to
    // double-click.
    const QString last = operation.section(QLatin1Char(' '), -1);
    app::MainMenu& menu = *window.form->menu;
    // Each branch compares the whole operation text, so any spelling outside these names ends in
    // QFAIL.
    if (operation.startsWith(QStringLiteral("add "))) {
        // The dialog answers one path whole, or the folder and then the names picked.
        const QStringList names = operation.mid(4).split(QLatin1Char(' '));
        // For "add X Y" the answer is "/d", a NUL, "X.doc", a NUL, "Y.doc": Paths gives "/d/X.doc"
        // and "/d/Y.doc", the "/d/" prefix is stripped and the names are joined by NUL. "add X"
        // queues "/d/X.doc" alone. The answer is queued before the click that opens the dialog.
        dialogs.openAnswers.push_back(
            names.size() == 1 ? Paths(names.front()).front()
                              : QStringLiteral("/d") + QChar(0) +
                                    Paths(names.join(QLatin1Char(' ')))
                                        .replaceInStrings(QStringLiteral("/d/"), QString())
                                        .join(QChar(0)));
        // The button click is what asks the dialog, so the answer queued above must already be in
        // place.
        QTest::mouseClick(window.form->addFilesButton, Qt::LeftButton);
    } else if (operation == QStringLiteral("delete"))
        Key(window, Qt::Key_Delete);
    else if (operation == QStringLiteral("double-click empty"))
        DoubleClick(window, window.belowLastRow());
    else if (operation.startsWith(QStringLiteral("double-click ")))
        DoubleClick(window, window.rowCenter(last.toInt()));
    else if (operation == QStringLiteral("clear"))
        QTest::mouseClick(window.form->clearButton, Qt::LeftButton);
    else if (operation == QStringLiteral("sort by name"))
        menu.sortByNameAction->trigger();
    else if (operation == QStringLiteral("reverse"))
        menu.reverseAction->trigger();
    else if (operation.startsWith(QStringLiteral("drag ")))
        window.play(operation.mid(5));
    else if (operation == QStringLiteral("ctrl+up"))
        Key(window, Qt::Key_Up, Qt::ControlModifier);
    else if (operation == QStringLiteral("ctrl+down"))
        Key(window, Qt::Key_Down, Qt::ControlModifier);
    else if (operation == QStringLiteral("menu move up"))
        menu.moveUpAction->trigger();
    else if (operation == QStringLiteral("menu move down"))
        menu.moveDownAction->trigger();
    else
        QFAIL(qPrintable(QStringLiteral("unknown operation ") + operation));
}

} // namespace

// Each slot builds its own window; each data slot feeds the test slot of the same name one row at
// a time.
class TestListUndo : public QObject {
    Q_OBJECT
private slots:
    // Each operation, undone, gives back the list and the selection it found; redone, its result.
    void undoAndRedo_data() {
        // Positions are 1-based. A selected of 0 means no row is selected, and a selectedAfter of
        // 0 skips the selection check after the operation.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("selectedAfter");
        const QStringList four = Paths("A B C D");
        // Adding keeps the selection: with four paths and row 2 selected, X and Y go to the end
        // and row 2 stays selected.
        QTest::newRow("add") << "add X Y" << four << 2 << Paths("A B C D X Y") << 2;
        QTest::newRow("add to an empty list") << "add X" << QStringList() << 0 << Paths("X") << 0;
        // Where the table gives 0 after a removal or reorder, no selection is checked then, yet
        // undo must still bring back the selection the operation found.
        QTest::newRow("delete") << "delete" << four << 2 << Paths("A C D") << 0;
        QTest::newRow("double-click on a row")
            << "double-click 3" << four << 3 << Paths("A B D") << 0;
        QTest::newRow("double-click on empty space")
            << "double-click empty" << four << 2 << four << 2;
        QTest::newRow("clear") << "clear" << four << 3 << QStringList() << 0;
        // Sorting C A D B gives A B C D; undo must restore both that order and row 1 as the
        // selected row.
        QTest::newRow("sort by name") << "sort by name" << Paths("C A D B") << 1 << four << 0;
        QTest::newRow("reverse") << "reverse" << four << 4 << Paths("D C B A") << 0;
        // The text after "drag " is played as a gesture; it carries A from row 1 to row 3, leaving
        // B C A D with A selected at 3.
        QTest::newRow("drag") << "drag p1 m3 r" << four << 2 << Paths("B C A D") << 3;
        // Ctrl+Down moves the selected path down one row and the selection with it: B at 2 goes to
        // 3.
        QTest::newRow("ctrl+down") << "ctrl+down" << four << 2 << Paths("A C B D") << 3;
        QTest::newRow("ctrl+up") << "ctrl+up" << four << 2 << Paths("B A C D") << 1;
        QTest::newRow("menu move up") << "menu move up" << four << 4 << Paths("A B D C") << 3;
        QTest::newRow("menu move down") << "menu move down" << four << 1 << Paths("B A C D") << 2;
        // At the ends, and with nothing selected, the list stays the same, yet undo and redo still
        // run and must leave it unchanged.
        QTest::newRow("move up the first") << "ctrl+up" << four << 1 << four << 1;
        QTest::newRow("move down the last") << "ctrl+down" << four << 4 << four << 4;
        QTest::newRow("move without a selection") << "ctrl+down" << four << 0 << four << 0;
    }
    void undoAndRedo() {
        QFETCH(QString, operation);
        QFETCH(QStringList, before);
        QFETCH(int, selected);
        QFETCH(QStringList, after);
        QFETCH(int, selectedAfter);
        fakes::FileDialogs dialogs;
        ListWindow window(before, &dialogs);
        // Shortcuts only reach widgets in the active window, so the test waits for activation
        // before any key press.
        window.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.form.get()));
        // Positions are 1-based, so a 0 from the table means no row is selected.
        if (selected > 0)
            window.select(selected);
        // Focus goes to the list last, so Ctrl+Z acts for the list and not for another widget such
        // as the output folder field.
        window.list().setFocus();

        Perform(window, dialogs, operation);
        QCOMPARE(window.paths(), after);
        if (selectedAfter > 0)
            QCOMPARE(window.selectedPosition(), selectedAfter);

        // One undo must bring back both the paths and the selected position, even for operations
        // that changed neither.
        Undo(window);
        QCOMPARE(window.paths(), before);
        QCOMPARE(window.selectedPosition(), selected);
        // Nothing older to undo: the list stays.
        Undo(window);
        QCOMPARE(window.paths(), before);

        // Redo after two undos reapplies the one step only, since the second undo had nothing to
        // take back.
        Redo(window);
        QCOMPARE(window.paths(), after);
        // No message box may appear at any point of the sequence.
        QVERIFY(window.desktop.messages.shown.empty());
    }

    // Several items selected with Ctrl or Shift move and go together, one step to undo.
    void severalSelected_data() {
        QTest::addColumn<QString>("clicks"); // positions clicked, "+" Ctrl, "^" Shift
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QStringList>("after");
        // The expected selection holds 1-based positions in the order selectedRows gives them; an
        // empty list skips the check.
        QTest::addColumn<QList<int>>("selectedAfter");
        const QStringList five = Paths("A B C D E");
        // Ctrl-clicking 4 after clicking 2 selects both, so only B and D go.
        QTest::newRow("delete two") << "2 +4"
                                    << "delete" << Paths("A C E") << QList<int>{};
        QTest::newRow("delete a range") << "2 ^4"
                                        << "delete" << Paths("A E") << QList<int>{};
        // A range moves as a block: B and C go up one, A drops below them, and both stay selected
        // at 1 and 2.
        QTest::newRow("move a range up") << "2 ^3"
                                         << "ctrl+up" << Paths("B C A D E") << QList<int>{1, 2};
        QTest::newRow("move two apart down")
            << "1 +3"
            << "menu move down" << Paths("B A D C E") << QList<int>{2, 4};
        // If any selected path is already at the edge, none of them moves and the selection is
        // kept.
        QTest::newRow("the first cannot move up, so none does")
            << "1 +3"
            << "ctrl+up" << five << QList<int>{1, 3};
        QTest::newRow("the last cannot move down, so none does")
            << "3 +5"
            << "menu move down" << five << QList<int>{3, 5};
    }
    void severalSelected() {
        QFETCH(QString, clicks);
        QFETCH(QString, operation);
        QFETCH(QStringList, after);
        QFETCH(QList<int>, selectedAfter);
        const QStringList before = Paths("A B C D E");
        fakes::FileDialogs dialogs;
        ListWindow window(before, &dialogs);
        window.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.form.get()));
        // Each token is a position with an optional modifier prefix; right(1) reads only its last
        // character, so positions run from 1 to 9.
        for (const QString& click : clicks.split(QLatin1Char(' '))) {
            const Qt::KeyboardModifiers modifiers =
                click.startsWith(QLatin1Char('+'))   ? Qt::ControlModifier
                : click.startsWith(QLatin1Char('^')) ? Qt::ShiftModifier
                                                     : Qt::NoModifier;
            const int position = click.right(1).toInt();
            QTest::mouseClick(window.viewport(), Qt::LeftButton, modifiers,
                              window.rowCenter(position));
        }
        window.list().setFocus();

        Perform(window, dialogs, operation);
        QCOMPARE(window.paths(), after);
        if (!selectedAfter.isEmpty()) {
            // selectedRows gives 0-based rows; each is raised by one to match the table.
            std::vector<int> rows = window.list().selectedRows();
            for (int& row : rows)
                ++row;
            QCOMPARE(QList<int>(rows.begin(), rows.end()), selectedAfter);
        }
        // Undo is checked only where the operation changed the list, and one undo must restore all
        // five paths.
        if (after != before) {
            Undo(window);
            QCOMPARE(window.paths(), before);
        }
    }

    // Steps are undone last first, and a new step after an undo drops what could be redone.
    void stepsUndoneInTurn() {
        // Sorting C A B gives A B C, and deleting row 1 leaves B C, so two steps stand to be
        // undone.
        ListWindow window(Paths("C A B"));
        QVERIFY(QTest::qWaitForWindowActive(window.form.get()));
        app::MainMenu& menu = *window.form->menu;
        menu.sortByNameAction->trigger();
        window.select(1);
        window.list().setFocus();
        Key(window, Qt::Key_Delete);
        QCOMPARE(window.paths(), Paths("B C"));
        // The undo action's text names the newest step, and after one undo it names the step
        // before it.
        QCOMPARE(menu.undoAction->text(), QStringLiteral("&Undo Remove"));
        Undo(window);
        QCOMPARE(menu.undoAction->text(), QStringLiteral("&Undo Sort by Name"));
        Undo(window);
        QCOMPARE(window.paths(), Paths("C A B"));
        // With both steps undone, nothing older is left and the undo action is disabled.
        QVERIFY(!menu.undoAction->isEnabled());
        // This is a new step taken after undos: reverse turns C A B into B A C and drops the
        // undone steps, so redo is disabled.
        menu.reverseAction->trigger();
        QCOMPARE(window.paths(), Paths("B A C"));
        QVERIFY(!menu.redoAction->isEnabled());
        Undo(window);
        QCOMPARE(window.paths(), Paths("C A B"));
    }

    // The last hundred steps are kept; the oldest go first.
    void oldestStepsGo() {
        // No activation is awaited because the actions are triggered directly, not through keys.
        ListWindow window(Paths("A B C"));
        app::MainMenu& menu = *window.form->menu;
        // Each trigger is one step; after 101 reverses, an odd count, the list reads C B A.
        for (int i = 0; i < 101; ++i)
            menu.reverseAction->trigger();
        int undone = 0;
        // The 200 bound ends the loop if the undo action never becomes disabled.
        while (menu.undoAction->isEnabled() && undone < 200) {
            menu.undoAction->trigger();
            ++undone;
        }
        // Only 100 steps are kept. Undoing them all leaves the state after the first reverse, C B
        // A, not A B C. Redo then repeats the second reverse, giving A B C.
        QCOMPARE(undone, 100);
        QCOMPARE(window.paths(), Paths("C B A"));
        menu.redoAction->trigger();
        QCOMPARE(window.paths(), Paths("A B C"));
    }

    // While a join or a folder addition runs the list stays as it is.
    void nothingUndoneWhileBusy() {
        // Sorting B A gives A B, and selecting row 1 puts A under the Ctrl+Down that follows.
        ListWindow window(Paths("B A"));
        QVERIFY(QTest::qWaitForWindowActive(window.form.get()));
        window.form->menu->sortByNameAction->trigger();
        window.select(1);
        // While busy, both Undo and Ctrl+Down must leave A B; had either acted, the list would
        // read B A.
        window.setBusy(true);
        Undo(window);
        Key(window, Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(window.paths(), Paths("A B"));
        // Once the window is no longer busy, the sort is still there to undo, back to B A.
        window.setBusy(false);
        Undo(window);
        QCOMPARE(window.paths(), Paths("B A"));
    }

    // The output folder's field keeps Ctrl+Z for its own text.
    void textFieldUndoesItsOwnText() {
        ListWindow window(Paths("B A"));
        QVERIFY(QTest::qWaitForWindowActive(window.form.get()));
        // The sort gives the list a step of its own, so a Ctrl+Z that reached the list would show
        // as B A.
        window.form->menu->sortByNameAction->trigger();
        QLineEdit& field = *window.form->outputFolderEdit;
        field.setFocus();
        field.clear();
        QTest::keyClicks(&field, QStringLiteral("out"));
        // Ctrl+Z goes to the focused field, so the list keeps A B while the field's text changes.
        QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window.paths(), Paths("A B"));
        QVERIFY(field.text() != QStringLiteral("out"));
    }

    // A list file opened from the menu is one step, whatever it adds.
    void openListIsOneStep() {
        // Two empty documents and a list file naming them, one per line, by names relative to the
        // folder that holds them all.
        QTemporaryDir folder;
        for (const char* name : {"X.doc", "Y.doc"}) {
            QFile file(folder.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const QString listPath = folder.filePath(QStringLiteral("list.txt"));
        QFile list(listPath);
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("X.doc\nY.doc\n");
        list.close();
        fakes::FileDialogs dialogs;
        ListWindow window(Paths("A"), &dialogs);
        QVERIFY(QTest::qWaitForWindowActive(window.form.get()));
        // The list file's path is queued as the dialog's next open answer before the menu action
        // asks for it.
        dialogs.openAnswers.push_back(listPath);
        window.form->menu->openListAction->trigger();
        // A plus the two names from the list makes three paths; a single undo takes both away, so
        // they formed one step.
        QCOMPARE(window.paths().size(), 3);
        Undo(window);
        QCOMPARE(window.paths(), Paths("A"));
    }
};

// QTEST_MAIN supplies main, and the moc include is needed because a Q_OBJECT class is declared in
// this source file.
QTEST_MAIN(TestListUndo)
#include "tst_listundo.moc"
