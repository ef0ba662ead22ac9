/*
 * Tests the doclist list file and list orderings on real files under a Tree. ReadListFile and
 * ReadList split the lines into found and missing absolute paths, and WriteListFile writes one
 * absolute path a line. SortedByName, SortedByDate and Reversed return reordered lists, checked
 * against the expected orders. The helpers turn short names into tree paths and set a file's
 * modification time back so that date order can be tested.
 */
#include "doclist/ListFile.h"
#include "doclist/Tree.h"
#include "platform/Failure.h"

#include <QBuffer>
#include <QtTest>

using folders::Tree;

namespace {

// Paths under the tree's root from short names; "" stays empty.
QStringList Under(const Tree& tree, const QStringList& names) {
    QStringList paths;
    for (const QString& name : names)
        paths << tree.path(name);
    return paths;
}

void SetModified(const QString& path, int minutesAgo) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Opened read-write because the time is set through an open handle; a minutesAgo of 30 puts
    // the time 1800 seconds back.
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-60 * minutesAgo),
                             QFileDevice::FileModificationTime));
}

} // namespace

class TestListFile : public QObject {
    Q_OBJECT
private slots:
    // Names, each with its minutes since modification (-1: no such file), in list order; the
    // order wanted, by name, by date, and reversed.
    void orders_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("ages");
        QTest::addColumn<QStringList>("byName");
        QTest::addColumn<QStringList>("byDate");
        // Date order runs oldest first: Chapter 10, 30 minutes old, leads.
        QTest::newRow("numbers as numbers")
            << QStringList{"Chapter 10.docx", "Chapter 2.docx", "Chapter 1.docx"}
            << QList<int>{30, 20, 10}
            << QStringList{"Chapter 1.docx", "Chapter 2.docx", "Chapter 10.docx"}
            << QStringList{"Chapter 10.docx", "Chapter 2.docx", "Chapter 1.docx"};
        // Letters compare without case and a shorter name comes first, so A precedes a2 and b
        // precedes B1; by date, B1, 4 minutes old, leads.
        QTest::newRow("case does not order")
            << QStringList{"b.docx", "A.docx", "a2.docx", "B1.docx"} << QList<int>{1, 2, 3, 4}
            << QStringList{"A.docx", "a2.docx", "b.docx", "B1.docx"}
            << QStringList{"B1.docx", "a2.docx", "A.docx", "b.docx"};
        // Only the file name part orders, so "1 intro" in folder z comes before "2 body" in folder
        // a.
        QTest::newRow("the file name orders, not its folder")
            << QStringList{"z/1 intro.docx", "a/2 body.docx", "m/10 end.docx"}
            << QList<int>{5, 15, 10}
            << QStringList{"z/1 intro.docx", "a/2 body.docx", "m/10 end.docx"}
            << QStringList{"a/2 body.docx", "m/10 end.docx", "z/1 intro.docx"};
        // By name, missing files sort like any other; by date they go after every existing file
        // and keep their list order, gone before lost.
        QTest::newRow("a missing file dates last, in its place")
            << QStringList{"gone.docx", "new.docx", "old.docx", "lost.docx"}
            << QList<int>{-1, 1, 100, -1}
            << QStringList{"gone.docx", "lost.docx", "new.docx", "old.docx"}
            << QStringList{"old.docx", "new.docx", "gone.docx", "lost.docx"};
    }
    void orders() {
        QFETCH(QStringList, names);
        QFETCH(QList<int>, ages);
        QFETCH(QStringList, byName);
        QFETCH(QStringList, byDate);
        Tree tree;
        // A row with age -1 gets no file, which is how a missing entry is made.
        for (int i = 0; i < names.size(); ++i)
            if (ages[i] >= 0)
                SetModified(tree.file(names[i]), ages[i]);
        const QStringList list = Under(tree, names);
        QCOMPARE(doclist::SortedByName(list), Under(tree, byName));
        QCOMPARE(doclist::SortedByDate(list), Under(tree, byDate));
        QStringList reversed = list;
        std::reverse(reversed.begin(), reversed.end());
        QCOMPARE(doclist::Reversed(list), reversed);
        // Reversing twice gives back the original order.
        QCOMPARE(doclist::Reversed(doclist::Reversed(list)), list);
    }

    // Relative lines from the list's folder, absolute ones as they are, blank lines and CR LF
    // endings ignored, missing files apart; written back, every path is absolute.
    void roundTrip() {
        Tree tree;
        const QString a = tree.file("docs/a.docx");
        const QString b = tree.file("docs/sub/b b.docx");
        const QString c = tree.file("elsewhere/c.docx");
        const QString listPath = tree.path("docs/list.txt");
        // The content mixes a CR LF ending, an empty line, a line of spaces, a name with a space,
        // an absolute path, a missing file, a path through .. to c, and a path that resolves
        // through .. to a missing file.
        tree.file("docs/list.txt", "a.docx\r\n\r\n   \nsub/b b.docx\n" + c.toUtf8() +
                                       "\nmissing.docx\n../elsewhere/c.docx\nsub/../gone.docx");
        const doclist::ListFileContent read = doclist::ReadListFile(listPath);
        // c appears twice, once given absolute and once as ../elsewhere/c.docx; duplicates are
        // kept.
        QCOMPARE(read.found, (QStringList{a, b, c, c}));
        QCOMPARE(read.missing,
                 (QStringList{tree.path("docs/missing.docx"), tree.path("docs/gone.docx")}));

        // Saved from elsewhere with a relative path in it: all absolute, one a line.
        const QString saved = tree.path("out/saved list.txt");
        tree.folder("out");
        // A relative entry given to WriteListFile resolves against the current folder, here docs,
        // which gives b's absolute path.
        QDir::setCurrent(tree.path("docs"));
        doclist::WriteListFile(saved, {a, QStringLiteral("sub/b b.docx"), c});
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), a + '\n' + b + '\n' + c + '\n');
        QCOMPARE(doclist::ReadListFile(saved).found, (QStringList{a, b, c}));
    }

    // Names outside ASCII survive the trip; standard input reads from the current folder.
    void utf8AndBaseFolder() {
        Tree tree;
        const QString name = tree.file(QStringLiteral("Kapitel ü 2 – Ωmega.docx"));
        QBuffer input;
        input.setData(QStringLiteral("Kapitel ü 2 – Ωmega.docx\n").toUtf8());
        QVERIFY(input.open(QIODevice::ReadOnly));
        // ReadList takes an open device and a base folder for relative lines; the tree root is the
        // base here.
        QCOMPARE(doclist::ReadList(input, tree.root()).found, QStringList{name});
    }

    void unreadableOrUnwritableList() {
        Tree tree;
        QVERIFY_THROWS_EXCEPTION(platform::Failure,
                                 doclist::ReadListFile(tree.path("no such list.txt")));
        QVERIFY_THROWS_EXCEPTION(platform::Failure,
                                 doclist::WriteListFile(tree.path("no folder/list.txt"), {}));
        // A name with a line break would come back as two missing files: nothing is written.
        const QString kept = tree.file("kept.txt", "as it was\n");
        QVERIFY_THROWS_EXCEPTION(
            platform::Failure,
            doclist::WriteListFile(kept, {tree.path("a.docx"), tree.path("two\nlines.docx")}));
        QFile file(kept);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("as it was\n"));
    }
};

QTEST_GUILESS_MAIN(TestListFile)
#include "tst_listfile.moc"
