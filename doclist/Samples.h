#pragma once

// The sample documents beside the program.

#include <QString>

namespace platform {
class EventLoop;
struct Services;
} // namespace platform

namespace doclist {
class DocumentList;
}

namespace doclist {

// Both directions of the sample record's scrambling use this key.
inline const QString ScrambleKey = QStringLiteral("marigold");

inline const QString OpenSampleFolderQuestion =
    QStringLiteral("Would you like this software to open the folder where these sample files are "
                   "stored (so that you can view them before working with them)?");

// The sample folder, ending in a separator: "Samples" beside the program (the build tree), else
// the installed "share/quillary/samples" of the program's prefix.
QString SampleFolder(const QString& programFolder);

// Records the sample folder's documents in the "Snapshot" setting.
void RecordSamples(platform::Services& services, const QString& programFolder);

// Appends the recorded samples that exist and are not listed, then offers to open the folder.
void AddSampleDocuments(doclist::DocumentList& list, platform::Services& services,
                        const QString& programFolder, const QString& title);

// A keyed shift of the UTF-8 bytes; the result holds one character per byte (codes 1 to 255).
// Texts longer than 32767 bytes fail with an overflow. Pending events run once per byte.
QString ScrambleText(const QString& text, const QString& key, platform::EventLoop& events);
// The reverse of ScrambleText with the same key.
QString UnscrambleText(const QString& text, const QString& key, platform::EventLoop& events);

} // namespace doclist
