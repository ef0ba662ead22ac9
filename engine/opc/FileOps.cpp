/*
 * Low-level POSIX steps that the safe file builds a save from: exact positioned reads and writes,
 * flushes of data and folders, temporary and working files, and swapping a finished file in under
 * the document's name. Every change to disk is preceded by beforeChange, so a test can install
 * faultHook and throw at any step to simulate a failure there. Working files get the hidden name
 * built by workingPrefix plus a random part, and they carry an extended attribute. clearLeftover
 * relies on that attribute before it removes anything left after a kill. swapIn checks, through
 * the names themselves, that neither the old file nor the new one was replaced by another program.
 */
#include "engine/opc/FileOps.h"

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
namespace engine::opc::safefile::fileops {

// One process-wide hook, empty unless a test sets it; it may throw to stop a save at that point.
std::function<void()>& faultHook() {
    static std::function<void()> hook;
    return hook;
}

// Starts true; while it stays true, swapIn tries an atomic exchange of names before it falls back
// to a plain rename.
bool& nameExchange() {
    static bool available = true;
    return available;
}

void beforeChange() {
    if (faultHook())
        faultHook()();
}

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

Error cannotSave(const QString& path, const QString& why) {
    return Error(ErrorKind::CannotSave,
                 QStringLiteral("The document \"%1\" cannot be saved: %2.").arg(path, why));
}

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

// Example: "/docs/a.docx" gives ".a.docx.quillary-", and freshWorkingName then appends "new-" and
// a random 64-bit number written in base 36.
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

void markWorking(int fd) {
    (void)::fsetxattr(fd, WorkingMark, WorkingMarkValue, sizeof WorkingMarkValue - 1, 0);
}

// A return of zero bytes is reported as ENOSPC, so the loop cannot spin forever on a write that
// makes no progress.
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

// A read that returns zero before `size` bytes have come (end of file) is reported as EIO.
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

void readAll(int fd, std::uint64_t offset, std::size_t size, std::string& out) {
    const std::size_t start = out.size();
    out.resize(start + size);
    readExactly(fd, offset, out.data() + start, size);
}

void copyBytes(int source, std::uint64_t from, int target, std::uint64_t to, std::uint64_t size) {
    // Moved towards the end over its own bytes, it is copied from its end.
    const bool backwards = source == target && to > from && to < from + size;
    std::string piece;
    for (std::uint64_t done = 0; done < size;) {
        const std::uint64_t n = std::min<std::uint64_t>(size - done, Piece);
        // Example: with size 3 MiB and Piece 1 MiB, a backward copy moves the pieces at 2, 1 and 0
        // MiB, so no piece is written over bytes still to be read.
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

// Fails with CannotSave both when the folder cannot be opened and when fsync fails; errno comes
// from whichever call failed.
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

// Returns -1 with errno set on failure. Errors other than those meaning O_TMPFILE is unsupported
// are returned as they are, without falling back to a named file.
int createTemporary(const QString& path, QString& named) {
    named.clear();
    int fd =
        ::open(native(QFileInfo(path).path()).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
        return fd;
    // O_EXCL with O_NOFOLLOW never opens an existing file or a link planted under the name. Only
    // EEXIST leads to another draw.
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

QString publish(int fd, const QString& path) {
    // The /proc link to the descriptor, followed by linkat, gives a name to a file that O_TMPFILE
    // created without one.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    // The mark is set before the name exists, so a later clearLeftover never sees this file under
    // a name without the mark.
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

QByteArray nameIn(const QString& path) {
    return native(QFileInfo(path).fileName());
}

std::uint64_t leftoverBound(int folder, const QByteArray& result) {
    struct stat info {};
    const std::uint64_t size =
        ::fstatat(folder, result.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISREG(info.st_mode)
            ? std::uint64_t(info.st_size)
            : 0;
    // Example: a 100 MiB result gives 2 × 100 + 1024 = 1224 MiB. A missing result, or one that is
    // not a regular file, counts as 0 and gives 1 GiB.
    return 2 * size + (std::uint64_t(1) << 30);
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool namedFile(int folder, const QByteArray& name, int fd) {
    struct stat named {
    }, mine{};
    return ::fstatat(folder, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           ::fstat(fd, &mine) == 0 && sameFile(named, mine);
}

bool markedWorking(int fd) {
    char value[sizeof WorkingMarkValue] = {};
    const ssize_t n = ::fgetxattr(fd, WorkingMark, value, sizeof value);
    if (n >= 0)
        return std::string_view(value, std::size_t(n)) == WorkingMarkValue;
    // Any failure other than the file system lacking attributes, such as an absent attribute,
    // means the file is not a working file.
    if (errno != ENOTSUP)
        return false;
    char head[4] = {};
    const ssize_t read = ::pread(fd, head, sizeof head, 0);
    // Only an empty file, or one starting with the zip local header signature, passes where
    // attributes are not kept.
    return read == 0 || (read == 4 && std::memcmp(head, "PK\x03\x04", 4) == 0);
}

Leftover clearLeftover(int folder, const QByteArray& name, std::uint64_t bound) {
    struct stat info {};
    if (::fstatat(folder, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        // A name too long for the folder names no file either.
        return errno == ENOENT || errno == ENAMETOOLONG ? Leftover::None : Leftover::LeftAlone;
    if (!S_ISREG(info.st_mode))
        return Leftover::LeftAlone;
    // O_NONBLOCK and O_NOFOLLOW keep the open from hanging or following a link if the name was
    // swapped after fstatat.
    Fd fd(::openat(folder, name.constData(),
                   O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    // Every check is made against the opened descriptor. namedFile then confirms that the name
    // still points at that same file before it is unlinked.
    if (fd.fd < 0 || ::fstat(fd.fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_uid != ::geteuid() || std::uint64_t(info.st_size) > bound ||
        !markedWorking(fd.fd) || !namedFile(folder, name, fd.fd))
        return Leftover::LeftAlone;
    beforeChange();
    return ::unlinkat(folder, name.constData(), 0) == 0 ? Leftover::Removed : Leftover::LeftAlone;
}

void removeOwn(int folder, const QByteArray& name, int fd) {
    if (namedFile(folder, name, fd))
        ::unlinkat(folder, name.constData(), 0);
}

// Any other failure of copy_file_range throws. A return of zero before the range is done is
// treated as EIO.
void copyRange(int source, int target, std::uint64_t offset, std::uint64_t size) {
    while (size > 0) {
        beforeChange();
        // Local copies of the offset, so the kernel's updates to them are discarded and the loop
        // moves its own offset by n.
        auto in = loff_t(offset), out = loff_t(offset);
        const ssize_t n = ::copy_file_range(
            source, &in, target, &out, std::size_t(std::min<std::uint64_t>(size, 1u << 30)), 0);
        if (n < 0 && errno == EINTR)
            continue;
        // These errors mean the kernel cannot copy this pair of files, so the rest of the range is
        // copied through user-space pieces instead.
        if (n < 0 &&
            (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
            std::string piece;
            for (std::uint64_t done = 0; done < size; done += piece.size()) {
                piece.clear();
                readAll(source, offset + done,
                        std::size_t(std::min<std::uint64_t>(size - done, Piece)), piece);
                // beforeChange has already run for this pass at the top of the loop, so the first
                // piece does not call it again.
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

// Marks the shared result record, if it is still alive, before throwing, so whoever holds that
// record learns of the change as well as the caller that catches.
[[noreturn]] void othersWon(const ResultWatch& result, const QString& path) {
    if (const std::shared_ptr<base::ResultRecord> record = result.lock())
        record->changedByOthers = true;
    throw Error(ErrorKind::ChangedByOthers, changedByOthersText(path));
}

bool cannotExchange(int error) {
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

void swapIn(const QString& fresh, const QString& path, int fd, const struct stat* old,
            const ResultWatch& result) {
    const QByteArray from = native(fresh), to = native(path);
    beforeChange();
    // With no earlier file, RENAME_NOREPLACE fails with EEXIST if any file took the name since the
    // check, and nothing is overwritten.
    if (old == nullptr) {
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) ==
            0) {
            // Success is confirmed only if the name now holds this descriptor's file; otherwise
            // the name is given back to `fresh` and the save fails.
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
                    // The file is unlinked only while `from` still names the file that came out of
                    // the exchange. An Error thrown by the fault hook is swallowed here, because
                    // the save has already been made.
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
    // Reached when nameExchange() is false, or when the flag needed is unsupported, whether old is
    // null or not.
    if (::rename(from.constData(), to.constData()) != 0)
        throw Error(ErrorKind::CannotSave, systemError());
}

// A second hard link fails the st_nlink test. A write lease is granted only while no other
// descriptor has the file open, so a granted lease proves that no one else holds it.
bool heldByNoOneElse(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_nlink != 1)
        return false;
    // The lease-break signal is set to SIGURG, whose default action is to ignore, so a break
    // during the brief lease does not kill the process.
    if (::fcntl(fd, F_SETSIG, SIGURG) != 0 || ::fcntl(fd, F_SETLEASE, F_WRLCK) != 0)
        return false;
    ::fcntl(fd, F_SETLEASE, F_UNLCK);
    return true;
}

} // namespace engine::opc::safefile::fileops
