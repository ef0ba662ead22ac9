// Opening a file: recognised by its bytes, whatever its name.

#include "engine/Document.h"
#include "engine/DocumentImpl.h"
#include "engine/Error.h"

#include <csignal>
#include <cstring>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QUrl>
#include <unistd.h>

namespace engine {

namespace {

// Kind decides the route in Document::open. Package goes straight to fromPackage; OpenDocument,
// Ole, Rtf and Html pass through the converter first; Text is decoded; Binary is refused.
enum class Kind { Package, OpenDocument, Ole, Rtf, Html, Text, Binary };

bool startsWith(const QByteArray& bytes, const char* magic, int size) {
    return bytes.startsWith(QByteArrayView(magic, size));
}

// An OLE compound file that holds an encrypted package is a password-protected document.
bool holdsEncryptedPackage(const QByteArray& bytes) {
    // The stream name is matched as the raw UTF-16 bytes of a QString anywhere in the file, not
    // only in the compound file's directory.
    const QString name = QStringLiteral("EncryptedPackage");
    const QByteArray utf16(reinterpret_cast<const char*>(name.utf16()), name.size() * 2);
    return bytes.contains(utf16);
}

Kind kindOf(const QByteArray& bytes) {
    // The second signature is an empty zip's end record. An OpenDocument package is told by its
    // mimetype entry, whose name and uncompressed content lie side by side in the bytes; any other
    // zip is taken as a package.
    if (startsWith(bytes, "PK\x03\x04", 4) || startsWith(bytes, "PK\x05\x06", 4))
        return bytes.contains("mimetypeapplication/vnd.oasis.opendocument") ? Kind::OpenDocument
                                                                            : Kind::Package;
    if (startsWith(bytes, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
        return Kind::Ole;
    if (startsWith(bytes, "{\\rtf", 5))
        return Kind::Rtf;
    // Markup is sought in the first 1024 bytes, lowercased and trimmed, with a UTF-8 byte-order
    // mark skipped. An XML declaration counts only if an html tag appears within that window.
    const QByteArray head = bytes.left(1024).trimmed().toLower();
    const QByteArray start = head.startsWith("\xEF\xBB\xBF") ? head.mid(3).trimmed() : head;
    if (start.startsWith("<!doctype html") || start.startsWith("<html") ||
        (start.startsWith("<?xml") && head.contains("<html")))
        return Kind::Html;
    // A byte-order mark alone makes the file text, ahead of the NUL check, because UTF-16 text
    // holds NUL bytes.
    if (startsWith(bytes, "\xFF\xFE", 2) || startsWith(bytes, "\xFE\xFF", 2) ||
        startsWith(bytes, "\xEF\xBB\xBF", 3))
        return Kind::Text;
    // Text has no NUL bytes and few control characters.
    int controls = 0;
    // Only the first 64 KiB are probed. Any NUL makes the file binary; otherwise more than one
    // control character in a hundred does. With 65536 bytes probed, 656 controls give 65600 >
    // 65536 and binary, while 655 give text.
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
    // Invalid UTF-8 falls back to Latin-1, which maps every byte to a character, so decoding
    // cannot fail.
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(body);
}

QByteArray convert(const QString& path, Kind kind, const OpenOptions& options) {
    // An empty converter option skips the search and ends in the same not-installed error.
    const QString converter =
        options.converter.isEmpty() ? QString() : QStandardPaths::findExecutable(options.converter);
    if (converter.isEmpty())
        throw Error(QStringLiteral("The document \"%1\" is in a format Quillary reads only through "
                                   "LibreOffice, which is not installed.")
                        .arg(path));
    // The temporary folder and everything in it (the copy, the profile and the output) is removed
    // when work leaves scope, on success or on any throw.
    QTemporaryDir work;
    if (!work.isValid())
        throw Error(QStringLiteral("The document \"%1\" cannot be converted: no temporary folder.")
                        .arg(path));
    // A private profile: no clash with a running office suite, no user settings.
    const QString profile =
        QUrl::fromLocalFile(work.filePath(QStringLiteral("profile"))).toString();
    const QString out = work.filePath(QStringLiteral("out"));
    QDir().mkpath(out);
    // The input goes by a neutral name, so nothing in its name can act as an option.
    const QString input = work.filePath(
        QStringLiteral("input.") +
        QFileInfo(path).suffix().toLower().remove(QRegularExpression(QStringLiteral("[^a-z0-9]"))));
    // The suffix keeps only a to z and 0 to 9 after lowercasing, so "x.R-TF" is copied as
    // "input.rtf".
    if (!QFile::copy(path, input))
        throw Error(QStringLiteral("The document \"%1\" cannot be read.").arg(path));
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments = {QStringLiteral("-env:UserInstallation=") + profile,
                             QStringLiteral("--headless"), QStringLiteral("--norestore")};
    // Web pages open as text documents, not as web pages that have no word-processing export.
    if (kind == Kind::Html)
        arguments << QStringLiteral("--infilter=HTML (StarWriter)");
    arguments << QStringLiteral("--convert-to") << QStringLiteral("docx:MS Word 2007 XML")
              << QStringLiteral("--outdir") << out << input;
    // Its own process group, so a converter that overruns goes with every helper it started.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start(converter, arguments);
    if (!process.waitForStarted())
        throw Error(
            QStringLiteral("The document \"%1\" cannot be converted: LibreOffice does not start.")
                .arg(path));
    // conversionTimeout counts milliseconds, as the division in the message shows. waitForFinished
    // returns false when that time runs out.
    if (!process.waitForFinished(int(options.conversionTimeout.count()))) {
        // The child made itself a group leader, so its pid is also its group id, and a negative
        // pid signals the whole group. process.kill and the short wait then reap the converter
        // itself.
        if (const qint64 group = process.processId(); group > 0)
            ::kill(pid_t(-group), SIGKILL);
        process.kill();
        process.waitForFinished(5000);
        throw Error(QStringLiteral("The document \"%1\" cannot be converted: LibreOffice took "
                                   "longer than %2 seconds and was stopped.")
                        .arg(path)
                        .arg(double(options.conversionTimeout.count()) / 1000.0));
    }
    // The exit code says nothing: the output file does.
    QFile result(QDir(out).filePath(QFileInfo(input).completeBaseName() + QStringLiteral(".docx")));
    // The converter names its output after the input's base name, so input.rtf yields
    // out/input.docx. A missing or empty file is the only failure test.
    if (!result.open(QIODevice::ReadOnly) || result.size() == 0)
        throw Error(QStringLiteral(
                        "The document \"%1\" cannot be converted: LibreOffice could not read it.")
                        .arg(path));
    return result.readAll();
}

} // namespace

// Checks run cheapest first: regular file, opening, then the size limit before the whole file is
// read, then emptiness. The kind then comes from the bytes alone.
Document Document::open(const QString& path, const OpenOptions& options) {
    QFile file(path);
    if (!QFileInfo(path).isFile())
        throw Error(QStringLiteral("The document \"%1\" does not exist.").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("The document \"%1\" cannot be read: %2.")
                        .arg(path, file.errorString()));
    if (file.size() > options.limits.maxTotalSize)
        throw Error(QStringLiteral("The document \"%1\" is too large.").arg(path));
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        throw Error(QStringLiteral("The document \"%1\" is empty.").arg(path));
    const Kind kind = kindOf(bytes);
    switch (kind) {
    case Kind::Package:
        return fromPackage(bytes, path, options.limits);
    case Kind::Ole:
        // An OLE file that holds an encrypted package is refused here. Any other OLE file goes on
        // to the converter, like the kinds below.
        if (holdsEncryptedPackage(bytes))
            throw Error(
                QStringLiteral("The document \"%1\" is protected by a password.").arg(path));
        [[fallthrough]];
    case Kind::OpenDocument:
    case Kind::Rtf:
    case Kind::Html: {
        const QByteArray converted = convert(path, kind, options);
        return fromPackage(converted, path, options.limits);
    }
    case Kind::Text: {
        // fromText is given no path, so the label is set here; packages receive theirs through
        // fromPackage.
        Document doc = fromText(decodeText(bytes));
        doc.d->label = path;
        return doc;
    }
    case Kind::Binary:
        break;
    }
    throw Error(
        QStringLiteral("The document \"%1\" is not in a format Quillary can read.").arg(path));
}

} // namespace engine
