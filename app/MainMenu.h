#pragma once

// The menu bar above the window's controls: File (lists), List (orders), Join (the result's
// options) and Help. Its commands work on the document list and the settings store; quitting and
// the help message are the window's own.

#include "frame/ErrorTrap.h"
#include "platform/PlatformServices.h"

#include <QMenuBar>

class QAction;

namespace doclist {
class DocumentList;
}
namespace join {
struct ResultOptions;
}

namespace app {

class MainMenu : public QMenuBar {
    Q_OBJECT
public:
    struct Context {
        doclist::DocumentList& documents;
        platform::Services& services;
        frame::ErrorReporter& reporter;
        platform::WindowPointer& pointer;
        // The caption of the menu's messages.
        QString title;
    };

    MainMenu(Context context, QWidget* parent);

    // Ticks the result options as the settings store keeps them.
    void restoreResultOptions();
    join::ResultOptions resultOptions() const;

    void openList();
    void saveListAs();
    void sortByName();
    void sortByDate();
    void reverseOrder();
    void showUsage();

    QAction* openListAction = nullptr;
    QAction* saveListAction = nullptr;
    QAction* quitAction = nullptr;
    QAction* sortByNameAction = nullptr;
    QAction* sortByDateAction = nullptr;
    QAction* reverseAction = nullptr;
    QAction* titlesAction = nullptr;
    QAction* tableOfContentsAction = nullptr;
    QAction* oddPagesAction = nullptr;
    QAction* restartPageNumbersAction = nullptr;
    QAction* savePdfAction = nullptr;
    QAction* acceptChangesAction = nullptr;
    QAction* leaveOutCommentsAction = nullptr;
    QAction* helpAction = nullptr;
    QAction* usageAction = nullptr;

private:
    void createFileMenu();
    void createListMenu();
    void createJoinMenu();
    void createHelpMenu();
    void storeResultOptions();
    // Puts the list in the order `order` gives it, unless a join or folder addition is busy.
    void reorder(QStringList (*order)(QStringList));

    Context context_;
};

// The README's "Usage" section, as the program carries it.
QString UsageText();

} // namespace app
