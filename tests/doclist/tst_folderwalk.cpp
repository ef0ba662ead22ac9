/*
 * Checks the doclist folder walk and file listing against real folders built by Tree. It covers
 * the level and name order of appendSubfolders, the natural order of ListFiles, what
 * MatchesPattern accepts, which entries the walk leaves out, how failures are raised, and the
 * attribute numbers and character tests. Most cases build a fresh Tree, make one doclist call and
 * compare its list with the expected one. Walk cases also check that the fake Reporter got no
 * reports, so a folder that is dropped is dropped quietly. Cases whose point is a denied listing
 * skip when folder modes are not enforced.
 */
#include "base/FileStatus.h"
#include "doclist/FolderWalk.h"
#include "doclist/Tree.h"
#include "platform/Failure.h"
#include "support/Fakes.h"

#include <QtTest>
#include <sys/stat.h>

using folders::Tree;

namespace {

// The walk from one start folder, with paths relative to the tree's root.
QStringList Walk(const Tree& tree, const QString& start, fakes::EventLoop& events,
                 fakes::Reporter& reporter) {
    // The start folder goes in with a trailing separator, and the expected lists show every walked
    // folder coming back with one, as in "A/" and "A/A1/".
    doclist::FolderList folders{tree.path(start) + QLatin1Char('/')};
    // appendSubfolders appends to the same list it is given, so the one-entry list grows into the
    // whole walk; the fake events let a test act between steps, and the reporter collects anything
    // reported.
    doclist::appendSubfolders(folders, true, events, reporter);
    QStringList relative;
    for (const QString& folder : folders)
        relative << folder.mid(tree.root().size() + 1);
    return relative;
}

} // namespace

class TestFolderWalk : public QObject {
    Q_OBJECT
private slots:
    // Breadth first: both children of A come before the grandchild A1x, and file.doc never appears
    // because only folders are walked.
    void walksInLevelOrder() {
        Tree tree;
        tree.folder("A/A1/A1x");
        tree.folder("A/A2");
        tree.file("A/A1/file.doc");
        fakes::EventLoop events;
        fakes::Reporter reporter;
        QCOMPARE(Walk(tree, "A", events, reporter),
                 QStringList({"A/", "A/A1/", "A/A2/", "A/A1/A1x/"}));
        QVERIFY(reporter.reports.isEmpty());
    }

    // Names compare without case first, and case only breaks a tie, with the capital first, so "B"
    // comes right before "b". ListFiles follows the same rule for files, and the walk lists no
    // files at all.
    void ordersNamesWithoutThenWithCase() {
        Tree tree;
        for (const char* name : {"b", "C", "B", "a"})
            tree.folder(QStringLiteral("R/") + name);
        for (const char* name : {"b.txt", "C.txt", "B.txt", "a.txt"})
            tree.file(QStringLiteral("R/") + name);
        fakes::EventLoop events;
        fakes::Reporter reporter;
        QCOMPARE(Walk(tree, "R", events, reporter),
                 QStringList({"R/", "R/a/", "R/B/", "R/b/", "R/C/"}));
        QCOMPARE(doclist::ListFiles(tree.path("R"), "*.*"),
                 QStringList({"a.txt", "B.txt", "b.txt", "C.txt"}));
    }

    // Numbers by their value, as a file manager lists the folder.
    void listsInNaturalOrder_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("listed");
        // Digit runs compare by value and case does not order, so "chapter 3" sits between
        // "Chapter 2" and "Chapter 10".
        QTest::newRow("chapters") << QStringList{"Chapter 1000.doc", "Chapter 10.doc",
                                                 "chapter 3.doc",    "Chapter 2.doc",
                                                 "Chapter 100.doc",  "Chapter 1.doc"}
                                  << QStringList{"Chapter 1.doc",   "Chapter 2.doc",
                                                 "chapter 3.doc",   "Chapter 10.doc",
                                                 "Chapter 100.doc", "Chapter 1000.doc"};
        // Each digit run is compared on its own: the month 9 is less than 10, which decides the
        // order before the days are looked at.
        QTest::newRow("dates without leading zeros")
            << QStringList{"2024-10-1.doc", "2024-9-30.doc", "2024-10-12.doc"}
            << QStringList{"2024-9-30.doc", "2024-10-1.doc", "2024-10-12.doc"};
        // A name that ends where another goes on with a number sorts first, so "a.doc" comes
        // before "a9.doc".
        QTest::newRow("a number after the name") << QStringList{"a10.doc", "a9.doc", "a.doc"}
                                                 << QStringList{"a.doc", "a9.doc", "a10.doc"};
    }
    void listsInNaturalOrder() {
        QFETCH(QStringList, names);
        QFETCH(QStringList, listed);
        Tree tree;
        for (const QString& name : names)
            tree.file("R/" + name);
        QCOMPARE(doclist::ListFiles(tree.path("R"), "*.*"), listed);
    }

    // Hidden folders are walked. The walk leaves out every symbolic link, whether it loops back to
    // R, points outside it or points up. It also leaves out every folder whose name has a question
    // mark, a control character such as BEL or 0x85, or bytes that are not UTF-8. Nothing below a
    // left-out folder is entered, and nothing is reported.
    void leavesOutLinksAndUnusualNames() {
        Tree tree;
        tree.folder("R/ok/deep");
        tree.folder("R/.hidden/inner");
        tree.folder("R/what?/below");
        tree.folder(QStringLiteral("R/bell\x07") + "/below");
        tree.folder(QString("R/next") + QChar(0x85) + "line/below");
        tree.folder("Elsewhere/below");
        tree.link("R/loop", tree.path("R"));
        tree.link("R/away", tree.path("Elsewhere"));
        tree.link("R/ok/up", "..");
        // A name that is not UTF-8 cannot be named again.
        QVERIFY(QDir().mkpath(tree.root() + "/R"));
        // Built as bytes with encodeName so that the name reaches the file system exactly as
        // written and never passes through a QString.
        const QByteArray undecodable = QFile::encodeName(tree.path("R")) + "/bad\xff";
        QVERIFY(::mkdir(undecodable.constData(), 0755) == 0);
        fakes::EventLoop events;
        fakes::Reporter reporter;
        QCOMPARE(Walk(tree, "R", events, reporter),
                 QStringList({"R/", "R/.hidden/", "R/ok/", "R/.hidden/inner/", "R/ok/deep/"}));
        QVERIFY(reporter.reports.isEmpty());
        // The temporary folder cannot name it either.
        ::rmdir(undecodable.constData());
    }

    // A start folder that is itself a link stays in the list but is not listed, so Real/Sub never
    // shows up.
    void doesNotEnterALinkGiven() {
        Tree tree;
        tree.folder("Real/Sub");
        tree.link("Link", tree.path("Real"));
        fakes::EventLoop events;
        fakes::Reporter reporter;
        QCOMPARE(Walk(tree, "Link", events, reporter), QStringList({"Link/"}));
    }

    // Two unlistable folders side by side are both removed, together with everything under them,
    // and neither is reported; the folders before and after them are walked as usual.
    void removesAFolderThatRefusesListing() {
        Tree tree;
        tree.folder("R/a/a1");
        tree.folder("R/locked/inside");
        tree.folder("R/locked2/inside");
        tree.folder("R/z/z1");
        // Mode 0 denies listing only to a user who is not root, hence the check that follows.
        tree.setMode("R/locked", 0);
        tree.setMode("R/locked2", 0);
        if (!folders::ModesAreEnforced(tree.path("R/locked")))
            QSKIP("running as root: folder modes do not deny listing");
        fakes::EventLoop events;
        fakes::Reporter reporter;
        QCOMPARE(Walk(tree, "R", events, reporter),
                 QStringList({"R/", "R/a/", "R/z/", "R/a/a1/", "R/z/z1/"}));
        QVERIFY(reporter.reports.isEmpty());
    }

    // A folder that is gone when its turn comes (path not found) is removed the same way, even
    // if it is back before the walk appends what it found.
    void removesAFolderGoneWhenListed() {
        Tree tree;
        tree.folder("R/gone/inside");
        tree.folder("R/stays/inside");
        fakes::EventLoop events;
        fakes::Reporter reporter;
        const QString gone = tree.path("R/gone");
        const QString away = tree.path("away");
        // Pumps: R entered, gone seen, stays seen, then gone entered (before its listing) and
        // stays entered.
        events.onPump = [&] {
            // At the fourth pump gone is moved away, so its listing finds no path. At the fifth it
            // comes back, yet it and its contents stay out of the walk.
            if (events.pumps == 4)
                QVERIFY(QDir().rename(gone, away));
            if (events.pumps == 5)
                QVERIFY(QDir().rename(away, gone));
        };
        QCOMPARE(Walk(tree, "R", events, reporter),
                 QStringList({"R/", "R/stays/", "R/stays/inside/"}));
        QVERIFY(reporter.reports.isEmpty());
    }

    void listsMatchingFiles_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("count");
        // 150 plain files plus the hidden one; the folder named folder.txt and the dangling link
        // are not counted.
        QTest::newRow("151 matches, hidden included") << "*.txt" << 151;
        QTest::newRow("none") << "*.doc" << 0;
    }
    void listsMatchingFiles() {
        QFETCH(QString, pattern);
        QFETCH(int, count);
        Tree tree;
        // Zero-padded to three digits so that f149.txt is the last of the 150 names.
        for (int i = 0; i < 150; ++i)
            tree.file(QStringLiteral("F/f%1.txt").arg(i, 3, 10, QLatin1Char('0')));
        tree.file("F/.hidden.txt");
        tree.folder("F/folder.txt");
        tree.link("F/dangling.txt", tree.path("F/none"));
        const QStringList names = doclist::ListFiles(tree.path("F"), pattern);
        QCOMPARE(names.size(), count);
        if (count > 0) {
            // The expected order puts the hidden name first and f149.txt last.
            QCOMPARE(names.front(), QStringLiteral(".hidden.txt"));
            QCOMPARE(names.back(), QStringLiteral("f149.txt"));
        }
        // With or without the final separator.
        QCOMPARE(doclist::ListFiles(tree.path("F") + "/", pattern), names);
    }

    // A missing folder gives an empty list instead of a failure, unlike the unreadable folder in
    // the next case.
    void listsNothingInAMissingFolder() {
        Tree tree;
        QVERIFY(doclist::ListFiles(tree.path("missing"), "*.*").isEmpty());
    }

    // A folder that exists but cannot be listed raises platform::Failure carrying
    // PermissionDenied; the QFAIL is reached only if nothing was thrown.
    void listingAnUnreadableFolderFails() {
        Tree tree;
        tree.file("L/a.txt");
        tree.setMode("L", 0);
        if (!folders::ModesAreEnforced(tree.path("L")))
            QSKIP("running as root: folder modes do not deny listing");
        try {
            doclist::ListFiles(tree.path("L"), "*.*");
            QFAIL("no failure");
        } catch (const platform::Failure& failure) {
            QCOMPARE(failure.number(), platform::ErrorNumber::PermissionDenied);
        }
    }

    void matchesWildcards_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("matches");
        // "*.*" matches every name, even one with no dot or only a leading one.
        QTest::newRow("any name") << "*.*"
                                  << "report.doc" << true;
        QTest::newRow("any name without extension") << "*.*"
                                                    << "README" << true;
        QTest::newRow("dot name") << "*.*"
                                  << ".profile" << true;
        QTest::newRow("case") << "*.txt"
                              << "NOTES.TXT" << true;
        QTest::newRow("other extension") << "*.txt"
                                         << "notes.doc" << false;
        QTest::newRow("question mark") << "a?c.*"
                                       << "abc.doc" << true;
        QTest::newRow("question mark needs one") << "a?c.*"
                                                 << "ac.doc" << false;
        // A three-letter extension in the pattern also matches a longer extension that starts with
        // it, so "*.doc" takes "letter.docx".
        QTest::newRow("longer extension by its first three") << "*.doc"
                                                             << "letter.docx" << true;
        // Only the text after the last dot counts as the extension.
        QTest::newRow("only the last extension") << "*.doc"
                                                 << "letter.doc.txt" << false;
        QTest::newRow("no extension") << "*.doc"
                                      << "doc" << false;
        QTest::newRow("wildcard extension") << "*.d*"
                                            << "a.docx" << true;
        // A pattern with a path separator in it matches no name.
        QTest::newRow("separator never matches") << "*.doc/../x"
                                                 << "a.doc" << false;
    }
    void matchesWildcards() {
        QFETCH(QString, pattern);
        QFETCH(QString, name);
        QFETCH(bool, matches);
        QCOMPARE(doclist::MatchesPattern(name, pattern), matches);
    }

    // IsFile is true for a regular file even when its mode is 0, and for a link to a file. It is
    // false for a folder, a missing path, a dangling link, a named pipe and an empty path.
    void tellsExistingFiles() {
        Tree tree;
        const QString file = tree.file("a.doc");
        tree.file("secret.doc");
        tree.setMode("secret.doc", 0);
        QVERIFY(base::IsFile(file));
        QVERIFY(base::IsFile(tree.path("secret.doc")));
        QVERIFY(base::IsFile(tree.link("link.doc", file)));
        QVERIFY(!base::IsFile(tree.folder("folder")));
        QVERIFY(!base::IsFile(tree.path("missing.doc")));
        QVERIFY(!base::IsFile(tree.link("dangling.doc", tree.path("none"))));
        QVERIFY(::mkfifo(QFile::encodeName(tree.path("pipe")).constData(), 0644) == 0);
        QVERIFY(!base::IsFile(tree.path("pipe")));
        QVERIFY(!base::IsFile(QString()));
    }

    // The expected numbers add up from the rows: 32 for a file, 16 for a folder, 2 more for a name
    // starting with a dot, 1 more for a file without write permission, and 1024 more for a link.
    // So a hidden read-only file gives 32+2+1=35, and a hidden link to a folder gives
    // 1024+16+2=1042.
    void readsAttributes_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("attributes");
        QTest::newRow("file") << "file"
                              << "a.doc" << 0644 << 32;
        QTest::newRow("hidden file") << "file"
                                     << ".a.doc" << 0644 << 34;
        QTest::newRow("hidden read-only file") << "file"
                                               << ".a.doc" << 0444 << 35;
        QTest::newRow("folder") << "folder"
                                << "dir" << 0755 << 16;
        QTest::newRow("hidden folder") << "folder"
                                       << ".dir" << 0755 << 18;
        QTest::newRow("link to a folder") << "link"
                                          << "ln" << 0755 << 1040;
        QTest::newRow("hidden link to a folder") << "link"
                                                 << ".ln" << 0755 << 1042;
    }
    void readsAttributes() {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(int, mode);
        QFETCH(int, attributes);
        Tree tree;
        if (kind == "file")
            tree.file(name);
        else if (kind == "folder")
            tree.folder(name);
        else
            tree.link(name, tree.folder("target"));
        // Links get no mode of their own; their rows expect the folder value of the target plus
        // the link value.
        if (kind != "link")
            tree.setMode(name, static_cast<mode_t>(mode));
        QCOMPARE(doclist::GetAttributes(tree.path(name)), attributes);
        // A trailing separator on a folder or link path must give the same attributes; file paths
        // are read only without one.
        QCOMPARE(doclist::GetAttributes(tree.path(name) + (kind == "file" ? "" : "/")), attributes);
    }

    // A path that does not exist raises platform::Failure instead of returning a value.
    void attributesOfAMissingPathFail() {
        QVERIFY_THROWS_EXCEPTION(platform::Failure,
                                 doclist::GetAttributes(QStringLiteral("/nonexistent/x")));
    }

    // Unusual means a question mark, an ASCII control character, DEL or a C1 control up to 0x9f.
    // Letters beyond ASCII, 0xa0 and an empty text are not unusual.
    void tellsUnusualCharacters_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("unusual");
        QTest::newRow("plain") << "Reports 2024" << false;
        QTest::newRow("letters beyond ASCII") << QStringLiteral("Résumé € ü 日本") << false;
        QTest::newRow("question mark") << "why?" << true;
        QTest::newRow("tab") << "a\tb" << true;
        QTest::newRow("delete") << QString("a") + QChar(127) << true;
        QTest::newRow("C1 control") << QString("a") + QChar(0x9f) << true;
        QTest::newRow("after C1") << QString("a") + QChar(0xa0) << false;
        QTest::newRow("empty") << "" << false;
    }
    void tellsUnusualCharacters() {
        QFETCH(QString, text);
        QFETCH(bool, unusual);
        QCOMPARE(doclist::HasUnusualCharacters(text), unusual);
    }
};

QTEST_MAIN(TestFolderWalk)
#include "tst_folderwalk.moc"
