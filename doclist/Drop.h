#pragma once

// Files and folders dropped on the document list.

class QMimeData;

namespace platform {
struct Services;
}
namespace frame {
class ErrorReporter;
}

namespace doclist {

class DocumentList;

// Whether the dragged data offers a list of local files; without one no drop is possible.
bool OffersLocalFiles(const QMimeData* data);

// Appends each dropped file as given and every file below each dropped folder, in drop order.
void AddDroppedFiles(const QMimeData& data, DocumentList& list, platform::Services& services,
                     frame::ErrorReporter& reporter);

} // namespace doclist
