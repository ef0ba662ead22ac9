#pragma once

// "Add Word File(s)": documents chosen in the file-open dialog.

#include <QString>

namespace platform {
struct Services;
}
namespace frame {
class ErrorReporter;
}

namespace doclist {
class DocumentList;
}

namespace app {

// What the dialog is asked for at every click.
inline constexpr int OpenFilesFlags = 2621953;
QString OpenFilesTitle();
// Every type the join reads first, then Word documents by their usual names, then all files.
QString OpenFilesFilter();

// The work of "Add Word File(s)": appends the chosen files in the dialog's order.
void AddFilesByDialog(doclist::DocumentList& list, platform::Services& services,
                      frame::ErrorReporter& reporter);

} // namespace app
