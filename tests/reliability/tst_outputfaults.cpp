// The output folder turns hostile: read-only, gone between two documents, full, or failing one
// write. Each failure is reported with a description naming the result, an earlier Joined.doc
// keeps every byte, no half-written file stays behind, and the join runs to its end.

#include "engine/EngineTestSupport.h"
#include "engine/opc/SafeFile.h"
#include "RealJoin.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace reliability;

namespace {

bool CanCreateFileIn(const QString& folder) {
    QFile probe(QDir(folder).filePath(QStringLiteral("probe")));
    const bool created = probe.open(QIODevice::WriteOnly);
    probe.remove();
    return created;
}

// A tmpfs mounted on `folder` for the test's lifetime, when this process may mount.
class Tmpfs {
public:
    Tmpfs(const QString& folder, const QByteArray& options) : folder_(QFile::encodeName(folder)) {
        mounted_ = ::mount("tmpfs", folder_.constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~Tmpfs() {
        if (mounted_)
            ::umount2(folder_.constData(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    bool makeReadOnly() {
        return ::mount(nullptr, folder_.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    QByteArray folder_;
    bool mounted_ = false;
};

// Fills the file system under `folder` until a write fails.
void Fill(const QString& folder) {
    QFile filler(QDir(folder).filePath(QStringLiteral("filler")));
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) {
    }
    // The last partial page, byte by byte.
    while (filler.write("x", 1) == 1) {
    }
}

// Ordinary files may not grow beyond `bytes` while it lives: a full disk as the writer sees it.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

// Sets the engine's fault hook while it lives.
class FaultHook {
public:
    explicit FaultHook(std::function<void()> hook) {
        engine::opc::safefile::setFaultHook(std::move(hook));
    }
    ~FaultHook() { engine::opc::safefile::setFaultHook({}); }
};

// The documents whose saves fail, in join order: the first is saved whole, the second brings new
// parts (an image), the third only grows the story, the last is followed by the packing.
// The first declares a namespace on a content control, below the root, as word processors
// declare theirs; the third names "xmlns" in its text (as a data binding's prefix mappings do),
// so the result's story is read back from then on with every declaration gathered on its root.
QStringList WriteSavedDocuments(const QString& folder) {
    const std::string w15 = "http://schemas.microsoft.com/office/word/2012/wordml";
    const std::string first =
        R"(<w:sdt xmlns:w15=")" + w15 +
        R"("><w:sdtPr><w:id w:val="5"/><w15:appearance w15:val="hidden"/></w:sdtPr><w:sdtContent>)"
        R"(<w:p><w:r><w:t>delta</w:t></w:r></w:p></w:sdtContent></w:sdt>)"
        R"(<w:p><w:r><w:t>echo</w:t></w:r></w:p><w:p><w:r><w:t>foxtrot</w:t></w:r></w:p>)";
    QStringList paths = {QDir(folder).filePath(QStringLiteral("declared.docx")),
                         enginetest::fixturePath("image_inline.docx"),
                         QDir(folder).filePath(QStringLiteral("grows.docx")),
                         QDir(folder).filePath(QStringLiteral("last.docx"))};
    QFile declared(paths[0]);
    if (declared.open(QIODevice::WriteOnly))
        declared.write(enginetest::zip(enginetest::package(first)));
    WriteDocument(paths[2], QStringLiteral("golf\nxmlns"));
    WriteDocument(paths[3], QStringLiteral("india"));
    return paths;
}

// What a join writes, by document: the changes to the disk made up to the start of each, and
// in all.
struct SaveChanges {
    QList<int> before; // before document i + 1
    int total = 0;
};

} // namespace

class TestOutputFaults : public QObject {
    Q_OBJECT

    QTemporaryDir sources;
    QString a, b, c;
    QStringList saved;                 // WriteSavedDocuments
    QHash<QString, QString> cleanText; // of a join of the documents named, without a fault

    // The result's text when the documents in `joined` join without a fault.
    QString CleanText(const QStringList& joined) {
        const QString key = joined.join(QLatin1Char('\n'));
        if (!cleanText.contains(key)) {
            QTemporaryDir out;
            const JoinRun run = Join(out.path(), joined);
            cleanText[key] =
                run.exitCode == 0 ? TextOf(out.filePath(QStringLiteral("Joined.doc"))) : run.err;
        }
        return cleanText[key];
    }

    // A join of `c` alone: the Joined.doc an earlier run left in `folder`.
    QByteArray EarlierResult(const QString& folder) {
        const JoinRun run = Join(folder, {c});
        if (run.exitCode != 0)
            return {};
        return Bytes(QDir(folder).filePath(QStringLiteral("Joined.doc")));
    }

    // One report names the result and says why, and the join ends there.
    static void VerifyReportedAndEnded(const JoinRun& run, const QString& result,
                                       const QString& why) {
        QCOMPARE(run.exitCode, join::BatchExit::Failed);
        QCOMPARE(run.failures.size(), 1);
        QVERIFY2(run.failures[0].contains(result), qPrintable(run.err));
        QVERIFY2(run.failures[0].contains(QRegularExpression(why)), qPrintable(run.err));
        QVERIFY2(run.err.contains(QStringLiteral("could not be saved, so the join was ended")),
                 qPrintable(run.err));
        QVERIFY2(!run.err.contains(QStringLiteral("Done.")), qPrintable(run.err));
    }

    // The documents a join reached: all of them, or those up to where the result failed.
    static QStringList Reached(const JoinRun& run, const QStringList& documents) {
        static const QRegularExpression ended(
            QStringLiteral("so the join was ended after (\\d+) of"));
        const QRegularExpressionMatch match = ended.match(run.err);
        return match.hasMatch() ? documents.mid(0, match.captured(1).toInt()) : documents;
    }

private slots:
    void initTestCase() {
        QVERIFY(sources.isValid());
        a = sources.filePath(QStringLiteral("a.docx"));
        b = sources.filePath(QStringLiteral("b.docx"));
        c = sources.filePath(QStringLiteral("c.docx"));
        WriteDocument(a, QStringLiteral("alpha"));
        WriteDocument(b, QStringLiteral("bravo"));
        WriteDocument(c, QStringLiteral("charlie"));
        saved = WriteSavedDocuments(sources.path());
    }

    // Found before the first document: told once, and no join starts.
    void readOnlyFolder() {
        QTemporaryDir out;
        const QString result = out.filePath(QStringLiteral("Joined.doc"));
        std::optional<Tmpfs> tmpfs;
        QByteArray earlier;
        QFile::setPermissions(out.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        if (CanCreateFileIn(out.path())) {
            // Permissions deny nothing here (root): a read-only file system does.
            QFile::setPermissions(out.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner);
            tmpfs.emplace(out.path(), "size=1m");
            if (!tmpfs->mounted())
                QSKIP("Permissions deny nothing and no read-only file system can be mounted");
            earlier = EarlierResult(out.path());
            QVERIFY(tmpfs->makeReadOnly());
            QVERIFY(!CanCreateFileIn(out.path()));
        } else {
            QFile::setPermissions(out.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner);
            earlier = EarlierResult(out.path());
            QFile::setPermissions(out.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        }
        QVERIFY(!earlier.isEmpty());

        const JoinRun run = Join(out.path(), {a, b});

        QCOMPARE(run.exitCode, join::BatchExit::Failed);
        QCOMPARE(run.failures, QStringList());
        QCOMPARE(run.err.count(QStringLiteral("cannot be written to")), 1);
        QVERIFY2(!run.err.contains(QStringLiteral("Done.")), qPrintable(run.err));
        QCOMPARE(Bytes(result), earlier);
        QCOMPARE(Leftovers(out.path()), QStringList());
        QFile::setPermissions(out.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner);
    }

    // Gone before the second document: the first is lost with the folder, the rest are reported.
    void folderVanishesMidJoin() {
        QTemporaryDir parent;
        const QString folder = parent.filePath(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(folder));
        const QString result = QDir(folder).filePath(QStringLiteral("Joined.doc"));

        const JoinRun run = Join(folder, {a, b, c}, [&](int document) {
            if (document == 2)
                QDir(folder).removeRecursively();
        });

        VerifyReportedAndEnded(run, result, QStringLiteral("does not exist"));
        QVERIFY(!QFileInfo::exists(folder));
    }

    // Replaced by a file of the same name: nothing is written through or over it.
    void folderReplacedByFile() {
        QTemporaryDir parent;
        const QString folder = parent.filePath(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(folder));
        const QString result = QDir(folder).filePath(QStringLiteral("Joined.doc"));

        const JoinRun run = Join(folder, {a, b, c}, [&](int document) {
            if (document == 2) {
                QDir(folder).removeRecursively();
                QFile file(folder);
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write("not a folder");
            }
        });

        VerifyReportedAndEnded(run, result, QStringLiteral("does not exist"));
        QCOMPARE(Bytes(folder), QByteArray("not a folder"));
    }

    void diskFull_data() {
        QTest::addColumn<bool>("mountTmpfs");
        QTest::newRow("tmpfs filled to the last byte") << true;
        QTest::newRow("file size limit") << false;
    }
    void diskFull() {
        QFETCH(bool, mountTmpfs);
        QTemporaryDir out;
        const QString result = out.filePath(QStringLiteral("Joined.doc"));
        std::optional<Tmpfs> tmpfs;
        std::optional<FileSizeLimit> limit;
        QString why;
        QByteArray earlier;
        if (mountTmpfs) {
            tmpfs.emplace(out.path(), "size=256k");
            if (!tmpfs->mounted())
                QSKIP("This process may not mount a file system");
            earlier = EarlierResult(out.path());
            Fill(out.path());
            why = QStringLiteral("No space left on device");
        } else {
            earlier = EarlierResult(out.path());
            // Smaller than any result: the first write past it fails.
            limit.emplace(rlim_t(earlier.size() / 2));
            why = QStringLiteral("File too large");
        }
        QVERIFY(!earlier.isEmpty());

        const JoinRun run = Join(out.path(), {a, b});

        limit.reset();
        VerifyReportedAndEnded(run, result, why);
        QCOMPARE(Bytes(result), earlier);
        QStringList leftovers = Leftovers(out.path());
        leftovers.removeAll(QStringLiteral("filler"));
        QCOMPARE(leftovers, QStringList());
    }

    void diskFreedMidJoin_data() {
        QTest::addColumn<bool>("earlierResult");
        QTest::newRow("over an earlier run's result") << true;
        QTest::newRow("in an empty folder") << false;
    }
    // The disk fills under the first document and frees before the second: the join has ended
    // at the first with one report, and the earlier run's Joined.doc, if any, is as it was.
    void diskFreedMidJoin() {
        QFETCH(bool, earlierResult);
        QTemporaryDir out;
        const QString result = out.filePath(QStringLiteral("Joined.doc"));
        const QByteArray earlier = earlierResult ? EarlierResult(out.path()) : QByteArray();
        QCOMPARE(earlier.isEmpty(), !earlierResult);
        std::optional<FileSizeLimit> limit(std::in_place, rlim_t(1024));

        const JoinRun run = Join(out.path(), {a, b, c}, [&](int document) {
            if (document == 2)
                limit.reset();
        });

        limit.reset();
        VerifyReportedAndEnded(run, result, QStringLiteral("File too large"));
        QVERIFY2(run.err.contains(QStringLiteral("ended after 1 of 3")), qPrintable(run.err));
        QCOMPARE(Bytes(result), earlier);
        QCOMPARE(Leftovers(out.path()), QStringList());
    }

    void failedWrite_data() {
        QTest::addColumn<int>("failAt");
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("lastChange");
        SaveChanges changes;
        {
            QTemporaryDir out;
            int count = 0;
            const FaultHook counting([&] { ++count; });
            const JoinRun run = Join(out.path(), saved, [&](int) { changes.before << count; });
            QCOMPARE(run.exitCode, 0);
            changes.total = count;
        }
        QCOMPARE(changes.before.size(), saved.size());
        const char* const saves[] = {"first save", "in place, new parts", "in place",
                                     "in place, then the packing"};
        for (int i = 0; i < saved.size(); ++i) {
            const int from = changes.before[i];
            const int to = i + 1 < saved.size() ? changes.before[i + 1] : changes.total;
            QVERIFY(to > from);
            for (int k = from + 1; k <= to; ++k)
                for (const int error : {ENOSPC, EIO})
                    QTest::addRow("document %d (%s), change %d of %d, %s", i + 1, saves[i],
                                  k - from, to - from, error == ENOSPC ? "ENOSPC" : "EIO")
                        << k << error << (k == changes.total);
        }
    }
    // One change to the disk in a join fails as a full or failing disk fails it. A save that
    // recovers by writing the file whole tells nothing; one that cannot is reported with the
    // cause, leaves its document out and ends the join there. Either way every part of the
    // result declares the prefixes it uses, the result holds exactly the documents joined,
    // nothing is left beside it, and the next join over it is right.
    void failedWrite() {
        QFETCH(int, failAt);
        QFETCH(int, error);
        QFETCH(bool, lastChange);
        QTemporaryDir out;
        const QString result = out.filePath(QStringLiteral("Joined.doc"));
        JoinRun run;
        {
            int count = 0;
            const FaultHook failing([&] {
                if (++count == failAt)
                    throw engine::opc::Error(engine::opc::ErrorKind::CannotSave,
                                             QString::fromLocal8Bit(std::strerror(error)));
            });
            run = Join(out.path(), saved);
        }

        const QString leftOutHeading = QStringLiteral("Left out:\n");
        const qsizetype at = run.err.indexOf(leftOutHeading);
        const QStringList leftOut = at < 0 ? QStringList()
                                           : run.err.mid(at + leftOutHeading.size())
                                                 .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (run.exitCode == 0) {
            QVERIFY2(run.failures.isEmpty() && leftOut.isEmpty(), qPrintable(run.err));
        } else {
            QCOMPARE(run.exitCode, join::BatchExit::Failed);
            QVERIFY2(!run.failures.isEmpty(), qPrintable(run.err));
            QVERIFY2(run.failures[0].contains(result), qPrintable(run.err));
            QVERIFY2(run.failures[0].contains(QString::fromLocal8Bit(std::strerror(error))),
                     qPrintable(run.err));
        }
        QStringList joined = Reached(run, saved);
        for (const QString& path : leftOut)
            joined.removeAll(path);
        if (joined.isEmpty()) {
            QVERIFY(!QFileInfo::exists(result));
        } else {
            const std::string fault = enginetest::namespaceFault(enginetest::readFile(result));
            QVERIFY2(fault.empty(), fault.c_str());
            QCOMPARE(TextOf(result), CleanText(joined));
        }
        // Only a file replaced by the last save, whose removal failed, may wait for the next.
        const QStringList left = Leftovers(out.path());
        QVERIFY2(left.isEmpty() || (lastChange && left.size() == 1 &&
                                    left[0].startsWith(QStringLiteral(".Joined.doc.quillary-"))),
                 qPrintable(left.join(QLatin1Char(' '))));

        const JoinRun next = Join(out.path(), {saved[0], c});
        QCOMPARE(next.exitCode, 0);
        QCOMPARE(Leftovers(out.path()), QStringList());
        QCOMPARE(enginetest::namespaceFault(enginetest::readFile(result)), std::string());
        QCOMPARE(TextOf(result), CleanText({saved[0], c}));
    }
};

QTEST_GUILESS_MAIN(TestOutputFaults)
#include "tst_outputfaults.moc"
