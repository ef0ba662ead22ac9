#include "engine/opc/SafeFile.h"

#include "base/NewFile.h"
#include "engine/opc/PackageFile.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <string>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

namespace engine::opc::safefile {

namespace {

std::function<void()>& faultHook() {
    static std::function<void()> hook;
    return hook;
}

bool& nameExchange() {
    static bool available = true;
    return available;
}

void beforeChange() {
    if (faultHook())
        faultHook()();
}

QString systemError(int error = errno) {
    return QString::fromLocal8Bit(std::strerror(error));
}

Error cannotSave(const QString& path, const QString& why) {
    return Error(ErrorKind::CannotSave,
                 QStringLiteral("The document \"%1\" cannot be saved: %2.").arg(path, why));
}

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

// Working files beside a result are hidden, and named in a space of their own that no user file
// takes by chance: `.NAME.quillary-KIND-RANDOM`. A fresh random part for every file, so that
// nothing planted under a name can block or slow a save.
QString workingPrefix(const QString& path) {
    return QStringLiteral(".") + QFileInfo(path).fileName() + QStringLiteral(".quillary-");
}

QByteArray freshWorkingName(const QString& path, const char* kind) {
    return QFile::encodeName(workingPrefix(path) + QLatin1String(kind) + QLatin1Char('-') +
                             QString::number(QRandomGenerator::system()->generate64(), 36));
}

QString inFolderOf(const QString& path, const QByteArray& name) {
    return QFileInfo(path).path() + QLatin1Char('/') + QFile::decodeName(name);
}

// How often a fresh name is drawn before a save gives up: only a folder that refuses new
// names fails every draw.
constexpr int NameDraws = 16;

// The attribute that marks a working file as Quillary's own, checked before it is removed.
constexpr char WorkingMark[] = "user.quillary";
constexpr char WorkingMarkValue[] = "working";

void markWorking(int fd) {
    (void)::fsetxattr(fd, WorkingMark, WorkingMarkValue, sizeof WorkingMarkValue - 1, 0);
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
            throw Error(ErrorKind::CannotSave, systemError(n < 0 ? errno : ENOSPC));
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
            throw Error(ErrorKind::CannotSave, systemError(n < 0 ? errno : EIO));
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
        throw Error(ErrorKind::CannotSave, systemError());
}

// Makes a name just created or removed in the folder of `path` last.
void syncFolder(const QString& path) {
    Fd folder(
        ::open(native(QFileInfo(path).path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.fd < 0 || ::fsync(folder.fd) != 0)
        throw Error(ErrorKind::CannotSave, systemError());
}

void refuseLinksAndSpecialFiles(const QString& path, const struct stat& info) {
    if (S_ISLNK(info.st_mode))
        throw Error(ErrorKind::CannotSave,
                    QStringLiteral("The document \"%1\" is a symbolic link; Quillary does not "
                                   "write through links.")
                        .arg(path));
    if (!S_ISREG(info.st_mode))
        throw Error(ErrorKind::CannotSave,
                    QStringLiteral("The document \"%1\" is not a regular file.").arg(path));
}

// An unnamed file in the folder of `path`, else a named one beside it; `named` says which.
int createTemporary(const QString& path, QString& named) {
    named.clear();
    int fd =
        ::open(native(QFileInfo(path).path()).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
        return fd;
    for (int i = 0; i < NameDraws; ++i) {
        const QString name = inFolderOf(path, freshWorkingName(path, "new"));
        fd = ::open(native(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    0666);
        if (fd >= 0) {
            markWorking(fd);
            named = name;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

// Gives the unnamed file `fd` a fresh name beside `path` and returns it.
QString publish(int fd, const QString& path) {
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    markWorking(fd);
    for (int i = 0; i < NameDraws; ++i) {
        const QString fresh = inFolderOf(path, freshWorkingName(path, "new"));
        beforeChange();
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, native(fresh).constData(),
                     AT_SYMLINK_FOLLOW) == 0)
            return fresh;
        if (errno != EEXIST)
            throw Error(ErrorKind::CannotSave, systemError());
    }
    throw Error(ErrorKind::CannotSave, QStringLiteral("no name is free for the new file"));
}

// ---- what a join stopped by a kill may leave beside its result

QByteArray nameIn(const QString& path) {
    return native(QFileInfo(path).fileName());
}

// Anything larger is not a copy of a result this size: no join adds more in one save than the
// largest document it opens.
std::uint64_t leftoverBound(int folder, const QByteArray& result) {
    struct stat info {};
    const std::uint64_t size =
        ::fstatat(folder, result.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISREG(info.st_mode)
            ? std::uint64_t(info.st_size)
            : 0;
    return 2 * size + (std::uint64_t(1) << 30);
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether `name` in `folder` is a file of `fd`.
bool namedFile(int folder, const QByteArray& name, int fd) {
    struct stat named {
    }, mine{};
    return ::fstatat(folder, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           ::fstat(fd, &mine) == 0 && sameFile(named, mine);
}

enum class Leftover { None, Removed, LeftAlone };

// Whether the file `fd` carries the mark of a working file. Where the file system keeps no
// attributes of users, what a working file holds stands for it: nothing yet, or a package.
bool markedWorking(int fd) {
    char value[sizeof WorkingMarkValue] = {};
    const ssize_t n = ::fgetxattr(fd, WorkingMark, value, sizeof value);
    if (n >= 0)
        return std::string_view(value, std::size_t(n)) == WorkingMarkValue;
    if (errno != ENOTSUP)
        return false;
    char head[4] = {};
    const ssize_t read = ::pread(fd, head, sizeof head, 0);
    return read == 0 || (read == 4 && std::memcmp(head, "PK\x03\x04", 4) == 0);
}

// Removes `name` in `folder` when, checked from the opened descriptor, it is a regular file of
// this user of at most `bound` bytes that carries the working mark. A pipe or a device is never
// opened.
Leftover clearLeftover(int folder, const QByteArray& name, std::uint64_t bound) {
    struct stat info {};
    if (::fstatat(folder, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        // A name too long for the folder names no file either.
        return errno == ENOENT || errno == ENAMETOOLONG ? Leftover::None : Leftover::LeftAlone;
    if (!S_ISREG(info.st_mode))
        return Leftover::LeftAlone;
    Fd fd(::openat(folder, name.constData(),
                   O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.fd < 0 || ::fstat(fd.fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_uid != ::geteuid() || std::uint64_t(info.st_size) > bound ||
        !markedWorking(fd.fd) || !namedFile(folder, name, fd.fd))
        return Leftover::LeftAlone;
    beforeChange();
    return ::unlinkat(folder, name.constData(), 0) == 0 ? Leftover::Removed : Leftover::LeftAlone;
}

// Removes `name` in `folder` while it is still the file `fd` made there.
void removeOwn(int folder, const QByteArray& name, int fd) {
    if (namedFile(folder, name, fd))
        ::unlinkat(folder, name.constData(), 0);
}

// Copies `size` bytes of `source` from `offset` to the same offset of `target`, in the kernel
// where it can.
void copyRange(int source, int target, std::uint64_t offset, std::uint64_t size) {
    while (size > 0) {
        beforeChange();
        auto in = loff_t(offset), out = loff_t(offset);
        const ssize_t n = ::copy_file_range(
            source, &in, target, &out, std::size_t(std::min<std::uint64_t>(size, 1u << 30)), 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 &&
            (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
            std::string piece;
            for (std::uint64_t done = 0; done < size; done += piece.size()) {
                piece.clear();
                readAll(source, offset + done,
                        std::size_t(std::min<std::uint64_t>(size - done, Piece)), piece);
                if (done > 0)
                    beforeChange();
                writeAll(target, offset + done, piece);
            }
            return;
        }
        if (n <= 0)
            throw Error(ErrorKind::CannotSave, systemError(n < 0 ? errno : EIO));
        offset += std::uint64_t(n);
        size -= std::uint64_t(n);
    }
}

QString changedByOthersText(const QString& path) {
    return QStringLiteral("The document \"%1\" was changed by another program while Quillary "
                          "was joining into it, so it is left as it is.")
        .arg(path);
}

[[noreturn]] void othersWon(const ResultWatch& result, const QString& path) {
    if (const std::shared_ptr<base::ResultRecord> record = result.lock())
        record->changedByOthers = true;
    throw Error(ErrorKind::ChangedByOthers, changedByOthersText(path));
}

bool cannotExchange(int error) {
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

// Puts the new file `fd`, named `fresh`, under `path`. The name is taken in one step that shows
// what it took: `old`, the file checked before the save, or nothing when `old` is null. Whatever
// else turns up there (another program's save since the check), or under `fresh` in place of the
// new file, is put back, so no file that is not the join's is ever clobbered.
void swapIn(const QString& fresh, const QString& path, int fd, const struct stat* old,
            const ResultWatch& result) {
    const QByteArray from = native(fresh), to = native(path);
    beforeChange();
    if (old == nullptr) {
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) ==
            0) {
            if (namedFile(AT_FDCWD, to, fd))
                return;
            ::renameat2(AT_FDCWD, to.constData(), AT_FDCWD, from.constData(), RENAME_NOREPLACE);
            throw Error(ErrorKind::CannotSave,
                        QStringLiteral("the new file was replaced before it took the name"));
        }
        if (errno == EEXIST)
            othersWon(result, path);
        if (!cannotExchange(errno))
            throw Error(ErrorKind::CannotSave, systemError());
    } else if (nameExchange()) {
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) ==
            0) {
            struct stat out {};
            const bool oldCameOut =
                ::lstat(from.constData(), &out) == 0 && base::StampOf(out) == base::StampOf(*old);
            if (oldCameOut && namedFile(AT_FDCWD, to, fd)) {
                // The save is made: a file replaced that cannot be removed now is a working
                // file the next join removes.
                try {
                    struct stat still {};
                    beforeChange();
                    if (::lstat(from.constData(), &still) == 0 && sameFile(still, out))
                        ::unlink(from.constData());
                } catch (const Error&) {
                }
                return;
            }
            ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE);
            if (!oldCameOut)
                othersWon(result, path);
            throw Error(ErrorKind::CannotSave,
                        QStringLiteral("the new file was replaced before it took the name"));
        }
        if (!cannotExchange(errno))
            throw Error(ErrorKind::CannotSave, systemError());
    }
    // A file system that cannot exchange names: the check before the save is all there is.
    beforeChange();
    if (::rename(from.constData(), to.constData()) != 0)
        throw Error(ErrorKind::CannotSave, systemError());
}

// Whether `fd`, a file published before, may be written again: no other name (a link someone
// made to the result) and no other open descriptor (a program that still reads it). A write
// lease is granted only then; it is let go at once, so no one's open ever waits on it, and a
// break in that instant is told by a signal that does nothing by default.
bool heldByNoOneElse(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_nlink != 1)
        return false;
    if (::fcntl(fd, F_SETSIG, SIGURG) != 0 || ::fcntl(fd, F_SETLEASE, F_WRLCK) != 0)
        return false;
    ::fcntl(fd, F_SETLEASE, F_UNLCK);
    return true;
}

} // namespace

void setFaultHook(std::function<void()> hook) {
    faultHook() = std::move(hook);
}

void setNameExchange(bool available) {
    nameExchange() = available;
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

QStringList clearLeftovers(const QString& path) {
    QStringList leftAlone;
    Fd folder(
        ::open(native(QFileInfo(path).path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.fd < 0)
        return leftAlone;
    const std::uint64_t bound = leftoverBound(folder.fd, nameIn(path));
    const QByteArray prefix = native(workingPrefix(path));
    QList<QByteArray> names;
    if (DIR* listing = ::fdopendir(::fcntl(folder.fd, F_DUPFD_CLOEXEC, 0))) {
        while (const dirent* entry = ::readdir(listing))
            if (std::string_view(entry->d_name).starts_with(prefix.constData()))
                names << QByteArray(entry->d_name);
        ::closedir(listing);
    }
    for (const QByteArray& name : names)
        if (clearLeftover(folder.fd, name, bound) == Leftover::LeftAlone)
            leftAlone << inFolderOf(path, name);
    return leftAlone;
}

SpareCopy::~SpareCopy() {
    drop();
    if (folder_ >= 0)
        ::close(folder_);
}

void SpareCopy::drop() {
    if (fd_ < 0)
        return;
    // Made to last, so a power cut after the join brings no hidden copy back.
    if (namedFile(folder_, spare_, fd_) && ::unlinkat(folder_, spare_.constData(), 0) == 0)
        (void)::fsync(folder_);
    ::close(fd_);
    fd_ = -1;
    pending_.clear();
}

struct stat SpareCopy::saveInPlace(const QString& path, int published, const struct stat& before,
                                   const std::vector<Write>& writes, std::uint64_t newSize,
                                   const std::vector<Copy>& copies, const ResultWatch& result) {
    watch_ = result;
    try {
        // The hidden copy was published two saves ago: someone may still read it.
        if (fd_ >= 0 && path_ == path && std::uint64_t(before.st_dev) == device_ &&
            std::uint64_t(before.st_ino) == inode_ && heldByNoOneElse(fd_))
            catchUp(published, before);
        else
            start(path, published, before);
        apply(before, writes, newSize, copies);
        publish(published, before);
    } catch (const Error&) {
        // Half a save: the next one starts from a new copy.
        drop();
        throw;
    }
    pending_.clear();
    for (const Write& w : writes)
        pending_.push_back({w.offset, w.bytes.size()});
    for (const Copy& c : copies)
        pending_.push_back({c.to, c.size});
    struct stat now {};
    if (::fstat(fd_, &now) != 0)
        throw Error(ErrorKind::CannotSave, systemError());
    // The copies change places: the one published before lags now.
    const int lagging = ::fcntl(published, F_DUPFD_CLOEXEC, 0);
    ::close(fd_);
    fd_ = lagging;
    device_ = std::uint64_t(now.st_dev);
    inode_ = std::uint64_t(now.st_ino);
    if (fd_ < 0)
        drop();
    return now;
}

void SpareCopy::start(const QString& path, int published, const struct stat& before) {
    drop();
    if (path_ != path || folder_ < 0) {
        if (folder_ >= 0)
            ::close(folder_);
        path_ = path;
        result_ = nameIn(path);
        folder_ =
            ::open(native(QFileInfo(path).path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder_ < 0)
            throw Error(ErrorKind::CannotSave, systemError());
    }
    fd_ = create(before);
    if (fd_ < 0)
        throw Error(ErrorKind::CannotSave,
                    QStringLiteral("no name is free for a hidden copy of the result"));
    beforeChange();
    if (::ftruncate(fd_, before.st_size) != 0)
        throw Error(ErrorKind::CannotSave, systemError());
    copyRange(published, fd_, 0, std::uint64_t(before.st_size));
}

int SpareCopy::create(const struct stat& before) {
    for (int i = 0; i < NameDraws; ++i) {
        const QByteArray name = freshWorkingName(path_, "spare");
        beforeChange();
        const int fd = ::openat(folder_, name.constData(),
                                O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            markWorking(fd);
            // Published in its turn, it gets what a file replacing the result gets.
            if (before.st_uid == ::geteuid() && before.st_gid != ::getegid())
                (void)::fchown(fd, uid_t(-1), before.st_gid);
            ::fchmod(fd, base::ReplacementMode(before));
            spare_ = name;
            return fd;
        }
        if (errno != EEXIST)
            break;
    }
    return -1;
}

void SpareCopy::catchUp(int published, const struct stat& before) {
    const auto size = std::uint64_t(before.st_size);
    // Ranges close together go as one copy: what lies between them is the same in both files.
    constexpr std::uint64_t Gap = 64 * 1024;
    std::sort(pending_.begin(), pending_.end(),
              [](const Range& a, const Range& b) { return a.offset < b.offset; });
    std::vector<Range> merged;
    for (const Range& r : pending_) {
        if (r.offset >= size || r.size == 0)
            continue;
        const std::uint64_t end = std::min(size, r.offset + r.size);
        if (!merged.empty() && r.offset <= merged.back().offset + merged.back().size + Gap)
            merged.back().size =
                std::max(merged.back().offset + merged.back().size, end) - merged.back().offset;
        else
            merged.push_back({r.offset, end - r.offset});
    }
    for (const Range& r : merged)
        copyRange(published, fd_, r.offset, r.size);
    beforeChange();
    if (::ftruncate(fd_, off_t(size)) != 0)
        throw Error(ErrorKind::CannotSave, systemError());
}

void SpareCopy::apply(const struct stat& before, const std::vector<Write>& writes,
                      std::uint64_t newSize, const std::vector<Copy>& copies) {
    const auto oldSize = std::uint64_t(before.st_size);
    // The room is taken first, so a full disk stops the save before it writes.
    if (newSize > oldSize) {
        beforeChange();
        if (::fallocate(fd_, FALLOC_FL_KEEP_SIZE, 0, off_t(newSize)) != 0)
            throw Error(ErrorKind::CannotSave, systemError());
    }
    for (const Copy& c : copies)
        copyBytes(fd_, c.from, fd_, c.to, c.size);
    for (const Write& w : writes) {
        beforeChange();
        writeAll(fd_, w.offset, w.bytes);
    }
    if (newSize < oldSize) {
        beforeChange();
        if (::ftruncate(fd_, off_t(newSize)) != 0)
            throw Error(ErrorKind::CannotSave, systemError());
    }
}

void SpareCopy::publish(int published, const struct stat& before) {
    struct stat named {};
    // Someone else's file under the result's name is left there; the hidden copy must still be
    // the one written.
    if (::fstatat(folder_, result_.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0)
        throw Error(ErrorKind::CannotSave, systemError()); // no one else's file seen
    if (!sameFile(named, before)) {
        expectOwnResult(watch_, path_, named);
        throw Error(ErrorKind::CannotSave, QStringLiteral("the document changed on disk"));
    }
    if (!namedFile(folder_, spare_, fd_))
        throw Error(ErrorKind::CannotSave,
                    QStringLiteral("the hidden copy of the result was replaced"));
    beforeChange();
    const int exchanged = nameExchange() ? ::renameat2(folder_, spare_.constData(), folder_,
                                                       result_.constData(), RENAME_EXCHANGE)
                                         : (errno = EINVAL, -1);
    if (exchanged == 0) {
        if (namedFile(folder_, result_, fd_) && namedFile(folder_, spare_, published)) {
            markWorking(published); // the hidden copy from now on
            return;
        }
        // Swapped for another file between the check and the exchange: put back.
        ::renameat2(folder_, spare_.constData(), folder_, result_.constData(), RENAME_EXCHANGE);
        if (::fstatat(folder_, result_.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0)
            expectOwnResult(watch_, path_, named);
        throw Error(ErrorKind::CannotSave, QStringLiteral("the document changed on disk"));
    }
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        throw Error(ErrorKind::CannotSave, systemError());
    // Where names cannot be exchanged, the published file gets a second name first.
    QByteArray other;
    markWorking(published); // a hidden copy once the link is made
    for (int i = 0; i < NameDraws && other.isEmpty(); ++i) {
        const QByteArray name = freshWorkingName(path_, "spare");
        beforeChange();
        if (::linkat(folder_, result_.constData(), folder_, name.constData(), 0) == 0)
            other = name;
        else if (errno != EEXIST)
            break;
    }
    if (other.isEmpty())
        throw Error(ErrorKind::CannotSave, systemError());
    if (!namedFile(folder_, other, published)) {
        ::unlinkat(folder_, other.constData(), 0);
        throw Error(ErrorKind::CannotSave, QStringLiteral("the document changed on disk"));
    }
    try {
        beforeChange();
        if (::renameat(folder_, spare_.constData(), folder_, result_.constData()) != 0)
            throw Error(ErrorKind::CannotSave, systemError());
    } catch (const Error&) {
        ::unlinkat(folder_, other.constData(), 0);
        throw;
    }
    spare_ = other;
}

struct stat replace(const QString& path, const std::vector<Write>& writes,
                    const ResultWatch& result) {
    return replace(
        path,
        [&](const Writer& write) {
            for (const Write& w : writes)
                write(w);
        },
        result);
}

struct stat replace(const QString& path, const std::function<void(const Writer& write)>& produce,
                    const ResultWatch& result) {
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
        expectOwnResult(result, path, old);
    }
    QString fresh; // the new file's name before the rename, once it has one
    Fd fd(createTemporary(path, fresh));
    if (fd.fd < 0)
        throw cannotSave(path, fresh.isEmpty() && errno == EEXIST
                                   ? QStringLiteral("no name is free for the new file")
                                   : systemError());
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
            throw Error(ErrorKind::CannotSave, systemError());
        if (fresh.isEmpty())
            fresh = publish(fd.fd, path);
        swapIn(fresh, path, fd.fd, replacing ? &old : nullptr, result);
        // Under the name now, whatever the flush says: the join's own file from here on.
        wrote(result, written);
        syncFolder(path);
        return written;
    } catch (const Error& e) {
        if (!fresh.isEmpty())
            removeOwn(AT_FDCWD, native(fresh), fd.fd);
        if (e.kind() == ErrorKind::ChangedByOthers)
            throw;
        throw cannotSave(path, e.description());
    }
}

void expectOwnResult(const ResultWatch& result, const QString& path, const struct stat& info) {
    const std::shared_ptr<base::ResultRecord> record = result.lock();
    if (!record || !record->written.exists || base::StampOf(info) == record->written)
        return;
    record->changedByOthers = true;
    throw Error(ErrorKind::ChangedByOthers, changedByOthersText(path));
}

void expectOwnResult(const ResultWatch& result, const QString& path) {
    if (result.expired())
        return;
    Fd fd(::open(native(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (fd.fd >= 0 && ::fstat(fd.fd, &info) == 0)
        expectOwnResult(result, path, info);
    else if (errno == ELOOP)
        expectOwnResult(result, path, info); // a link now: not what was written
}

void wrote(const ResultWatch& result, const struct stat& info) {
    if (const std::shared_ptr<base::ResultRecord> record = result.lock())
        record->written = base::StampOf(info);
}

} // namespace engine::opc::safefile
