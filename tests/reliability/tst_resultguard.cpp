// The result belongs to one join: a second join into the same folder is turned away, a result
// that someone else replaces during the join ends it with a report, and a link named Joined.doc
// is never written through.

#include "RealJoin.h"

#include "engine/opc/SafeFile.h"

#include <fcntl.h>
#include <QDir>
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

// Hidden files beside the result that a save works with.
QStringList WorkingFiles(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral(".") + ResultName + QStringLiteral(".*")},
                                  QDir::Files | QDir::Hidden | QDir::System);
}

// Puts `bytes` under `name` in `folder` by a rename, touching no engine code on the way.
void RenameOver(const QString& folder, const QString& name, const QByteArray& bytes) {
    const QString elsewhere = QDir(folder).filePath(QStringLiteral("foreign.tmp"));
    QFile file(elsewhere);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();
    QVERIFY(::rename(QFile::encodeName(elsewhere).constData(),
                     QFile::encodeName(QDir(folder).filePath(name)).constData()) == 0);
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

    // A lock on the folder, which anyone who can read it may take, blocks no join.
    void foreignLockOnTheFolderIgnored() {
        QTemporaryDir out;
        const QString result = out.filePath(ResultName);
        const int held = ::open(QFile::encodeName(out.path()).constData(), O_RDONLY | O_DIRECTORY);
        QVERIFY(held >= 0);
        QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);

        const JoinRun run = Join(out.path(), {a, b});

        ::close(held);
        QCOMPARE(run.exitCode, join::BatchExit::Done);
        QCOMPARE(TextOf(result), QStringLiteral("alpha\nbravo"));
    }

    // A second join started while the first runs is refused, also through another path to
    // the same folder; the first completes.
    void secondJoinRefusedFirstCompletes() {
        QTemporaryDir out;
        QVERIFY(QDir(out.path()).mkdir(QStringLiteral("sub")));
        JoinRun second;
        const JoinRun first = Join(out.path(), {a, b, c}, [&](int document) {
            if (document == 2)
                second = Join(out.filePath(QStringLiteral("sub/..")), {c});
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

    void foreignFileAtEveryChange_data() {
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("overWorkingFile");
        QTemporaryDir out;
        QCOMPARE(Join(out.path(), {c}).exitCode, join::BatchExit::Done);
        int count = 0;
        QList<int> withWorkingFile;
        engine::opc::safefile::setFaultHook([&] {
            ++count;
            if (!WorkingFiles(out.path()).isEmpty())
                withWorkingFile << count;
        });
        const JoinRun clean = Join(out.path(), {a, b, c});
        engine::opc::safefile::setFaultHook({});
        QCOMPARE(clean.exitCode, join::BatchExit::Done);
        for (int k = 1; k <= count; ++k)
            QTest::addRow("result, change %d of %d", k, count) << k << false;
        for (const int k : withWorkingFile)
            QTest::addRow("working file, change %d of %d", k, count) << k << true;
    }
    // Another program's file renamed over the result at any change of any save (the first, in
    // place, the closing repack) is kept, and the join ends saying so; one renamed over the
    // file a save is about to publish never becomes the result.
    void foreignFileAtEveryChange() {
        QFETCH(int, change);
        QFETCH(bool, overWorkingFile);
        QTemporaryDir out;
        const QString result = out.filePath(ResultName);
        QCOMPARE(Join(out.path(), {c}).exitCode, join::BatchExit::Done);
        const QString foreignPath = out.filePath(QStringLiteral("foreign.docx"));
        WriteDocument(foreignPath, QStringLiteral("foreign"));
        const QByteArray foreign = Bytes(foreignPath);
        QVERIFY(QFile::remove(foreignPath));
        int count = 0;
        QString finalBefore;
        engine::opc::safefile::setFaultHook([&] {
            if (++count != change)
                return;
            finalBefore = TextOf(result);
            const QStringList working = WorkingFiles(out.path());
            if (overWorkingFile)
                RenameOver(out.path(), working.value(0), foreign);
            else
                RenameOver(out.path(), ResultName, foreign);
        });

        const JoinRun run = Join(out.path(), {a, b, c});

        engine::opc::safefile::setFaultHook({});
        if (overWorkingFile) {
            QVERIFY2(TextOf(result) != QStringLiteral("foreign"), qPrintable(run.err));
            QVERIFY2(!TextOf(result).startsWith(QStringLiteral("<")), qPrintable(TextOf(result)));
            if (run.exitCode == join::BatchExit::Done)
                QCOMPARE(TextOf(result), QStringLiteral("alpha\nbravo\ncharlie"));
            return;
        }
        QCOMPARE(TextOf(result), QStringLiteral("foreign"));
        // Only a join whose last save was done may miss a file that came after it.
        if (run.exitCode == join::BatchExit::Done)
            QCOMPARE(finalBefore, QStringLiteral("alpha\nbravo\ncharlie"));
        else
            VerifyEndedWithoutDone(run, QStringLiteral("changed by another program"));
        QCOMPARE(Leftovers(out.path()), QStringList());
    }

    // A chosen name that is one of the documents is refused before anything is written; the
    // default name reads a listed Joined.doc as it was.
    void resultNameOfADocument_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("refused");
        QTest::newRow("a chosen name") << QStringLiteral("b.docx") << true;
        QTest::newRow("the default name") << ResultName << false;
    }
    void resultNameOfADocument() {
        QFETCH(QString, name);
        QFETCH(bool, refused);
        QTemporaryDir out;
        const QString listed = out.filePath(name);
        WriteDocument(listed, QStringLiteral("listed"));
        const QByteArray before = Bytes(listed);

        const JoinRun run = Join({.outputFolder = out.path(),
                                  .resultName = name,
                                  .pageBreaks = true,
                                  .documents = {a, listed}});

        if (refused) {
            VerifyEndedWithoutDone(run, QStringLiteral("one of the documents to join"));
            QCOMPARE(Bytes(listed), before);
        } else {
            QCOMPARE(run.exitCode, join::BatchExit::Done);
            QCOMPARE(TextOf(listed), QStringLiteral("alpha\nlisted"));
        }
    }

    // Gone right after the first save: the join never starts over from the second document and
    // calls that done.
    void resultGoneAfterTheFirstSave() {
        QTemporaryDir out;
        const QString result = out.filePath(ResultName);
        QCOMPARE(Join(out.path(), {c}).exitCode, join::BatchExit::Done);
        const QString moved = out.filePath(QStringLiteral("moved.docx"));
        bool firstSaveDone = false;
        engine::opc::safefile::setFaultHook([&] {
            // The change after the first save's rename removes the file it replaced.
            if (!firstSaveDone && TextOf(result) == QStringLiteral("alpha")) {
                firstSaveDone = true;
                QVERIFY(QFile::rename(result, moved));
            }
        });

        const JoinRun run = Join(out.path(), {a, b, c});

        engine::opc::safefile::setFaultHook({});
        QVERIFY(firstSaveDone);
        QCOMPARE(run.exitCode, join::BatchExit::Failed);
        QVERIFY2(!run.err.contains(QStringLiteral("Done.")), qPrintable(run.err));
        QCOMPARE(run.failures.size(), 1);
        QVERIFY(!QFileInfo::exists(result) || TextOf(result) != QStringLiteral("bravo\ncharlie"));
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
