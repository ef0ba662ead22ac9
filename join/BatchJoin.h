#pragma once

// The join without a window: `quillary-join [--page-breaks] [--landscape] [result options]
// --output FOLDER FILE...`
// runs the same driver and operations; progress, messages and error reports go to a text stream.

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
} // namespace BatchExit

// `arguments` starts with the program's name. `out` gets the help text, `err` everything else.
int RunBatchJoin(QStringList arguments, automation::ObjectFactory& word,
                 platform::Clipboard& clipboard, platform::EventLoop& events, QTextStream& out,
                 QTextStream& err);

} // namespace join
