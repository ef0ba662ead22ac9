#include "join/ResultOptions.h"

#include "frame/Settings.h"
#include "platform/Failure.h"

namespace join {

namespace {
struct Field {
    const QString& key;
    bool ResultOptions::*flag;
};

const Field Fields[] = {
    {ResultOptionKey::Titles, &ResultOptions::titles},
    {ResultOptionKey::TableOfContents, &ResultOptions::tableOfContents},
    {ResultOptionKey::OddPages, &ResultOptions::oddPages},
    {ResultOptionKey::RestartPageNumbers, &ResultOptions::restartPageNumbers},
    {ResultOptionKey::SavePdf, &ResultOptions::savePdf},
    {ResultOptionKey::AcceptChanges, &ResultOptions::acceptChanges},
    {ResultOptionKey::LeaveOutComments, &ResultOptions::leaveOutComments},
};
} // namespace

ResultOptions LoadResultOptions(platform::SettingsStore& store) {
    ResultOptions options;
    for (const Field& field : Fields) {
        try {
            options.*field.flag = frame::BooleanReading(
                frame::GetSetting(store, field.key, frame::BooleanText(false)));
        } catch (const platform::Failure&) {
            options.*field.flag = false;
        }
    }
    return options;
}

void SaveResultOptions(platform::SettingsStore& store, const ResultOptions& options) {
    for (const Field& field : Fields)
        frame::SaveSetting(store, field.key, frame::BooleanText(options.*field.flag));
}

} // namespace join
