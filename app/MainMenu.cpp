/*
 * Builds the menu bar's four menus and carries out their commands on the document list, its
 * history and the settings store. The Join menu is built from join::ResultOptionRows and
 * ResultChoiceRows: ticks become checkable actions in row order, word choices become exclusive
 * submenus, and file choices become a choose and clear pair. resultOptions reads all of these back
 * into one ResultOptions, which storeResultOptions saves on each change; restoreResultOptions goes
 * the other way. List edits run inside a ListHistory::Step so each is one undoable step. Edits,
 * undo and redo are ignored while the window pointer shows the hourglass.
 */
#include "app/MainMenu.h"

#include "app/Help.h"
#include "app/ListHistory.h"
#include "app/RecentLists.h"
#include "doclist/DocumentList.h"
#include "doclist/Drop.h"
#include "doclist/ListFile.h"
#include "frame/ErrorTrap.h"
#include "frame/KnownNames.h"
#include "frame/Paths.h"
#include "frame/Settings.h"
#include "frame/ShellOpen.h"
#include "join/ResultName.h"
#include "join/ResultOptions.h"
#include "platform/PlatformServices.h"

#include <QActionGroup>
#include <QFile>
#include <QFileInfo>

namespace app {

namespace {

// Descriptions and patterns alternate, separated by '|': first lists, then all files.
QString ListFilter() {
    return MainMenu::tr("Lists") + QStringLiteral(" (*.txt)|*.txt|") + MainMenu::tr("All Files") +
           QStringLiteral(" (*.*)|*.*");
}
QString TemplateFilter() {
    return MainMenu::tr("Templates and Documents") +
           QStringLiteral(" (*.dotx;*.dotm;*.docx;*.docm)|*.dotx;*.dotm;*.docx;*.docm|") +
           MainMenu::tr("All Files") + QStringLiteral(" (*.*)|*.*");
}

QAction* CheckableAction(QMenu* menu, const QString& text) {
    QAction* action = menu->addAction(text);
    action->setCheckable(true);
    return action;
}

} // namespace

// addMenu appends, so the menus appear on the bar in this order.
MainMenu::MainMenu(Context context, QWidget* parent)
    : QMenuBar(parent), context_(std::move(context)) {
    createFileMenu();
    createListMenu();
    createJoinMenu();
    createHelpMenu();
}

// The window's buttons answer Alt with A, B, C, D, E, I, L, N, O, P, S and W; the menus take F,
// T, J and H, File and Help where every desktop has them.
void MainMenu::createFileMenu() {
    QMenu* menu = addMenu(tr("&File"));
    openListAction = menu->addAction(tr("&Open List..."), this, &MainMenu::openList);
    recentListsMenu = menu->addMenu(tr("Open Re&cent"));
    connect(recentListsMenu, &QMenu::aboutToShow, this, &MainMenu::showRecentLists);
    // Filled here as well, so the submenu starts greyed or not by the stored lists before it is
    // ever opened.
    showRecentLists();
    saveListAction = menu->addAction(tr("&Save List As..."), this, &MainMenu::saveListAs);
    menu->addSeparator();
    openResultAction = menu->addAction(tr("Open &Result"), this, &MainMenu::openResult);
    showResultAction =
        menu->addAction(tr("Show Result in &Folder"), this, &MainMenu::showResultInFolder);
    // Must follow the creation of both actions: an empty path greys them until a join reports its
    // result.
    setResultPath({});
    menu->addSeparator();
    quitAction = menu->addAction(tr("&Quit"));
    quitAction->setShortcut(QKeySequence::Quit);
}

void MainMenu::createListMenu() {
    QMenu* menu = addMenu(tr("Lis&t"));
    undoAction = menu->addAction(tr("&Undo"), this, &MainMenu::undo);
    undoAction->setShortcut(QKeySequence::Undo);
    redoAction = menu->addAction(tr("R&edo"), this, &MainMenu::redo);
    // Redo takes Ctrl+Shift+Z as its shortcut.
    redoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    connect(&context_.history, &ListHistory::changed, this, &MainMenu::showHistory);
    // Run once now, so Undo and Redo are right before the history first changes.
    showHistory();
    menu->addSeparator();
    moveUpAction = menu->addAction(tr("Move U&p"));
    moveUpAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up));
    moveDownAction = menu->addAction(tr("Move Do&wn"));
    moveDownAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
    menu->addSeparator();
    sortByNameAction = menu->addAction(tr("Sort by &Name"), this, &MainMenu::sortByName);
    sortByDateAction = menu->addAction(tr("Sort by &Date Modified"), this, &MainMenu::sortByDate);
    reverseAction = menu->addAction(tr("&Reverse Order"), this, &MainMenu::reverseOrder);
}

void MainMenu::createJoinMenu() {
    QMenu* menu = addMenu(tr("&Join"));
    // Actions are appended in row order, and restoreResultOptions, resultOptions and
    // resultOptionAction pair resultOptionActions_[i] with rows[i] on that order. A row that
    // starts a group gets a separator before it.
    for (const join::ResultOptionRow& row : join::ResultOptionRows()) {
        if (row.startsMenuGroup)
            menu->addSeparator();
        QAction* action = CheckableAction(menu, join::MenuTextOf(row));
        // Each tick saves the whole set of options, read back from every item.
        connect(action, &QAction::triggered, this, &MainMenu::storeResultOptions);
        resultOptionActions_ << action;
    }
    menu->addSeparator();
    createChoiceItems(menu);
    menu->addSeparator();
    // The text is left empty here; showResultName sets it just below.
    resultNameAction = menu->addAction(QString(), this, &MainMenu::chooseResultName);
    showResultName();
}

// A choice of words is a submenu of its own, one item ticked; a file is chosen by an item and
// given up by another.
void MainMenu::createChoiceItems(QMenu* menu) {
    for (const join::ResultChoiceRow& row : join::ResultChoiceRows()) {
        // Rows without menu text or a settings key get no item.
        if (row.menuText.isEmpty() || row.settingsKey.isEmpty())
            continue;
        // A row with no words is a file choice: one item picks the file, the other clears it.
        if (row.words.empty()) {
            QAction* choose = menu->addAction(join::MenuTextOf(row.menuText));
            connect(choose, &QAction::triggered, this, [this, &row] { chooseFile(row); });
            QAction* clear = menu->addAction(tr("Clear Tem&plate"));
            connect(clear, &QAction::triggered, this, [this, &row] { setFile(row, {}); });
            // The path starts empty; restoreResultOptions fills it from the settings.
            fileChoices_.push_back({&row, choose, clear, {}});
            continue;
        }
        QMenu* submenu = menu->addMenu(join::MenuTextOf(row.menuText));
        // QActionGroup is exclusive by default, so ticking one word unticks the others.
        auto* group = new QActionGroup(submenu);
        WordChoice choice{&row, {}};
        for (const join::ChoiceWord& word : row.words) {
            QAction* action = CheckableAction(submenu, join::MenuTextOf(word.menuText));
            // The word rides in the action's data, which restoring, reading and the status list
            // compare against.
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
    // The dialog starts from the path last stored under the row's key. Its caption is the menu
    // text without '&' and "...", so a menu text of "Tem&plate..." gives "Template".
    const QString path = services.dialogs.showOpen(
        {frame::GetSetting(services.settings, row.settingsKey, QString()), 0,
         join::MenuTextOf(row.menuText).remove(QLatin1Char('&')).remove(QStringLiteral("...")),
         TemplateFilter()});
    // One file only: several come back as the folder and their names after a NUL.
    if (!path.isEmpty() && !path.contains(QChar(0)))
        setFile(row, path);
}

void MainMenu::setFile(const join::ResultChoiceRow& row, const QString& path) {
    // Choices are matched by the row's address, not by its text.
    for (FileChoice& choice : fileChoices_)
        if (choice.row == &row)
            choice.path = path;
    // The options are saved before the signal, so anything that answers it reads the new ones.
    storeResultOptions();
    showFileChoices();
    emit joinOptionsChanged();
}

// The items name the file chosen; the one that gives it up waits for one.
void MainMenu::showFileChoices() {
    for (const FileChoice& choice : fileChoices_) {
        QString name = frame::FileNameFromPath(choice.path);
        // Doubling each '&' makes a name such as "A&B.dotx" show its ampersand instead of marking
        // B as a mnemonic.
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        choice.clear->setEnabled(!choice.path.isEmpty());
        choice.clear->setText(choice.path.isEmpty() ? tr("Clear Tem&plate")
                                                    : tr("Clear Tem&plate (%1)").arg(name));
    }
}

// The item shows the name the next join writes.
void MainMenu::showResultName() {
    // The name is a local copy, so the ampersands are doubled only in the menu text, not in what
    // is stored.
    QString name = join::LoadResultName(context_.services.settings);
    resultNameAction->setText(
        tr("Result File &Name: %1...").arg(name.replace(QLatin1Char('&'), QStringLiteral("&&"))));
}

void MainMenu::chooseResultName() {
    platform::Services& services = context_.services;
    const QString name =
        services.messages.inputText(tr("The name of the result in the output folder:"),
                                    context_.title, join::LoadResultName(services.settings));
    // An empty answer, cancelled or blank, changes nothing.
    if (name.isEmpty())
        return;
    // A non-empty problem text rejects the name; it is shown and the old name stays.
    if (const QString problem = join::ResultNameProblem(name); !problem.isEmpty()) {
        services.messages.showMessage(problem, context_.title);
        return;
    }
    join::SaveResultName(services.settings, name);
    showResultName();
}

void MainMenu::createHelpMenu() {
    QMenu* menu = addMenu(tr("&Help"));
    helpAction = menu->addAction(tr("&Help"));
    usageAction = menu->addAction(tr("&Usage"), this, &MainMenu::showUsage);
    menu->addSeparator();
    aboutAction = menu->addAction(tr("&About Quillary"), this, [this] {
        context_.services.messages.showDocument(AboutText(), tr("About Quillary"));
    });
}

void MainMenu::restoreResultOptions() {
    const join::ResultOptions options = join::LoadResultOptions(context_.services.settings);
    // The pointer-to-member flag of rows[i] selects which field ticks action i.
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
    // Emitted even when nothing changed, so listeners always see the restored options.
    emit joinOptionsChanged();
}

join::ResultOptions MainMenu::resultOptions() const {
    // Starts from default-constructed options, so a word choice with no ticked action leaves its
    // field at the default.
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
    // No row carries `flag`.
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
            ticked << tr("Template %1").arg(frame::FileNameFromPath(choice.path));
    for (const WordChoice& choice : wordChoices_)
        for (const QAction* action : choice.actions)
            if (action->isChecked() && action->data().toString() != choice.row->defaultValue)
                ticked << QStringLiteral("%1 %2").arg(
                    join::MenuTextOf(choice.row->menuText).remove(QLatin1Char('&')),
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
        frame::OpenOrTell(context_.services, resultPath_, context_.title);
}

void MainMenu::showResultInFolder() {
    // QFileInfo::path gives the folder that holds the result, and that folder is what opens.
    if (!resultPath_.isEmpty())
        frame::OpenOrTell(context_.services, QFileInfo(resultPath_).path(), context_.title);
}

void MainMenu::storeResultOptions() {
    join::SaveResultOptions(context_.services.settings, resultOptions());
}

void MainMenu::showRecentLists() {
    // Rebuilt from the settings each time. The items are numbered from 1, with the number as their
    // mnemonic, so the first item reads "&1 " and then the path.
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
         tr("Open List"), ListFilter()});
    if (!path.isEmpty())
        openListFile(path);
}

void MainMenu::openListFile(const QString& path) {
    platform::Services& services = context_.services;
    doclist::ListFileContent content;
    // When reading fails, the failure is shown and nothing is remembered or added.
    try {
        content = doclist::ReadListFile(path);
    } catch (const std::exception& failure) {
        services.messages.showMessage(frame::DescriptionOf(failure), context_.title);
        return;
    }
    // The list is remembered only after it has been read.
    frame::SaveSetting(services.settings, frame::SettingKey::LastList, path);
    RememberRecentList(services.settings, path);
    showRecentLists();
    {
        // The Step lives in its own block, so the whole addition is recorded as one step before
        // any message about missing files is shown.
        ListHistory::Step step(context_.history, tr("Open List"));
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
        tr("Save List As"), ListFilter(),
        frame::GetSetting(services.settings, frame::SettingKey::LastList, QString()));
    if (path.isEmpty())
        return;
    try {
        // Settings and recent lists change only if writing succeeds, because a throw skips the
        // rest of the try block.
        doclist::WriteListFile(path, context_.documents.Snapshot());
        frame::SaveSetting(services.settings, frame::SettingKey::LastList, path);
        RememberRecentList(services.settings, path);
        showRecentLists();
    } catch (const std::exception& failure) {
        services.messages.showMessage(frame::DescriptionOf(failure), context_.title);
    }
}

bool MainMenu::isBusy() const {
    // A join or a folder addition is recognised only by the hourglass pointer.
    return context_.pointer.mousePointer() == platform::Pointer::Hourglass;
}

void MainMenu::reorder(const QString& text, QStringList (*order)(QStringList)) {
    if (isBusy())
        return;
    // The Step takes the list before the reorder and records the step when reorder returns.
    ListHistory::Step step(context_.history, text);
    context_.documents.ReplaceDocuments(order(context_.documents.Snapshot()));
}

void MainMenu::sortByName() {
    reorder(tr("Sort by Name"), doclist::SortedByName);
}

void MainMenu::sortByDate() {
    reorder(tr("Sort by Date"), doclist::SortedByDate);
}

void MainMenu::reverseOrder() {
    reorder(tr("Reverse Order"), doclist::Reversed);
}

// Like removing and clearing, undoing waits while a join or a folder addition is busy.
void MainMenu::undo() {
    // ListHistory::undo itself also refuses while a step is still open.
    if (!isBusy())
        context_.history.undo();
}

void MainMenu::setListEditable(bool editable) {
    listEditable_ = editable;
    for (QAction* edit :
         {moveUpAction, moveDownAction, sortByNameAction, sortByDateAction, reverseAction})
        edit->setEnabled(editable);
    // Undo and Redo are enabled only when the list is editable, so they are refreshed here too.
    showHistory();
}

void MainMenu::showHistory() {
    const ListHistory& history = context_.history;
    undoAction->setEnabled(listEditable_ && history.canUndo());
    // An undo text such as "Sort by Name" gives "&Undo Sort by Name"; without a step the plain
    // "&Undo" stays.
    undoAction->setText(history.undoText().isEmpty() ? tr("&Undo")
                                                     : tr("&Undo %1").arg(history.undoText()));
    redoAction->setEnabled(listEditable_ && history.canRedo());
    redoAction->setText(history.redoText().isEmpty() ? tr("R&edo")
                                                     : tr("R&edo %1").arg(history.redoText()));
}

void MainMenu::redo() {
    if (!isBusy())
        context_.history.redo();
}

void MainMenu::showUsage() {
    context_.services.messages.showDocument(UsageText(), tr("Usage"));
}

QString UsageText() {
    // The README is read from the program's Qt resources; if it cannot be opened, the text is
    // empty.
    QFile readme(QStringLiteral(":/README.md"));
    if (!readme.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(readme.readAll());
    const QString heading = QStringLiteral("\n## Usage\n");
    // The leading newline makes the match a heading at the start of a line, not the same words
    // inside a paragraph.
    const qsizetype start = text.indexOf(heading);
    if (start < 0)
        return {};
    // The section ends at the next second-level heading or at the end of the text. "\n### " does
    // not match, so subheadings stay in.
    const qsizetype end = text.indexOf(QStringLiteral("\n## "), start + heading.size());
    // start + 1 skips the newline. With start at 10 and end at 50, mid(11, 39) takes characters 11
    // through 49, and trimmed removes the whitespace around them.
    return text.mid(start + 1, end < 0 ? -1 : end - start - 1).trimmed();
}

} // namespace app
