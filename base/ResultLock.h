#pragma once

// One writer per result. A join locks the result's folder (the result itself is replaced by a
// rename, so its inode does not last, and a lock file would be one more file to leave behind) and
// records what it last wrote there, so that a change by anyone else is told from its own.
// Header-only so that the document engine, which links no desktop service, shares it.

#include "base/FileStamp.h"

#include <fcntl.h>
#include <map>
#include <memory>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <sys/file.h>
#include <unistd.h>

namespace base {

class ResultLock {
public:
    // The lock on `resultPath`, or null with `why` set when another process holds it or the
    // folder cannot be opened. Advisory: only Quillary's joins honour it.
    static std::unique_ptr<ResultLock> take(const QString& resultPath, QString& why) {
        const QString key = keyOf(resultPath);
        const QString folder = QFileInfo(key).path();
        const int fd =
            ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            why = QStringLiteral("The folder \"%1\" cannot be opened: %2.")
                      .arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
            return nullptr;
        }
        if (held().count(key) != 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            why = QStringLiteral("\"%1\" is being written by another join. Wait until that join "
                                 "has ended, or choose another output folder.")
                      .arg(resultPath);
            return nullptr;
        }
        return std::unique_ptr<ResultLock>(new ResultLock(key, fd));
    }

    // The lock this process holds on `resultPath`, or null.
    static ResultLock* heldFor(const QString& resultPath) {
        const auto at = held().find(keyOf(resultPath));
        return at == held().end() ? nullptr : at->second;
    }

    ~ResultLock() {
        held().erase(key_);
        ::close(fd_); // releases the lock
    }
    ResultLock(const ResultLock&) = delete;
    ResultLock& operator=(const ResultLock&) = delete;

    // The result as this process last wrote it; none before the first save.
    FileStamp written;
    // Set when the result on disk turned out to be someone else's.
    bool changedByOthers = false;

private:
    ResultLock(QString key, int fd) : key_(std::move(key)), fd_(fd) { held()[key_] = this; }
    static QString keyOf(const QString& path) { return QFileInfo(path).absoluteFilePath(); }
    static std::map<QString, ResultLock*>& held() {
        static std::map<QString, ResultLock*> locks;
        return locks;
    }

    QString key_;
    int fd_;
};

} // namespace base
