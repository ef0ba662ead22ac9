// Opening a file: recognised by its bytes, whatever its name.

#include "engine/opc/Error.h"
#include "engine/opc/SafeFile.h"
#include "engine/wml/Document.h"
#include "engine/wml/DocumentImpl.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace engine {

namespace {

enum class Kind { Package, OpenDocument, Ole, Rtf, Html, Text, Binary };

bool startsWith(const QByteArray& bytes, const char* magic, int size) {
    return bytes.startsWith(QByteArrayView(magic, size));
}

// An OLE compound file that holds an encrypted package is a password-protected document.
bool holdsEncryptedPackage(const QByteArray& bytes) {
    const QString name = QStringLiteral("EncryptedPackage");
    const QByteArray utf16(reinterpret_cast<const char*>(name.utf16()), name.size() * 2);
    return bytes.contains(utf16);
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

QString findConverter(const OpenOptions& options) {
    return options.converter.isEmpty() ? QString()
                                       : QStandardPaths::findExecutable(options.converter);
}

// The input goes by a neutral name, so nothing in its name can act as an option.
QString neutralInputName(const QString& path, int index) {
    return QStringLiteral("input%1.").arg(index) +
           QFileInfo(path).suffix().toLower().remove(
               QRegularExpression(QStringLiteral("[^a-z0-9]")));
}

enum class RunResult { Finished, DoesNotStart, TooLong };

// One converter run for all `inputs` (files in `work`), results in work/out. The exit code says
// nothing: callers judge by the output files.
class ConverterRun {
public:
    ConverterRun(const QString& converter, const QTemporaryDir& work, bool html,
                 const QStringList& inputs) {
        // A private profile: no clash with a running office suite, no user settings.
        const QString profile =
            QUrl::fromLocalFile(work.filePath(QStringLiteral("profile"))).toString();
        const QString out = work.filePath(QStringLiteral("out"));
        QDir().mkpath(out);
        process_.setProcessChannelMode(QProcess::MergedChannels);
        QStringList arguments = {QStringLiteral("-env:UserInstallation=") + profile,
                                 QStringLiteral("--headless"), QStringLiteral("--norestore")};
        // Web pages open as text documents, not as web pages that have no word-processing export.
        if (html)
            arguments << QStringLiteral("--infilter=HTML (StarWriter)");
        arguments << QStringLiteral("--convert-to") << QStringLiteral("docx:MS Word 2007 XML")
                  << QStringLiteral("--outdir") << out << inputs;
        // Its own process group, so a converter that overruns goes with every helper it started.
        process_.setChildProcessModifier([] { ::setpgid(0, 0); });
        process_.start(converter, arguments);
        started_ = process_.waitForStarted();
    }

    RunResult wait(std::chrono::milliseconds timeout) {
        if (!started_)
            return RunResult::DoesNotStart;
        if (!process_.waitForFinished(int(std::max<qint64>(1, timeout.count())))) {
            if (const qint64 group = process_.processId(); group > 0)
                ::kill(pid_t(-group), SIGKILL);
            process_.kill();
            process_.waitForFinished(5000);
            return RunResult::TooLong;
        }
        return RunResult::Finished;
    }

private:
    QProcess process_;
    bool started_ = false;
};

RunResult runConverter(const QString& converter, const QTemporaryDir& work, bool html,
                       const QStringList& inputs, std::chrono::milliseconds timeout) {
    return ConverterRun(converter, work, html, inputs).wait(timeout);
}

QByteArray readConverted(const QTemporaryDir& work, const QString& input) {
    QFile result(QDir(work.filePath(QStringLiteral("out")))
                     .filePath(QFileInfo(input).completeBaseName() + QStringLiteral(".docx")));
    if (!result.open(QIODevice::ReadOnly) || result.size() == 0)
        return {};
    return result.readAll();
}

QByteArray convert(const QString& path, Kind kind, const OpenOptions& options) {
    const QString converter = findConverter(options);
    if (converter.isEmpty())
        throw Error(QStringLiteral("The document \"%1\" is in a format Quillary reads only through "
                                   "LibreOffice, which is not installed.")
                        .arg(path));
    QTemporaryDir work;
    if (!work.isValid())
        throw Error(QStringLiteral("The document \"%1\" cannot be converted: no temporary folder.")
                        .arg(path));
    const QString input = work.filePath(neutralInputName(path, 0));
    if (!QFile::copy(path, input))
        throw Error(QStringLiteral("The document \"%1\" cannot be read.").arg(path));
    switch (runConverter(converter, work, kind == Kind::Html, {input}, options.conversionTimeout)) {
    case RunResult::DoesNotStart:
        throw Error(
            QStringLiteral("The document \"%1\" cannot be converted: LibreOffice does not start.")
                .arg(path));
    case RunResult::TooLong:
        throw Error(QStringLiteral("The document \"%1\" cannot be converted: LibreOffice took "
                                   "longer than %2 seconds and was stopped.")
                        .arg(path)
                        .arg(double(options.conversionTimeout.count()) / 1000.0));
    case RunResult::Finished:
        break;
    }
    QByteArray converted = readConverted(work, input);
    if (converted.isEmpty())
        throw Error(QStringLiteral(
                        "The document \"%1\" cannot be converted: LibreOffice could not read it.")
                        .arg(path));
    return converted;
}

// Conversions made ahead for a list, kept while the file is the one that was converted.
struct Conversion {
    qint64 size = -1;
    QDateTime modified;
    QByteArray package;
};

std::map<QString, Conversion>& conversions() {
    static std::map<QString, Conversion> kept;
    return kept;
}

bool sameFile(const Conversion& conversion, const QFileInfo& info) {
    return conversion.size == info.size() && conversion.modified == info.lastModified();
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
    const auto kept = conversions().find(path);
    if (kept != conversions().end() && sameFile(kept->second, QFileInfo(path)))
        return kept->second.package;
    return convert(path, kind, options);
}

bool isLegacy(Kind kind) {
    return kind == Kind::Ole || kind == Kind::OpenDocument || kind == Kind::Rtf ||
           kind == Kind::Html;
}

// Opens `path` for reading when it is a regular file. A pipe or a device is never opened, so
// nothing waits for a writer; the result of a join is checked to be the join's own.
void openRegular(const QString& path, QFile& file) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        throw Error(QStringLiteral("The document \"%1\" does not exist.").arg(path));
    if (!S_ISREG(info.st_mode))
        throw Error(QStringLiteral("The document \"%1\" is not a regular file.").arg(path));
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        const QString why = QString::fromLocal8Bit(std::strerror(fd < 0 ? errno : EINVAL));
        if (fd >= 0)
            ::close(fd);
        throw Error(QStringLiteral("The document \"%1\" cannot be read: %2.").arg(path, why));
    }
    safefile::expectOwnResult(path, info);
}

} // namespace

Document Document::open(const QString& path, const OpenOptions& options) {
    safefile::recover(path);
    QFile file;
    openRegular(path, file);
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
        if (holdsEncryptedPackage(bytes))
            throw Error(
                QStringLiteral("The document \"%1\" is protected by a password.").arg(path));
        [[fallthrough]];
    case Kind::OpenDocument:
    case Kind::Rtf:
    case Kind::Html:
        return fromPackage(converted(path, kind, options), path, options.limits);
    case Kind::Text: {
        Document doc = fromText(decodeText(bytes));
        doc.d->label = path;
        return doc;
    }
    case Kind::Binary:
        break;
    }
    const Error unreadable(
        QStringLiteral("The document \"%1\" is not in a format Quillary can read.").arg(path));
    if (!convertibleByName(path))
        throw unreadable;
    QByteArray package;
    try {
        package = converted(path, kind, options);
    } catch (const Error&) {
        throw unreadable;
    }
    return fromPackage(package, path, options.limits);
}

} // namespace engine

namespace engine {

void prepareConversions(const QStringList& paths, const OpenOptions& options) {
    std::map<QString, Conversion> kept;
    // Per kind of input filter: the inputs still to convert, by their file.
    std::map<bool, std::vector<std::pair<QString, QFileInfo>>> pending;
    for (const QString& path : paths) {
        if (kept.count(path) != 0)
            continue;
        const QFileInfo info(path);
        QFile file(path);
        if (!info.isFile() || !file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray head = file.read(4096);
        const Kind kind = kindOf(head);
        if (!(isLegacy(kind) || (kind == Kind::Binary && convertibleByName(path))) ||
            (kind == Kind::Ole && holdsEncryptedPackage(head + file.readAll())))
            continue;
        const auto before = conversions().find(path);
        if (before != conversions().end() && sameFile(before->second, info)) {
            kept[path] = before->second;
            continue;
        }
        kept[path] = Conversion{}; // placeholder: a failed conversion is tried again at open
        pending[kind == Kind::Html].emplace_back(path, info);
    }
    const QString converter = findConverter(options);
    if (converter.isEmpty())
        pending.clear();
    // One converter per core, each with its own profile, dealt the files in list order.
    const std::size_t cores = std::size_t(std::clamp(QThread::idealThreadCount(), 1, 4));
    for (auto& [html, files] : pending) {
        const std::size_t workers = std::min(cores, files.size());
        std::vector<std::unique_ptr<QTemporaryDir>> work;
        std::vector<QStringList> inputs(workers);
        std::vector<QString> inputOf(files.size());
        for (std::size_t w = 0; w < workers; ++w)
            work.push_back(std::make_unique<QTemporaryDir>());
        for (std::size_t i = 0; i < files.size(); ++i) {
            const QTemporaryDir& dir = *work[i % workers];
            const QString input = dir.filePath(neutralInputName(files[i].first, int(i)));
            if (dir.isValid() && QFile::copy(files[i].first, input)) {
                inputOf[i] = input;
                inputs[i % workers] << input;
            }
        }
        std::vector<std::unique_ptr<ConverterRun>> runs;
        for (std::size_t w = 0; w < workers; ++w)
            if (!inputs[w].isEmpty())
                runs.push_back(
                    std::make_unique<ConverterRun>(converter, *work[w], html, inputs[w]));
        // A whole share may take a while; the bound still holds for every file of it. The
        // workers run side by side, so each is given its bound from the same start.
        const auto deadline = std::chrono::steady_clock::now() +
                              options.conversionTimeout *
                                  std::max<qsizetype>(1, qsizetype(files.size() / workers) / 4 + 1);
        for (auto& run : runs)
            run->wait(std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now()));
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (inputOf[i].isEmpty())
                continue;
            const QByteArray converted = readConverted(*work[i % workers], inputOf[i]);
            if (!converted.isEmpty())
                kept[files[i].first] =
                    Conversion{files[i].second.size(), files[i].second.lastModified(), converted};
        }
    }
    std::erase_if(kept, [](const auto& entry) { return entry.second.package.isEmpty(); });
    conversions() = std::move(kept);
}

} // namespace engine
