#pragma once

// "Add All Word File(s) In Folder": an extension, a folder, and every matching file below it.

#include <QString>

namespace platform {
struct Services;
class WindowPointer;
} // namespace platform
namespace frame {
class ErrorReporter;
}
namespace doclist {
class DocumentList;
}

namespace app {

// The pattern for an extension as typed at the prompt: "docx", ".docx" and "*.docx" alike give
// "*.docx", "*" gives "*.*". Letter case does not matter to the match.
QString PatternFromExtension(const QString& extension);

// Told when a folder addition found no file to add.
QString NoFilesFoundMessage(const QString& pattern, const QString& folder);

// The whole command; `title` is the caption of its prompt and message.
void AddAllFilesInFolder(doclist::DocumentList& list, platform::Services& services,
                         platform::WindowPointer& pointer, frame::ErrorReporter& reporter,
                         const QString& title);

} // namespace app
