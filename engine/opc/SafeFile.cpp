#include "engine/opc/SafeFile.h"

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

void readAll(int fd, std::uint64_t offset, std::size_t size, std::string& out) {
    const std::size_t start = out.size();
    out.resize(start + size);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, out.data() + start + done, size - done, off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw Error(systemError(n < 0 ? errno : EIO));
        done += std::size_t(n);
    }
}

void copyWithin(int fd, const Copy& copy) {
    // Moved towards the end over its own bytes, it is copied from its end.
    const bool backwards = copy.to > copy.from && copy.to < copy.from + copy.size;
    std::string piece;
    for (std::uint64_t done = 0; done < copy.size;) {
        const std::uint64_t size = std::min<std::uint64_t>(copy.size - done, 1u << 20);
        const std::uint64_t at = backwards ? copy.size - done - size : done;
        piece.clear();
        readAll(fd, copy.from + at, std::size_t(size), piece);
        beforeChange();
        writeAll(fd, copy.to + at, piece);
        done += size;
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

struct UndoRecord {
    std::uint64_t device = 0, inode = 0, oldSize = 0;
    struct Range {
        std::uint64_t offset;
        std::string bytes;
    };
    std::vector<Range> ranges;
};

template <typename T> void put(std::string& out, T value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <typename T> bool take(std::string_view& in, T& value) {
    if (in.size() < sizeof value)
        return false;
    std::memcpy(&value, in.data(), sizeof value);
    in.remove_prefix(sizeof value);
    return true;
}

std::string encode(const UndoRecord& journal) {
    std::string out(Magic);
    put(out, journal.device);
    put(out, journal.inode);
    put(out, journal.oldSize);
    put(out, std::uint64_t(journal.ranges.size()));
    for (const UndoRecord::Range& range : journal.ranges) {
        put(out, range.offset);
        put(out, std::uint64_t(range.bytes.size()));
        out += range.bytes;
    }
    put(out, zipfile::crc(0, out));
    return out;
}

bool decode(std::string_view in, UndoRecord& journal) {
    std::uint32_t crc = 0;
    if (in.size() < Magic.size() + sizeof crc || !in.starts_with(Magic))
        return false;
    std::memcpy(&crc, in.data() + in.size() - sizeof crc, sizeof crc);
    in.remove_suffix(sizeof crc);
    if (zipfile::crc(0, in) != crc)
        return false;
    in.remove_prefix(Magic.size());
    std::uint64_t count = 0;
    if (!take(in, journal.device) || !take(in, journal.inode) || !take(in, journal.oldSize) ||
        !take(in, count))
        return false;
    for (std::uint64_t i = 0; i < count; ++i) {
        UndoRecord::Range range;
        std::uint64_t size = 0;
        if (!take(in, range.offset) || !take(in, size) || in.size() < size)
            return false;
        range.bytes = std::string(in.substr(0, std::size_t(size)));
        in.remove_prefix(std::size_t(size));
        journal.ranges.push_back(std::move(range));
    }
    return in.empty();
}

void removeJournal(const QString& path) {
    beforeChange();
    ::unlink(native(journalOf(path)).constData());
}

// Puts the old bytes of `journal` back into `fd`.
void playBack(int fd, const UndoRecord& journal) {
    for (const UndoRecord::Range& range : journal.ranges) {
        beforeChange();
        writeAll(fd, range.offset, range.bytes);
    }
    beforeChange();
    if (::ftruncate(fd, off_t(journal.oldSize)) != 0)
        throw Error(systemError());
    syncData(fd);
}

void replay(const QString& path) {
    std::string bytes;
    {
        Fd fd(::open(native(journalOf(path)).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        struct stat info {};
        if (fd.fd < 0 || ::fstat(fd.fd, &info) != 0 || !S_ISREG(info.st_mode))
            return;
        readAll(fd.fd, 0, std::size_t(info.st_size), bytes);
    }
    UndoRecord journal;
    Fd fd(::open(native(path).constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    // A journal not whole was written before anything was overwritten; one for another file
    // is stale.
    if (!decode(bytes, journal) || fd.fd < 0 || ::fstat(fd.fd, &info) != 0 ||
        !S_ISREG(info.st_mode) || std::uint64_t(info.st_dev) != journal.device ||
        std::uint64_t(info.st_ino) != journal.inode)
        return removeJournal(path);
    auto failed = [&] {
        return Error(QStringLiteral("The document \"%1\" cannot be restored after a save that did "
                                    "not finish: %2.")
                         .arg(path, systemError()));
    };
    try {
        playBack(fd.fd, journal);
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
    UndoRecord undo{std::uint64_t(before.st_dev),
                    std::uint64_t(before.st_ino),
                    std::uint64_t(before.st_size),
                    {}};
    auto keep = [&](std::uint64_t offset, std::uint64_t size) {
        if (size == 0)
            return;
        UndoRecord::Range range{offset, {}};
        readAll(fd, offset, std::size_t(size), range.bytes);
        undo.ranges.push_back(std::move(range));
    };
    // What lies beyond the old end is cut off again by the playback; only old bytes are kept.
    for (const Write& w : writes)
        if (w.offset < undo.oldSize)
            keep(w.offset, std::min<std::uint64_t>(w.bytes.size(), undo.oldSize - w.offset));
    for (const Copy& c : copies)
        if (c.to < undo.oldSize)
            keep(c.to, std::min<std::uint64_t>(c.size, undo.oldSize - c.to));
    if (newSize < undo.oldSize)
        keep(newSize, undo.oldSize - newSize);
    // Copies beyond the old end are cut off by the playback, which needs the journal.
    const int journal = undo.ranges.empty() && copies.empty() ? -1 : file(path);
    if (journal >= 0) {
        beforeChange();
        writeAll(journal, 0, encode(undo));
    }
    auto empty = [&] {
        beforeChange();
        if (::ftruncate(journal, 0) != 0)
            throw Error(systemError());
    };
    try {
        for (const Copy& c : copies)
            copyWithin(fd, c);
        for (const Write& w : writes) {
            beforeChange();
            writeAll(fd, w.offset, w.bytes);
        }
        if (newSize < undo.oldSize) {
            beforeChange();
            if (::ftruncate(fd, off_t(newSize)) != 0)
                throw Error(systemError());
        }
    } catch (const Error&) {
        // The file as it was, rather than half of a save; else the journal stays for the next
        // open.
        if (journal >= 0) {
            playBack(fd, undo);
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
        if (replacing) {
            // Not permitted to all: the mode follows even when the owner cannot.
            if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
                (void)::fchown(fd.fd, old.st_uid, old.st_gid);
            ::fchmod(fd.fd, old.st_mode & 07777);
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
