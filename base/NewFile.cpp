/*
 * Writes a whole file beside its final name and then moves it into place. open() refuses a link or
 * a special file at the target, chooses the mode and exclusively creates a hidden sibling with a
 * random name. write() appends bytes to it, and commit() checks the target again, sets the mode,
 * flushes the data and renames over the target. The first failure is sticky: write and commit
 * return false after it, and errorString() keeps its message. The destructor closes and unlinks a
 * sibling that was never committed.
 */
#include "base/NewFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <unistd.h>

namespace base {

namespace {

QString systemError(int error = errno) {
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

mode_t NewFileMode() {
    // Read, never set: setting the mask to learn it would let a file another thread creates
    // meanwhile be made writable for everyone.
    QFile status(QStringLiteral("/proc/self/status"));
    // Read whole: the kernel's files report no size, so they are never "at their end".
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n')) {
            // The six characters of "Umask:" are dropped and the rest is read as octal. For
            // example, "Umask: 0022" gives 022, so the mode is 0666 & ~022 = 0644.
            bool read = false;
            const uint mask = line.mid(6).trimmed().toUInt(&read, 8);
            if (line.startsWith("Umask:") && read)
                return 0666 & ~mode_t(mask);
        }
    return 0644; // the usual mask's mode, where the kernel does not tell
}

mode_t ReplacementMode(const struct stat& old) {
    const mode_t fresh = NewFileMode();
    // A file owned by another user does not pass on its permissions.
    if (old.st_uid != ::geteuid())
        return fresh;
    const mode_t othersWrite = S_IWGRP | S_IWOTH;
    // The setuid, setgid and sticky bits are dropped, and so is any group or other write that a
    // new file would not get. With fresh 0644, the old mode 0664 becomes 0644. With fresh 0664,
    // the old mode 0664 stays 0664.
    return (old.st_mode & 0777) & ~(othersWrite & ~fresh);
}

bool RefusedAsTarget(const QString& path, QString& why) {
    struct stat info {};
    // lstat sees a link itself rather than its target. A missing path or a regular file is not
    // refused.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || S_ISREG(info.st_mode))
        return false;
    why = S_ISLNK(info.st_mode)
              ? QStringLiteral("\"%1\" is a symbolic link; Quillary does not write through links")
                    .arg(path)
              : QStringLiteral("\"%1\" is not a regular file").arg(path);
    return true;
}

NewFile::NewFile(QString path) : path_(std::move(path)) {}

NewFile::~NewFile() {
    if (fd_ >= 0)
        ::close(fd_);
    if (!fresh_.isEmpty())
        ::unlink(QFile::encodeName(fresh_).constData());
}

bool NewFile::fail(const QString& why) {
    failed_ = true;
    error_ = why;
    return false;
}

bool NewFile::open() {
    QString why;
    if (RefusedAsTarget(path_, why))
        return fail(why);
    mode_ = NewFileMode();
    struct stat old {};
    if (::stat(QFile::encodeName(path_).constData(), &old) == 0)
        mode_ = ReplacementMode(old);
    const QFileInfo info(path_);
    // Only a name collision (EEXIST) tries another random name. Any other error stops at once, and
    // its errno goes into the message.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString fresh = info.path() + QStringLiteral("/.") + info.fileName() +
                              QLatin1Char('.') +
                              QString::number(QRandomGenerator::global()->generate64(), 36);
        // The sibling is made 0600, so only the owner can read it until commit applies the chosen
        // mode.
        fd_ = ::open(QFile::encodeName(fresh).constData(),
                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd_ >= 0) {
            fresh_ = fresh;
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    return fail(QStringLiteral("\"%1\" cannot be written: %2").arg(path_, systemError()));
}

bool NewFile::write(QByteArrayView bytes) {
    if (failed_ || fd_ < 0)
        return false;
    while (!bytes.isEmpty()) {
        const ssize_t n = ::write(fd_, bytes.data(), std::size_t(bytes.size()));
        // An interrupted write is retried. A write that returns zero bytes is reported as lack of
        // space.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail(QStringLiteral("\"%1\" cannot be written: %2")
                            .arg(path_, systemError(n < 0 ? errno : ENOSPC)));
        // After a partial write, the rest is sent on the next pass.
        bytes = bytes.sliced(n);
    }
    return true;
}

bool NewFile::commit() {
    if (failed_ || fd_ < 0)
        return false;
    QString why;
    // The final name may have turned into a link since the file was opened.
    if (RefusedAsTarget(path_, why))
        return fail(why);
    // The mode is set and the data flushed before the rename, so the final name never shows the
    // 0600 mode or missing data. On failure fresh_ is kept, and the destructor removes the
    // sibling.
    if (::fchmod(fd_, mode_) != 0 || ::fdatasync(fd_) != 0 ||
        ::rename(QFile::encodeName(fresh_).constData(), QFile::encodeName(path_).constData()) != 0)
        return fail(QStringLiteral("\"%1\" cannot be written: %2").arg(path_, systemError()));
    // fresh_ is cleared so the destructor does not unlink what is now the final file.
    fresh_.clear();
    ::close(fd_);
    fd_ = -1;
    return true;
}

} // namespace base
