#include "join/ResultOptions.h"

#include "frame/Settings.h"
#include "platform/Failure.h"

#include <algorithm>
#include <QCoreApplication>

namespace join {

namespace {

// One row an option, in the Join menu's order.
const ResultOptionRow Rows[] = {
    {.flag = &ResultOptions::titles,
     .settingsKey = QStringLiteral("Titles"),
     .menuText = QT_TRANSLATE_NOOP("join::ResultOptions", "&Title Each Document"),
     .commandLineName = QStringLiteral("titles"),
     .helpText = QStringLiteral("Put the file's name, as a heading, before each document.")},
    {.flag = &ResultOptions::tableOfContents,
     .settingsKey = QStringLiteral("TableOfContents"),
     .menuText = QT_TRANSLATE_NOOP("join::ResultOptions", "Table of &Contents"),
     .commandLineName = QStringLiteral("toc"),
     .helpText = QStringLiteral(
         "Start the result with a table of contents of the documents (implies --titles).")},
    {.flag = &ResultOptions::oddPages,
     .settingsKey = QStringLiteral("OddPages"),
     .menuText = QT_TRANSLATE_NOOP("join::ResultOptions", "Start Each on a &Right-Hand Page"),
     .commandLineName = QStringLiteral("odd-pages"),
     .helpText =
         QStringLiteral("Start each document on a right-hand (odd) page, for two-sided printing.")},
    {.flag = &ResultOptions::restartPageNumbers,
     .settingsKey = QStringLiteral("RestartPageNumbers"),
     .menuText = QT_TRANSLATE_NOOP("join::ResultOptions", "Restart &Page Numbers"),
     .commandLineName = QStringLiteral("restart-page-numbers"),
     .helpText = QStringLiteral("Number each document's pages from 1.")},
    {.flag = &ResultOptions::savePdf,
     .settingsKey = QStringLiteral("SavePdf"),
     .menuText = QT_TRANSLATE_NOOP("join::ResultOptions", "Also Save a P&DF"),
     .commandLineName = QStringLiteral("pdf"),
     .helpText = QStringLiteral("Also save Joined.pdf beside Joined.doc (needs LibreOffice)."),
     .startsMenuGroup = true},
    {.flag = &ResultOptions::acceptChanges,
     .settingsKey = QStringLiteral("AcceptChanges"),
     .menuText = QT_TRANSLATE_NOOP("join::ResultOptions", "&Accept Tracked Changes"),
     .commandLineName = QStringLiteral("accept-changes"),
     .helpText = QStringLiteral("Accept the tracked changes of every document.")},
    {.flag = &ResultOptions::leaveOutComments,
     .settingsKey = QStringLiteral("LeaveOutComments"),
     .menuText = QT_TRANSLATE_NOOP("join::ResultOptions", "Leave Out C&omments"),
     .commandLineName = QStringLiteral("no-comments"),
     .helpText = QStringLiteral("Leave the documents' comments out.")},
    {.flag = &ResultOptions::gatherProblems,
     .settingsKey = QStringLiteral("GatherProblems"),
     .menuText =
         QT_TRANSLATE_NOOP("join::ResultOptions", "Don't &Stop for Documents That Cannot Be Read"),
     .commandLineName = {}, // quillary-join never stops for them
     .helpText = QStringLiteral("List the documents that cannot be read, with their causes, "
                                "under \"Done.\" instead of a report for each that waits for "
                                "OK."),
     .startsMenuGroup = true},
};

} // namespace

QString MenuTextOf(const ResultOptionRow& row) {
    return QCoreApplication::translate("join::ResultOptions", row.menuText.toUtf8().constData());
}

std::span<const ResultOptionRow> ResultOptionRows() {
    return Rows;
}

const ResultOptionRow& ResultOptionRowOf(bool ResultOptions::*flag) {
    return *std::ranges::find(Rows, flag, &ResultOptionRow::flag);
}

ResultOptions DefaultResultOptions() {
    ResultOptions options;
    for (const ResultOptionRow& row : Rows)
        options.*row.flag = row.defaultValue;
    return options;
}

ResultOptions LoadResultOptions(platform::SettingsStore& store) {
    ResultOptions options;
    for (const ResultOptionRow& row : Rows) {
        try {
            options.*row.flag = frame::BooleanReading(
                frame::GetSetting(store, row.settingsKey, frame::BooleanText(row.defaultValue)));
        } catch (const platform::Failure&) {
            options.*row.flag = row.defaultValue;
        }
    }
    return options;
}

void SaveResultOptions(platform::SettingsStore& store, const ResultOptions& options) {
    for (const ResultOptionRow& row : Rows)
        frame::SaveSetting(store, row.settingsKey, frame::BooleanText(options.*row.flag));
}

} // namespace join
