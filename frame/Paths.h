#pragma once

// Path and file helpers shared by the window's handlers.

#include <QString>

namespace platform {
class Shell;
}

namespace frame {

// The one path separator of this platform.
inline constexpr QChar Separator = QLatin1Char('/');

QString FileNameFromPath(const QString& path);
// Collapses doubled separators in one pass, the leading ones included.
QString NormalizePath(const QString& path);

// "~" and a leading "~/" stand for the home folder, as in a shell; other text is unchanged.
QString ExpandHome(const QString& path);

// The desktop folder ending in exactly one separator; throws when it cannot be determined.
QString GetDesktopFolder(platform::Shell& shell);

} // namespace frame
