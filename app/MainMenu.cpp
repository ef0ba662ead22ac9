#include "app/MainMenu.h"

#include "doclist/DocumentList.h"
#include "doclist/Drop.h"
#include "doclist/ListFile.h"
#include "frame/ErrorTrap.h"
#include "frame/Settings.h"
#include "join/ResultOptions.h"
#include "platform/PlatformServices.h"

#include <QFile>

namespace app {

namespace {

const QString ListFilter = QStringLiteral("Lists (*.txt)|*.txt|All Files (*.*)|*.*");
const QString LastListKey = QStringLiteral("LastList");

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
    saveListAction =
        menu->addAction(QStringLiteral("&Save List As..."), this, &MainMenu::saveListAs);
    menu->addSeparator();
    quitAction = menu->addAction(QStringLiteral("&Quit"));
    quitAction->setShortcut(QKeySequence::Quit);
}

void MainMenu::createListMenu() {
    QMenu* menu = addMenu(QStringLiteral("Lis&t"));
    sortByNameAction =
        menu->addAction(QStringLiteral("Sort by &Name"), this, &MainMenu::sortByName);
    sortByDateAction =
        menu->addAction(QStringLiteral("Sort by &Date Modified"), this, &MainMenu::sortByDate);
    reverseAction =
        menu->addAction(QStringLiteral("&Reverse Order"), this, &MainMenu::reverseOrder);
}

void MainMenu::createJoinMenu() {
    QMenu* menu = addMenu(QStringLiteral("&Join"));
    titlesAction = CheckableAction(menu, QStringLiteral("&Title Each Document"));
    tableOfContentsAction = CheckableAction(menu, QStringLiteral("Table of &Contents"));
    oddPagesAction = CheckableAction(menu, QStringLiteral("Start Each on a &Right-Hand Page"));
    restartPageNumbersAction = CheckableAction(menu, QStringLiteral("Restart &Page Numbers"));
    menu->addSeparator();
    savePdfAction = CheckableAction(menu, QStringLiteral("Also Save a P&DF"));
    acceptChangesAction = CheckableAction(menu, QStringLiteral("&Accept Tracked Changes"));
    leaveOutCommentsAction = CheckableAction(menu, QStringLiteral("Leave Out C&omments"));
    for (QAction* action : menu->actions())
        if (action->isCheckable())
            connect(action, &QAction::triggered, this, &MainMenu::storeResultOptions);
}

void MainMenu::createHelpMenu() {
    QMenu* menu = addMenu(QStringLiteral("Hel&p"));
    helpAction = menu->addAction(QStringLiteral("&Help"));
    usageAction = menu->addAction(QStringLiteral("&Usage"), this, &MainMenu::showUsage);
}

void MainMenu::restoreResultOptions() {
    const join::ResultOptions options = join::LoadResultOptions(context_.services.settings);
    titlesAction->setChecked(options.titles);
    tableOfContentsAction->setChecked(options.tableOfContents);
    oddPagesAction->setChecked(options.oddPages);
    restartPageNumbersAction->setChecked(options.restartPageNumbers);
    savePdfAction->setChecked(options.savePdf);
    acceptChangesAction->setChecked(options.acceptChanges);
    leaveOutCommentsAction->setChecked(options.leaveOutComments);
}

join::ResultOptions MainMenu::resultOptions() const {
    join::ResultOptions options;
    options.titles = titlesAction->isChecked();
    options.tableOfContents = tableOfContentsAction->isChecked();
    options.oddPages = oddPagesAction->isChecked();
    options.restartPageNumbers = restartPageNumbersAction->isChecked();
    options.savePdf = savePdfAction->isChecked();
    options.acceptChanges = acceptChangesAction->isChecked();
    options.leaveOutComments = leaveOutCommentsAction->isChecked();
    return options;
}

void MainMenu::storeResultOptions() {
    join::SaveResultOptions(context_.services.settings, resultOptions());
}

void MainMenu::openList() {
    platform::Services& services = context_.services;
    const QString path =
        services.dialogs.showOpen({frame::GetSetting(services.settings, LastListKey, QString()), 0,
                                   QStringLiteral("Open List"), ListFilter});
    if (path.isEmpty())
        return;
    doclist::ListFileContent content;
    try {
        content = doclist::ReadListFile(path);
    } catch (const std::exception& failure) {
        services.messages.showMessage(frame::DescriptionOf(failure), context_.title);
        return;
    }
    frame::SaveSetting(services.settings, LastListKey, path);
    doclist::AddDroppedPaths(content.found, context_.documents, services.events, context_.reporter);
    if (!content.missing.isEmpty())
        services.messages.showMessage(doclist::MissingFilesMessage(content.missing),
                                      context_.title);
}

void MainMenu::saveListAs() {
    platform::Services& services = context_.services;
    const QString path =
        services.dialogs.showSave(QStringLiteral("Save List As"), ListFilter,
                                  frame::GetSetting(services.settings, LastListKey, QString()));
    if (path.isEmpty())
        return;
    try {
        doclist::WriteListFile(path, context_.documents.Snapshot());
        frame::SaveSetting(services.settings, LastListKey, path);
    } catch (const std::exception& failure) {
        services.messages.showMessage(frame::DescriptionOf(failure), context_.title);
    }
}

void MainMenu::reorder(QStringList (*order)(QStringList)) {
    if (context_.pointer.mousePointer() == platform::Pointer::Hourglass)
        return;
    context_.documents.ReplaceDocuments(order(context_.documents.Snapshot()));
}

void MainMenu::sortByName() {
    reorder(doclist::SortedByName);
}

void MainMenu::sortByDate() {
    reorder(doclist::SortedByDate);
}

void MainMenu::reverseOrder() {
    reorder(doclist::Reversed);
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
