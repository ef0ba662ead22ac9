#pragma once

// The automation interface answered by the in-process document engine.

#include "join/WordAutomation.h"

namespace platform {
class Clipboard;
}

namespace join {

std::unique_ptr<Word::ObjectFactory> CreateEngineObjectFactory(platform::Clipboard& clipboard);

} // namespace join
