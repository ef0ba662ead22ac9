#include "app/CommandLineFiles.h"

#include "app/MainWindow.h"
#include "doclist/Drop.h"

#include <QFileInfo>

namespace app {

void AddCommandLineFiles(const QStringList& paths, MainWindow& window,
                         platform::Services& services) {
    QStringList absolute;
    for (const QString& path : paths)
        absolute << QFileInfo(path).absoluteFilePath();
    doclist::AddDroppedPaths(absolute, window.documents(), services.events, window.reporter());
}

} // namespace app
