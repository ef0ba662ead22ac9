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
inline const QString OpenFilesTitle =
    QStringLiteral("Add File(s) - Hold Ctrl to select multiple files");
inline const QString OpenFilesFilter =
    QStringLiteral("Word Documents (*.do*)|*.do*|All Files (*.*)|*.*");

// The work of "Add Word File(s)": appends the chosen files in the dialog's order.
void AddFilesByDialog(doclist::DocumentList& list, platform::Services& services,
                      frame::ErrorReporter& reporter);

} // namespace app
