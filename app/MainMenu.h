#pragma once

// The menu bar above the window's controls: File (lists), List (orders), Join (the result's
// options) and Help. Its commands work on the document list and the settings store; quitting and
// the help message are the window's own.

#include "frame/ErrorTrap.h"
#include "platform/PlatformServices.h"

#include <QMenuBar>

#include <vector>

class QAction;

namespace doclist {
class DocumentList;
}
#include "join/ResultOptions.h"

namespace app {

class ListHistory;

class MainMenu : public QMenuBar {
    Q_OBJECT
public:
    struct Context {
        doclist::DocumentList& documents;
        ListHistory& history;
        platform::Services& services;
        frame::ErrorReporter& reporter;
        platform::WindowPointer& pointer;
        // The caption of the menu's messages.
        QString title;
    };

    MainMenu(Context context, QWidget* parent);

    // Ticks the result options, and names the result, as the settings store keeps them.
    void restoreResultOptions();
    join::ResultOptions resultOptions() const;
    // The Join menu's item for one result option.
    QAction* resultOptionAction(bool join::ResultOptions::*flag) const;

    // The result of the last join, which Open Result and Show Result in Folder reach; empty text
    // disables them.
    void setResultPath(const QString& path);
    // Greys the List menu's edits while a join runs, which would otherwise be ignored.
    void setListEditable(bool editable);
    // The Join menu's options, whose ticks the status line shows at rest.
    const QList<QAction*>& joinMenuOptions() const { return resultOptionActions_; }
    // The Join menu's ticked options, by their menu text, then the template's file name and the
    // choices off their defaults.
    QStringList tickedJoinOptions() const;

    void openList();
    // Adds the list saved in `path`, as Open List does with the file it is given.
    void openListFile(const QString& path);
    void saveListAs();
    void openResult();
    void showResultInFolder();
    void sortByName();
    void sortByDate();
    void reverseOrder();
    void undo();
    void redo();
    void showUsage();
    // Asks for the result's file name; a name that names no file is told and not kept.
    void chooseResultName();

    QAction* openListAction = nullptr;
    QAction* saveListAction = nullptr;
    // The last lists opened or saved; greyed while there are none.
    QMenu* recentListsMenu = nullptr;
    QAction* openResultAction = nullptr;
    QAction* showResultAction = nullptr;
    QAction* quitAction = nullptr;
    QAction* sortByNameAction = nullptr;
    QAction* sortByDateAction = nullptr;
    QAction* reverseAction = nullptr;
    // Moving is the list view's; the window connects these.
    QAction* moveUpAction = nullptr;
    QAction* moveDownAction = nullptr;
    QAction* undoAction = nullptr;
    QAction* redoAction = nullptr;
    QAction* helpAction = nullptr;
    QAction* usageAction = nullptr;
    QAction* aboutAction = nullptr;
    QAction* resultNameAction = nullptr;

signals:
    // A choice of the Join menu (not a tick, whose action says so itself) changed.
    void joinOptionsChanged();

private:
    struct WordChoice {
        const join::ResultChoiceRow* row;
        QList<QAction*> actions; // one a word, its data the word
    };
    struct FileChoice {
        const join::ResultChoiceRow* row;
        QAction* choose;
        QAction* clear;
        QString path;
    };
    void createChoiceItems(QMenu* menu);
    void chooseFile(const join::ResultChoiceRow& row);
    void setFile(const join::ResultChoiceRow& row, const QString& path);
    void showFileChoices();

    void createFileMenu();
    void createListMenu();
    void createJoinMenu();
    void createHelpMenu();
    void storeResultOptions();
    void showResultName();
    void showRecentLists();
    // Puts the list in the order `order` gives it, unless a join or folder addition is busy.
    void reorder(const QString& text, QStringList (*order)(QStringList));
    bool isBusy() const;
    // Undo and Redo name the steps they would take back or make again.
    void showHistory();

    Context context_;
    // One a row of join::ResultOptionRows(), in its order.
    QList<QAction*> resultOptionActions_;
    std::vector<WordChoice> wordChoices_;
    std::vector<FileChoice> fileChoices_;
    QString resultPath_;
    bool listEditable_ = true;
};

// The README's "Usage" section, as the program carries it.
QString UsageText();

} // namespace app
