// Opening a file: recognised by its bytes, whatever its name.

#include "engine/opc/Error.h"
#include "engine/opc/Protection.h"
#include "engine/opc/SafeFile.h"
#include "engine/wml/Document.h"
#include "engine/wml/parts/DocumentImpl.h"
#include "engine/wml/read/Conversion.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace engine::wml {

namespace {

enum class Kind { Package, OpenDocument, Ole, Rtf, Html, Text, Binary };

bool startsWith(const QByteArray& bytes, const char* magic, int size) {
    return bytes.startsWith(QByteArrayView(magic, size));
}

// A compound file protected by a password: an encrypted package, or an older binary document.
bool isProtected(const QByteArray& bytes) {
    return opc::protection::holdsEncryptedPackage(bytes) ||
           opc::protection::isProtectedBinaryDocument(bytes);
}

Kind kindOf(const QByteArray& bytes) {
    if (startsWith(bytes, "PK\x03\x04", 4) || startsWith(bytes, "PK\x05\x06", 4))
        return bytes.contains("mimetypeapplication/vnd.oasis.opendocument") ? Kind::OpenDocument
                                                                            : Kind::Package;
    if (startsWith(bytes, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
        return Kind::Ole;
    if (startsWith(bytes, "{\\rtf", 5))
        return Kind::Rtf;
    const QByteArray head = bytes.left(1024).trimmed().toLower();
    const QByteArray start = head.startsWith("\xEF\xBB\xBF") ? head.mid(3).trimmed() : head;
    if (start.startsWith("<!doctype html") || start.startsWith("<html") ||
        (start.startsWith("<?xml") && head.contains("<html")))
        return Kind::Html;
    if (startsWith(bytes, "\xFF\xFE", 2) || startsWith(bytes, "\xFE\xFF", 2) ||
        startsWith(bytes, "\xEF\xBB\xBF", 3))
        return Kind::Text;
    // Text has no NUL bytes and few control characters.
    int controls = 0;
    const int probe = int(std::min<qsizetype>(bytes.size(), 65536));
    for (int i = 0; i < probe; ++i) {
        const uchar c = uchar(bytes[i]);
        if (c == 0)
            return Kind::Binary;
        if (c < 0x20 && c != '\n' && c != '\r' && c != '\t' && c != '\f')
            ++controls;
    }
    return controls * 100 > probe ? Kind::Binary : Kind::Text;
}

QString decodeText(const QByteArray& bytes) {
    if (startsWith(bytes, "\xFF\xFE", 2) || startsWith(bytes, "\xFE\xFF", 2)) {
        QStringDecoder decoder(startsWith(bytes, "\xFF\xFE", 2) ? QStringDecoder::Utf16LE
                                                                : QStringDecoder::Utf16BE);
        return decoder(bytes.mid(2));
    }
    const QByteArray body = startsWith(bytes, "\xEF\xBB\xBF", 3) ? bytes.mid(3) : bytes;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(body);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(body);
}

// Word-processing formats LibreOffice reads that the first bytes do not tell apart (early Word
// versions, other word processors): such a file goes to LibreOffice before it is refused.
bool convertibleByName(const QString& path) {
    static const QStringList extensions = {
        QStringLiteral("doc"), QStringLiteral("dot"), QStringLiteral("wri"), QStringLiteral("wps"),
        QStringLiteral("wpd"), QStringLiteral("lwp"), QStringLiteral("abw"), QStringLiteral("cwk"),
        QStringLiteral("hwp"), QStringLiteral("sdw"), QStringLiteral("pdb"), QStringLiteral("mcw"),
        QStringLiteral("rtf"), QStringLiteral("odt"), QStringLiteral("sxw")};
    return extensions.contains(QFileInfo(path).suffix().toLower());
}

// The package a file in another format converts to: made ahead for its list, or now.
QByteArray converted(const QString& path, Kind kind, const OpenOptions& options) {
    const QByteArray ahead = conversion::take(path);
    return ahead.isEmpty() ? conversion::convertNow(path, kind == Kind::Html, options) : ahead;
}

// The names a package is saved under; older formats behind them still convert, but text is no
// package whatever its name, so it is not taken for one.
bool namedAsPackage(const QString& path) {
    static const QStringList extensions = {QStringLiteral("docx"), QStringLiteral("docm"),
                                           QStringLiteral("dotx"), QStringLiteral("dotm")};
    return extensions.contains(QFileInfo(path).suffix().toLower());
}

bool isLegacy(Kind kind) {
    return kind == Kind::Ole || kind == Kind::OpenDocument || kind == Kind::Rtf ||
           kind == Kind::Html;
}

// Opens `path` for reading when it is a regular file. A pipe or a device is never opened, so
// nothing waits for a writer; the result of a join is checked to be the join's own.
void openRegular(const QString& path, QFile& file, const opc::safefile::ResultWatch& result) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        throw opc::Error(opc::ErrorKind::CannotRead,
                         QStringLiteral("The document \"%1\" does not exist.").arg(path));
    if (!S_ISREG(info.st_mode))
        throw opc::Error(opc::ErrorKind::CannotRead,
                         QStringLiteral("The document \"%1\" is not a regular file.").arg(path));
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        const QString why = QString::fromLocal8Bit(std::strerror(fd < 0 ? errno : EINVAL));
        if (fd >= 0)
            ::close(fd);
        throw opc::Error(opc::ErrorKind::CannotRead,
                         QStringLiteral("The document \"%1\" cannot be read: %2.").arg(path, why));
    }
    opc::safefile::expectOwnResult(result, path, info);
}

opc::Error notReadable(const QString& path) {
    return opc::Error(
        opc::ErrorKind::CannotRead,
        QStringLiteral("The document \"%1\" is not in a format Quillary can read.").arg(path));
}

} // namespace

Document Document::open(const QString& path, const OpenOptions& options) {
    QFile file;
    openRegular(path, file, options.result);
    if (file.size() > options.limits.maxTotalSize)
        throw opc::Error(opc::ErrorKind::TooLarge,
                         QStringLiteral("The document \"%1\" is too large.").arg(path));
    // Known by its first bytes, before the rest is read.
    QByteArray bytes = file.read(65536);
    if (kindOf(bytes) == Kind::Text && file.size() > options.limits.maxTextSize)
        throw opc::Error(
            opc::ErrorKind::TooLarge,
            QStringLiteral("The document \"%1\" is too large: plain text is joined up to "
                           "%2.")
                .arg(path)
                .arg(QLocale::c().formattedDataSize(options.limits.maxTextSize, 0,
                                                    QLocale::DataSizeTraditionalFormat)));
    // Bytes no reader here knows, under a name no converter takes, are refused unread.
    if (kindOf(bytes) == Kind::Binary && !convertibleByName(path))
        throw notReadable(path);
    bytes += file.readAll();
    if (bytes.isEmpty())
        throw opc::Error(opc::ErrorKind::CannotRead,
                         QStringLiteral("The document \"%1\" is empty.").arg(path));
    const Kind kind = kindOf(bytes);
    switch (kind) {
    case Kind::Package:
        return fromPackage(bytes, path, options.limits);
    case Kind::Ole:
        if (opc::protection::holdsEncryptedPackage(bytes))
            return fromPackage(unlockedPackage(bytes, path, options), path, options.limits);
        if (opc::protection::isProtectedBinaryDocument(bytes))
            throw opc::Error(
                opc::ErrorKind::CannotRead,
                QStringLiteral("The document \"%1\" is protected by a password.").arg(path));
        [[fallthrough]];
    case Kind::OpenDocument:
    case Kind::Rtf:
    case Kind::Html:
        return fromPackage(converted(path, kind, options), path, options.limits);
    case Kind::Text: {
        if (namedAsPackage(path))
            throw opc::Error(opc::ErrorKind::CannotRead,
                             QStringLiteral("The document \"%1\" is named as a word-processing "
                                            "package, but its content is text, not a package.")
                                 .arg(path));
        // A paragraph a line: past a million lines (twenty thousand pages) a join of the text
        // would take more than the gigabyte a document may.
        constexpr qsizetype MaxLines = 1'000'000;
        const QString text = decodeText(bytes);
        if (text.count(QChar('\n')) + text.count(QChar('\r')) - text.count(QStringLiteral("\r\n")) >
            MaxLines)
            throw opc::Error(opc::ErrorKind::TooLarge,
                             QStringLiteral("The document \"%1\" is too large: plain text is "
                                            "joined up to %2 lines.")
                                 .arg(path)
                                 .arg(MaxLines));
        Document doc = fromText(text);
        doc.d->label = path;
        return doc;
    }
    case Kind::Binary:
        break;
    }
    const opc::Error unreadable = notReadable(path);
    if (!convertibleByName(path))
        throw unreadable;
    QByteArray package;
    try {
        package = converted(path, kind, options);
    } catch (const opc::Error&) {
        throw unreadable;
    }
    return fromPackage(package, path, options.limits);
}

} // namespace engine::wml

namespace engine::wml {

void prepareConversions(const QStringList& paths, const OpenOptions& options) {
    std::vector<conversion::Request> requests;
    for (const QString& path : paths) {
        QFile file(path);
        if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray head = file.read(4096);
        const Kind kind = kindOf(head);
        if ((isLegacy(kind) || (kind == Kind::Binary && convertibleByName(path))) &&
            !(kind == Kind::Ole && isProtected(head + file.readAll())))
            requests.push_back({path, kind == Kind::Html});
    }
    conversion::start(requests, options);
}

bool conversionReady(const QString& path) {
    return conversion::ready(path);
}

void stopConversions() {
    conversion::stop();
}

} // namespace engine::wml
