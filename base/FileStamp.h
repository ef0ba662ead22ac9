#pragma once

// Enough of a file's identity to tell whether anything replaced or changed it since it was read
// or written.

#include "base/FileStatus.h"

#include <QString>
#include <sys/stat.h>

namespace base {

struct FileStamp {
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

inline FileStamp StampOf(const struct stat& info) {
    return {true, quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
            qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

inline FileStamp StampOf(const QString& path) {
    const auto info = StatusOf(path);
    return info ? StampOf(*info) : FileStamp{};
}

// True when `path` is still exactly the existing file that `earlier` describes.
inline bool IsUnchanged(const FileStamp& earlier, const QString& path) {
    return earlier.exists && StampOf(path) == earlier;
}

} // namespace base
