#include "app/MainMenu.h"

#include "app/ListHistory.h"
#include "doclist/DocumentList.h"
#include "doclist/Drop.h"
#include "doclist/ListFile.h"
#include "frame/ErrorTrap.h"
#include "frame/KnownNames.h"
#include "frame/Paths.h"
#include "frame/Settings.h"
#include "join/ResultName.h"
#include "join/ResultOptions.h"
#include "platform/PlatformServices.h"

#include <QActionGroup>
#include <QFile>
#include <QFileInfo>

namespace app {

namespace {

const QString ListFilter = QStringLiteral("Lists (*.txt)|*.txt|All Files (*.*)|*.*");
const QString TemplateFilter = QStringLiteral(
    "Templates and Documents (*.dotx;*.dotm;*.docx;*.docm)|*.dotx;*.dotm;*.docx;*.docm|"
    "All Files (*.*)|*.*");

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
    createChoiceItems(menu);
    menu->addSeparator();
    resultNameAction = menu->addAction(QString(), this, &MainMenu::chooseResultName);
    showResultName();
}

// A choice of words is a submenu of its own, one item ticked; a file is chosen by an item and
// given up by another.
void MainMenu::createChoiceItems(QMenu* menu) {
    for (const join::ResultChoiceRow& row : join::ResultChoiceRows()) {
        if (row.menuText.isEmpty() || row.settingsKey.isEmpty())
            continue;
        if (row.words.empty()) {
            QAction* choose = menu->addAction(row.menuText);
            connect(choose, &QAction::triggered, this, [this, &row] { chooseFile(row); });
            QAction* clear = menu->addAction(QStringLiteral("Clear T&emplate"));
            connect(clear, &QAction::triggered, this, [this, &row] { setFile(row, {}); });
            fileChoices_.push_back({&row, choose, clear, {}});
            continue;
        }
        QMenu* submenu = menu->addMenu(row.menuText);
        auto* group = new QActionGroup(submenu);
        WordChoice choice{&row, {}};
        for (const join::ChoiceWord& word : row.words) {
            QAction* action = CheckableAction(submenu, word.menuText);
            action->setData(word.word);
            group->addAction(action);
            connect(action, &QAction::triggered, this, [this] {
                storeResultOptions();
                emit joinOptionsChanged();
            });
            choice.actions << action;
        }
        wordChoices_.push_back(choice);
    }
}

void MainMenu::chooseFile(const join::ResultChoiceRow& row) {
    platform::Services& services = context_.services;
    const QString path = services.dialogs.showOpen(
        {frame::GetSetting(services.settings, row.settingsKey, QString()), 0,
         QString(row.menuText).remove(QLatin1Char('&')).remove(QStringLiteral("...")),
         TemplateFilter});
    // One file only: several come back as the folder and their names after a NUL.
    if (!path.isEmpty() && !path.contains(QChar(0)))
        setFile(row, path);
}

void MainMenu::setFile(const join::ResultChoiceRow& row, const QString& path) {
    for (FileChoice& choice : fileChoices_)
        if (choice.row == &row)
            choice.path = path;
    storeResultOptions();
    showFileChoices();
    emit joinOptionsChanged();
}

// The items name the file chosen; the one that gives it up waits for one.
void MainMenu::showFileChoices() {
    for (const FileChoice& choice : fileChoices_) {
        QString name = frame::FileNameFromPath(choice.path);
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        choice.clear->setEnabled(!choice.path.isEmpty());
        choice.clear->setText(choice.path.isEmpty()
                                  ? QStringLiteral("Clear T&emplate")
                                  : QStringLiteral("Clear T&emplate (%1)").arg(name));
    }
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
}

void MainMenu::restoreResultOptions() {
    const join::ResultOptions options = join::LoadResultOptions(context_.services.settings);
    const auto rows = join::ResultOptionRows();
    for (qsizetype i = 0; i < resultOptionActions_.size(); ++i)
        resultOptionActions_[i]->setChecked(options.*rows[i].flag);
    for (const WordChoice& choice : wordChoices_) {
        const QString word = choice.row->read(options);
        for (QAction* action : choice.actions)
            action->setChecked(action->data().toString() == word);
    }
    for (FileChoice& choice : fileChoices_)
        choice.path = choice.row->read(options);
    showFileChoices();
    showResultName();
    emit joinOptionsChanged();
}

join::ResultOptions MainMenu::resultOptions() const {
    join::ResultOptions options;
    const auto rows = join::ResultOptionRows();
    for (qsizetype i = 0; i < resultOptionActions_.size(); ++i)
        options.*rows[i].flag = resultOptionActions_[i]->isChecked();
    for (const WordChoice& choice : wordChoices_)
        for (const QAction* action : choice.actions)
            if (action->isChecked())
                choice.row->write(options, action->data().toString());
    for (const FileChoice& choice : fileChoices_)
        choice.row->write(options, choice.path);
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
    // A file by its name, a choice off its default by its word: short, so the line shows all.
    for (const FileChoice& choice : fileChoices_)
        if (!choice.path.isEmpty())
            ticked << QStringLiteral("Template %1").arg(frame::FileNameFromPath(choice.path));
    for (const WordChoice& choice : wordChoices_)
        for (const QAction* action : choice.actions)
            if (action->isChecked() && action->data().toString() != choice.row->defaultValue)
                ticked << QStringLiteral("%1 %2").arg(
                    QString(choice.row->menuText).remove(QLatin1Char('&')),
                    action->data().toString());
    return ticked;
}

void MainMenu::setResultPath(const QString& path) {
    resultPath_ = path;
    openResultAction->setEnabled(!path.isEmpty());
    showResultAction->setEnabled(!path.isEmpty());
}

void MainMenu::openResult() {
    if (!resultPath_.isEmpty())
        context_.services.shell.open(resultPath_);
}

void MainMenu::showResultInFolder() {
    if (!resultPath_.isEmpty())
        context_.services.shell.open(QFileInfo(resultPath_).path());
}

void MainMenu::storeResultOptions() {
    join::SaveResultOptions(context_.services.settings, resultOptions());
}

void MainMenu::openList() {
    platform::Services& services = context_.services;
    const QString path = services.dialogs.showOpen(
        {frame::GetSetting(services.settings, frame::SettingKey::LastList, QString()), 0,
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
    frame::SaveSetting(services.settings, frame::SettingKey::LastList, path);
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

void MainMenu::showHistory() {
    const ListHistory& history = context_.history;
    undoAction->setEnabled(history.canUndo());
    undoAction->setText(QStringLiteral("&Undo %1").arg(history.undoText()).trimmed());
    redoAction->setEnabled(history.canRedo());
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
