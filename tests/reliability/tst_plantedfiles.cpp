// Files planted beside a source or in the output folder, by bad luck or by another user of a
// shared folder: a source is only read, whatever lies beside it, and what lies beside the result
// is removed only when it is a working file the join itself could have left there: under a
// working name, and marked as one.

#include "RealJoin.h"

#include "engine/opc/PackageFile.h"

#include <fcntl.h>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace reliability;

namespace {

const QString ResultName = QStringLiteral("Joined.doc");

template <typename T> void Append(QByteArray& out, T value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// An undo record as earlier builds wrote one for `target`: it puts "QQQQ" at the file's start
// and cuts it to 300 bytes. `whole` false cuts the record short.
QByteArray UndoRecord(const QString& target, bool whole) {
    struct stat info {};
    if (::stat(QFile::encodeName(target).constData(), &info) != 0)
        return {};
    QByteArray record("Quillary undo 1\n");
    for (const std::uint64_t v : {std::uint64_t(info.st_dev), std::uint64_t(info.st_ino),
                                  std::uint64_t(300), std::uint64_t(1)})
        Append(record, v);
    Append(record, std::uint64_t(0));
    Append(record, std::uint64_t(4));
    record += "QQQQ";
    Append(record, engine::opc::zipfile::crc(0, {record.constData(), std::size_t(record.size())}));
    return whole ? record : record.left(record.size() - 10);
}

enum class Kind { WholeJournal, PartialJournal, Fifo, Sparse, Link, OtherOwner, Marked };

// What a planted file was, to be compared afterwards.
struct Planted {
    QString path;
    struct stat info {};
    QByteArray bytes; // of a small regular file
};

Planted Plant(Kind kind, const QString& path, const QString& about, const QString& victim) {
    const QByteArray name = QFile::encodeName(path);
    auto store = [&](const QByteArray& bytes) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    switch (kind) {
    case Kind::WholeJournal:
    case Kind::PartialJournal:
        store(UndoRecord(about, kind == Kind::WholeJournal));
        break;
    case Kind::Fifo:
        [&] { QCOMPARE(::mkfifo(name.constData(), 0600), 0); }();
        break;
    case Kind::Sparse: {
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        [&] { QVERIFY(fd >= 0 && ::ftruncate(fd, off_t(8) << 30) == 0); }();
        ::close(fd);
        break;
    }
    case Kind::Link:
        [&] { QVERIFY(QFile::link(victim, path)); }();
        break;
    case Kind::OtherOwner:
    case Kind::Marked:
        // What a join killed before it renamed its new file leaves: a package, marked.
        store(Bytes(about));
        [&] {
            QCOMPARE(::setxattr(name.constData(), "user.quillary", "working", 7, 0), 0);
            if (kind == Kind::OtherOwner)
                QCOMPARE(::chown(name.constData(), 65534, 65534), 0);
        }();
        break;
    }
    Planted planted{path, {}, {}};
    ::lstat(name.constData(), &planted.info);
    if (S_ISREG(planted.info.st_mode) && planted.info.st_size < 4096)
        planted.bytes = Bytes(path);
    return planted;
}

// Checked without reading through a link or from a pipe.
bool Unchanged(const Planted& planted) {
    struct stat now {};
    return ::lstat(QFile::encodeName(planted.path).constData(), &now) == 0 &&
           now.st_ino == planted.info.st_ino && now.st_mode == planted.info.st_mode &&
           now.st_size == planted.info.st_size &&
           (planted.bytes.isEmpty() || Bytes(planted.path) == planted.bytes);
}

} // namespace

class TestPlantedFiles : public QObject {
    Q_OBJECT

private slots:
    void planted_data() {
        QTest::addColumn<bool>("besideSource");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("removed"); // by the join, as its own leftover
        QTest::addColumn<bool>("named");   // as left alone, when it is in the output folder
        // Working files are named ".Joined.doc.quillary-KIND-RANDOM"; any other name beside
        // the result is the user's, whatever it looks like.
        const struct {
            const char* name;
            Kind kind;
            const char* suffix;
            bool ownLeftover;
            bool working;
        } kinds[] = {
            {"a stale new file", Kind::Marked, ".quillary-new-1x", true, true},
            {"a stale hidden copy", Kind::Marked, ".quillary-spare-2y", true, true},
            {"an unmarked file under a working name", Kind::PartialJournal, ".quillary-new-3z",
             false, true},
            {"a FIFO as the new file", Kind::Fifo, ".quillary-new-4a", false, true},
            {"a file of another user as the new file", Kind::OtherOwner, ".quillary-new-5b", false,
             true},
            {"a FIFO as the hidden copy", Kind::Fifo, ".quillary-spare-6c", false, true},
            {"a sparse 8 GB file", Kind::Sparse, ".quillary-spare-7d", false, true},
            {"a link", Kind::Link, ".quillary-spare-8e", false, true},
            {"the user's .undo", Kind::WholeJournal, ".undo", false, false},
            {"the user's .new", Kind::Marked, ".new", false, false},
            {"the user's .spare", Kind::PartialJournal, ".spare", false, false},
            {"a FIFO named .new", Kind::Fifo, ".new", false, false},
        };
        for (const bool besideSource : {true, false})
            for (const auto& k : kinds)
                QTest::addRow("%s %s", k.name,
                              besideSource ? "beside a source" : "in the output folder")
                    << besideSource << int(k.kind) << QString::fromLatin1(k.suffix)
                    << (!besideSource && k.ownLeftover) << (!besideSource && k.working);
    }
    // Sources byte for byte as they were and nothing beside them touched; the join ends with
    // its whole result; in the output folder only its own kind of leftover goes, and what it
    // leaves alone is named.
    void planted() {
        QFETCH(bool, besideSource);
        QFETCH(int, kind);
        QFETCH(QString, suffix);
        QFETCH(bool, removed);
        QFETCH(bool, named);
        if (Kind(kind) == Kind::OtherOwner && ::geteuid() != 0)
            QSKIP("Giving a file to another user takes root.");
        QTemporaryDir sources, out, elsewhere;
        const QStringList documents = WriteAlphaBravoCharlie(sources.path());
        const QString result = out.filePath(ResultName);
        WriteDocument(result, QStringLiteral("earlier"));
        const QString victim = elsewhere.filePath(QStringLiteral("victim.docx"));
        WriteDocument(victim, QStringLiteral("victim"));
        const QString about = besideSource ? documents[0] : result;
        const QString name = QFileInfo(about).fileName();
        const QString at = QFileInfo(about).dir().filePath(QLatin1Char('.') + name + suffix);
        const Planted planted = Plant(Kind(kind), at, about, victim);
        QVERIFY(QFileInfo(at).exists() || QFileInfo(at).isSymLink());
        QList<QByteArray> before;
        for (const QString& document : documents + QStringList{victim})
            before << Bytes(document);

        const JoinRun run = Join(out.path(), documents);

        QCOMPARE(run.exitCode, join::BatchExit::Done);
        QCOMPARE(TextOf(result), QStringLiteral("alpha\nbravo\ncharlie"));
        QList<QByteArray> after;
        for (const QString& document : documents + QStringList{victim})
            after << Bytes(document);
        QVERIFY(after == before);
        if (removed) {
            QVERIFY(!QFileInfo(at).exists());
            QCOMPARE(Leftovers(out.path()), QStringList());
        } else {
            QVERIFY(Unchanged(planted));
            if (!besideSource) {
                QCOMPARE(Leftovers(out.path()), QStringList{QFileInfo(at).fileName()});
                QCOMPARE(run.err.contains(QFileInfo(at).fileName()), named);
            }
        }
        if (besideSource) {
            QStringList names =
                QDir(sources.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
            QCOMPARE(names.size(), 4);
            QCOMPARE(Leftovers(out.path()), QStringList());
        }
    }
};

QTEST_GUILESS_MAIN(TestPlantedFiles)
#include "tst_plantedfiles.moc"
