/*
 * Drives the main window's menu bar on fake desktop services and a fake Word engine. It checks
 * captions and Alt letters, the Join menu's options and choices, the result name, list sorting,
 * opening and saving lists, recent lists, and the help and about texts. MenuWindow builds one
 * loaded window for each test. Each test queues answers in the fakes' dialog and message queues,
 * triggers QActions, and then reads what the fakes recorded: settings written, messages shown and
 * dialog requests.
 */
#include "app/DocumentListView.h"
#include "app/Help.h"
#include "app/MainMenu.h"
#include "app/MainWindow.h"
#include "doclist/Tree.h"
#include "frame/AppInfo.h"
#include "join/FakeWord.h"
#include "join/ResultName.h"
#include "join/ResultOptions.h"
#include "support/Fakes.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

using folders::Tree;

namespace {

// The real window on fakes, loaded as the program loads it.
struct MenuWindow {
    // Declared first because services, word and form below are initialised from it in declaration
    // order.
    fakes::Desktop desktop;
    platform::Services services = desktop.services();
    // The fake engine is built on the desktop's own clipboard, so both work with the same
    // clipboard.
    fakeword::Engine word{desktop.clipboard};
    // A program folder that does not exist, so the window finds no files beside the program.
    app::MainWindow form{services, word, QStringLiteral("/nonexistent")};

    // Loading here reads stored options and builds the menu before any test looks at it.
    MenuWindow() { form.load(); }
    app::MainMenu& menu() { return *form.menu; }
    // The list's paths in the order the list holds them, which is what the sorting tests compare.
    QStringList listed() { return form.documents().Snapshot(); }
    void list(const QStringList& paths) {
        for (const QString& path : paths)
            form.documents().AddDocument(path);
    }
};

// The letter after "&" in a caption, lower case.
QChar Mnemonic(const QString& text) {
    // Only the first '&' counts. A caption with none, or one at its very end, gives a null QChar,
    // which callers treat as no letter. For "Lis&t", amp is 3 and the result is 't'.
    const qsizetype amp = text.indexOf(QLatin1Char('&'));
    return amp < 0 || amp + 1 >= text.size() ? QChar() : text.at(amp + 1).toLower();
}

// The Join menu's item of that text (without its "&"), in a submenu too.
QAction* JoinItem(app::MainMenu& menu, const QString& text) {
    // Index 2 is the Join menu, because the titles are File, List, Join, Help in that order. The
    // list grows while it is walked: each submenu's actions are appended, so nested items are
    // searched after the top level. The loop uses an index because appending would invalidate a
    // range-for.
    QList<QAction*> items = menu.actions().at(2)->menu()->actions();
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items[i]->menu())
            items << items[i]->menu()->actions();
        // A Qt caption writes a literal ampersand as "&&". It is parked as \x01 so that removing
        // the single '&' marks spares it, then put back. For example, "Clear Template (Letter &&
        // Co.dotx)" compares as "Clear Template (Letter & Co.dotx)".
        QString shown = items[i]->text();
        shown.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'));
        if (shown.replace(QLatin1Char('\x01'), QLatin1Char('&')) == text)
            return items[i];
    }
    // No item of that text anywhere in the Join menu or its submenus gives nullptr.
    return nullptr;
}

} // namespace

class TestMainMenu : public QObject {
    Q_OBJECT
private slots:
    // Each Alt letter opens one thing: the menus do not take the buttons' letters.
    void menusAndMnemonics() {
        // Alt letters are pooled across the menu titles and the window's buttons, because one
        // window handles all of them.
        MenuWindow window;
        QStringList titles;
        QList<QChar> letters;
        for (QAction* action : window.menu().actions()) {
            titles << action->text();
            letters << Mnemonic(action->text());
        }
        // This fixed order is also what lets JoinItem take the Join menu at index 2.
        QCOMPARE(titles, (QStringList{"&File", "Lis&t", "&Join", "&Help"}));
        for (QAbstractButton* button : window.form.findChildren<QAbstractButton*>())
            if (!Mnemonic(button->text()).isNull())
                letters << Mnemonic(button->text());
        // Each letter must occur exactly once in the pool. Buttons without a letter were left out,
        // so they cannot collide on a null QChar.
        for (const QChar letter : letters)
            QCOMPARE(letters.count(letter), 1);
        // Inside each menu, every item except a separator needs a letter, unique within that menu
        // only. Submenus are not descended, and different menus may reuse a letter.
        for (QAction* menu : window.menu().actions()) {
            QList<QChar> items;
            for (QAction* item : menu->menu()->actions())
                if (!item->isSeparator()) {
                    QVERIFY2(!Mnemonic(item->text()).isNull(), qPrintable(item->text()));
                    items << Mnemonic(item->text());
                }
            for (const QChar letter : items)
                QCOMPARE(items.count(letter), 1);
        }
    }

    // Each option is stored as it is ticked, and the window opens with them as stored.
    void resultOptionsAreStored() {
        MenuWindow window;
        // An empty store loads as default-constructed options.
        QCOMPARE(window.menu().resultOptions(), join::ResultOptions{});
        // Every trigger is written to the store at once. leaveOutComments is triggered twice,
        // which ticks it and unticks it again, so it stays false in expected.
        window.menu().resultOptionAction(&join::ResultOptions::titles)->trigger();
        window.menu().resultOptionAction(&join::ResultOptions::oddPages)->trigger();
        window.menu().resultOptionAction(&join::ResultOptions::leaveOutComments)->trigger();
        window.menu().resultOptionAction(&join::ResultOptions::leaveOutComments)->trigger();
        join::ResultOptions expected;
        expected.titles = true;
        expected.oddPages = true;
        // Reading back through LoadResultOptions shows the ticks reached the settings store, not
        // only the menu.
        QCOMPARE(join::LoadResultOptions(window.desktop.settings), expected);
        // A ticked option is stored as the text "True".
        QCOMPARE(window.desktop.settings.get(
                     join::ResultOptionRowOf(&join::ResultOptions::titles).settingsKey),
                 QStringLiteral("True"));

        // These two are written straight into the store, so the reopened window must get them from
        // loading, not from its own clicks.
        window.desktop.settings.set(
            join::ResultOptionRowOf(&join::ResultOptions::savePdf).settingsKey,
            QStringLiteral("True"));
        window.desktop.settings.set(
            join::ResultOptionRowOf(&join::ResultOptions::acceptChanges).settingsKey,
            QStringLiteral("True"));
        // The second window shares the first one's fake desktop and so its settings store.
        fakes::Desktop& stored = window.desktop;
        platform::Services services = stored.services();
        app::MainWindow reopened(services, window.word, QStringLiteral("/nonexistent"));
        reopened.load();
        expected.savePdf = true;
        expected.acceptChanges = true;
        QCOMPARE(reopened.menu->resultOptions(), expected);
        // The menu's check marks follow the loaded options, ticked and unticked alike.
        QVERIFY(reopened.menu->resultOptionAction(&join::ResultOptions::savePdf)->isChecked());
        QVERIFY(
            !reopened.menu->resultOptionAction(&join::ResultOptions::tableOfContents)->isChecked());
    }

    // A choice is one tick in its submenu, a template one item away from being given up; both
    // are stored, reopened as stored, and shown in the status line at rest.
    void choicesAreStoredAndShown() {
        MenuWindow window;
        app::MainMenu& menu = window.menu();
        // At rest, "Keep Each Document's Look" is the ticked style, and clearing a template is
        // disabled because none is set.
        QVERIFY(JoinItem(menu, "Keep Each Document's Look")->isChecked());
        QVERIFY(!JoinItem(menu, "Clear Template")->isEnabled());
        // Styles form one group: ticking another item removes the first item's tick.
        JoinItem(menu, "Use the First Document's Styles")->trigger();
        QVERIFY(!JoinItem(menu, "Keep Each Document's Look")->isChecked());
        // The answer is queued before the trigger, because the fake open dialog hands out queued
        // answers. The '&' in the file name tests caption escaping.
        window.desktop.dialogs.openAnswers = {QStringLiteral("/letters/Letter & Co.dotx")};
        JoinItem(menu, "Start From Template...")->trigger();

        join::ResultOptions expected;
        expected.styles = join::StyleSource::First;
        expected.templateFile = QStringLiteral("/letters/Letter & Co.dotx");
        QCOMPARE(join::LoadResultOptions(window.desktop.settings), expected);
        // The status line names only the template's file name, not its folder, and then the style
        // choice, after the document count.
        QCOMPARE(
            window.form.statusLine->text(),
            QStringLiteral("No documents \u00b7 Join: Template Letter & Co.dotx, Styles first"));
        // Once a template is set, the clear item carries the file name in its caption and becomes
        // enabled.
        QVERIFY(JoinItem(menu, "Clear Template (Letter & Co.dotx)")->isEnabled());

        // Ticking an option keeps the choices.
        menu.resultOptionAction(&join::ResultOptions::titles)->trigger();
        // Only titles changes in the store: the style and template choices stay as they were.
        expected.titles = true;
        QCOMPARE(join::LoadResultOptions(window.desktop.settings), expected);

        platform::Services services = window.desktop.services();
        app::MainWindow reopened(services, window.word, QStringLiteral("/nonexistent"));
        reopened.load();
        QCOMPARE(reopened.menu->resultOptions(), expected);
        // The reopened window ticks the stored style choice.
        QVERIFY(JoinItem(*reopened.menu, "Use the First Document's Styles")->isChecked());

        // The reopened window writes to the shared store, which is why the check reads
        // window.desktop.settings.
        JoinItem(*reopened.menu, "Clear Template (Letter & Co.dotx)")->trigger();
        expected.templateFile.clear();
        QCOMPARE(join::LoadResultOptions(window.desktop.settings), expected);
        // With the template gone, the status line lists the ticked titles option before the style
        // choice.
        QCOMPARE(reopened.statusLine->text(),
                 QStringLiteral("No documents \u00b7 Join: Title Each Document, Styles first"));
    }

    // The name asked for is kept when it can name the result; the item shows the name.
    void resultNameIsChosen_data() {
        // answers feeds the fake input box, stored is the name expected in settings afterwards,
        // and messages are the message texts expected to be shown.
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("a name") << QStringList{"Report & notes.docx"} << "Report & notes.docx"
                                << QStringList{};
        // An empty answer queue stands for a cancelled input box, and the stored name stays at its
        // default.
        QTest::newRow("cancelled") << QStringList{} << "Joined.doc" << QStringList{};
        // A name that holds a folder part is refused with ResultNameProblem's text, and the
        // default is kept.
        QTest::newRow("a path, refused")
            << QStringList{"../Report.docx"} << "Joined.doc"
            << QStringList{join::ResultNameProblem(QStringLiteral("../Report.docx"))};
    }
    void resultNameIsChosen() {
        QFETCH(QStringList, answers);
        QFETCH(QString, stored);
        QFETCH(QStringList, messages);
        MenuWindow window;
        for (const QString& answer : answers)
            window.desktop.messages.inputAnswers.push_back(answer);
        window.menu().resultNameAction->trigger();
        // The input box is always preset with the stored name, which is the default because the
        // store starts empty.
        QCOMPARE(window.desktop.messages.lastPreset, QStringLiteral("Joined.doc"));
        QCOMPARE(join::LoadResultName(window.desktop.settings), stored);
        QCOMPARE(window.desktop.messages.texts("message"), messages);
        // The caption doubles any '&' in the name, so "Report & notes.docx" shows a literal
        // ampersand instead of marking an Alt letter.
        QCOMPARE(window.menu().resultNameAction->text(),
                 "Result File &Name: " + QString(stored).replace("&", "&&") + "...");
    }

    void sortingTheList() {
        Tree tree;
        MenuWindow window;
        // The names test a natural, case-blind sort: "chapter 1" in lower case comes first, and 10
        // comes after 2, not before it.
        const QString ten = tree.file("Chapter 10.docx");
        const QString two = tree.file("Chapter 2.docx");
        const QString one = tree.file("chapter 1.docx");
        // Modification times are set to two days ago for two and one day ago for one, and ten
        // keeps its creation time. So from oldest to newest the order is two, one, ten.
        for (const auto& [path, days] : {std::pair{two, 2}, std::pair{one, 1}}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addDays(-days),
                                     QFileDevice::FileModificationTime));
        }
        window.list({ten, two, one});
        window.form.documentListView->setCurrentIndex(window.form.documents().index(0));

        window.menu().sortByNameAction->trigger();
        // Sorting by name gives 1, 2, 10.
        QCOMPARE(window.listed(), (QStringList{one, two, ten}));
        window.menu().reverseAction->trigger();
        // Reverse turns the present order around.
        QCOMPARE(window.listed(), (QStringList{ten, two, one}));
        window.menu().sortByDateAction->trigger();
        // Sorting by date puts the oldest first, whatever order the list was in before.
        QCOMPARE(window.listed(), (QStringList{two, one, ten}));

        // Busy with a join or a folder, the list keeps its order.
        window.form.setMousePointer(platform::Pointer::Hourglass);
        window.menu().reverseAction->trigger();
        QCOMPARE(window.listed(), (QStringList{two, one, ten}));
    }

    // An opened list adds its files as a drop does, folders with the files below them, and
    // names what is missing in one message; a saved list opens to the same list.
    void openAndSaveList() {
        Tree tree;
        MenuWindow window;
        const QString a = tree.file("docs/a.docx");
        const QString b = tree.file("docs/folder/b.docx");
        const QString c = tree.file("docs/folder/c.docx");
        // The list file holds names relative to its own folder. The empty line is skipped,
        // "folder" adds every file below that folder, and the two missing names are collected.
        tree.file("docs/list.txt", "a.docx\n\nfolder\nmissing one.docx\nmissing two.docx\n");
        // An entry that is already listed stays, and the opened list's files are added after it.
        window.list({QStringLiteral("/already/there.docx")});
        window.desktop.dialogs.openAnswers.push_back(tree.path("docs/list.txt"));
        window.menu().openListAction->trigger();
        QCOMPARE(window.listed(), (QStringList{"/already/there.docx", a, b, c}));
        const QStringList shown = window.desktop.messages.texts("message");
        // Both missing files are named in one single message, as full paths resolved against the
        // list file's folder.
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.front().contains(tree.path("docs/missing one.docx")));
        QVERIFY(shown.front().contains(tree.path("docs/missing two.docx")));

        window.desktop.dialogs.saveAnswers.push_back(tree.path("saved.txt"));
        window.menu().saveListAction->trigger();
        QFile saved(tree.path("saved.txt"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // A saved list has one absolute path per line, each ending in '\n', in list order and
        // encoded as UTF-8.
        QCOMPARE(saved.readAll(),
                 ("/already/there.docx\n" + a + '\n' + b + '\n' + c + '\n').toUtf8());

        // The next dialog starts at the list last used.
        window.menu().openListAction->trigger();
        // No answer is queued this time, so the dialog only records its request, and that request
        // starts at the list saved last.
        QCOMPARE(window.desktop.dialogs.requests.back().fileName, tree.path("saved.txt"));

        // A list that cannot be read is told, and the list stays as it was.
        window.desktop.dialogs.openAnswers.push_back(tree.path("no such list.txt"));
        window.menu().openListAction->trigger();
        // The four entries remain after a list that cannot be read.
        QCOMPARE(window.listed().size(), 4);
        QVERIFY(window.desktop.messages.texts("message").back().contains("no such list.txt"));
    }

    // File > Open Recent: the lists opened or saved, last first, each once, a few of them.
    void openRecent() {
        Tree tree;
        MenuWindow window;
        // The Open Recent submenu is disabled until a list has been opened or saved.
        QMenu& recent = *window.menu().recentListsMenu;
        QVERIFY(!recent.isEnabled());
        const QString a = tree.file("docs/a.docx");
        QStringList lists;
        // Eight list files at the tree's top, each naming the same document relative to itself.
        for (int i = 1; i <= 8; ++i)
            lists << tree.file(QStringLiteral("list%1.txt").arg(i), "docs/a.docx\n");
        for (const QString& list : lists) {
            window.desktop.dialogs.openAnswers.push_back(list);
            window.menu().openListAction->trigger();
        }
        // The list is emptied so that the last check sees only what the recent item adds.
        window.form.documents().ClearDocuments();
        window.desktop.dialogs.saveAnswers.push_back(lists[4]);
        window.menu().saveListAction->trigger();
        QStringList shown;
        for (const QAction* action : recent.actions())
            shown << action->text();
        // Saving lists[4] moves it to the front. The rest follow, newest first, and each appears
        // once. Only six are kept, so lists[0] and lists[1] drop out. Each caption is "&" plus its
        // position plus the path.
        QCOMPARE(shown, (QStringList{"&1 " + lists[4], "&2 " + lists[7], "&3 " + lists[6],
                                     "&4 " + lists[5], "&5 " + lists[3], "&6 " + lists[2]}));
        // Item 1 is lists[7], whose one line resolves to docs/a.docx, so the emptied list now
        // holds just a.
        recent.actions().at(1)->trigger();
        QCOMPARE(window.listed(), QStringList{a});
    }

    void helpAndUsage() {
        MenuWindow window;
        window.menu().helpAction->trigger();
        window.menu().usageAction->trigger();
        // Messages are recorded in the order they were shown: the help message first, then the
        // usage text.
        const auto& shown = window.desktop.messages.shown;
        QCOMPARE(shown.size(), size_t(2));
        QCOMPARE(shown[0].text, app::TroubleshootingMessage());
        QCOMPARE(shown[1].kind, QStringLiteral("document"));
        QCOMPARE(shown[1].caption, QStringLiteral("Usage"));
        // The usage text is Markdown with a "## Usage" heading. It mentions the button and the
        // menu command, and leaves out the section the last check names.
        QVERIFY(shown[1].text.startsWith(QStringLiteral("## Usage")));
        QVERIFY(shown[1].text.contains(QStringLiteral("Add Word File(s)")));
        QVERIFY(shown[1].text.contains(QStringLiteral("Open List")));
        QVERIFY(!shown[1].text.contains(QStringLiteral("## Two commands")));
    }

    void about() {
        MenuWindow window;
        // The version set on the application is the one the about text shows in its heading.
        QCoreApplication::setApplicationVersion(QStringLiteral("9.8.7"));
        window.menu().aboutAction->trigger();
        const auto& shown = window.desktop.messages.shown;
        QCOMPARE(shown.size(), size_t(1));
        // The about text is shown as a document under a caption naming the program. It holds a
        // licence part and the project address.
        QCOMPARE(shown[0].kind, QStringLiteral("document"));
        QCOMPARE(shown[0].caption, QStringLiteral("About Quillary"));
        QVERIFY(shown[0].text.startsWith(QStringLiteral("## Quillary 9.8.7\n")));
        QVERIFY(shown[0].text.contains(QStringLiteral("Licence")));
        QVERIFY(shown[0].text.contains(frame::ProjectAddress));
    }
};

QTEST_MAIN(TestMainMenu)
#include "tst_mainmenu.moc"
