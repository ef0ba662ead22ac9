#pragma once

// One writer per result. A join takes a lock that only this user's joins share, kept in the
// user's own runtime folder and named after the output folder's identity (a folder reached by
// another path or a link is the same folder), and records what it last wrote there, so that a
// change by anyone else is told from its own. Another user can neither take nor hold it.
// Header-only so that the document engine, which links no desktop service, shares it.

#include "base/FileStamp.h"

#include <cstring>
#include <fcntl.h>
#include <memory>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace base {

// What a join knows of the result it holds. The saves of that result are handed it; the checks
// end with the join, when the lock goes and its record with it.
struct ResultRecord {
    // The result as this join last wrote it; none before the first save.
    FileStamp written;
    // Set when the result on disk turned out to be someone else's.
    bool changedByOthers = false;
    // Set when the result could not be written or read back: every later document would fail
    // the same way, so the join ends there.
    bool failed = false;
};

class ResultLock {
public:
    // The lock on `resultPath`, or null with `why` set when another join of this user holds
    // it (in this process or another: each lock is its own open file) or the folder cannot be
    // opened. Advisory: only Quillary's joins honour it.
    static std::unique_ptr<ResultLock> take(const QString& resultPath, QString& why) {
        const QString folder = QFileInfo(QFileInfo(resultPath).absoluteFilePath()).path();
        auto failed = [&](const QString& what) {
            why = QStringLiteral("The folder \"%1\" cannot be used: %2.")
                      .arg(what, QString::fromLocal8Bit(std::strerror(errno)));
            return nullptr;
        };
        struct stat identity {};
        if (::stat(QFile::encodeName(folder).constData(), &identity) != 0)
            return failed(folder);
        // Made with mode 0700 by Qt when the session has none.
        const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (runtime.isEmpty()) {
            errno = ENOENT;
            return failed(QStringLiteral("$XDG_RUNTIME_DIR"));
        }
        const QString lockPath = QDir(runtime).filePath(QStringLiteral("quillary-join-%1-%2.lock")
                                                            .arg(quint64(identity.st_dev), 0, 16)
                                                            .arg(quint64(identity.st_ino), 0, 16));
        const int fd = ::open(QFile::encodeName(lockPath).constData(),
                              O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
            return failed(runtime);
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            why = QStringLiteral("\"%1\" is being written by another join. Wait until that join "
                                 "has ended, or choose another output folder.")
                      .arg(resultPath);
            return nullptr;
        }
        return std::unique_ptr<ResultLock>(new ResultLock(fd));
    }

    ~ResultLock() { ::close(fd_); } // releases the lock
    ResultLock(const ResultLock&) = delete;
    ResultLock& operator=(const ResultLock&) = delete;

    const std::shared_ptr<ResultRecord> record = std::make_shared<ResultRecord>();

private:
    explicit ResultLock(int fd) : fd_(fd) {}

    int fd_;
};

} // namespace base
