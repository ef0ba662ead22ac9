#include "app/WindowAccessibility.h"

#include "app/DocumentListView.h"
#include "app/MainMenu.h"
#include "app/MainWindow.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>

namespace app {

namespace {

QString Translated(const char* text) {
    return QCoreApplication::translate("app::WindowAccessibility", text);
}

} // namespace

void PrepareForScreenReadersAndKeyboard(MainWindow& window) {
    window.documentListView->setAccessibleName(
        QCoreApplication::translate("app::MainWindow", "Word Files"));
    window.browseButton->setAccessibleName(
        Translated(QT_TRANSLATE_NOOP("app::WindowAccessibility", "Browse for the folder")));
    // The frame's caption is the field's only label.
    window.outputFolderEdit->setAccessibleName(window.outputFolderGroup->title());
    window.progressBar->setAccessibleName(
        Translated(QT_TRANSLATE_NOOP("app::WindowAccessibility", "Join progress")));
    window.menu->setAccessibleName(
        Translated(QT_TRANSLATE_NOOP("app::WindowAccessibility", "Menu bar")));
    // A name of its own keeps the label quiet while the join repaints it; the join adapter
    // renames it at the moments worth telling.
    window.statusLine->setAccessibleName(window.statusLine->text());
    // The scrolling behind the controls is no control of its own.
    window.clientScroller->setFocusPolicy(Qt::NoFocus);
    window.clientScroller->viewport()->setFocusPolicy(Qt::NoFocus);

    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), &window);
    QObject::connect(menuKey, &QShortcut::activated, &window, [&window] {
        if (!window.menu->actions().isEmpty())
            window.menu->setActiveAction(window.menu->actions().first());
    });
    window.documentListView->setFocus();
}

} // namespace app
