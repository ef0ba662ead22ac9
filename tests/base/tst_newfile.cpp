/*
 * Tests base::NewFile, base::ReplacementMode and the temporary-folder helpers. finalName plants
 * something at the final name and writes through NewFile. It then checks that a link's target is
 * never touched, that refusals name the path, and that nothing temporary is left behind.
 * replacementMode feeds a hand-built stat record under a chosen umask and compares the resulting
 * mode. The last test fakes a dead process's folder under TMPDIR and checks that only that folder
 * is swept.
 */
#include "base/NewFile.h"
#include "base/TemporaryFolders.h"
#include "support/Planted.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using support::Read;

// lstat reads the entry itself, so a link reports its own bits rather than its target's. The mask
// keeps the permission, setuid, setgid and sticky bits. A failed lstat leaves the zeroed struct,
// which gives 0.
mode_t ModeOf(const QString& path) {
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

} // namespace

class TestNewFile : public QObject {
    Q_OBJECT
private slots:
    // Each test starts from umask 022, so a fresh file's expected mode is 0644 (0666 less 022).
    // replacementMode sets its own umask per row.
    void init() { ::umask(022); }

    // Whatever stands at the final name, it is replaced whole or refused untouched; a link's
    // target is never written.
    void finalName_data() {
        QTest::addColumn<QString>("standing"); // what is at the final name before
        QTest::addColumn<bool>("written");
        QTest::addColumn<int>("mode");
        // Refused rows carry mode 0, because the mode is only compared when the write went
        // through.
        QTest::newRow("nothing") << "" << true << 0644;
        // An own file at 0666 comes out 0644: the replacement keeps no more write for others than
        // the 022 umask lets a new file have.
        QTest::newRow("own file, world-writable") << "file 0666" << true << 0644;
        QTest::newRow("own file, private") << "file 0600" << true << 0600;
        QTest::newRow("link to a file") << "link" << false << 0;
        QTest::newRow("dangling link") << "dangling" << false << 0;
        QTest::newRow("named pipe") << "fifo" << false << 0;
        QTest::newRow("folder") << "folder" << false << 0;
    }
    void finalName() {
        QFETCH(QString, standing);
        QFETCH(bool, written);
        QFETCH(int, mode);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Joined.pdf"));
        const QString target = dir.filePath(QStringLiteral("notes.txt"));
        // In every row the target is expected to still read "notes" afterwards, so a link at the
        // final name must never have led the write into it.
        QVERIFY(support::Plant(standing, path, target));

        base::NewFile file(path);
        // The && chain stops at the first failing step: a refused open skips write and commit, and
        // done is then false.
        const bool done = file.open() && file.write("new") && file.commit();
        QCOMPARE(done, written);
        QCOMPARE(Read(target), QByteArray("notes"));
        if (written) {
            QCOMPARE(Read(path), QByteArray("new"));
            QCOMPARE(int(ModeOf(path)), mode);
        } else {
            // On refusal the error text must contain the final path; the message is printed if the
            // check fails.
            QVERIFY2(file.errorString().contains(path), qPrintable(file.errorString()));
            QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("gone"))));
        }
        // No fresh file stays behind, written or not.
        QCOMPARE(
            QDir(dir.path())
                .entryList(QDir::Hidden | QDir::System | QDir::AllEntries | QDir::NoDotAndDotDot)
                .filter(QStringLiteral(".Joined")),
            QStringList());
    }

    // A replaced file keeps its mode only when it is the user's own, and never more write for
    // others than a new file would get.
    void replacementMode_data() {
        QTest::addColumn<int>("oldMode");
        QTest::addColumn<bool>("own");
        QTest::addColumn<int>("umask");
        QTest::addColumn<int>("mode");
        // 0666 with umask 022 gives 0644: group and other write are cut back to what the umask
        // allows.
        QTest::newRow("own, world-writable") << 0666 << true << 022 << 0644;
        // With umask 002, group write survives, so 0664 stays 0664.
        QTest::newRow("own, group-writable, group umask") << 0664 << true << 002 << 0664;
        QTest::newRow("own, read-only for others") << 0640 << true << 022 << 0640;
        QTest::newRow("own, executable bits kept") << 0755 << true << 022 << 0755;
        // A file owned by another uid is still expected to come out capped by the umask: 0666
        // becomes 0644, and 0600 stays 0600 under 077.
        QTest::newRow("someone else's, world-writable") << 0666 << false << 022 << 0644;
        QTest::newRow("someone else's, private") << 0600 << false << 077 << 0600;
    }
    void replacementMode() {
        QFETCH(int, oldMode);
        QFETCH(bool, own);
        QFETCH(int, umask);
        QFETCH(int, mode);
        ::umask(mode_t(umask));
        struct stat old {};
        old.st_mode = S_IFREG | mode_t(oldMode);
        // geteuid() + 1 gives a uid other than the caller's, which makes the file someone else's.
        // Only st_mode and st_uid are filled in; the rest stays zero.
        old.st_uid = own ? ::geteuid() : ::geteuid() + 1;
        QCOMPARE(int(base::ReplacementMode(old)), mode);
    }

    // Folders of this user's processes that are gone are removed; a live process's, a link
    // and names that are not such folders stay.
    void abandonedTemporaryFolders() {
        QTemporaryDir temporary;
        // Pointing TMPDIR at a fresh folder confines the sweep to it. The check on
        // TemporaryFolderTemplate below shows the template is built under it too.
        qputenv("TMPDIR", QFile::encodeName(temporary.path()));
        // Process ids stay below pid_max: no process has that one.
        QFile pidMax(QStringLiteral("/proc/sys/kernel/pid_max"));
        QVERIFY(pidMax.open(QIODevice::ReadOnly));
        // The file holds the number followed by a line break, hence trimmed().
        const QString deadPid = QString::fromLatin1(pidMax.readAll().trimmed());
        const QString livePid = QString::number(::getpid());
        QDir folder(temporary.path());
        // Four names: the dead pid with the right prefix, the live pid, a pid that is not a
        // number, and the dead pid under another prefix. Only the first may go.
        const QStringList made{"quillary-join-" + deadPid + "-aB3xYz", // removed
                               "quillary-join-" + livePid + "-aB3xYz", "quillary-join-x-aB3xYz",
                               "other-" + deadPid + "-aB3xYz"};
        for (const QString& name : made)
            QVERIFY(folder.mkpath(name + QStringLiteral("/profile")));
        // A file inside the dead folder shows that removal takes a non-empty folder with its
        // contents.
        QFile(folder.filePath(made[0] + QStringLiteral("/copy.doc"))).open(QIODevice::WriteOnly);
        // A link named like a dead process's folder points at the live one. Both the link and its
        // target must survive.
        QVERIFY(QFile::link(folder.filePath(made[1]),
                            folder.filePath("quillary-join-" + deadPid + "-linked")));

        // Exactly one folder is removed, and the returned count says so.
        QCOMPARE(base::RemoveAbandonedTemporaryFolders(), 1);
        QStringList left = folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
        // Every name made except the first, plus the link, sorted to match entryList's QDir::Name
        // order.
        QStringList expected = made.mid(1) << "quillary-join-" + deadPid + "-linked";
        expected.sort();
        QCOMPARE(left, expected);
        QVERIFY(base::TemporaryFolderTemplate().startsWith(temporary.path() + "/quillary-join-" +
                                                           livePid + "-"));
        // Unset so that later code sees the default temporary folder again.
        qunsetenv("TMPDIR");
    }
};

QTEST_GUILESS_MAIN(TestNewFile)
#include "tst_newfile.moc"
