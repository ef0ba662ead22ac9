/*
 * Names this process's temporary folders after its process id, and removes the folders of this
 * user's processes that no longer run. Each entry must match the name pattern in full. This
 * process's own id, ids out of range, links and other users' folders are skipped.
 */
#include "base/TemporaryFolders.h"

#include <cerrno>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace base {

namespace {

const QString Prefix = QStringLiteral("quillary-join-");

} // namespace

QString TemporaryFolderTemplate() {
    // QTemporaryDir fills the six X characters, which match the six-character tail in the sweep's
    // pattern.
    return QDir::tempPath() + QLatin1Char('/') + Prefix + QString::number(::getpid()) +
           QStringLiteral("-XXXXXX");
}

int RemoveAbandonedTemporaryFolders() {
    static const QRegularExpression name(QStringLiteral("^quillary-join-(\\d+)-[A-Za-z0-9]{6}$"));
    const QDir temporary(QDir::tempPath());
    int removed = 0;
    for (const QString& entry : temporary.entryList({Prefix + QLatin1Char('*')},
                                                    QDir::Dirs | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch match = name.match(entry);
        bool isNumber = false;
        const qint64 pid = match.hasMatch() ? match.captured(1).toLongLong(&isNumber) : 0;
        // An id above pid_t's range would be changed by the cast before it reached kill.
        if (!isNumber || pid <= 0 || pid > std::numeric_limits<pid_t>::max() || pid == ::getpid())
            continue;
        // Only a real folder of this user, whose process no longer runs.
        const QString path = temporary.filePath(entry);
        struct stat info {};
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
            info.st_uid != ::geteuid())
            continue;
        // Signal 0 only probes. Success or EPERM means the process still exists, so only ESRCH
        // lets the folder go.
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH)
            continue;
        if (QDir(path).removeRecursively())
            ++removed;
    }
    return removed;
}

} // namespace base
