#pragma once

// The automation interface answered by the in-process document engine.

#include "join/WordAutomation.h"

namespace platform {
class Clipboard;
}

namespace join {

// Each factory keeps the result it last saved parsed in memory and answers the next Open of that
// file from it while the file on disk is exactly the one written (size, modification time,
// identity); the document last copied is kept the same way for the paste that follows.
class EngineObjectFactory : public automation::ObjectFactory {
public:
    // How many opens were answered from memory; for tests and benchmarks.
    virtual int savedDocumentReuses() const = 0;
};

std::unique_ptr<EngineObjectFactory> CreateEngineObjectFactory(platform::Clipboard& clipboard);

} // namespace join
