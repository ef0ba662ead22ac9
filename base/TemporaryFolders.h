#pragma once

// Quillary's private temporary folders carry the id of the process that made them, so a run
// after a kill can tell which were left behind.

#include <QString>

namespace base {

// The template for a QTemporaryDir of this process.
QString TemporaryFolderTemplate();

// Removes the temporary folders of processes of this user that are gone; returns how many.
int RemoveAbandonedTemporaryFolders();

} // namespace base
