#pragma once

// Folder browser, folder walk and file listing.

#include <QString>

namespace platform {
class FileDialogs;
}

namespace AddFolder {

// The chosen folder, or empty text when nothing was chosen.
QString BrowseForFolder(platform::FileDialogs& dialogs, const QString& prompt,
                        const QString& startFolder);

} // namespace AddFolder
