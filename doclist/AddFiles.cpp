/*
 * Holds the definition of AddFilesByDialog for the document list.
 */
#include "doclist/AddFiles.h"

namespace doclist {

void AddFilesByDialog(DocumentList&, platform::Services&, frame::ErrorReporter&) {}

} // namespace doclist
