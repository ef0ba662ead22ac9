// The hidden copy of a result: written to catch up with the published file and swapped in for
// it, so the result is whole for every program at every instant.

#include "engine/opc/SafeFile.h"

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
namespace engine::opc::safefile {

using namespace fileops;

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

} // namespace engine::opc::safefile
