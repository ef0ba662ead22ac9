#pragma once

// The automation interface answered by the in-process document engine.

#include "join/WordAutomation.h"

namespace platform {
class Clipboard;
}

namespace join {

std::unique_ptr<automation::ObjectFactory>
CreateEngineObjectFactory(platform::Clipboard& clipboard);

// The result last saved stays parsed in memory and is reused by the next Open of that file while
// the file on disk is exactly the one written (size, modification time, identity). Forgetting it
// only costs a re-read. The document last copied is kept the same way for the paste that follows.
void ForgetSavedDocuments();
// How many opens were answered from memory since the start; for tests and benchmarks.
int SavedDocumentReuses();

} // namespace join
