#include "doclist/Samples.h"

namespace Main {

void RecordSamples(platform::Services&, const QString&) {}

void AddSampleDocuments(doclist::DocumentList&, platform::Services&, const QString&) {}

} // namespace Main
