/*
 * Answers questions about a path through one stat(2) call that follows links. Every query goes
 * through StatusOf, so an empty or unreadable path counts as absent.
 */
#include "base/FileStatus.h"

#include <QFile>

namespace base {

std::optional<struct stat> StatusOf(const QString& path) {
    struct stat info {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return info;
}

bool Exists(const QString& path) {
    return StatusOf(path).has_value();
}

std::optional<bool> IsFolder(const QString& path) {
    const auto info = StatusOf(path);
    if (!info)
        return std::nullopt;
    return S_ISDIR(info->st_mode);
}

bool IsFile(const QString& path) {
    const auto info = StatusOf(path);
    return info && S_ISREG(info->st_mode);
}

} // namespace base
