#pragma once

// The join without a window, as quillary-join asks for it: the same driver and operations;
// progress, messages and error reports go to a text stream. The command line is read in cli/.

#include "join/ResultName.h"
#include "join/ResultOptions.h"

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

// AsEachDocument: every section keeps the orientation its document gave it.
enum class Orientation { Portrait, Landscape, AsEachDocument };

struct BatchRequest {
    // Where the result goes, as given.
    QString outputFolder;
    // The result's file name there.
    QString resultName = DefaultResultName;
    bool pageBreaks = false;
    Orientation orientation = Orientation::Portrait;
    ResultOptions options = DefaultResultOptions();
    // In join order.
    QStringList files;
    // Tried in turn on each protected document.
    QStringList passwords;
};

// The exit status (BatchExit).
int RunBatchJoin(BatchRequest request, automation::ObjectFactory& word,
                 platform::Clipboard& clipboard, platform::EventLoop& events, QTextStream& err);

} // namespace join
