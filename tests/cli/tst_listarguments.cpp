/*
 * Tests how cli::PrepareArguments turns a join command line into the arguments passed on to the
 * batch join, then runs the join program itself. Prepare builds an argv-like list from
 * space-separated words, putting the temporary tree's root in place of each "@". It feeds `input`
 * as standard input and collects what is written to the error stream. Relative maps the result
 * back to "@" form and drops the program name, so expected rows stay the same across runs. The
 * data rows cover option order, --list expansion, --sort name and --reverse, and wrongArguments
 * checks the exit statuses.
 */
#include "cli/ListArguments.h"
#include "doclist/Tree.h"

#include <QBuffer>
#include <QProcess>
#include <QtTest>

using folders::Tree;

namespace {

// Pairs the prepared result with everything PrepareArguments wrote to its error stream.
struct Prepared {
    cli::PreparedArguments prepared;
    QString err;
};

// Arguments after the program's name, with "@" standing for the tree's root; `input` is what
// standard input holds.
Prepared Prepare(const Tree& tree, const QString& arguments, const QByteArray& input = {}) {
    // The program name comes first, as in argv; Relative drops it again with mid(1).
    QStringList list{QStringLiteral("quillary-join")};
    // Arguments are split on spaces, so a test argument cannot hold a space; names with spaces,
    // such as "Chapter 10.docx", reach the code only through a list file or standard input.
    for (const QString& argument : arguments.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        list << QString(argument).replace(QLatin1Char('@'), tree.root());
    // The buffer is opened read-only before PrepareArguments reads it; the empty default gives an
    // empty standard input.
    QBuffer in;
    in.setData(input);
    in.open(QIODevice::ReadOnly);
    Prepared result;
    QTextStream err(&result.err);
    result.prepared = cli::PrepareArguments(list, in, err);
    return result;
}

// Every occurrence of the root is replaced, also inside longer paths, so "<root>/out" becomes
// "@/out".
QStringList Relative(const Tree& tree, QStringList arguments) {
    for (QString& argument : arguments)
        argument.replace(tree.root(), QStringLiteral("@"));
    return arguments.mid(1);
}

} // namespace

class TestListArguments : public QObject {
    Q_OBJECT
private slots:
    // What reaches the batch join: its own options first, then "--" and the files in order.
    void arguments_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QStringList>("passed");
        // Options that PrepareArguments does not handle pass through unchanged, as do an existing
        // "--" and "-x.docx" after it.
        QTest::newRow("nothing of ours passes unchanged")
            << "--page-breaks --output @/out @/b.docx -- -x.docx"
            << QStringList{"--page-breaks", "--output", "@/out", "@/b.docx", "--", "-x.docx"};
        // Names in the list are taken relative to the list's folder, so "Chapter 10.docx" in
        // docs/list.txt becomes @/docs/Chapter 10.docx, and the blank line adds nothing. Files
        // named on the command line come before the listed ones, after an inserted "--".
        QTest::newRow("the list after the files named")
            << "--output @/out @/b.docx --list @/docs/list.txt"
            << QStringList{"--output",
                           "@/out",
                           "--",
                           "@/b.docx",
                           "@/docs/Chapter 10.docx",
                           "@/docs/Chapter 2.docx"};
        // --sort name puts "Chapter 2" before "Chapter 10", so the number compares by value rather
        // than character by character. "name" is read as the value of --sort, and the "=" forms
        // act like separate values.
        QTest::newRow("sorted by name, the value not taken for a file")
            << "--output=@/out --list=@/docs/list.txt --landscape @/b.docx --sort name"
            << QStringList{"--output=@/out", "--landscape",           "--",
                           "@/b.docx",       "@/docs/Chapter 2.docx", "@/docs/Chapter 10.docx"};
        // Sorting gives 2 then 10, and --reverse turns that into 10 then 2; --output still leads
        // the list although it was given last.
        QTest::newRow("reversed after sorting")
            << "--sort=name --reverse --list @/docs/list.txt --output @/out"
            << QStringList{"--output", "@/out", "--", "@/docs/Chapter 10.docx",
                           "@/docs/Chapter 2.docx"};
        // After "--", both "--list" and "-a.docx" are plain files, and --reverse swaps their
        // order.
        QTest::newRow("files after -- are files")
            << "--reverse --output @/out -- --list -a.docx"
            << QStringList{"--output", "@/out", "--", "-a.docx", "--list"};
    }
    void arguments() {
        QFETCH(QString, given);
        QFETCH(QStringList, passed);
        Tree tree;
        tree.file("docs/Chapter 10.docx");
        tree.file("docs/Chapter 2.docx");
        // The list holds the two chapters with a blank line between them, in the order 10 then 2.
        tree.file("docs/list.txt", "Chapter 10.docx\n\nChapter 2.docx\n");
        const Prepared result = Prepare(tree, given);
        // -1 is the status every accepted row expects.
        QCOMPARE(result.prepared.exitStatus, -1);
        QCOMPARE(Relative(tree, result.prepared.arguments), passed);
        QVERIFY(result.err.isEmpty());
    }

    // With "-" after --list, the list is read from standard input. A missing absolute path is
    // dropped and sets leftOut, and its path appears in the error text, while a.docx still passes.
    void listFromStandardInput() {
        Tree tree;
        const QString a = tree.file("a.docx");
        const Prepared result =
            Prepare(tree, "--output @ --list -", (a + "\n" + tree.path("gone.docx")).toUtf8());
        QCOMPARE(Relative(tree, result.prepared.arguments),
                 (QStringList{"--output", "@", "--", "@/a.docx"}));
        QVERIFY(result.prepared.leftOut);
        QVERIFY(result.err.contains(tree.path("gone.docx")));
    }

    void wrongArguments_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<int>("status");
        // An unknown sort key and a --list with nothing after it give status 2; a list file that
        // does not exist gives 1.
        QTest::newRow("sort by size") << "--sort size --output @" << 2;
        QTest::newRow("list without a file") << "--output @ --list" << 2;
        QTest::newRow("list that is not there") << "--output @ --list @/none.txt" << 1;
    }
    void wrongArguments() {
        QFETCH(QString, given);
        QFETCH(int, status);
        Tree tree;
        const Prepared result = Prepare(tree, given);
        QCOMPARE(result.prepared.exitStatus, status);
        QVERIFY(!result.err.isEmpty());
    }

    // The command itself: a list on standard input, sorted by name, joined in that order.
    void joinsTheListInOrder() {
        Tree tree;
        const QStringList fixtures{"numbered_list.docx", "image_inline.docx", "header_footer.docx"};
        const QStringList names{"Chapter 10.docx", "Chapter 2.docx", "Chapter 1.docx"};
        // The fixtures are copied under chapter names, so the join order comes from sorting rather
        // than from the copy order.
        for (int i = 0; i < names.size(); ++i)
            QVERIFY(QFile::copy(QStringLiteral(QUILLARY_TEST_DATA "/") + fixtures[i],
                                tree.path(names[i])));
        QProcess join;
        join.setWorkingDirectory(tree.root());
        join.start(QStringLiteral(QUILLARY_JOIN_EXECUTABLE),
                   {"--output", tree.root(), "--list", "-", "--sort", "name"});
        QVERIFY(join.waitForStarted());
        // The list is written unsorted, plus a name that does not exist. closeWriteChannel ends
        // standard input so the process can finish reading the list.
        join.write(names.join(QLatin1Char('\n')).toUtf8() + "\nmissing.docx\n");
        join.closeWriteChannel();
        QVERIFY(join.waitForFinished(60000));
        const QString err = QString::fromUtf8(join.readAllStandardError());
        // The missing entry makes the exit code 1, yet Joined.doc is still made, as checked below.
        QCOMPARE(join.exitCode(), 1);
        QVERIFY(err.contains(tree.path("missing.docx")));
        const qsizetype first = err.indexOf("Processing: Chapter 1.docx");
        const qsizetype second = err.indexOf("Processing: Chapter 2.docx");
        const qsizetype tenth = err.indexOf("Processing: Chapter 10.docx");
        // The progress lines must appear in name order 1, 2, 10. A missing line gives -1, which
        // fails either first >= 0 or one of the strict comparisons.
        QVERIFY2(first >= 0 && first < second && second < tenth, qPrintable(err));
        QVERIFY(QFile::exists(tree.path("Joined.doc")));
    }
};

QTEST_GUILESS_MAIN(TestListArguments)
#include "tst_listarguments.moc"
