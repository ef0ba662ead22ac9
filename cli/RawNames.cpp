/*
 * Decodes argv to text and keeps each argument whose text encodes back to the same bytes. Another
 * argument that names an existing entry is replaced by a symbolic link to it, named with the
 * decoded text, in a temporary folder made on first need. The QTemporaryDir is owned by the
 * object, so the links last as long as it does.
 */
#include "cli/RawNames.h"

#include "base/TemporaryFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <unistd.h>

namespace cli {

RawNames::RawNames() = default;
RawNames::~RawNames() = default;

QStringList RawNames::arguments(int argc, const char* const* argv) {
    QStringList decoded;
    for (int i = 0; i < argc; ++i) {
        const QByteArray raw(argv[i]);
        const QString text = QFile::decodeName(raw);
        // The program's name is always kept as decoded. An argument that round-trips already names
        // its file through the text.
        decoded << (i == 0 || QFile::encodeName(text) == raw ? text : linkTo(raw, text));
    }
    return decoded;
}

QString RawNames::linkTo(const QByteArray& raw, const QString& decoded) {
    struct stat info {};
    // lstat also accepts a dangling link, which is linked to as it stands.
    if (::lstat(raw.constData(), &info) != 0)
        return decoded; // no file: told as such by whoever looks for it
    QByteArray absolute = raw;
    // A relative path is made absolute from the current folder, because the link lives in another
    // folder and its target would otherwise resolve from there.
    if (!raw.startsWith('/')) {
        char folder[4096];
        if (!::getcwd(folder, sizeof folder))
            return decoded;
        absolute = QByteArray(folder) + '/' + raw;
    }
    if (!links_) {
        links_ = std::make_unique<QTemporaryDir>(base::TemporaryFolderTemplate());
        if (!links_->isValid())
            return decoded;
    }
    // A folder per name: two names may decode alike.
    const QString folder = links_->filePath(QString::number(++made_));
    const QString link = folder + QLatin1Char('/') + QFileInfo(decoded).fileName();
    // If the folder or the link cannot be made, the decoded text is used as is.
    if (!QDir().mkdir(folder) ||
        ::symlink(absolute.constData(), QFile::encodeName(link).constData()) != 0)
        return decoded;
    return link;
}

} // namespace cli
