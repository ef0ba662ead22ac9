/*
 * Turns command-line paths into absolute file URLs, packs them into a QMimeData and hands it to
 * the drop handler, so they are added exactly as files dropped on the list; an empty list returns
 * at once.
 */
#include "app/CommandLineFiles.h"

#include "app/MainWindow.h"
#include "doclist/Drop.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace app {

void AddCommandLineFiles(const QStringList& paths, MainWindow& window,
                         platform::Services& services) {
    if (paths.isEmpty())
        return;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    QMimeData dropped;
    dropped.setUrls(urls);
    doclist::AddDroppedFiles(dropped, window.documents(), services, window.reporter());
}

} // namespace app
