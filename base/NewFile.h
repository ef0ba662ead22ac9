#pragma once

// A whole file written under a fresh hidden name in its folder, made with O_EXCL | O_NOFOLLOW,
// and renamed into place once complete: a link or a special file at the final name is refused,
// never written through, and a reader never sees half of the file.

#include <QByteArrayView>
#include <QString>
#include <sys/stat.h>

namespace base {

// The mode a file made now gets.
mode_t NewFileMode();
// The mode of a file that replaces `old`: its permissions when the running user owns it, less
// any write for group or others that a new file would not get; otherwise a new file's.
mode_t ReplacementMode(const struct stat& old);

class NewFile {
public:
    explicit NewFile(QString path);
    // A file not committed is removed.
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    // False, with errorString(), when the final name is a link or no regular file, or the fresh
    // file cannot be made.
    bool open();
    bool write(QByteArrayView bytes);
    // Flushes the file and renames it over the final name.
    bool commit();
    const QString& errorString() const { return error_; }
    // Where the bytes go before the commit.
    const QString& freshPath() const { return fresh_; }

private:
    bool fail(const QString& why);

    QString path_;
    QString fresh_;
    QString error_;
    int fd_ = -1;
    mode_t mode_ = 0;
    bool failed_ = false;
};

// Fails when something other than a regular file stands at `path`; `why` says what it is.
bool RefusedAsTarget(const QString& path, QString& why);

} // namespace base
