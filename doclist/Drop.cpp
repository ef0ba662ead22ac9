#include "doclist/Drop.h"

#include "doclist/DocumentList.h"
#include "doclist/FolderWalk.h"
#include "frame/AppInfo.h"
#include "frame/ErrorTrap.h"
#include "frame/KnownNames.h"
#include "platform/PlatformServices.h"

#include <QMimeData>
#include <QUrl>

namespace doclist {

namespace {
// A path whose attributes cannot be read is neither: the caller reports it.
bool IsDroppedFolder(const QString& path) {
    return (doclist::GetAttributes(path) & doclist::Attribute::Directory) != 0;
}
} // namespace

bool OffersLocalFiles(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls())
        return false;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            return true;
    return false;
}

void AddDroppedFiles(const QMimeData& data, DocumentList& list, platform::Services& services,
                     frame::ErrorReporter& reporter) {
    QStringList paths;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    AddDroppedPaths(paths, list, services.events, reporter);
}

void AddDroppedPaths(const QStringList& paths, DocumentList& list, platform::EventLoop& events,
                     frame::ErrorReporter& reporter) {
    if (paths.isEmpty())
        return;
    // One failing item is reported and the drop goes on with the next.
    frame::ErrorTrap trap(reporter, frame::ReportLocation::Drop);
    for (const QString& path : paths) {
        bool isFolder = false;
        if (!trap.step(100, [&] { isFolder = IsDroppedFolder(path); }))
            continue;
        if (isFolder)
            trap.step(102, [&] {
                frame::ErrorTrap passing = frame::ErrorTrap::Passing();
                // What lies in hidden folders (a repository's objects, caches) is no document
                // of the user's, as hidden files are not.
                AppendFilesInFolderTree(path, QStringLiteral("*.*"), list, events, reporter,
                                        passing, HiddenFolders::Skipped);
            });
        else
            trap.step(104, [&] { list.AddDocument(path); });
    }
}

} // namespace doclist
