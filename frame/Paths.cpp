#include "frame/Paths.h"

#include "platform/Failure.h"
#include "platform/PlatformServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace frame {

namespace {
// Single pass over non-overlapping pairs: a run of n separators becomes ceil(n / 2).
QString CollapseDoubledSeparators(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        result += text[i];
        if (text[i] == Separator && i + 1 < text.size() && text[i + 1] == Separator)
            ++i;
    }
    return result;
}
} // namespace

QString FileNameFromPath(const QString& path) {
    return path.mid(path.lastIndexOf(Separator) + 1);
}

// There are no network-path prefixes here, so a leading pair collapses like any other.
QString NormalizePath(const QString& path) {
    return CollapseDoubledSeparators(path);
}

QString ExpandHome(const QString& path) {
    if (path == QStringLiteral("~") || path.startsWith(QStringLiteral("~/")))
        return QDir::homePath() + path.mid(1);
    return path;
}

QString GetDesktopFolder(platform::Shell& shell) {
    const QString desktop = shell.desktopFolder();
    if (desktop.isEmpty())
        throw platform::Failure(
            QCoreApplication::translate("frame::Paths",
                                        "Invalid procedure call or argument: the desktop "
                                        "folder could not be determined"),
            platform::ErrorNumber::InvalidArgument);
    return desktop + Separator;
}

} // namespace frame
