/*
 * Checks cli::ParseCommandLine through Parse. Parse splits a space-separated argument string,
 * swaps @ for a temporary Tree's root, feeds given bytes as standard input, and captures output,
 * errors and the ParsedCommandLine. An exitStatus of -1 means parsing went through and the run
 * continues; any other value is the status to exit with. Relative turns paths back into @ form, so
 * expected lists do not depend on where the Tree lives. Further tests compare the options with the
 * manual page and README, pass undecodable names through cli::RawNames, and run the built
 * executable on a list read from standard input.
 */
#include "cli/CommandLine.h"
#include "cli/RawNames.h"
#include "doclist/Tree.h"

#include <fcntl.h>
#include <QBuffer>
#include <QProcess>
#include <QtTest>

using folders::Tree;

namespace {

struct Parsed {
    cli::ParsedCommandLine parsed;
    QString out;
    QString err;
};

// Arguments after the program's name, with "@" standing for the tree's root; `input` is what
// standard input holds.
Parsed Parse(const Tree& tree, const QString& arguments, const QByteArray& input = {}) {
    // The program's name comes first, as argv has it.
    QStringList list{QStringLiteral("quillary-join")};
    // Splitting on spaces means no argument given here can hold one; names with spaces are only
    // used inside list files. SkipEmptyParts turns an empty string into no arguments at all.
    for (const QString& argument : arguments.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        list << QString(argument).replace(QLatin1Char('@'), tree.root());
    QBuffer in;
    in.setData(input);
    in.open(QIODevice::ReadOnly);
    Parsed result;
    QTextStream out(&result.out);
    QTextStream err(&result.err);
    result.parsed = cli::ParseCommandLine(list, in, out, err);
    return result;
}

QStringList Relative(const Tree& tree, QStringList paths) {
    for (QString& path : paths)
        path.replace(tree.root(), QStringLiteral("@"));
    return paths;
}

QString SourceText(const QString& path) {
    QFile file(QStringLiteral(QUILLARY_SOURCE_DIR "/") + path);
    // A source file that cannot be opened gives an empty string, which then fails the comparisons
    // that use it.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString WithoutMnemonic(QString text) {
    // Removes every ampersand, the Qt menu mnemonic marker, so menu text matches the README's
    // plain text.
    return text.remove(QLatin1Char('&'));
}

} // namespace

// Registering these types lets addColumn and QFETCH carry them as test data.
Q_DECLARE_METATYPE(join::ResultOptions)
Q_DECLARE_METATYPE(join::Orientation)

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    // The files in join order: those named, then those of the lists, sorted and reversed.
    void files_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QStringList>("files");
        // After --, -x.docx is taken as a file; --page-breaks before it takes no value.
        QTest::newRow("-- ends the options") << "--page-breaks --output @/out @/b.docx -- -x.docx"
                                             << QStringList{"@/b.docx", "-x.docx"};
        // Without --sort the list keeps its own order, Chapter 10 before Chapter 2, and its blank
        // line adds no file. Files named on the line come first.
        QTest::newRow("the list after the files named")
            << "--output @/out @/b.docx --list @/docs/list.txt"
            << QStringList{"@/b.docx", "@/docs/Chapter 10.docx", "@/docs/Chapter 2.docx"};
        // Sorting by name puts Chapter 2 before Chapter 10, so numbers are compared by value. The
        // word name is --sort's value, not a document.
        QTest::newRow("sorted by name, the value not taken for a file")
            << "--output=@/out --list=@/docs/list.txt --landscape @/b.docx --sort name"
            << QStringList{"@/b.docx", "@/docs/Chapter 2.docx", "@/docs/Chapter 10.docx"};
        // --reverse flips the sorted order: 10 then 2.
        QTest::newRow("reversed after sorting")
            << "--sort=name --reverse --list @/docs/list.txt --output @/out"
            << QStringList{"@/docs/Chapter 10.docx", "@/docs/Chapter 2.docx"};
        // --reverse applies to files after -- too: named as --list then -a.docx, they come out
        // reversed.
        QTest::newRow("files after -- are files")
            << "--reverse --output @/out -- --list -a.docx" << QStringList{"-a.docx", "--list"};
    }
    void files() {
        QFETCH(QString, given);
        QFETCH(QStringList, files);
        Tree tree;
        tree.file("docs/Chapter 10.docx");
        tree.file("docs/Chapter 2.docx");
        tree.file("docs/list.txt", "Chapter 10.docx\n\nChapter 2.docx\n");
        const Parsed result = Parse(tree, given);
        // -1 means parsing succeeded without asking to exit.
        QCOMPARE(result.parsed.exitStatus, -1);
        QCOMPARE(Relative(tree, {result.parsed.request.outputFolder}), QStringList{"@/out"});
        QCOMPARE(Relative(tree, result.parsed.request.documents), files);
        QVERIFY(result.err.isEmpty());
    }

    // Every flag sets its own field of the request and no other.
    void request_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<bool>("pageBreaks");
        QTest::addColumn<join::Orientation>("orientation");
        QTest::addColumn<QString>("name");
        QTest::addColumn<join::ResultOptions>("options");
        const join::Orientation portrait = join::Orientation::Portrait;
        const join::Orientation landscape = join::Orientation::Landscape;
        const QString joined = join::DefaultResultName;
        // With no flag every field keeps its default: no page breaks, portrait, DefaultResultName
        // and DefaultResultOptions.
        QTest::newRow("none") << "" << false << portrait << joined << join::DefaultResultOptions();
        QTest::newRow("page breaks, landscape") << "--landscape --page-breaks" << true << landscape
                                                << joined << join::DefaultResultOptions();
        QTest::newRow("as each document")
            << "--orientation keep" << false << join::Orientation::AsEachDocument << joined
            << join::DefaultResultOptions();
        // Asking for landscape twice, in both spellings, is no conflict. Landscape against
        // portrait is refused in wrongArguments.
        QTest::newRow("landscape twice") << "--orientation=landscape --landscape" << false
                                         << landscape << joined << join::DefaultResultOptions();
        QTest::newRow("portrait, a name")
            << "--orientation portrait --name Report.docx" << false << portrait << "Report.docx"
            << join::DefaultResultOptions();
        // Starts from the defaults and changes only the three fields the row sets.
        join::ResultOptions chosen = join::DefaultResultOptions();
        chosen.styles = join::StyleSource::First;
        chosen.lists = join::ListNumbering::Continue;
        chosen.templateFile = QStringLiteral("letter.dotx");
        QTest::newRow("styles, lists, template")
            << "--styles first --lists=continue --template letter.dotx" << false << portrait
            << joined << chosen;
        // One row per result option that has a command-line name; window-only options are skipped.
        // The member pointer row.flag lets each row set just its own bool, so a flag that touched
        // another field would fail the == comparison.
        for (const join::ResultOptionRow& row : join::ResultOptionRows()) {
            if (row.commandLineName.isEmpty())
                continue;
            join::ResultOptions options = join::DefaultResultOptions();
            options.*row.flag = true;
            QTest::newRow(qPrintable(row.commandLineName))
                << "--" + row.commandLineName << false << portrait << joined << options;
        }
    }
    void request() {
        QFETCH(QString, given);
        QFETCH(bool, pageBreaks);
        QFETCH(join::Orientation, orientation);
        QFETCH(QString, name);
        QFETCH(join::ResultOptions, options);
        Tree tree;
        // Every row gets an output folder and one document, which parsing needs in order to
        // succeed.
        const Parsed result = Parse(tree, given + " --output @ @/a.docx");
        QCOMPARE(result.parsed.exitStatus, -1);
        const join::JoinRequest& request = result.parsed.request;
        QCOMPARE(request.pageBreaks == join::operations::PageBreaksTicked, pageBreaks);
        QCOMPARE(request.options.orientation, orientation);
        QCOMPARE(request.resultName, name);
        // Orientation is held inside options as well, so the expected struct takes the row's
        // orientation before the whole struct is compared.
        join::ResultOptions expected = options;
        expected.orientation = orientation;
        QVERIFY(request.options == expected);
        QCOMPARE(Relative(tree, request.documents), QStringList{"@/a.docx"});
    }

    // --help names every option, and the manual page and the README list the same ones.
    void documentedOptions() {
        Tree tree;
        const Parsed help = Parse(tree, "--help");
        QCOMPARE(help.parsed.exitStatus, 0);
        const QString manual = SourceText(QStringLiteral("resources/desktop/quillary-join.1.in"));
        // Everything before .SH DESCRIPTION counts as the synopsis.
        const QString synopsis = manual.section(QStringLiteral(".SH DESCRIPTION"), 0, 0);
        QSet<QString> described;
        // Matches each .TP entry and captures the long name after the escaped double dash. The
        // escaping backslashes are captured too and then removed.
        static const QRegularExpression entry(
            QStringLiteral("\n\\.TP\n[^\n]*\\\\-\\\\-([a-z-\\\\]+)"));
        for (const QRegularExpressionMatch& match : entry.globalMatch(manual))
            described << match.captured(1).remove(QLatin1Char('\\'));
        const QStringList names = cli::LongOptionNames();
        // The manual's entries and LongOptionNames must be the same set of names.
        QCOMPARE(described, QSet<QString>(names.begin(), names.end()));
        for (const QString& name : names) {
            QVERIFY2(help.out.contains("--" + name), qPrintable(name));
            // The synopsis must carry each name in roff's escaped form; help options and version
            // are exempt.
            QVERIFY2(synopsis.contains("\\-\\-" + QString(name).replace("-", "\\-")) ||
                         name.startsWith("help") || name == "version",
                     qPrintable(name));
        }

        // README: one table line a row, its cells as the row has them.
        const QString readme = SourceText(QStringLiteral("README.md"));
        QStringList tableLines;
        // The text after the heading, then its second blank-line-separated block, is the table.
        // mid(2) skips its header and separator lines.
        const QString table = readme.section(QStringLiteral("\n### Result options\n"), 1, 1)
                                  .section(QStringLiteral("\n\n"), 1, 1);
        for (const QString& line : table.split(QLatin1Char('\n')).mid(2))
            tableLines << line;
        QStringList rowLines;
        for (const join::ResultOptionRow& row : join::ResultOptionRows())
            rowLines << QStringLiteral("| %1 | %2 | `%3` | %4 |")
                            .arg(row.commandLineName.isEmpty() ? QStringLiteral("(window only)")
                                                               : "`--" + row.commandLineName + "`",
                                 WithoutMnemonic(row.menuText), row.settingsKey, row.helpText);
        QCOMPARE(tableLines, rowLines);

        const QString choices = readme.section(QStringLiteral("\n### Result choices\n"), 1, 1)
                                    .section(QStringLiteral("\n\n"), 1, 1);
        QStringList choiceLines;
        for (const join::ResultChoiceRow& row : join::ResultChoiceRows()) {
            const QString kept = QStringLiteral("(page options)");
            // A pipe in the value name is escaped so it does not split the cell. An empty menu
            // text or settings key reads (page options).
            choiceLines << QStringLiteral("| `--%1 %2` | %3 | %4 | %5 |")
                               .arg(row.commandLineName, QString(row.valueName).replace("|", "\\|"),
                                    row.menuText.isEmpty() ? kept : WithoutMnemonic(row.menuText),
                                    row.settingsKey.isEmpty() ? kept : "`" + row.settingsKey + "`",
                                    row.helpText);
        }
        QCOMPARE(choices.split(QLatin1Char('\n')).mid(2), choiceLines);
    }

    void listFromStandardInput() {
        Tree tree;
        const QString a = tree.file("a.docx");
        // --list - reads the list from the input bytes: one existing file and one that does not
        // exist.
        const Parsed result =
            Parse(tree, "--output @ --list -", (a + "\n" + tree.path("gone.docx")).toUtf8());
        QCOMPARE(Relative(tree, result.parsed.request.documents), QStringList{"@/a.docx"});
        // The missing file sets leftOut and is named on error output, while the existing one still
        // makes the request.
        QVERIFY(result.parsed.leftOut);
        QVERIFY(result.err.contains(tree.path("gone.docx")));
    }

    void wrongArguments_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<int>("status");
        // Status 2 is for misused arguments and 1 for a list that cannot be read or used.
        QTest::newRow("sort by size") << "--sort size --output @" << 2;
        QTest::newRow("list without a file") << "--output @ --list" << 2;
        QTest::newRow("list that is not there") << "--output @ --list @/none.txt" << 1;
        QTest::newRow("output without a folder") << "--list @/list.txt --output" << 2;
        // /dev/zero yields zero bytes without end and never a line break.
        QTest::newRow("list without end") << "--output @ --list /dev/zero" << 1;
        QTest::newRow("list line longer than a path") << "--output @ --list @/long.txt" << 1;
        QTest::newRow("orientation unknown") << "--orientation sideways --output @" << 2;
        QTest::newRow("landscape against portrait")
            << "--landscape --orientation portrait --output @" << 2;
        QTest::newRow("styles unknown") << "--styles mine --output @" << 2;
        QTest::newRow("lists without a word") << "--output @ --lists" << 2;
        // The result name must be a bare file name, and it may not end in .pdf.
        QTest::newRow("a name with a folder") << "--name @/Joined.doc --output @" << 2;
        QTest::newRow("the name of the PDF") << "--name Joined.pdf --output @" << 2;
    }
    void wrongArguments() {
        QFETCH(QString, given);
        QFETCH(int, status);
        Tree tree;
        tree.file("list.txt", "a.docx\n");
        // A single 5000-character line feeds the row whose list line is longer than a path.
        tree.file("long.txt", QByteArray(5000, 'x') + "\n");
        const Parsed result = Parse(tree, given);
        QCOMPARE(result.parsed.exitStatus, status);
        QVERIFY(!result.err.isEmpty());
    }

    // A name whose bytes are not UTF-8 still reaches its file; every other argument passes as
    // Qt decodes it.
    void rawNamesReachTheirFiles() {
        Tree tree;
        // The bytes \xff and \xfe are not valid UTF-8, so no QString decoding of them can
        // round-trip by plain UTF-8.
        const QByteArray raw = QFile::encodeName(tree.root()) + "/bad\xff\xfe.docx";
        QFile file;
        // The file is created with open() on the raw bytes, so its name on disk is exactly those
        // bytes. O_EXCL makes sure it is new.
        const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        QVERIFY(fd >= 0 && file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
        file.write("content");
        file.close();
        const QByteArray missing = QFile::encodeName(tree.root()) + "/gone\xff.docx";
        const char* argv[] = {"quillary-join", "--output", "plain \xc3\xa9.docx", raw.constData(),
                              missing.constData()};
        cli::RawNames names;
        // arguments takes argc and argv as main receives them.
        const QStringList arguments = names.arguments(5, argv);
        QCOMPARE(arguments.mid(0, 3),
                 (QStringList{"quillary-join", "--output", QStringLiteral("plain \u00e9.docx")}));
        // Opening the returned string reaches the file, so the name maps back to the same bytes.
        QFile reached(arguments[3]);
        QVERIFY(reached.open(QIODevice::ReadOnly));
        QCOMPARE(reached.readAll(), QByteArray("content"));
        QCOMPARE(QFileInfo(arguments[3]).fileName(), QFile::decodeName("bad\xff\xfe.docx"));
        // A name with no file behind it still comes back as QFile::decodeName gives it.
        QCOMPARE(arguments[4], QFile::decodeName(missing));
    }

    // The command itself: a list on standard input, sorted by name, joined in that order.
    void joinsTheListInOrder() {
        Tree tree;
        const QStringList fixtures{"numbered_list.docx", "image_inline.docx", "header_footer.docx"};
        const QStringList names{"Chapter 10.docx", "Chapter 2.docx", "Chapter 1.docx"};
        // Three real documents are copied under chapter names. Standard input then lists them as
        // 10, 2, 1 plus a missing name.
        for (int i = 0; i < names.size(); ++i)
            QVERIFY(QFile::copy(QStringLiteral(QUILLARY_TEST_DATA "/") + fixtures[i],
                                tree.path(names[i])));
        QProcess join;
        join.setWorkingDirectory(tree.root());
        join.start(QStringLiteral(QUILLARY_JOIN_EXECUTABLE),
                   {"--output", tree.root(), "--list", "-", "--sort", "name"});
        QVERIFY(join.waitForStarted());
        join.write(names.join(QLatin1Char('\n')).toUtf8() + "\nmissing.docx\n");
        // Closing the write channel ends standard input, so the list can be read to its end.
        join.closeWriteChannel();
        QVERIFY(join.waitForFinished(60000));
        const QString err = QString::fromUtf8(join.readAllStandardError());
        // The missing entry makes the run exit with 1, yet the other documents are still joined
        // into Joined.doc.
        QCOMPARE(join.exitCode(), 1);
        QVERIFY(err.contains(tree.path("missing.docx")));
        const qsizetype first = err.indexOf("Processing: Chapter 1.docx");
        const qsizetype second = err.indexOf("Processing: Chapter 2.docx");
        const qsizetype tenth = err.indexOf("Processing: Chapter 10.docx");
        // The progress lines must follow name order 1, 2, 10, not the order the list gave.
        QVERIFY2(first >= 0 && first < second && second < tenth, qPrintable(err));
        QVERIFY(QFile::exists(tree.path("Joined.doc")));
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
