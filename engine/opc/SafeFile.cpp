/*
 * Holds the small entry points of the save layer: test switches kept in fileops state, opening an
 * existing result for a save in place, clearing what an interrupted save left beside a result, and
 * checking or recording the identity a watched join last wrote. The record is reached through a
 * weak pointer, so once the join ends every check passes.
 */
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

void setFaultHook(std::function<void()> hook) {
    faultHook() = std::move(hook);
}

void setNameExchange(bool available) {
    nameExchange() = available;
}

int openForUpdate(const QString& path, struct stat& info) {
    // O_NONBLOCK keeps the open from waiting on a FIFO at the path; the fstat check then turns
    // away anything but a regular file.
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
    // The listing uses a duplicate descriptor, so closedir leaves `folder` open; names are
    // collected first and cleared only after the listing is closed.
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

void expectOwnResult(const ResultWatch& result, const QString& path, const struct stat& info) {
    const std::shared_ptr<base::ResultRecord> record = result.lock();
    // No record, or one that has written nothing yet, has nothing to compare.
    if (!record || !record->written.exists || base::StampOf(info) == record->written)
        return;
    // The flag is set on the shared record before the throw, so it remains after this call fails.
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
