// The result belongs to one join: a second join into the same folder is turned away, a result
// that someone else replaces during the join ends it with a report, and a link named Joined.doc
// is never written through.

#include "RealJoin.h"

#include "engine/opc/SafeFile.h"

#include <fcntl.h>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/file.h>
#include <unistd.h>

using namespace reliability;

namespace {

const QString ResultName = QStringLiteral("Joined.doc");

// Puts another program's document at `path` by a rename, as a sync client or an editor does.
void ReplaceWithForeign(const QString& path) {
    const QString elsewhere = path + QStringLiteral(".foreign.docx");
    WriteDocument(elsewhere, QStringLiteral("foreign"));
    QVERIFY(::rename(QFile::encodeName(elsewhere).constData(),
                     QFile::encodeName(path).constData()) == 0);
}

} // namespace

class TestResultGuard : public QObject {
    Q_OBJECT

    QTemporaryDir sources;
    QString a, b, c;

    static void VerifyEndedWithoutDone(const JoinRun& run, const QString& why) {
        QCOMPARE(run.exitCode, join::BatchExit::Failed);
        QVERIFY2(run.err.contains(why), qPrintable(run.err));
        QVERIFY2(!run.err.contains(QStringLiteral("Done.")), qPrintable(run.err));
    }

private slots:
    void initTestCase() {
        QVERIFY(sources.isValid());
        const QStringList paths = WriteAlphaBravoCharlie(sources.path());
        a = paths[0];
        b = paths[1];
        c = paths[2];
    }

    // Another process holds the folder: the join is refused before it writes a byte.
    void joinRefusedWhileAnotherHoldsTheResult() {
        QTemporaryDir out;
        const QString result = out.filePath(ResultName);
        QCOMPARE(Join(out.path(), {c}).exitCode, join::BatchExit::Done);
        const QByteArray earlier = Bytes(result);
        const int held = ::open(QFile::encodeName(out.path()).constData(), O_RDONLY | O_DIRECTORY);
        QVERIFY(held >= 0);
        QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);

        const JoinRun run = Join(out.path(), {a, b});

        ::close(held);
        VerifyEndedWithoutDone(run, QStringLiteral("is being written by another join"));
        QCOMPARE(Bytes(result), earlier);
    }

    // A second join started while the first runs is refused; the first completes.
    void secondJoinRefusedFirstCompletes() {
        QTemporaryDir out;
        JoinRun second;
        const JoinRun first = Join(out.path(), {a, b, c}, [&](int document) {
            if (document == 2)
                second = Join(out.path(), {c});
        });
        VerifyEndedWithoutDone(second, QStringLiteral("is being written by another join"));
        QCOMPARE(first.exitCode, join::BatchExit::Done);
        QCOMPARE(TextOf(out.filePath(ResultName)), QStringLiteral("alpha\nbravo\ncharlie"));
        // Free again once the first has ended.
        QCOMPARE(Join(out.path(), {c}).exitCode, join::BatchExit::Done);
    }

    void replacedDuringTheJoin_data() {
        QTest::addColumn<int>("document");
        QTest::addColumn<bool>("betweenCheckAndWrite");
        QTest::newRow("between two documents") << 2 << false;
        QTest::newRow("between the check and the writes of a save") << 2 << true;
        QTest::newRow("during the last document's save") << 3 << true;
    }
    // The other program's file is kept as it is and the join ends with a report, not "Done.".
    void replacedDuringTheJoin() {
        QFETCH(int, document);
        QFETCH(bool, betweenCheckAndWrite);
        QTemporaryDir out;
        const QString result = out.filePath(ResultName);
        bool armed = false;
        engine::opc::safefile::setFaultHook([&] {
            if (armed) {
                armed = false;
                ReplaceWithForeign(result);
            }
        });

        const JoinRun run = Join(out.path(), {a, b, c}, [&](int at) {
            if (at != document)
                return;
            if (betweenCheckAndWrite)
                armed = true;
            else
                ReplaceWithForeign(result);
        });

        engine::opc::safefile::setFaultHook({});
        VerifyEndedWithoutDone(run, QStringLiteral("changed by another program"));
        QCOMPARE(TextOf(result), QStringLiteral("foreign"));
        QCOMPARE(Leftovers(out.path()), QStringList());
    }

    void links_data() {
        QTest::addColumn<bool>("targetExists");
        QTest::addColumn<int>("swappedInAt"); // 0: there before the join
        QTest::newRow("to a file") << true << 0;
        QTest::newRow("dangling") << false << 0;
        QTest::newRow("swapped in during the join") << true << 2;
    }
    // The file a link points to is never written, and none is created where a dangling one
    // points.
    void links() {
        QFETCH(bool, targetExists);
        QFETCH(int, swappedInAt);
        QTemporaryDir out, elsewhere;
        const QString result = out.filePath(ResultName);
        const QString target = elsewhere.filePath(QStringLiteral("victim.docx"));
        if (targetExists)
            WriteDocument(target, QStringLiteral("victim"));
        const QByteArray victim = Bytes(target);
        auto plant = [&] {
            QFile::remove(result);
            QVERIFY(QFile::link(target, result));
        };
        if (swappedInAt == 0)
            plant();

        const JoinRun run = Join(out.path(), {a, b, c}, [&](int document) {
            if (document == swappedInAt)
                plant();
        });

        QCOMPARE(run.exitCode, join::BatchExit::Failed);
        QCOMPARE(Bytes(target), victim);
        QCOMPARE(QFileInfo::exists(target), targetExists);
        QVERIFY(QFileInfo(result).isSymLink());
    }
};

QTEST_GUILESS_MAIN(TestResultGuard)
#include "tst_resultguard.moc"
