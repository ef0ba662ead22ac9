#pragma once

// What the result gets beyond the documents themselves. Every option is off by default, so the
// plain join stays as it always was (plus one hidden bookmark per document, which is always on).
// The window keeps them in the settings store under the keys below; the batch command takes
// them as flags.

#include <QString>

namespace platform {
class SettingsStore;
}

namespace join {

struct ResultOptions {
    // A paragraph with the file's name, in a heading style of its own, before each document.
    bool titles = false;
    // A table of contents over those titles at the start of the result.
    bool tableOfContents = false;
    // Each document starts on a right-hand (odd) page; implies page breaks.
    bool oddPages = false;
    // Each document's page numbers start again at 1.
    bool restartPageNumbers = false;
    // "Joined.pdf" beside the result, made from the finished result.
    bool savePdf = false;
    // Tracked changes accepted in each document on its way in.
    bool acceptChanges = false;
    // Comments not carried over.
    bool leaveOutComments = false;

    bool operator==(const ResultOptions&) const = default;
};

// Settings keys, in the program's settings section.
namespace ResultOptionKey {
inline const QString Titles = QStringLiteral("Titles");
inline const QString TableOfContents = QStringLiteral("TableOfContents");
inline const QString OddPages = QStringLiteral("OddPages");
inline const QString RestartPageNumbers = QStringLiteral("RestartPageNumbers");
inline const QString SavePdf = QStringLiteral("SavePdf");
inline const QString AcceptChanges = QStringLiteral("AcceptChanges");
inline const QString LeaveOutComments = QStringLiteral("LeaveOutComments");
} // namespace ResultOptionKey

// A stored value that is not a truth value reads as off.
ResultOptions LoadResultOptions(platform::SettingsStore& store);
void SaveResultOptions(platform::SettingsStore& store, const ResultOptions& options);

} // namespace join
