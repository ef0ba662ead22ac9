/*
 * Reads a file's first twelve bytes, without blocking, and returns a translated sentence when they
 * mark a PDF or a picture. Otherwise it returns an empty string, which lets the list treat the
 * file as a possible document.
 */
#include "doclist/Unreadable.h"

#include <fcntl.h>
#include <QCoreApplication>
#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

namespace doclist {

namespace {

// The first bytes of the file, without waiting on a pipe or a device.
QByteArray Opening(const QString& path) {
    // O_NONBLOCK keeps the open from waiting on a FIFO or device. The fstat check then lets only
    // regular files be read, so anything else gives an empty head and no reason.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat info {};
    QByteArray bytes(12, '\0');
    ssize_t read = -1;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
        read = ::read(fd, bytes.data(), std::size_t(bytes.size()));
    ::close(fd);
    return read > 0 ? bytes.left(read) : QByteArray();
}

} // namespace

QString UnreadableReason(const QString& path) {
    const QByteArray head = Opening(path);
    const auto tell = [](const char* text) {
        return QCoreApplication::translate("doclist::Unreadable", text);
    };
    if (head.startsWith("%PDF"))
        return tell("A PDF, not a word-processing document: Quillary cannot join its pages.");
    // Twelve bytes are enough for the longest check: WebP needs RIFF at the start and its tag at
    // offsets 8 to 11.
    if (head.startsWith("\x89PNG") || head.startsWith("\xff\xd8\xff") || head.startsWith("GIF8") ||
        head.startsWith("II*") || head.startsWith("MM\0*") ||
        (head.startsWith("RIFF") && head.mid(8, 4) == "WEBP"))
        return tell("A picture, not a word-processing document: Quillary cannot join it.");
    return {};
}

} // namespace doclist
