#pragma once

// What the file system says about a path, read through stat(2) in one place.

#include <optional>
#include <QString>
#include <sys/stat.h>

namespace base {

// The status of `path` with links followed; nullopt when the path is empty or cannot be read.
std::optional<struct stat> StatusOf(const QString& path);

// True for existing files and folders; never fails.
bool Exists(const QString& path);
// True or false by the directory attribute; nullopt when the attributes cannot be read.
std::optional<bool> IsFolder(const QString& path);
inline bool IsFolderTrue(const QString& path) {
    return IsFolder(path).value_or(false);
}
// True when `path` is an existing regular file; never fails.
bool IsFile(const QString& path);

} // namespace base
