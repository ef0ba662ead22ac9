/*
 * Checks what a screen reader and a keyboard user get from the real main window, which is built on
 * a fake desktop and a fake word engine. ShownWindow loads and shows the window, and Walk flattens
 * its accessibility tree into nodes paired with role paths. The tests check that named controls
 * exist, that list items carry their position, that the list takes the first focus, that menu keys
 * open menus, and that keyboard focus draws a ring.
 */
#include "app/DocumentListView.h"
#include "app/FocusRingStyle.h"
#include "app/MainMenu.h"
#include "app/MainWindow.h"
#include "join/FakeWord.h"
#include "support/Fakes.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QtTest>

namespace {

// Members are built in declaration order, so services and the engine exist before the form that
// refers to them.
struct ShownWindow {
    fakes::Desktop desktop;
    platform::Services services = desktop.services();
    fakeword::Engine word{desktop.clipboard};
    app::MainWindow form{services, word, QStringLiteral("/nonexistent")};

    ShownWindow() {
        form.load();
        form.show();
        form.activateWindow();
    }
};

// Every control a screen reader reaches in the window's tree, with its path for the failure.
void Walk(QAccessibleInterface* node, const QString& path,
          std::vector<std::pair<QAccessibleInterface*, QString>>& out) {
    // An invisible node is skipped together with everything under it, and so is a null child.
    if (node == nullptr || node->state().invisible)
        return;
    out.emplace_back(node, path);
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        // Each step appends the child's role number, giving paths such as "window/<role>/<role>".
        // A null child is recorded as -1 in the path and then dropped by the check above.
        Walk(child, path + QLatin1Char('/') + QString::number(child ? int(child->role()) : -1),
             out);
    }
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    // A control, or anything that takes the focus, must tell a screen reader what it is.
    void everyControlHasAName() {
        ShownWindow window;
        QVERIFY(QTest::qWaitForWindowExposed(&window.form));
        window.form.documents().AddDocument(QStringLiteral("/d/a.docx"));
        const QList<QAccessible::Role> controls{
            QAccessible::PushButton,   QAccessible::CheckBox, QAccessible::RadioButton,
            QAccessible::EditableText, QAccessible::List,     QAccessible::ProgressBar,
            QAccessible::StaticText,   QAccessible::MenuBar,  QAccessible::MenuItem,
            QAccessible::ListItem,     QAccessible::TreeItem, QAccessible::Grouping};
        std::vector<std::pair<QAccessibleInterface*, QString>> nodes;
        Walk(QAccessible::queryAccessibleInterface(&window.form), QStringLiteral("window"), nodes);
        // Without this floor, a walk that found almost nothing would pass the loop below without
        // checking anything.
        QVERIFY(nodes.size() > 20);
        for (const auto& [node, path] : nodes) {
            const bool control = controls.contains(node->role());
            // Nodes whose role is outside the list and that take no focus are exempt. Trimming
            // makes a name of only spaces fail as well.
            if (!control && !node->state().focusable)
                continue;
            QVERIFY2(!node->text(QAccessible::Name).trimmed().isEmpty(),
                     qPrintable(
                         QStringLiteral("no name: %1 (role %2)").arg(path).arg(int(node->role()))));
        }
    }

    // The list reads its items by name and place, and the scroller behind the controls takes
    // no focus: the first focus is the list.
    void listReadsNamesAndHoldsTheFirstFocus() {
        ShownWindow window;
        QVERIFY(QTest::qWaitForWindowActive(&window.form));
        window.form.documents().AddDocument(QStringLiteral("/d/first.docx"));
        window.form.documents().AddDocument(QStringLiteral("/d/second.docx"));
        // Polls until the window has given the first focus to the list.
        QTRY_COMPARE(QApplication::focusWidget(), window.form.documentListView);
        QAccessibleInterface* list =
            QAccessible::queryAccessibleInterface(window.form.documentListView);
        QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Word Files"));
        // The view lays its rows out when it next paints.
        QTRY_VERIFY(list->childCount() >= 3);
        QStringList items;
        std::vector<std::pair<QAccessibleInterface*, QString>> nodes;
        Walk(list, QString(), nodes);
        // The view may expose its rows as list items, tree items or cells, so all three roles are
        // collected.
        for (const auto& [node, path] : nodes)
            if (node->role() == QAccessible::ListItem || node->role() == QAccessible::TreeItem ||
                node->role() == QAccessible::Cell)
                items << node->text(QAccessible::Name);
        // Each name is the file name followed by its place in the list, so "second.docx" reads "2
        // of 2".
        QCOMPARE(items, (QStringList{"first.docx, 1 of 2", "second.docx, 2 of 2"}));
        QCOMPARE(window.form.clientScroller->focusPolicy(), Qt::NoFocus);
    }

    // File and Help open with the letters every desktop gives them, and F10 opens the bar.
    void keysOpenTheMenus_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("menu");
        // The last column is the index of the expected menu among the menu bar's actions. Alt+H
        // expects index 3, and F10 expects the first menu.
        QTest::newRow("Alt+F") << int(Qt::Key_F) << int(Qt::AltModifier) << 0;
        QTest::newRow("Alt+H") << int(Qt::Key_H) << int(Qt::AltModifier) << 3;
        QTest::newRow("F10") << int(Qt::Key_F10) << int(Qt::NoModifier) << 0;
    }
    void keysOpenTheMenus() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, menu);
        ShownWindow window;
        QVERIFY(QTest::qWaitForWindowActive(&window.form));
        QMenu* expected = window.form.menu->actions().at(menu)->menu();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                        Qt::KeyboardModifiers(modifiers));
        // Polls, because the popup may open after keyClick returns.
        QTRY_COMPARE(QApplication::activePopupWidget(), expected);
        // Closes the popup so it does not outlast this row's window.
        expected->close();
    }

    // The button the keyboard moved to wears a ring of the highlight colour.
    void keyboardFocusIsRinged() {
        // The style is declared before the window, so it is destroyed after the buttons that use
        // it.
        app::FocusRingStyle style;
        QWidget window;
        auto* first = new QPushButton(QStringLiteral("First"), &window);
        auto* second = new QPushButton(QStringLiteral("Second"), &window);
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        first->setStyle(&style);
        second->setStyle(&style);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Focus given by mouse should draw no ring, so the second button's top edge must differ
        // from the highlight colour.
        first->setFocus(Qt::MouseFocusReason);
        const QColor ring = second->palette().color(QPalette::Highlight);
        auto topEdge = [&] {
            const QImage image = second->grab().toImage();
            // Samples the middle of the second pixel row, where the ring is expected to be drawn.
            return QColor(image.pixel(image.width() / 2, 1));
        };
        QVERIFY(topEdge() != ring);
        // Tab moves the focus by keyboard, after which the same pixel must match the highlight
        // colour.
        QTest::keyClick(first, Qt::Key_Tab);
        QTRY_VERIFY(second->hasFocus());
        QCOMPARE(topEdge(), ring);
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
