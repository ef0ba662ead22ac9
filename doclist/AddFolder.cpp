/*
 * Asks the given file dialogs for a folder and passes the answer through unchanged.
 */
#include "doclist/AddFolder.h"

#include "platform/PlatformServices.h"

namespace AddFolder {

QString BrowseForFolder(platform::FileDialogs& dialogs, const QString& prompt,
                        const QString& startFolder) {
    return dialogs.browseForFolder(prompt, startFolder);
}

} // namespace AddFolder
