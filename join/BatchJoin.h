#pragma once

// The join without a window, as quillary-join asks for it: the same driver and operations;
// progress, messages and error reports go to a text stream. The command line is read in cli/.

#include "join/JoinRequest.h"

#include <QStringList>

class QTextStream;

namespace join::automation {
class ObjectFactory;
}
namespace platform {
class Clipboard;
class EventLoop;
} // namespace platform

namespace join {

namespace BatchExit {
constexpr int Done = 0;
// A report was shown, or the join did not run to its end.
constexpr int Failed = 1;
constexpr int Usage = 2;
// Every document was joined, but damaged parts of some (a theme, a font table) were left out.
constexpr int PartsLeftOut = 3;
} // namespace BatchExit

// The exit status (BatchExit).
int RunBatchJoin(JoinRequest request, automation::ObjectFactory& word,
                 platform::Clipboard& clipboard, platform::EventLoop& events, QTextStream& err);

} // namespace join
