#pragma once

// Opening a file or folder on the desktop with the user told why when it cannot be done: the
// desktop's own opener says so only on standard error, which nobody sees.

#include <QString>

namespace platform {
struct Services;
}

namespace frame {

// Why `path` cannot be opened: it is gone, or the desktop had no program for it. Empty when the
// desktop took it.
QString OpenProblem(platform::Services& services, const QString& path);
// Opens `path`, or shows the user why it could not.
void OpenOrTell(platform::Services& services, const QString& path, const QString& title);

} // namespace frame
