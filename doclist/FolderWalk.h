#pragma once

// Folder browser, folder walk and file listing.

#include <QString>
#include <QStringList>

namespace platform {
class EventLoop;
}
namespace frame {
class ErrorReporter;
class ErrorTrap;
} // namespace frame
namespace doclist {
class DocumentList;
}

namespace doclist {

// Attribute values as the walk and the folder addition test them.
namespace Attribute {
constexpr int ReadOnly = 1;
constexpr int Hidden = 2;
constexpr int System = 4;
constexpr int Directory = 16;
constexpr int Archive = 32;
constexpr int Link = 1024;
// Exact values that are never entered.
constexpr int HiddenSystemDirectory = 22;
constexpr int HiddenSystemDirectoryLink = 1046;
// Exact value of files the folder addition leaves out.
constexpr int HiddenArchive = 34;
} // namespace Attribute

// The platform's limits: a path must be shorter than MaxPathBytes, a name at most MaxNameBytes.
constexpr int MaxPathBytes = 4096;
constexpr int MaxNameBytes = 255;

// Throws platform::Failure when the path's attributes cannot be read.
int GetAttributes(const QString& path);

// Folder paths ending in one separator.
using FolderList = QStringList;

// Whether a walk goes into hidden folders (".git", ".cache") below the folders it starts from.
enum class HiddenFolders { Entered, Skipped };

// Extends `folders` with every folder below its entries, in level order; removes entries whose
// content cannot be listed. Reports its own failures.
void appendSubfolders(FolderList& folders, bool recursive, platform::EventLoop& events,
                      frame::ErrorReporter& reporter,
                      HiddenFolders hidden = HiddenFolders::Entered);

// Control characters and "?" are refused in folder names.
bool HasUnusualCharacters(const QString& text);

// Names of the files in `folder` matching the wildcard `pattern`, hidden ones included, in
// listing order; empty when none match or the folder does not exist. Throws when the folder
// cannot be listed.
QStringList ListFiles(const QString& folder, const QString& pattern);

// Case-insensitive wildcard match, "*" any run and "?" one character.
bool MatchesPattern(const QString& name, const QString& pattern);

// Appends every file below `folder` (itself included) whose name matches `pattern`, folder by
// folder in level order. Under a reporting `trap` each failing step is reported and the rest
// goes on; under a passing one the first failure escapes.
void AppendFilesInFolderTree(const QString& folder, const QString& pattern,
                             doclist::DocumentList& list, platform::EventLoop& events,
                             frame::ErrorReporter& reporter, frame::ErrorTrap& trap,
                             HiddenFolders hidden = HiddenFolders::Entered);

} // namespace doclist
