#include "app/MainMenu.h"

#include "app/Help.h"
#include "app/ListHistory.h"
#include "app/RecentLists.h"
#include "doclist/DocumentList.h"
#include "doclist/Drop.h"
#include "doclist/ListFile.h"
#include "frame/ErrorTrap.h"
#include "frame/KnownNames.h"
#include "frame/Settings.h"
#include "frame/ShellOpen.h"
#include "join/ResultName.h"
#include "join/ResultOptions.h"
#include "platform/PlatformServices.h"

#include <QFile>
#include <QFileInfo>

namespace app {

namespace {

const QString ListFilter = QStringLiteral("Lists (*.txt)|*.txt|All Files (*.*)|*.*");

QAction* CheckableAction(QMenu* menu, const QString& text) {
    QAction* action = menu->addAction(text);
    action->setCheckable(true);
    return action;
}

} // namespace

MainMenu::MainMenu(Context context, QWidget* parent)
    : QMenuBar(parent), context_(std::move(context)) {
    createFileMenu();
    createListMenu();
    createJoinMenu();
    createHelpMenu();
}

// The window's buttons already answer Alt with A, B, C, F, H, L and S, so the menus take letters
// of their own.
void MainMenu::createFileMenu() {
    QMenu* menu = addMenu(QStringLiteral("F&ile"));
    openListAction = menu->addAction(QStringLiteral("&Open List..."), this, &MainMenu::openList);
    recentListsMenu = menu->addMenu(tr("Open Re&cent"));
    connect(recentListsMenu, &QMenu::aboutToShow, this, &MainMenu::showRecentLists);
    showRecentLists();
    saveListAction =
        menu->addAction(QStringLiteral("&Save List As..."), this, &MainMenu::saveListAs);
    menu->addSeparator();
    openResultAction = menu->addAction(QStringLiteral("Open &Result"), this, &MainMenu::openResult);
    showResultAction = menu->addAction(QStringLiteral("Show Result in &Folder"), this,
                                       &MainMenu::showResultInFolder);
    setResultPath({});
    menu->addSeparator();
    quitAction = menu->addAction(QStringLiteral("&Quit"));
    quitAction->setShortcut(QKeySequence::Quit);
}

void MainMenu::createListMenu() {
    QMenu* menu = addMenu(QStringLiteral("Lis&t"));
    undoAction = menu->addAction(QStringLiteral("&Undo"), this, &MainMenu::undo);
    undoAction->setShortcut(QKeySequence::Undo);
    redoAction = menu->addAction(QStringLiteral("R&edo"), this, &MainMenu::redo);
    redoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    connect(&context_.history, &ListHistory::changed, this, &MainMenu::showHistory);
    showHistory();
    menu->addSeparator();
    moveUpAction = menu->addAction(QStringLiteral("Move U&p"));
    moveUpAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up));
    moveDownAction = menu->addAction(QStringLiteral("Move Do&wn"));
    moveDownAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
    menu->addSeparator();
    sortByNameAction =
        menu->addAction(QStringLiteral("Sort by &Name"), this, &MainMenu::sortByName);
    sortByDateAction =
        menu->addAction(QStringLiteral("Sort by &Date Modified"), this, &MainMenu::sortByDate);
    reverseAction =
        menu->addAction(QStringLiteral("&Reverse Order"), this, &MainMenu::reverseOrder);
}

void MainMenu::createJoinMenu() {
    QMenu* menu = addMenu(QStringLiteral("&Join"));
    for (const join::ResultOptionRow& row : join::ResultOptionRows()) {
        if (row.startsMenuGroup)
            menu->addSeparator();
        QAction* action = CheckableAction(menu, row.menuText);
        connect(action, &QAction::triggered, this, &MainMenu::storeResultOptions);
        resultOptionActions_ << action;
    }
    menu->addSeparator();
    resultNameAction = menu->addAction(QString(), this, &MainMenu::chooseResultName);
    showResultName();
}

// The item shows the name the next join writes.
void MainMenu::showResultName() {
    QString name = join::LoadResultName(context_.services.settings);
    resultNameAction->setText(QStringLiteral("Result File &Name: %1...")
                                  .arg(name.replace(QLatin1Char('&'), QStringLiteral("&&"))));
}

void MainMenu::chooseResultName() {
    platform::Services& services = context_.services;
    const QString name =
        services.messages.inputText(QStringLiteral("The name of the result in the output folder:"),
                                    context_.title, join::LoadResultName(services.settings));
    if (name.isEmpty())
        return;
    if (const QString problem = join::ResultNameProblem(name); !problem.isEmpty()) {
        services.messages.showMessage(problem, context_.title);
        return;
    }
    join::SaveResultName(services.settings, name);
    showResultName();
}

void MainMenu::createHelpMenu() {
    QMenu* menu = addMenu(QStringLiteral("Hel&p"));
    helpAction = menu->addAction(QStringLiteral("&Help"));
    usageAction = menu->addAction(QStringLiteral("&Usage"), this, &MainMenu::showUsage);
    menu->addSeparator();
    aboutAction = menu->addAction(tr("&About Quillary"), this, [this] {
        context_.services.messages.showDocument(AboutText(), tr("About Quillary"));
    });
}

void MainMenu::restoreResultOptions() {
    const join::ResultOptions options = join::LoadResultOptions(context_.services.settings);
    const auto rows = join::ResultOptionRows();
    for (qsizetype i = 0; i < resultOptionActions_.size(); ++i)
        resultOptionActions_[i]->setChecked(options.*rows[i].flag);
    showResultName();
}

join::ResultOptions MainMenu::resultOptions() const {
    join::ResultOptions options;
    const auto rows = join::ResultOptionRows();
    for (qsizetype i = 0; i < resultOptionActions_.size(); ++i)
        options.*rows[i].flag = resultOptionActions_[i]->isChecked();
    return options;
}

QAction* MainMenu::resultOptionAction(bool join::ResultOptions::*flag) const {
    const auto rows = join::ResultOptionRows();
    for (qsizetype i = 0; i < resultOptionActions_.size(); ++i)
        if (rows[i].flag == flag)
            return resultOptionActions_[i];
    return nullptr;
}

QStringList MainMenu::tickedJoinOptions() const {
    QStringList ticked;
    for (const QAction* action : resultOptionActions_)
        if (action->isChecked())
            ticked << QString(action->text()).remove(QLatin1Char('&'));
    return ticked;
}

void MainMenu::setResultPath(const QString& path) {
    resultPath_ = path;
    openResultAction->setEnabled(!path.isEmpty());
    showResultAction->setEnabled(!path.isEmpty());
}

void MainMenu::openResult() {
    if (!resultPath_.isEmpty())
        frame::OpenOrTell(context_.services, resultPath_, context_.title);
}

void MainMenu::showResultInFolder() {
    if (!resultPath_.isEmpty())
        frame::OpenOrTell(context_.services, QFileInfo(resultPath_).path(), context_.title);
}

void MainMenu::storeResultOptions() {
    join::SaveResultOptions(context_.services.settings, resultOptions());
}

void MainMenu::showRecentLists() {
    recentListsMenu->clear();
    const QStringList paths = LoadRecentLists(context_.services.settings);
    for (int i = 0; i < paths.size(); ++i)
        recentListsMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(paths[i]), this,
                                   [this, path = paths[i]] { openListFile(path); });
    recentListsMenu->setEnabled(!paths.isEmpty());
}

void MainMenu::openList() {
    platform::Services& services = context_.services;
    const QString path = services.dialogs.showOpen(
        {frame::GetSetting(services.settings, frame::SettingKey::LastList, QString()), 0,
         QStringLiteral("Open List"), ListFilter});
    if (!path.isEmpty())
        openListFile(path);
}

void MainMenu::openListFile(const QString& path) {
    platform::Services& services = context_.services;
    doclist::ListFileContent content;
    try {
        content = doclist::ReadListFile(path);
    } catch (const std::exception& failure) {
        services.messages.showMessage(frame::DescriptionOf(failure), context_.title);
        return;
    }
    frame::SaveSetting(services.settings, frame::SettingKey::LastList, path);
    RememberRecentList(services.settings, path);
    showRecentLists();
    {
        ListHistory::Step step(context_.history, QStringLiteral("Open List"));
        doclist::AddDroppedPaths(content.found, context_.documents, services.events,
                                 context_.reporter);
    }
    if (!content.missing.isEmpty())
        services.messages.showMessage(doclist::MissingFilesMessage(content.missing),
                                      context_.title);
}

void MainMenu::saveListAs() {
    platform::Services& services = context_.services;
    const QString path = services.dialogs.showSave(
        QStringLiteral("Save List As"), ListFilter,
        frame::GetSetting(services.settings, frame::SettingKey::LastList, QString()));
    if (path.isEmpty())
        return;
    try {
        doclist::WriteListFile(path, context_.documents.Snapshot());
        frame::SaveSetting(services.settings, frame::SettingKey::LastList, path);
        RememberRecentList(services.settings, path);
        showRecentLists();
    } catch (const std::exception& failure) {
        services.messages.showMessage(frame::DescriptionOf(failure), context_.title);
    }
}

bool MainMenu::isBusy() const {
    return context_.pointer.mousePointer() == platform::Pointer::Hourglass;
}

void MainMenu::reorder(const QString& text, QStringList (*order)(QStringList)) {
    if (isBusy())
        return;
    ListHistory::Step step(context_.history, text);
    context_.documents.ReplaceDocuments(order(context_.documents.Snapshot()));
}

void MainMenu::sortByName() {
    reorder(QStringLiteral("Sort by Name"), doclist::SortedByName);
}

void MainMenu::sortByDate() {
    reorder(QStringLiteral("Sort by Date"), doclist::SortedByDate);
}

void MainMenu::reverseOrder() {
    reorder(QStringLiteral("Reverse Order"), doclist::Reversed);
}

// Like removing and clearing, undoing waits while a join or a folder addition is busy.
void MainMenu::undo() {
    if (!isBusy())
        context_.history.undo();
}

void MainMenu::setListEditable(bool editable) {
    listEditable_ = editable;
    for (QAction* edit :
         {moveUpAction, moveDownAction, sortByNameAction, sortByDateAction, reverseAction})
        edit->setEnabled(editable);
    showHistory();
}

void MainMenu::showHistory() {
    const ListHistory& history = context_.history;
    undoAction->setEnabled(listEditable_ && history.canUndo());
    undoAction->setText(QStringLiteral("&Undo %1").arg(history.undoText()).trimmed());
    redoAction->setEnabled(listEditable_ && history.canRedo());
    redoAction->setText(QStringLiteral("R&edo %1").arg(history.redoText()).trimmed());
}

void MainMenu::redo() {
    if (!isBusy())
        context_.history.redo();
}

void MainMenu::showUsage() {
    context_.services.messages.showDocument(UsageText(), QStringLiteral("Usage"));
}

QString UsageText() {
    QFile readme(QStringLiteral(":/README.md"));
    if (!readme.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(readme.readAll());
    const QString heading = QStringLiteral("\n## Usage\n");
    const qsizetype start = text.indexOf(heading);
    if (start < 0)
        return {};
    const qsizetype end = text.indexOf(QStringLiteral("\n## "), start + heading.size());
    return text.mid(start + 1, end < 0 ? -1 : end - start - 1).trimmed();
}

} // namespace app
