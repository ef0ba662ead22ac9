// The undo journal of a save in place, on ranges larger than the pieces it is written and played
// back in: a save stopped at any of its changes leaves the file before or after it, the record on
// disk keeps the layout earlier builds write and read, and a record that is not whole is never
// played back.

#include "engine/opc/Error.h"
#include "engine/opc/PackageFile.h"
#include "engine/opc/SafeFile.h"

#include <fcntl.h>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using engine::safefile::Copy;
using engine::safefile::Write;

// Thrown from the fault hook to stand for the process being killed at a change, as against
// engine::Error, which stands for a failure the save reports; the tests tell the two cases apart
// by which type reaches them.
struct Crash {};

// 1 << 20 bytes, so OldFile() is 3 * MiB + 123 = 3'145'851 bytes long.
constexpr qint64 MiB = 1 << 20;

// A missing or unreadable file gives an empty array, which compares unequal to OldFile() and to
// every new file here.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failing QVERIFY or QCOMPARE returns from this helper only, so the caller carries on against
// whatever was written.
void Store(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Bytes that differ from their neighbours at every offset a piece could start at.
QByteArray Patterned(qint64 size) {
    // The i / 251 term shifts the pattern every 251 bytes, so it does not repeat every 256: offset
    // 0 holds 0 but offset 256 holds (1792 + 1) & 0xff = 1, and a range put back one piece off
    // shows.
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xff);
    return bytes;
}

// One save in place and the ranges of the old file it overwrites, in the journal's order.
struct Save {
    // The writes are built from constData() of these two arrays, so they stay good only while this
    // Save lives unchanged.
    QByteArray newStory, newTail;
    std::vector<Write> writes;
    // Read against kept, a copy's second and third values are where it lands and how many bytes:
    // Shrinks copies to 1'600'000 and keeps the 300'000 old bytes there.
    std::vector<Copy> copies;
    // Length of the file once the save is done; bytes written past the old end need no kept range.
    std::uint64_t newSize;
    struct Kept {
        std::uint64_t offset, size;
    };
    // In Grows the 40-byte tail at old - 10 keeps only 10 bytes, the ones that existed before; the
    // rest lies past the old end.
    std::vector<Kept> kept;
};

// Built once on first call and shared by every test, so no test may change it.
const QByteArray& OldFile() {
    static const QByteArray old = Patterned(3 * MiB + 123);
    return old;
}

// The 2'621'440-byte story at 1000 ends at 2'622'440, before the copy's source at 2'700'000, so
// the copied bytes are old ones whatever order the pieces go in; the copy ends at old + 200'100,
// the new size.
Save Grows() {
    const std::uint64_t old = std::uint64_t(OldFile().size());
    Save s{QByteArray(qint64(2.5 * MiB), 'N'), QByteArray(40, 'E'), {}, {}, old + 200'100, {}};
    s.writes = {{1000, {s.newStory.constData(), std::size_t(s.newStory.size())}},
                {old - 10, {s.newTail.constData(), std::size_t(s.newTail.size())}}};
    s.copies = {{2'700'000, old + 100, 200'000}};
    s.kept = {{1000, std::uint64_t(s.newStory.size())}, {old - 10, 10}};
    return s;
}

// The 1'572'864-byte story at 500 ends before 1'600'000, where 300'000 bytes copied from 2'800'000
// end exactly at the new size 1'900'000; the 1'245'851 old bytes past that are cut off and so
// kept.
Save Shrinks() {
    const std::uint64_t old = std::uint64_t(OldFile().size());
    Save s{QByteArray(qint64(1.5 * MiB), 'N'), {}, {}, {}, 1'900'000, {}};
    s.writes = {{500, {s.newStory.constData(), std::size_t(s.newStory.size())}}};
    s.copies = {{2'800'000, 1'600'000, 300'000}};
    s.kept = {{500, std::uint64_t(s.newStory.size())},
              {1'600'000, 300'000},
              {1'900'000, old - 1'900'000}};
    return s;
}

// Any name but "grows" gives Shrinks.
Save SaveNamed(const QString& name) {
    return name == QLatin1String("grows") ? Grows() : Shrinks();
}

// Stores OldFile() at `path`, then makes `save` over it in place.
void SaveInPlace(const QString& path, const Save& save) {
    Store(path, OldFile());
    // writeInPlace takes a raw descriptor and its fstat; the guard closes the descriptor even when
    // the save throws Crash or Error.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR);
    QVERIFY(fd >= 0);
    struct stat before {};
    QCOMPARE(::fstat(fd, &before), 0);
    auto closeFile = qScopeGuard([fd] { ::close(fd); });
    engine::safefile::Journal journal;
    journal.writeInPlace(path, fd, before, save.writes, save.newSize, save.copies);
}

// Copies the value's bytes in host byte order, as the record lays them out.
template <typename T> void Append(QByteArray& out, T value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// The magic line is 16 bytes and each of the four fields 8, so the header is 48 bytes; an empty
// array comes back when stat fails, so the file must exist first.
QByteArray Header(const QString& path, std::uint64_t oldSize, std::uint64_t rangeCount) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    QByteArray out("Quillary undo 1\n");
    Append(out, std::uint64_t(info.st_dev));
    Append(out, std::uint64_t(info.st_ino));
    Append(out, oldSize);
    Append(out, rangeCount);
    return out;
}

// The size is written as given, not taken from bytes, so a record can claim more than it holds.
QByteArray Range(std::uint64_t offset, std::uint64_t size, const QByteArray& bytes) {
    QByteArray out;
    Append(out, offset);
    Append(out, size);
    return out + bytes;
}

// The checksum covers every byte before it; the 77-byte total in notWholeIsNotPlayedBack_data
// gives it 4 bytes.
QByteArray Sealed(QByteArray record) {
    Append(record, engine::zipfile::crc(0, {record.constData(), std::size_t(record.size())}));
    return record;
}

// The record earlier builds write for `save` over the file at `path` holding OldFile().
QByteArray RecordOf(const QString& path, const Save& save) {
    // The header stats the file at path, so that file must already exist; ranges follow in
    // save.kept order with the old bytes they cover.
    QByteArray record = Header(path, std::uint64_t(OldFile().size()), save.kept.size());
    for (const Save::Kept& k : save.kept)
        record += Range(k.offset, k.size, OldFile().mid(qint64(k.offset), qint64(k.size)));
    return Sealed(record);
}

QStringList Besides(const QTemporaryDir& dir, const QString& name) {
    // Hidden files are listed too, so a leftover journal or temporary file named with a leading
    // dot still shows.
    QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    files.removeAll(name);
    return files;
}

} // namespace

class TestUndoJournal : public QObject {
    Q_OBJECT

private slots:
    void stoppedAtEveryChange_data() {
        QTest::addColumn<QString>("save");
        QTest::addColumn<int>("stopAt");
        QTest::addColumn<bool>("crash");
        for (const QString& name : {QStringLiteral("grows"), QStringLiteral("shrinks")}) {
            QTemporaryDir dir;
            int changes = 0;
            // This first run only counts the hook's calls, to learn how many changes each save
            // makes; then one row follows for each change, both killed and failed.
            engine::safefile::setFaultHook([&] { ++changes; });
            SaveInPlace(dir.filePath(QStringLiteral("Joined.doc")), SaveNamed(name));
            engine::safefile::setFaultHook({});
            for (int k = 1; k <= changes; ++k)
                for (const bool crash : {true, false})
                    QTest::addRow("%s, %s at change %d of %d", qPrintable(name),
                                  crash ? "killed" : "failed", k, changes)
                        << name << k << crash;
        }
    }
    // Killed: the next open plays the journal back. Failed: the save itself puts the file back.
    void stoppedAtEveryChange() {
        QFETCH(QString, save);
        QFETCH(int, stopAt);
        QFETCH(bool, crash);
        // Two directories let both files carry the same name, so everything derived from the name
        // matches.
        QTemporaryDir finished, stopped;
        const QString after = finished.filePath(QStringLiteral("Joined.doc"));
        const QString path = stopped.filePath(QStringLiteral("Joined.doc"));
        SaveInPlace(after, SaveNamed(save));
        const QByteArray newFile = Bytes(after);
        // Were the two equal, the old-or-new checks below would pass whatever happened.
        QVERIFY(newFile != OldFile());

        int changes = 0;
        // The hook counts every change and stops only at stopAt, with the type the row asks for.
        engine::safefile::setFaultHook([&] {
            if (++changes != stopAt)
                return;
            if (crash)
                throw Crash{};
            throw engine::Error(QStringLiteral("no room"));
        });
        // Stays false if the save ran through or was stopped the other way, so a row whose change
        // never came fails.
        bool stoppedThere = false;
        try {
            SaveInPlace(path, SaveNamed(save));
        } catch (const Crash&) {
            stoppedThere = crash;
        } catch (const engine::Error&) {
            stoppedThere = !crash;
        }
        // Cleared before the checks, as a failing QVERIFY returns at once and would leave the hook
        // set for the next rows.
        engine::safefile::setFaultHook({});
        QVERIFY(stoppedThere);
        // A failed save must put the file back itself, before any recovery.
        if (!crash)
            QVERIFY(Bytes(path) == OldFile() || Bytes(path) == newFile);

        // After a kill this plays the journal back; after a failure the file must come out old or
        // new all the same.
        engine::safefile::recover(path);

        const QByteArray onDisk = Bytes(path);
        QVERIFY2(onDisk == OldFile() || onDisk == newFile,
                 qPrintable(QStringLiteral("%1 bytes: neither the %2 before nor the %3 after")
                                .arg(onDisk.size())
                                .arg(OldFile().size())
                                .arg(newFile.size())));
        // Recovery must leave no journal or other file beside the document.
        QCOMPARE(Besides(stopped, QStringLiteral("Joined.doc")), QStringList());
    }

    void recordOnDisk_data() {
        QTest::addColumn<QString>("save");
        QTest::newRow("grows") << QStringLiteral("grows");
        QTest::newRow("shrinks") << QStringLiteral("shrinks");
    }
    // Byte for byte what earlier builds write, so that each plays back the other's.
    void recordOnDisk() {
        QFETCH(QString, save);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Joined.doc"));
        const QString journal = engine::safefile::journalOf(path);
        Store(path, OldFile());
        // Built before the save, from the file while it still holds OldFile().
        const QByteArray expected = RecordOf(path, SaveNamed(save));
        QByteArray written;
        // The journal is copied at the first change where it is at least as long as expected, and
        // Crash stops the save there; a longer journal fails the size check below.
        engine::safefile::setFaultHook([&] {
            if (QFileInfo(journal).size() < expected.size())
                return;
            written = Bytes(journal);
            throw Crash{};
        });
        // If the journal never reaches that length, no Crash comes and this check fails.
        QVERIFY_THROWS_EXCEPTION(Crash, SaveInPlace(path, SaveNamed(save)));
        engine::safefile::setFaultHook({});
        QCOMPARE(written.size(), expected.size());
        QVERIFY(written == expected);
    }

    // The journal is kept between the saves of one document: a record that failed half written
    // must not trail the next, shorter one, which would then not read as whole.
    void failedRecordDoesNotSpoilTheNext() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Joined.doc"));
        Store(path, OldFile());
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR);
        QVERIFY(fd >= 0);
        // The same descriptor, stat and Journal serve both saves below, as between the saves of
        // one document.
        auto closeFile = qScopeGuard([fd] { ::close(fd); });
        struct stat before {};
        QCOMPARE(::fstat(fd, &before), 0);
        engine::safefile::Journal journal;
        const Save large = Grows();
        int changes = 0;
        // The large save fails at its second change, leaving a record that is not whole.
        engine::safefile::setFaultHook([&] {
            if (++changes == 2)
                throw engine::Error(QStringLiteral("no room"));
        });
        QVERIFY_THROWS_EXCEPTION(engine::Error, journal.writeInPlace(path, fd, before, large.writes,
                                                                     large.newSize, large.copies));
        QVERIFY(Bytes(path) == OldFile());

        // Killed after the first of two writes.
        changes = 0;
        engine::safefile::setFaultHook([&] {
            if (++changes == 3)
                throw Crash{};
        });
        // copies is left out and the new size equals the old, so only the two writes change the
        // file.
        QVERIFY_THROWS_EXCEPTION(Crash, journal.writeInPlace(path, fd, before,
                                                             {{10, "first"}, {5000, "second"}},
                                                             std::uint64_t(OldFile().size())));
        engine::safefile::setFaultHook({});
        // A write reached the file before the kill, so recovery has something to undo.
        QVERIFY(Bytes(path) != OldFile());

        engine::safefile::recover(path);

        // The old bytes coming back show the short record was read whole, not spoiled by the
        // longer one before it.
        QVERIFY(Bytes(path) == OldFile());
    }

    void notWholeIsNotPlayedBack_data() {
        QTest::addColumn<int>("rangeCount");
        QTest::addColumn<int>("rangeSize");
        QTest::addColumn<QByteArray>("trailing");
        QTest::addColumn<int>("cut");
        QTest::addColumn<int>("flip");
        QTest::addColumn<bool>("playedBack");
        // A record of 77 bytes keeping 9 old bytes: its range's bytes start at 64.
        QTest::newRow("whole") << 1 << 9 << QByteArray() << 0 << -1 << true;
        // A cut of 4 takes exactly the checksum, 13 every kept byte, and 77 the whole record.
        for (const int cut : {1, 4, 10, 13, 20, 40, 70, 77})
            QTest::addRow("%d bytes cut off", cut) << 1 << 9 << QByteArray() << cut << -1 << false;
        // Offset 68 is the fifth kept byte; flipping 0x20 there breaks the checksum.
        QTest::newRow("a kept byte changed") << 1 << 9 << QByteArray() << 0 << 68 << false;
        QTest::newRow("the magic changed") << 1 << 9 << QByteArray() << 0 << 3 << false;
        // Sealed with a good checksum all the same.
        QTest::newRow("more ranges than it holds") << 2 << 9 << QByteArray() << 0 << -1 << false;
        // The size says 10, but only 9 bytes follow before the checksum.
        QTest::newRow("a range longer than the record")
            << 1 << 10 << QByteArray() << 0 << -1 << false;
        QTest::newRow("a range longer than the record, then another")
            << 2 << 10 << QByteArray() << 0 << -1 << false;
        // One byte sits between the last range and the checksum.
        QTest::newRow("bytes after the last range")
            << 1 << 9 << QByteArray("x") << 0 << -1 << false;
    }
    // Only a whole record was relied on; any other leaves the file as it is.
    void notWholeIsNotPlayedBack() {
        QFETCH(int, rangeCount);
        QFETCH(int, rangeSize);
        QFETCH(QByteArray, trailing);
        QFETCH(int, cut);
        QFETCH(int, flip);
        QFETCH(bool, playedBack);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Joined.doc"));
        // now changes the 9 bytes at offset 4 and adds 9 more at the end; played back, the kept
        // bytes return and the file is cut to old's 20 bytes.
        const QByteArray old = "0123456789abcdefghij";
        const QByteArray now = "0123XXXXXXXXXdefghij-and-more";
        Store(path, now);
        // Header stats the file, so now is stored first.
        QByteArray record = Sealed(Header(path, old.size(), rangeCount) +
                                   Range(4, rangeSize, old.mid(4, 9)) + trailing);
        record.chop(cut);
        if (flip >= 0)
            record[flip] = char(record[flip] ^ 0x20);
        // Stored where recover looks for it.
        Store(engine::safefile::journalOf(path), record);

        engine::safefile::recover(path);

        // Anything but a whole record leaves now untouched, byte for byte.
        QCOMPARE(Bytes(path), playedBack ? old : now);
        QCOMPARE(Besides(dir, QStringLiteral("Joined.doc")), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestUndoJournal)
#include "tst_undojournal.moc"
