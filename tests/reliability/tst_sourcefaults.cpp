// Sources that cannot be joined, sources that turn hostile between the listing and their copy, a
// source that is the result itself, and paths no one would type. A bad source is reported once,
// by name, and left out; the others are joined; nothing hangs or waits.

#include "engine/opc/Zip.h"
#include "RealJoin.h"
#include "support/ProtectedFiles.h"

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

// A package with content types and relationships but no document part.
QByteArray ZipWithoutDocument() {
    const std::string types = "[Content_Types].xml", rels = "_rels/.rels";
    const std::string typesXml =
        R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>)";
    const std::string relsXml =
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"/>)";
    return engine::opc::writeZip({{&types, &typesXml}, {&rels, &relsXml}}, {false, false});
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
            QCOMPARE(run.failures.size(), 1);
            QVERIFY2(run.failures[0].contains(b) && run.failures[0].contains(failure),
                     qPrintable(run.err));
        }
        QCOMPARE(run.slept, 0);
        const QStringList leftOut = failure.isEmpty() ? QStringList() : QStringList{b};
        QVERIFY2(run.err.endsWith(DoneMessage(leftOut, 3)), qPrintable(run.err));
        QCOMPARE(TextOf(out.filePath(QStringLiteral("Joined.doc"))), joined);
        QCOMPARE(Leftovers(out.path()), QStringList());
    }

    // Documents that cannot be joined: each is reported once, by its own cause, nothing is
    // waited for, the others are joined, and the final message names what was left out.
    void unjoinable_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("failure");
        QByteArray random(4096, '\0');
        for (int i = 0; i < random.size(); ++i)
            random[i] = char((i * 7919 + 13) % 251);
        // A compound file with the streams of an encrypted package; no password is given.
        const QByteArray encrypted = protectedfiles::CompoundFile(
            {{"EncryptionInfo", QByteArray(64, '\1')}, {"EncryptedPackage", QByteArray(64, '\2')}});
        QTest::newRow("random bytes") << random << "not in a format";
        QTest::newRow("empty") << QByteArray() << "is empty";
        QTest::newRow("missing") << QByteArray("missing") << "does not exist";
        QTest::newRow("no document part") << ZipWithoutDocument() << "bad.docx";
        QTest::newRow("password-protected") << encrypted << "password";
    }
    void unjoinable() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, failure);
        QTemporaryDir out;
        const QString bad = sources.filePath(QStringLiteral("bad.docx"));
        QFile::remove(bad);
        if (bytes != "missing")
            Overwrite(bad, bytes);

        const JoinRun run = Join(out.path(), {a, bad, c});

        QCOMPARE(run.exitCode, join::BatchExit::Failed);
        QCOMPARE(run.failures.size(), 1);
        QVERIFY2(run.failures[0].contains(bad) && run.failures[0].contains(failure),
                 qPrintable(run.err));
        QCOMPARE(run.slept, 0);
        QVERIFY2(run.err.endsWith(DoneMessage({bad}, 3)), qPrintable(run.err));
        QCOMPARE(TextOf(out.filePath(QStringLiteral("Joined.doc"))),
                 QStringLiteral("alpha\ncharlie"));
    }

    // A source that is the result (by any name) is read as it stood before the join: last
    // run's result keeps its content at its place in the list, and its copy is gone afterwards.
    void resultAsSource_data() {
        QTest::addColumn<QList<int>>("positions");
        QTest::addColumn<bool>("byLink");
        QTest::addColumn<QString>("joined");
        QTest::newRow("first") << QList<int>{0} << false << "charlie\nalpha\nbravo";
        QTest::newRow("second") << QList<int>{1} << false << "alpha\ncharlie\nbravo";
        QTest::newRow("last") << QList<int>{2} << false << "alpha\nbravo\ncharlie";
        QTest::newRow("twice") << QList<int>{1, 3} << false << "alpha\ncharlie\nbravo\ncharlie";
        QTest::newRow("by another name") << QList<int>{1} << true << "alpha\ncharlie\nbravo";
    }
    void resultAsSource() {
        QFETCH(QList<int>, positions);
        QFETCH(bool, byLink);
        QFETCH(QString, joined);
        QTemporaryDir out;
        const QString result = out.filePath(QStringLiteral("Joined.doc"));
        QCOMPARE(Join(out.path(), {c}).exitCode, join::BatchExit::Done);
        const QString link = sources.filePath(QStringLiteral("last week.docx"));
        QVERIFY(!byLink || QFile::link(result, link));
        QStringList documents{a, b};
        for (int position : positions)
            documents.insert(position, byLink ? link : result);
        QTemporaryDir scratch;
        const QByteArray tmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(scratch.path()));

        const JoinRun run = Join(out.path(), documents);

        qputenv("TMPDIR", tmp);
        QVERIFY2(run.exitCode == join::BatchExit::Done, qPrintable(run.err));
        QCOMPARE(TextOf(result), joined);
        QCOMPARE(Leftovers(out.path()), QStringList());
        QCOMPARE(QDir(scratch.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList());
    }

    // Listed, but not there when the join starts: it is not this join's own result that is read.
    void resultNotYetThere() {
        QTemporaryDir out;
        const QString result = out.filePath(QStringLiteral("Joined.doc"));
        const JoinRun run = Join(out.path(), {a, result, b});
        QCOMPARE(run.failures.size(), 1);
        QVERIFY2(run.failures[0].contains(result), qPrintable(run.err));
        QCOMPARE(TextOf(result), QStringLiteral("alpha\nbravo"));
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
