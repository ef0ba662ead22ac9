#pragma once

// Files and folders dropped on the document list.

class QMimeData;
#include <QStringList>

namespace platform {
class EventLoop;
struct Services;
} // namespace platform
namespace frame {
class ErrorReporter;
}

namespace doclist {

class DocumentList;

// Whether the dragged data offers a list of local files; without one no drop is possible.
bool OffersLocalFiles(const QMimeData* data);

// Appends each dropped file as given and every file below each dropped folder, in drop order;
// hidden folders below a dropped folder are left out.
void AddDroppedFiles(const QMimeData& data, DocumentList& list, platform::Services& services,
                     frame::ErrorReporter& reporter);

// The same for paths: files, and folders whose files are added.
void AddDroppedPaths(const QStringList& paths, DocumentList& list, platform::EventLoop& events,
                     frame::ErrorReporter& reporter);

} // namespace doclist
