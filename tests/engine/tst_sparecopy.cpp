// Saves in place through the hidden copy of a result, on ranges larger than the pieces they are
// copied in: the file under the result's name is at every change of a save the whole file before
// or after it, the hidden copy catches up with what the last save wrote, and what a stopped save
// leaves beside the result is its own and removed.

#include "engine/opc/Error.h"
#include "engine/opc/SafeFile.h"

#include <fcntl.h>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using engine::opc::safefile::Copy;
using engine::opc::safefile::Write;

struct Crash {};

constexpr qint64 MiB = 1 << 20;

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Store(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Bytes that differ from their neighbours at every offset a piece could start at.
QByteArray Patterned(qint64 size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xff);
    return bytes;
}

const QByteArray& OldFile() {
    static const QByteArray old = Patterned(3 * MiB + 123);
    return old;
}

std::string_view View(const QByteArray& bytes) {
    return {bytes.constData(), std::size_t(bytes.size())};
}

// One save in place.
struct Save {
    std::vector<Write> writes;
    std::vector<Copy> copies;
    std::uint64_t newSize;
};

Save SaveNamed(const QString& name) {
    static const QByteArray story(qint64(2.5 * MiB), 'N'), tail(40, 'E'),
        shorter(qint64(1.5 * MiB), 'S');
    const auto old = std::uint64_t(OldFile().size());
    if (name == QLatin1String("grows")) // a copy to beyond the end, a write across it
        return {{{1000, View(story)}, {old - 10, View(tail)}},
                {{2'700'000, old + 100, 200'000}},
                old + 200'100};
    if (name == QLatin1String("shrinks")) // a copy onto bytes a write covers after
        return {{{500, View(shorter)}}, {{2'800'000, 1'600'000, 300'000}}, 1'900'000};
    return {{{10, "first"}, {5000, "second"}}, {}, 1'900'000}; // small
}

// The file `save` makes of `file`.
QByteArray Applied(QByteArray file, const Save& save) {
    auto place = [&](std::uint64_t at, const QByteArray& bytes) {
        const qint64 end = qint64(at) + bytes.size();
        if (end > file.size())
            file.append(QByteArray(end - file.size(), '\0'));
        file.replace(qint64(at), bytes.size(), bytes);
    };
    for (const Copy& c : save.copies)
        place(c.to, file.mid(qint64(c.from), qint64(c.size)));
    for (const Write& w : save.writes)
        place(w.offset, QByteArray(w.bytes.data(), qint64(w.bytes.size())));
    // The writes reach the new end of a file that grows.
    if (qint64(save.newSize) < file.size())
        file.truncate(qint64(save.newSize));
    return file;
}

// Makes `save` over the result at `path` with `spare`, as a save in place opens it.
void SaveInPlace(engine::opc::safefile::SpareCopy& spare, const QString& path, const Save& save) {
    struct stat before {};
    const int fd = engine::opc::safefile::openForUpdate(path, before);
    QVERIFY(fd >= 0);
    auto closeFile = qScopeGuard([fd] { ::close(fd); });
    spare.saveInPlace(path, fd, before, save.writes, save.newSize, save.copies);
}

QStringList Besides(const QTemporaryDir& dir) {
    QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    files.removeAll(QStringLiteral("Joined.doc"));
    return files;
}

QStringList Sequence(const QString& names) {
    return names.split(QLatin1Char(' '));
}

// Saves in place exchange names, or cannot, until the guard goes.
auto NamesExchanged(bool available) {
    engine::opc::safefile::setNameExchange(available);
    return qScopeGuard([] { engine::opc::safefile::setNameExchange(true); });
}

// The changes to the disk the saves of `names` make over OldFile().
int ChangesOf(const QString& names) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Joined.doc"));
    Store(path, OldFile());
    int changes = 0;
    engine::opc::safefile::setFaultHook([&] { ++changes; });
    engine::opc::safefile::SpareCopy spare;
    for (const QString& name : Sequence(names))
        SaveInPlace(spare, path, SaveNamed(name));
    engine::opc::safefile::setFaultHook({});
    return changes;
}

} // namespace

class TestSpareCopy : public QObject {
    Q_OBJECT

private slots:
    void savesInTurn_data() {
        QTest::addColumn<QString>("saves");
        QTest::addColumn<bool>("exchange");
        for (const bool exchange : {true, false}) {
            // Without an exchange of names, the published file is linked under a hidden name
            // first and the hidden copy renamed over it.
            const char* how = exchange ? "exchanged" : "linked and renamed";
            QTest::addRow("grows, %s", how) << QStringLiteral("grows") << exchange;
            QTest::addRow("shrinks, %s", how) << QStringLiteral("shrinks") << exchange;
            QTest::addRow("grows, shrinks, small, small, %s", how)
                << QStringLiteral("grows shrinks small small") << exchange;
        }
    }
    // Each copy in turn receives what the other has and the new save: after every save the
    // result is the file the saves make, and while it holds the result the hidden copy lags.
    void savesInTurn() {
        QFETCH(QString, saves);
        QFETCH(bool, exchange);
        const auto restore = NamesExchanged(exchange);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Joined.doc"));
        Store(path, OldFile());
        QByteArray expected = OldFile();
        {
            engine::opc::safefile::SpareCopy spare;
            for (const QString& name : Sequence(saves)) {
                const QByteArray before = expected;
                expected = Applied(expected, SaveNamed(name));
                SaveInPlace(spare, path, SaveNamed(name));
                QVERIFY(Bytes(path) == expected);
                const QStringList hidden = Besides(dir);
                QCOMPARE(hidden.size(), 1);
                QVERIFY(Bytes(dir.filePath(hidden.first())) == before);
            }
        }
        QCOMPARE(Besides(dir), QStringList());
    }

    void readersKeepWhatTheyOpened_data() {
        QTest::addColumn<bool>("hardLink"); // else a descriptor held open
        QTest::newRow("a descriptor held open") << false;
        QTest::newRow("a hard link made") << true;
    }
    // What a program opened, or linked, after one save reads the same after the next three:
    // a file once published is written again only when no one else can read it.
    void readersKeepWhatTheyOpened() {
        QFETCH(bool, hardLink);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Joined.doc"));
        const QString link = dir.filePath(QStringLiteral("kept.doc"));
        Store(path, OldFile());
        engine::opc::safefile::SpareCopy spare;
        SaveInPlace(spare, path, SaveNamed(QStringLiteral("grows")));
        const QByteArray seen = Bytes(path);
        QFile reader(path);
        if (hardLink)
            QCOMPARE(
                ::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()),
                0);
        else
            QVERIFY(reader.open(QIODevice::ReadOnly));
        QByteArray expected = seen;
        for (const QString& name : Sequence(QStringLiteral("shrinks small small"))) {
            expected = Applied(expected, SaveNamed(name));
            SaveInPlace(spare, path, SaveNamed(name));
            QVERIFY(Bytes(path) == expected);
            QVERIFY(hardLink ? Bytes(link) == seen : reader.seek(0) && reader.readAll() == seen);
        }
    }

    void stoppedAtEveryChange_data() {
        QTest::addColumn<QString>("saves");
        QTest::addColumn<int>("stopAt");
        QTest::addColumn<bool>("crash");
        QTest::addColumn<bool>("exchange");
        for (const bool exchange : {true, false}) {
            engine::opc::safefile::setNameExchange(exchange);
            for (const QString& saves :
                 {QStringLiteral("grows shrinks"), QStringLiteral("shrinks small")}) {
                const int changes = ChangesOf(saves);
                for (int k = 1; k <= changes; ++k)
                    for (const bool crash : {true, false})
                        QTest::addRow("%s, %s, %s at change %d of %d", qPrintable(saves),
                                      exchange ? "exchanged" : "linked and renamed",
                                      crash ? "killed" : "failed", k, changes)
                            << saves << k << crash << exchange;
            }
        }
        engine::opc::safefile::setNameExchange(true);
    }
    // Killed, or failed (a full disk): the result is the file before the save or after it,
    // as any program reads it at once. A failed save removes its hidden copy itself; the next
    // join removes what a killed one left, and its saves start afresh.
    void stoppedAtEveryChange() {
        QFETCH(QString, saves);
        QFETCH(int, stopAt);
        QFETCH(bool, crash);
        QFETCH(bool, exchange);
        const auto restore = NamesExchanged(exchange);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Joined.doc"));
        Store(path, OldFile());
        int changes = 0;
        engine::opc::safefile::setFaultHook([&] {
            if (++changes != stopAt)
                return;
            if (crash)
                throw Crash{};
            throw engine::opc::Error(engine::opc::ErrorKind::CannotSave, QStringLiteral("no room"));
        });
        QByteArray before = OldFile(), after;
        bool stoppedThere = false;
        auto spare = std::make_unique<engine::opc::safefile::SpareCopy>();
        for (const QString& name : Sequence(saves)) {
            after = Applied(before, SaveNamed(name));
            try {
                SaveInPlace(*spare, path, SaveNamed(name));
            } catch (const Crash&) {
                stoppedThere = crash;
                break;
            } catch (const engine::opc::Error&) {
                stoppedThere = !crash;
                break;
            }
            before = after;
        }
        engine::opc::safefile::setFaultHook({});
        QVERIFY(stoppedThere);
        const QByteArray onDisk = Bytes(path);
        QVERIFY2(onDisk == before || onDisk == after,
                 qPrintable(QStringLiteral("%1 bytes: neither the %2 before nor the %3 after")
                                .arg(onDisk.size())
                                .arg(before.size())
                                .arg(after.size())));
        static std::vector<std::unique_ptr<engine::opc::safefile::SpareCopy>> killed;
        if (crash)
            killed.push_back(std::move(spare)); // a kill removes nothing
        else
            QCOMPARE(Besides(dir), QStringList());
        QCOMPARE(engine::opc::safefile::clearLeftovers(path), QStringList());
        QCOMPARE(Besides(dir), QStringList());

        engine::opc::safefile::SpareCopy next;
        SaveInPlace(next, path, SaveNamed(QStringLiteral("small")));
        QVERIFY(Bytes(path) == Applied(onDisk, SaveNamed(QStringLiteral("small"))));
    }

    // The published file changed by someone else between two saves: the hidden copy, which lags
    // the file it replaced, is not published over it.
    void publishedReplacedInBetween() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Joined.doc"));
        Store(path, OldFile());
        engine::opc::safefile::SpareCopy spare;
        SaveInPlace(spare, path, SaveNamed(QStringLiteral("grows")));
        const QByteArray foreign = Patterned(5000);
        QVERIFY(QFile::remove(path));
        Store(path, foreign);
        const QByteArray expected = Applied(foreign, SaveNamed(QStringLiteral("small")));

        SaveInPlace(spare, path, SaveNamed(QStringLiteral("small")));

        QVERIFY(Bytes(path) == expected);
    }
};

QTEST_GUILESS_MAIN(TestSpareCopy)
#include "tst_sparecopy.moc"
