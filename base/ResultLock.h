#pragma once

// One writer per result. A join locks the result's folder (the result itself is replaced by a
// rename, so its inode does not last, and a lock file would be one more file to leave behind) and
// records what it last wrote there, so that a change by anyone else is told from its own.
// Header-only so that the document engine, which links no desktop service, shares it.

#include "base/FileStamp.h"

#include <cstring>
#include <fcntl.h>
#include <memory>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <sys/file.h>
#include <unistd.h>

namespace base {

// What a join knows of the result it holds. The saves of that result are handed it; the checks
// end with the join, when the lock goes and its record with it.
struct ResultRecord {
    // The result as this join last wrote it; none before the first save.
    FileStamp written;
    // Set when the result on disk turned out to be someone else's.
    bool changedByOthers = false;
};

class ResultLock {
public:
    // The lock on `resultPath`, or null with `why` set when another join holds it (in this
    // process or another: each lock is its own open folder) or the folder cannot be opened.
    // Advisory: only Quillary's joins honour it.
    static std::unique_ptr<ResultLock> take(const QString& resultPath, QString& why) {
        const QString folder = QFileInfo(QFileInfo(resultPath).absoluteFilePath()).path();
        const int fd =
            ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            why = QStringLiteral("The folder \"%1\" cannot be opened: %2.")
                      .arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
            return nullptr;
        }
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
