#include "engine/opc/SafeFile.h"

#include "base/NewFile.h"
#include "base/ResultLock.h"
#include "engine/opc/PackageFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <QFile>
#include <QFileInfo>
#include <string>
#include <unistd.h>

namespace engine::safefile {

namespace {

std::function<void()>& faultHook() {
    static std::function<void()> hook;
    return hook;
}

void beforeChange() {
    if (faultHook())
        faultHook()();
}

QString systemError(int error = errno) {
    return QString::fromLocal8Bit(std::strerror(error));
}

Error cannotSave(const QString& path, const QString& why) {
    return Error(QStringLiteral("The document \"%1\" cannot be saved: %2.").arg(path, why));
}

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

// A name beside `path`, hidden the way the platform hides files.
QString besides(const QString& path, const char* suffix) {
    const QFileInfo info(path);
    return info.path() + QStringLiteral("/.") + info.fileName() + QLatin1String(suffix);
}

// The name a new file is published under just before it replaces the result.
QString freshOf(const QString& path) {
    return besides(path, ".new");
}

struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd() {
        if (fd >= 0)
            ::close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
};

void writeAll(int fd, std::uint64_t offset, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::pwrite(fd, data.data(), data.size(), off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw Error(systemError(n < 0 ? errno : ENOSPC));
        data.remove_prefix(std::size_t(n));
        offset += std::uint64_t(n);
    }
}

void readExactly(int fd, std::uint64_t offset, char* out, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, out + done, size - done, off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw Error(systemError(n < 0 ? errno : EIO));
        done += std::size_t(n);
    }
}

// Appends `size` bytes of `fd` from `offset` to `out`.
void readAll(int fd, std::uint64_t offset, std::size_t size, std::string& out) {
    const std::size_t start = out.size();
    out.resize(start + size);
    readExactly(fd, offset, out.data() + start, size);
}

// The most of a result or of its journal held at once while bytes are moved between them.
constexpr std::size_t Piece = std::size_t(1) << 20;

// `size` bytes of `source` from `from` written to `target` at `to`, a piece at a time.
void copyBytes(int source, std::uint64_t from, int target, std::uint64_t to, std::uint64_t size) {
    // Moved towards the end over its own bytes, it is copied from its end.
    const bool backwards = source == target && to > from && to < from + size;
    std::string piece;
    for (std::uint64_t done = 0; done < size;) {
        const std::uint64_t n = std::min<std::uint64_t>(size - done, Piece);
        const std::uint64_t at = backwards ? size - done - n : done;
        piece.clear();
        readAll(source, from + at, std::size_t(n), piece);
        beforeChange();
        writeAll(target, to + at, piece);
        done += n;
    }
}

void syncData(int fd) {
    if (::fdatasync(fd) != 0)
        throw Error(systemError());
}

// Makes a name just created or removed in the folder of `path` last.
void syncFolder(const QString& path) {
    Fd folder(
        ::open(native(QFileInfo(path).path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.fd < 0 || ::fsync(folder.fd) != 0)
        throw Error(systemError());
}

// ---- the undo journal: a header naming the file, then the old bytes of every range a save
// overwrites, then a checksum. A journal that is not whole was never relied on.
//
// Saves in place are not flushed: the journal guards against the process dying (a kill, a crash,
// Ctrl-C), which leaves the page cache whole. Guarding them against a power cut as well takes a
// flush before and after every save, which on a disk costs more than the rest of a document's
// join; the rename of a new file is flushed, so the result a join ends with is on the disk.

constexpr std::string_view Magic = "Quillary undo 1\n";

// What the journal says of the file, before its ranges.
struct UndoHeader {
    std::uint64_t device = 0, inode = 0, oldSize = 0, rangeCount = 0;
};

constexpr std::uint64_t HeaderSize = Magic.size() + sizeof(UndoHeader);
constexpr std::uint64_t RangeHeaderSize = 2 * sizeof(std::uint64_t);
using Checksum = std::uint32_t;

struct Range {
    std::uint64_t offset, size;
};

template <typename T> T take(int fd, std::uint64_t offset) {
    T value;
    readExactly(fd, offset, reinterpret_cast<char*>(&value), sizeof value);
    return value;
}

// Writes an undo record to the journal a piece at a time, its checksum taken as it goes.
class RecordWriter {
public:
    RecordWriter(int journal, std::uint64_t recordSize) : journal_(journal) {
        buffer_.reserve(std::size_t(std::min<std::uint64_t>(recordSize, Piece)));
    }

    void append(std::string_view bytes) {
        makeRoom(bytes.size());
        buffer_ += bytes;
    }
    template <typename T> void put(const T& value) {
        append({reinterpret_cast<const char*>(&value), sizeof value});
    }

    // `size` bytes of `fd` from `offset`.
    void copyFrom(int fd, std::uint64_t offset, std::uint64_t size) {
        while (size > 0) {
            makeRoom(1);
            const auto n = std::min<std::uint64_t>(size, Piece - buffer_.size());
            readAll(fd, offset, std::size_t(n), buffer_);
            offset += n;
            size -= n;
        }
    }

    void finish() {
        makeRoom(sizeof(Checksum));
        const Checksum checksum = zipfile::crc(crc_, buffer_);
        buffer_.append(reinterpret_cast<const char*>(&checksum), sizeof checksum);
        writeOut();
    }

private:
    void makeRoom(std::size_t size) {
        if (buffer_.size() + size > Piece) {
            crc_ = zipfile::crc(crc_, buffer_);
            writeOut();
        }
    }

    void writeOut() {
        beforeChange();
        writeAll(journal_, written_, buffer_);
        written_ += buffer_.size();
        buffer_.clear();
    }

    int journal_;
    std::string buffer_;
    std::uint64_t written_ = 0;
    Checksum crc_ = 0;
};

// Puts the old bytes of `ranges` of `fd` in `journal`, headed by `header`.
void writeRecord(int journal, const UndoHeader& header, int fd, const std::vector<Range>& ranges) {
    std::uint64_t size = HeaderSize + sizeof(Checksum);
    for (const Range& range : ranges)
        size += RangeHeaderSize + range.size;
    RecordWriter record(journal, size);
    record.append(Magic);
    record.put(header);
    for (const Range& range : ranges) {
        record.put(range.offset);
        record.put(range.size);
        record.copyFrom(fd, range.offset, range.size);
    }
    record.finish();
}

// The checksum of `size` bytes of `fd` from its start, read a piece at a time.
Checksum checksumOf(int fd, std::uint64_t size) {
    Checksum crc = 0;
    std::string piece;
    for (std::uint64_t done = 0; done < size; done += piece.size()) {
        piece.clear();
        readAll(fd, done, std::size_t(std::min<std::uint64_t>(size - done, Piece)), piece);
        crc = zipfile::crc(crc, piece);
    }
    return crc;
}

// Whether `journal` holds one whole record, ranges ending where its checksum starts; `header`
// gets what it says of the file.
bool readWhole(int journal, UndoHeader& header) {
    struct stat info {};
    if (::fstat(journal, &info) != 0 || std::uint64_t(info.st_size) < HeaderSize + sizeof(Checksum))
        return false;
    const std::uint64_t end = std::uint64_t(info.st_size) - sizeof(Checksum);
    std::string magic;
    readAll(journal, 0, Magic.size(), magic);
    if (magic != Magic || checksumOf(journal, end) != take<Checksum>(journal, end))
        return false;
    header = take<UndoHeader>(journal, Magic.size());
    std::uint64_t at = HeaderSize;
    for (std::uint64_t i = 0; i < header.rangeCount; ++i) {
        if (end - at < RangeHeaderSize)
            return false;
        const auto size = take<std::uint64_t>(journal, at + sizeof(std::uint64_t));
        at += RangeHeaderSize;
        if (end - at < size)
            return false;
        at += size;
    }
    return at == end;
}

void removeJournal(const QString& path) {
    beforeChange();
    ::unlink(native(journalOf(path)).constData());
}

// Puts the old bytes kept in `journal`, a whole record headed by `header`, back into `fd`.
void playBack(int journal, const UndoHeader& header, int fd) {
    std::uint64_t at = HeaderSize;
    for (std::uint64_t i = 0; i < header.rangeCount; ++i) {
        const auto offset = take<std::uint64_t>(journal, at);
        const auto size = take<std::uint64_t>(journal, at + sizeof(std::uint64_t));
        at += RangeHeaderSize;
        copyBytes(journal, at, fd, offset, size);
        at += size;
    }
    beforeChange();
    if (::ftruncate(fd, off_t(header.oldSize)) != 0)
        throw Error(systemError());
    syncData(fd);
}

void replay(const QString& path) {
    Fd journal(::open(native(journalOf(path)).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    if (journal.fd < 0 || ::fstat(journal.fd, &info) != 0 || !S_ISREG(info.st_mode))
        return;
    UndoHeader header;
    Fd fd(::open(native(path).constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    // A journal not whole was written before anything was overwritten; one for another file
    // is stale.
    if (!readWhole(journal.fd, header) || fd.fd < 0 || ::fstat(fd.fd, &info) != 0 ||
        !S_ISREG(info.st_mode) || std::uint64_t(info.st_dev) != header.device ||
        std::uint64_t(info.st_ino) != header.inode)
        return removeJournal(path);
    auto failed = [&] {
        return Error(QStringLiteral("The document \"%1\" cannot be restored after a save that did "
                                    "not finish: %2.")
                         .arg(path, systemError()));
    };
    try {
        playBack(journal.fd, header, fd.fd);
    } catch (const Error&) {
        throw failed();
    }
    removeJournal(path);
}

void refuseLinksAndSpecialFiles(const QString& path, const struct stat& info) {
    if (S_ISLNK(info.st_mode))
        throw Error(QStringLiteral("The document \"%1\" is a symbolic link; Quillary does not "
                                   "write through links.")
                        .arg(path));
    if (!S_ISREG(info.st_mode))
        throw Error(QStringLiteral("The document \"%1\" is not a regular file.").arg(path));
}

// An unnamed file in the folder of `path`, else a named one beside it; `named` says which.
int createTemporary(const QString& path, bool& named) {
    named = false;
    const int fd =
        ::open(native(QFileInfo(path).path()).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
        return fd;
    named = true;
    ::unlink(native(freshOf(path)).constData());
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return ::open(native(freshOf(path)).constData(),
                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666 & ~mask);
}

// Gives the unnamed file `fd` the name freshOf(path).
void publish(int fd, const QString& path) {
    const QByteArray fresh = native(freshOf(path));
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    beforeChange();
    if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, fresh.constData(), AT_SYMLINK_FOLLOW) == 0)
        return;
    if (errno != EEXIST)
        throw Error(systemError());
    ::unlink(fresh.constData());
    if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, fresh.constData(), AT_SYMLINK_FOLLOW) != 0)
        throw Error(systemError());
}

} // namespace

void setFaultHook(std::function<void()> hook) {
    faultHook() = std::move(hook);
}

QString journalOf(const QString& path) {
    return besides(path, ".undo");
}

void recover(const QString& path) {
    struct stat info {};
    const bool journal = ::lstat(native(journalOf(path)).constData(), &info) == 0;
    const bool emptyJournal = journal && info.st_size == 0;
    const bool fresh = ::lstat(native(freshOf(path)).constData(), &info) == 0;
    if (!journal && !fresh)
        return;
    // An empty journal guards nothing: this process keeps its own open between saves.
    if (emptyJournal && !fresh && base::ResultLock::heldFor(path))
        return;
    // Another process's journal is live while it holds the result.
    std::unique_ptr<base::ResultLock> taken;
    if (!base::ResultLock::heldFor(path)) {
        QString why;
        taken = base::ResultLock::take(path, why);
        if (!taken)
            return;
    }
    if (fresh)
        ::unlink(native(freshOf(path)).constData());
    if (journal)
        replay(path);
}

int openForUpdate(const QString& path, struct stat& info) {
    const int fd = ::open(native(path).constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

Journal::~Journal() {
    close();
}

int Journal::file(const QString& path) {
    struct stat info {};
    // Removed or replaced since (another document's journal for the same result, a recovery):
    // a journal nobody finds by its name guards nothing.
    if (fd_ >= 0 && (path_ != path || ::fstat(fd_, &info) != 0 || info.st_nlink == 0))
        close();
    if (fd_ < 0) {
        fd_ = ::open(native(journalOf(path)).constData(),
                     O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd_ < 0)
            throw Error(systemError());
        path_ = path;
    }
    return fd_;
}

void Journal::close() {
    if (fd_ < 0)
        return;
    // Only an empty journal that is still the one under its name: a whole one is left for the
    // next open to play back.
    struct stat mine {
    }, named{};
    const QByteArray name = native(journalOf(path_));
    if (::fstat(fd_, &mine) == 0 && mine.st_size == 0 && mine.st_nlink > 0 &&
        ::lstat(name.constData(), &named) == 0 && named.st_dev == mine.st_dev &&
        named.st_ino == mine.st_ino)
        ::unlink(name.constData());
    ::close(fd_);
    fd_ = -1;
}

void Journal::writeInPlace(const QString& path, int fd, const struct stat& before,
                           const std::vector<Write>& writes, std::uint64_t newSize,
                           const std::vector<Copy>& copies) {
    const auto oldSize = std::uint64_t(before.st_size);
    std::vector<Range> kept;
    auto keep = [&](std::uint64_t offset, std::uint64_t size) {
        if (size > 0)
            kept.push_back({offset, size});
    };
    // What lies beyond the old end is cut off again by the playback; only old bytes are kept.
    for (const Write& w : writes)
        if (w.offset < oldSize)
            keep(w.offset, std::min<std::uint64_t>(w.bytes.size(), oldSize - w.offset));
    for (const Copy& c : copies)
        if (c.to < oldSize)
            keep(c.to, std::min<std::uint64_t>(c.size, oldSize - c.to));
    if (newSize < oldSize)
        keep(newSize, oldSize - newSize);
    const UndoHeader header{std::uint64_t(before.st_dev), std::uint64_t(before.st_ino), oldSize,
                            kept.size()};
    // Copies beyond the old end are cut off by the playback, which needs the journal.
    const int journal = kept.empty() && copies.empty() ? -1 : file(path);
    if (journal >= 0) {
        try {
            writeRecord(journal, header, fd, kept);
        } catch (const Error&) {
            // Nothing is overwritten yet; a torn record would trail the next save's.
            (void)::ftruncate(journal, 0);
            throw;
        }
    }
    auto empty = [&] {
        beforeChange();
        if (::ftruncate(journal, 0) != 0)
            throw Error(systemError());
    };
    try {
        for (const Copy& c : copies)
            copyBytes(fd, c.from, fd, c.to, c.size);
        for (const Write& w : writes) {
            beforeChange();
            writeAll(fd, w.offset, w.bytes);
        }
        if (newSize < oldSize) {
            beforeChange();
            if (::ftruncate(fd, off_t(newSize)) != 0)
                throw Error(systemError());
        }
    } catch (const Error&) {
        // The file as it was, rather than half of a save; else the journal stays for the next
        // open.
        if (journal >= 0) {
            playBack(journal, header, fd);
            empty();
        }
        throw;
    }
    if (journal >= 0)
        empty();
}

struct stat replace(const QString& path, const std::vector<Write>& writes) {
    return replace(path, [&](const Writer& write) {
        for (const Write& w : writes)
            write(w);
    });
}

struct stat replace(const QString& path, const std::function<void(const Writer& write)>& produce) {
    struct stat old {};
    const bool replacing = ::lstat(native(path).constData(), &old) == 0;
    if (replacing) {
        refuseLinksAndSpecialFiles(path, old);
        // Identity from a descriptor: the name may have been swapped since the lstat.
        Fd current(
            ::open(native(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (current.fd < 0 || ::fstat(current.fd, &old) != 0)
            throw cannotSave(path, systemError());
        refuseLinksAndSpecialFiles(path, old);
        expectOwnResult(path, old);
    }
    bool named = false;
    Fd fd(createTemporary(path, named));
    if (fd.fd < 0)
        throw cannotSave(path, systemError());
    try {
        produce([&](const Write& w) {
            beforeChange();
            writeAll(fd.fd, w.offset, w.bytes);
        });
        // Only a file of one's own passes on its group and mode, and never more write for
        // others than a new file gets: someone else's file lends the result nothing.
        if (replacing && old.st_uid == ::geteuid()) {
            if (old.st_gid != ::getegid())
                (void)::fchown(fd.fd, uid_t(-1), old.st_gid);
            ::fchmod(fd.fd, base::ReplacementMode(old));
        }
        syncData(fd.fd);
        struct stat written {};
        if (::fstat(fd.fd, &written) != 0)
            throw Error(systemError());
        if (!named)
            publish(fd.fd, path);
        beforeChange();
        if (::rename(native(freshOf(path)).constData(), native(path).constData()) != 0)
            throw Error(systemError());
        syncFolder(path);
        wrote(path, written);
        return written;
    } catch (const Error& e) {
        ::unlink(native(freshOf(path)).constData());
        throw cannotSave(path, e.description());
    }
}

void expectOwnResult(const QString& path, const struct stat& info) {
    base::ResultLock* lock = base::ResultLock::heldFor(path);
    if (!lock || !lock->written.exists || base::StampOf(info) == lock->written)
        return;
    lock->changedByOthers = true;
    throw ChangedByOthers(QStringLiteral("The document \"%1\" was changed by another program "
                                         "while Quillary was joining into it, so it is left as "
                                         "it is.")
                              .arg(path));
}

void expectOwnResult(const QString& path) {
    Fd fd(::open(native(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (fd.fd >= 0 && ::fstat(fd.fd, &info) == 0)
        expectOwnResult(path, info);
    else if (errno == ELOOP)
        expectOwnResult(path, info); // a link now: not what was written
}

void wrote(const QString& path, const struct stat& info) {
    if (base::ResultLock* lock = base::ResultLock::heldFor(path))
        lock->written = base::StampOf(info);
}

} // namespace engine::safefile
