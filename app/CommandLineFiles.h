#pragma once

// Files named on the command line, as a desktop's "Open With" passes them.

#include <QStringList>

namespace app {
class MainWindow;
}
namespace platform {
struct Services;
}

namespace app {

// Adds the files as if they were dropped on the list: folders add the files below them, and a
// path that cannot be read is reported. Relative paths are taken from the current folder.
void AddCommandLineFiles(const QStringList& paths, MainWindow& window,
                         platform::Services& services);

} // namespace app
