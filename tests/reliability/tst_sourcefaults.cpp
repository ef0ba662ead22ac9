// Sources that turn hostile between the listing and their copy, a source that is the result
// itself, and paths no one would type. A bad source is reported by name and left out; the others
// are joined; nothing hangs.

#include "RealJoin.h"

#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

using namespace reliability;

namespace {

using Change = std::function<void(const QString& path)>;

void Overwrite(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A folder of nested names, each at most `nameLength` characters, until the path reaches
// `length` characters.
QString DeepFolder(const QString& root, qsizetype length, const QString& unit, int nameLength) {
    QString path = root;
    while (path.size() < length) {
        const qsizetype take = std::min<qsizetype>(nameLength, length - path.size() - 1);
        path += QLatin1Char('/') + unit.repeated(nameLength).left(std::max<qsizetype>(take, 1));
    }
    return path;
}

} // namespace

Q_DECLARE_METATYPE(Change)

class TestSourceFaults : public QObject {
    Q_OBJECT

    QTemporaryDir sources;
    QString a, b, c;

private slots:
    void init() {
        QVERIFY(sources.isValid());
        a = sources.filePath(QStringLiteral("a.docx"));
        b = sources.filePath(QStringLiteral("b.docx"));
        c = sources.filePath(QStringLiteral("c.docx"));
        // What the last row turned the second source into.
        QDir(b).removeRecursively();
        QFile::remove(b);
        WriteDocument(a, QStringLiteral("alpha"));
        WriteDocument(b, QStringLiteral("bravo"));
        WriteDocument(c, QStringLiteral("charlie"));
    }

    void changesBeforeItsCopy_data() {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("joined");
        const QString without = QStringLiteral("alpha\ncharlie");
        QTest::newRow("removed") << Change([](const QString& p) { QFile::remove(p); })
                                 << "does not exist" << without;
        QTest::newRow("emptied") << Change([](const QString& p) { Overwrite(p, {}); }) << "is empty"
                                 << without;
        QTest::newRow("binary bytes")
            << Change([](const QString& p) { Overwrite(p, QByteArray("\x00\x01\x02\xff", 4)); })
            << "not in a format" << without;
        QTest::newRow("cut in half") << Change([](const QString& p) {
            const QByteArray bytes = Bytes(p);
            Overwrite(p, bytes.left(bytes.size() / 2));
        }) << "b.docx" << without;
        QTest::newRow("a folder now") << Change([](const QString& p) {
            QFile::remove(p);
            QDir().mkpath(p);
        }) << "is not a regular file" << without;
        // Opening a pipe for reading would wait for a writer that never comes.
        QTest::newRow("a named pipe now") << Change([](const QString& p) {
            QFile::remove(p);
            QCOMPARE(::mkfifo(QFile::encodeName(p).constData(), 0600), 0);
        }) << "is not a regular file" << without;
        QTest::newRow("another document")
            << Change([](const QString& p) { WriteDocument(p, QStringLiteral("bravo again")); })
            << QString() << "alpha\nbravo again\ncharlie";
    }
    // The list is read once at the start; what the second entry holds is read at its copy.
    void changesBeforeItsCopy() {
        QFETCH(Change, change);
        QFETCH(QString, failure);
        QFETCH(QString, joined);
        QTemporaryDir out;

        const JoinRun run = Join(out.path(), {a, b, c}, [&](int document) {
            if (document == 2)
                change(b);
        });

        if (failure.isEmpty()) {
            QCOMPARE(run.exitCode, join::BatchExit::Done);
        } else {
            QCOMPARE(run.exitCode, join::BatchExit::Failed);
            QVERIFY2(!run.failures.isEmpty(), qPrintable(run.err));
            QVERIFY2(run.failures[0].contains(b) && run.failures[0].contains(failure),
                     qPrintable(run.err));
        }
        QVERIFY2(run.err.endsWith(QStringLiteral("Done.\n")), qPrintable(run.err));
        QCOMPARE(TextOf(out.filePath(QStringLiteral("Joined.doc"))), joined);
        QCOMPARE(Leftovers(out.path()), QStringList());
    }

    // The result as a source is read as it stands when its turn comes.
    void resultAsSource_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("joined");
        QTest::newRow("first: the earlier run's result") << 0 << "charlie\nalpha\nbravo";
        QTest::newRow("second: the result so far") << 1 << "alpha\nalpha\nbravo";
        QTest::newRow("last: everything before it") << 2 << "alpha\nbravo\nalpha\nbravo";
    }
    void resultAsSource() {
        QFETCH(int, position);
        QFETCH(QString, joined);
        QTemporaryDir out;
        const QString result = out.filePath(QStringLiteral("Joined.doc"));
        QCOMPARE(Join(out.path(), {c}).exitCode, join::BatchExit::Done);
        QStringList documents{a, b};
        documents.insert(position, result);

        const JoinRun run = Join(out.path(), documents);

        QCOMPARE(run.exitCode, join::BatchExit::Done);
        QCOMPARE(TextOf(result), joined);
        QCOMPARE(Leftovers(out.path()), QStringList());
    }

    void unusualPaths_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::newRow("newlines") << "line\nbreak"
                                  << "a\nb.docx";
        QTest::newRow("quotes") << "\"double\" 'single'"
                                << "it's \"quoted\".docx";
        QTest::newRow("shell characters") << "$(echo x); `y` | z &"
                                          << "-rf *.docx";
        QTest::newRow("non-Latin") << "Документы 文書 ملفات"
                                   << "Ωμέγα 🙂.docx";
        QTest::newRow("4000 characters")
            << DeepFolder(QString(), 3980, QStringLiteral("d"), 250) << "long.docx";
        QTest::newRow("1300 characters in 3 bytes each")
            << DeepFolder(QString(), 1300, QStringLiteral("文"), 80) << "文.docx";
    }
    // The same names for the output folder and the sources.
    void unusualPaths() {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QTemporaryDir root;
        const QString dir = root.path() + QLatin1Char('/') + folder;
        QVERIFY2(QDir().mkpath(dir), qPrintable(dir));
        const QString source = dir + QLatin1Char('/') + name;
        WriteDocument(source, QStringLiteral("unusual"));

        const JoinRun run = Join(dir, {source, a});

        QVERIFY2(run.exitCode == join::BatchExit::Done, qPrintable(run.err));
        QCOMPARE(TextOf(dir + QStringLiteral("/Joined.doc")), QStringLiteral("unusual\nalpha"));
    }

    // Past the platform's path limit nothing can be opened or saved: said so, and no crash.
    void pathBeyondTheLimit() {
        QTemporaryDir out;
        const QString tooLong =
            DeepFolder(sources.path(), 4200, QStringLiteral("x"), 250) + QStringLiteral("/b.docx");

        const JoinRun run = Join(out.path(), {a, tooLong, c});

        QCOMPARE(run.exitCode, join::BatchExit::Failed);
        QVERIFY2(!run.failures.isEmpty() && run.failures[0].contains(tooLong),
                 qPrintable(run.err.left(2000)));
        QCOMPARE(TextOf(out.filePath(QStringLiteral("Joined.doc"))),
                 QStringLiteral("alpha\ncharlie"));

        const JoinRun nowhere = Join(DeepFolder(out.path(), 4200, QStringLiteral("y"), 250), {a});
        QCOMPARE(nowhere.exitCode, join::BatchExit::Failed);
        QVERIFY2(nowhere.err.contains(
                     QStringLiteral("Folder does not exist. Please select another folder.")),
                 qPrintable(nowhere.err.left(2000)));
    }
};

QTEST_GUILESS_MAIN(TestSourceFaults)
#include "tst_sourcefaults.moc"
