#pragma once

// "Add Word File(s)": documents chosen in the file-open dialog.

namespace platform {
struct Services;
}
namespace frame {
class ErrorReporter;
}

namespace doclist {

class DocumentList;

void AddFilesByDialog(DocumentList& list, platform::Services& services,
                      frame::ErrorReporter& reporter);

} // namespace doclist
