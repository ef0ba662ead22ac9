#pragma once

// The sample documents beside the program.

#include <QString>

namespace platform {
struct Services;
}

namespace doclist {
class DocumentList;
}

namespace Main {

// Records the sample folder's documents in the "Snapshot" setting.
void RecordSamples(platform::Services& services, const QString& programFolder);

// Appends the recorded samples that exist and are not listed, then offers to open the folder.
void AddSampleDocuments(doclist::DocumentList& list, platform::Services& services,
                        const QString& programFolder);

} // namespace Main
