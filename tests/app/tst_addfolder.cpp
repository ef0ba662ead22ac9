/*
 * Tests the add-folder command and file drops onto the list, using a temporary Tree of files and a
 * Window built on fake desktop services. ClickAddFolder queues one answer for the extension prompt
 * and one for the folder browser before calling addFolder, so each click uses one of each. The
 * tests compare listed paths relative to the tree's root, the prompts shown, the settings read and
 * written, and the messages. The drop tests pass QMimeData carrying file URLs through
 * OffersLocalFiles and AddDroppedFiles. droppedFolderContents compares what a drop and the button
 * add from one folder, and how the document engine answers when the added file is opened.
 */
#include "doclist/Drop.h"
#include "doclist/FolderWalk.h"
#include "doclist/Tree.h"
#include "doclist/Window.h"
#include "engine/opc/Error.h"
#include "engine/wml/Document.h"
#include "frame/Paths.h"

#include <QMimeData>
#include <QtTest>
#include <QUrl>

using folders::Tree;
using folders::Window;

namespace {

// One click with these answers at the prompt and the folder browser.
void ClickAddFolder(Window& window, const QString& extension, const QString& folder) {
    // The prompt is answered before the browser, so the extension answer is queued first.
    window.desktop.messages.inputAnswers.push_back(extension);
    window.desktop.dialogs.folderAnswers.push_back(folder);
    window.form.addFolder();
}

// Strips the root and one "/" from paths inside the tree and keeps other paths whole; with root
// "/tmp/x", "/tmp/x/T/a.doc" becomes "T/a.doc".
QStringList Relative(const Tree& tree, const QStringList& paths) {
    QStringList relative;
    for (const QString& path : paths)
        relative << (path.startsWith(tree.root() + "/") ? path.mid(tree.root().size() + 1) : path);
    return relative;
}

// Returns a new QMimeData that the caller owns; the tests hold it in a unique_ptr. URLs keep the
// given order, duplicates included.
QMimeData* UrlsOf(const QStringList& paths) {
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data->setUrls(urls);
    return data;
}

const QString ExtensionPrompt =
    QStringLiteral("Enter file extension to load:\r\r(* for all files, "
                   "txt for all txt files, doc for all doc files, etc.)");

// Files the folder addition and the drop tell apart.
void MakeMixedTree(Tree& tree) {
    // Mixes an uppercase extension, a "~$" file, a file with no extension, and two dot files, of
    // which only .hidden35.doc is set to 0444. The expected lists include .hidden35.doc but never
    // .hidden34.doc or ~$a.doc.
    tree.file("T/a.doc");
    tree.file("T/b.TXT");
    tree.file("T/~$a.doc");
    tree.file("T/noext");
    tree.file("T/.hidden34.doc");
    tree.file("T/.hidden35.doc");
    tree.setMode("T/.hidden35.doc", 0444);
    tree.file("T/Sub/c.doc");
    tree.file("T/Sub/Deep/d.txt");
    tree.file("T/Sub/letter.docx");
}

} // namespace

class TestAddFolder : public QObject {
    Q_OBJECT
private slots:
    // "*" and "*.*" list the same files. Matching ignores case ("txt" finds b.TXT), a leading "."
    // or "*." and surrounding spaces, and "doc" also finds letter.docx. Each folder's files are
    // listed before its subfolders.
    void addsTheMatchingFilesOfATree_data() {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("all files")
            << "*"
            << QStringList{"T/.hidden35.doc", "T/a.doc",           "T/b.TXT",         "T/noext",
                           "T/Sub/c.doc",     "T/Sub/letter.docx", "T/Sub/Deep/d.txt"};
        QTest::newRow("txt") << "txt" << QStringList{"T/b.TXT", "T/Sub/Deep/d.txt"};
        QTest::newRow("all files, with a dot")
            << "*.*"
            << QStringList{"T/.hidden35.doc", "T/a.doc",           "T/b.TXT",         "T/noext",
                           "T/Sub/c.doc",     "T/Sub/letter.docx", "T/Sub/Deep/d.txt"};
        for (const char* docx : {"docx", ".docx", "*.docx", "DOCX", " .DocX "})
            QTest::addRow("docx typed as \"%s\"", docx)
                << QString(docx) << QStringList{"T/Sub/letter.docx"};
        QTest::newRow("doc finds docx too")
            << "doc"
            << QStringList{"T/.hidden35.doc", "T/a.doc", "T/Sub/c.doc", "T/Sub/letter.docx"};
    }
    void addsTheMatchingFilesOfATree() {
        QFETCH(QString, extension);
        QFETCH(QStringList, expected);
        Tree tree;
        MakeMixedTree(tree);
        Window window;
        window.desktop.settings.set("LastFolder", "/previous");
        QList<platform::Pointer> pointers;
        // Records the pointer each time the window pumps events during the walk.
        window.desktop.events.onPump = [&] { pointers << window.form.mousePointer(); };
        ClickAddFolder(window, extension, tree.path("T"));

        QCOMPARE(Relative(tree, window.listed()), expected);
        QCOMPARE(window.desktop.messages.texts("input"), QStringList{ExtensionPrompt});
        QCOMPARE(window.desktop.messages.shown.front().caption, QStringLiteral("Quillary"));
        // With no Extension saved, the prompt offers "doc".
        QCOMPARE(window.desktop.messages.lastPreset, QStringLiteral("doc"));
        QCOMPARE(window.desktop.dialogs.browsePrompts, QStringList{"Please select folder:"});
        // The browser starts from the saved LastFolder.
        QCOMPARE(window.desktop.dialogs.browseStartFolders, QStringList{"/previous"});
        // The extension is saved exactly as typed, spaces and dots included.
        QCOMPARE(window.desktop.settings.get("Extension"), std::optional<QString>(extension));
        QCOMPARE(window.desktop.settings.get("LastFolder"), std::optional<QString>(tree.path("T")));
        // Busy while walking, pumped per folder and never per file, and back to default.
        QVERIFY(!pointers.isEmpty());
        QVERIFY(pointers.count(platform::Pointer::Hourglass) == pointers.size());
        QVERIFY(pointers.size() < 10);
        QCOMPARE(window.form.mousePointer(), platform::Pointer::Default);
        QCOMPARE(window.desktop.messages.texts("warning"), QStringList());
    }

    // The message quotes the pattern built from ".pdf", which is "*.pdf".
    void saysWhenNothingMatched() {
        Tree tree;
        MakeMixedTree(tree);
        Window window;
        ClickAddFolder(window, ".pdf", tree.path("T"));
        QVERIFY(window.listed().isEmpty());
        QCOMPARE(window.desktop.messages.texts("message"),
                 QStringList{"No file matching \"*.pdf\" was found in \"" + tree.path("T") +
                             "\" or the folders below it."});
        QCOMPARE(window.desktop.messages.shown.back().caption, QStringLiteral("Quillary"));
        // Files already listed do not count as found.
        ClickAddFolder(window, "doc", tree.path("T"));
        ClickAddFolder(window, "pdf", tree.path("T"));
        // The "doc" click finds files and shows nothing, so both messages come from the two "pdf"
        // clicks.
        QCOMPARE(window.desktop.messages.texts("message").size(), 2);
    }

    // An empty answer at the prompt cancels: the saved "rtf" is what the prompt offered and is
    // kept, and the browser never opens.
    void cancellingChangesNothing() {
        Tree tree;
        tree.file("T/a.doc");
        Window window;
        window.desktop.settings.set("Extension", "rtf");
        ClickAddFolder(window, "", tree.path("T"));
        QCOMPARE(window.desktop.settings.get("Extension"), std::optional<QString>("rtf"));
        QCOMPARE(window.desktop.messages.lastPreset, QStringLiteral("rtf"));
        QVERIFY(window.desktop.dialogs.browsePrompts.isEmpty());

        // With no folder answer queued the browse ends without a folder. The typed extension is
        // already saved, but LastFolder stays unset, nothing is listed and the pointer is back to
        // default.
        window.desktop.dialogs.folderAnswers.clear();
        window.desktop.messages.inputAnswers.push_back("txt");
        window.form.addFolder();
        QCOMPARE(window.desktop.settings.get("Extension"), std::optional<QString>("txt"));
        QCOMPARE(window.desktop.settings.get("LastFolder"), std::nullopt);
        QVERIFY(window.listed().isEmpty());
        QCOMPARE(window.form.mousePointer(), platform::Pointer::Default);
    }

    // The same folder added twice lists its file twice; nothing removes duplicates.
    void addingTwiceListsTwice() {
        Tree tree;
        tree.file("T/a.doc");
        Window window;
        ClickAddFolder(window, "doc", tree.path("T"));
        ClickAddFolder(window, "doc", tree.path("T"));
        QCOMPARE(Relative(tree, window.listed()), QStringList({"T/a.doc", "T/a.doc"}));
    }

    // A root comes back from the browser ending in its separator.
    void collapsesTheSeparatorsOfARoot() {
        Tree tree;
        tree.file("T/a.doc");
        tree.file("T/Sub/b.doc");
        Window window;
        // The trailing "/" must not produce paths with a doubled separator.
        ClickAddFolder(window, "doc", tree.path("T") + "/");
        QCOMPARE(Relative(tree, window.listed()), QStringList({"T/a.doc", "T/Sub/b.doc"}));
    }

    // Text that looks like a file URL, a null pointer and a non-file URL are all refused, and
    // passing them to AddDroppedFiles lists nothing.
    void dragWithoutFilesIsRefused() {
        QMimeData text;
        text.setText(QStringLiteral("file:///etc/passwd"));
        QVERIFY(!doclist::OffersLocalFiles(&text));
        QVERIFY(!doclist::OffersLocalFiles(nullptr));
        QMimeData web;
        web.setUrls({QUrl(QStringLiteral("https://example.org/a.doc"))});
        QVERIFY(!doclist::OffersLocalFiles(&web));

        Window window;
        doclist::AddDroppedFiles(text, window.form.documents(), window.services,
                                 window.form.reporter());
        doclist::AddDroppedFiles(web, window.form.documents(), window.services,
                                 window.form.reporter());
        QVERIFY(window.listed().isEmpty());
    }

    void dropKeepsTheOrderOfTheItems() {
        Tree tree;
        MakeMixedTree(tree);
        const QString report = tree.file("report.txt");
        const QString last = tree.file("last.rtf");
        Window window;
        // A folder is expanded where it stands, in walk order; the missing path is skipped; the
        // repeated report.txt is listed twice.
        std::unique_ptr<QMimeData> data(
            UrlsOf({report, tree.path("T/Sub"), tree.path("missing.doc"), last, report}));
        QVERIFY(doclist::OffersLocalFiles(data.get()));
        doclist::AddDroppedFiles(*data, window.form.documents(), window.services,
                                 window.form.reporter());
        QCOMPARE(Relative(tree, window.listed()),
                 QStringList({"report.txt", "T/Sub/c.doc", "T/Sub/letter.docx", "T/Sub/Deep/d.txt",
                              "last.rtf", "report.txt"}));
        // The path that is not there is reported, and the drop went on.
        const QStringList reports = window.desktop.messages.texts("warning");
        QCOMPARE(reports.size(), 1);
        // The warning includes the location string of the drop handler.
        QVERIFY(reports.front().contains(
            "\r\nin Folionex2021/08/31.Form1.ListView1_OLEDragDrop at line 100\r\r"));
    }

    // A dropped folder, trailing "/" included, lists the same files as the button with "*" on this
    // tree.
    void droppedFolderLeavesOutTildeAndHiddenFiles() {
        Tree tree;
        MakeMixedTree(tree);
        Window window;
        std::unique_ptr<QMimeData> data(UrlsOf({tree.path("T") + "/"}));
        doclist::AddDroppedFiles(*data, window.form.documents(), window.services,
                                 window.form.reporter());
        QCOMPARE(Relative(tree, window.listed()),
                 QStringList({"T/.hidden35.doc", "T/a.doc", "T/b.TXT", "T/noext", "T/Sub/c.doc",
                              "T/Sub/letter.docx", "T/Sub/Deep/d.txt"}));
    }

    // What a dropped folder adds, and what the join then reports of it. Hidden folders are
    // skipped by a drop (and so by the command line and a list); the folder button walks them as
    // it always did.
    void droppedFolderContents_data() {
        // dropAdds and buttonAdds say whether each route lists the single file. An empty report
        // means the file opens; otherwise the engine's error description must contain it.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("dropAdds");
        QTest::addColumn<bool>("buttonAdds");
        QTest::addColumn<QString>("report");
        const QByteArray document =
            engine::wml::Document::fromText(QStringLiteral("Letter")).serialize();
        const QByteArray text = "Minutes of the meeting\n";
        // Bytes written as the content of the photo.png row.
        const QByteArray picture =
            QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4nGNgYGD"
                                   "4DwABBAEAwS2OUAAAAABJRU5ErkJggg==");
        // Files under a hidden folder are added by the button only; a hidden file is added by
        // neither; every other row is added by both.
        QTest::newRow("file of a hidden folder")
            << ".git/objects/ab/cdef" << text << false << true << "";
        QTest::newRow("document of a hidden folder")
            << ".cache/notes.docx" << document << false << true << "";
        QTest::newRow("hidden folder further down")
            << "Sub/.old/letter.docx" << document << false << true << "";
        QTest::newRow("hidden file") << ".notes.docx" << document << false << false << "";
        QTest::newRow("picture") << "photo.png" << picture << true << true
                                 << "not in a format Quillary can read";
        QTest::newRow("text") << "notes.txt" << text << true << true << "";
        QTest::newRow("text named as a package")
            << "fake.docx" << text << true << true << "its content is text, not a package";
        QTest::newRow("document") << "Sub/letter.docx" << document << true << true << "";
    }
    void droppedFolderContents() {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(bool, dropAdds);
        QFETCH(bool, buttonAdds);
        QFETCH(QString, report);
        Tree tree;
        // Creates the file with the given content and returns its full path.
        const QString path = tree.file("T/" + file, content);
        const QStringList added{path};

        // Separate windows, so the drop's list and the button's list cannot mix.
        Window dropped;
        std::unique_ptr<QMimeData> data(UrlsOf({tree.path("T")}));
        doclist::AddDroppedFiles(*data, dropped.form.documents(), dropped.services,
                                 dropped.form.reporter());
        QCOMPARE(dropped.listed(), dropAdds ? added : QStringList());
        Window clicked;
        ClickAddFolder(clicked, "*", tree.path("T"));
        QCOMPARE(clicked.listed(), buttonAdds ? added : QStringList());

        // Only files a drop adds are opened.
        if (!dropAdds)
            return;
        engine::wml::OpenOptions options;
        options.converter.clear();
        // Opening must succeed exactly when report is empty; otherwise the thrown opc::Error's
        // description must contain report.
        try {
            engine::wml::Document::open(path, options);
            QVERIFY2(report.isEmpty(), "opened");
        } catch (const engine::opc::Error& e) {
            QVERIFY2(!report.isEmpty() && e.description().contains(report),
                     qPrintable(e.description()));
        }
    }
};

QTEST_MAIN(TestAddFolder)
#include "tst_addfolder.moc"
