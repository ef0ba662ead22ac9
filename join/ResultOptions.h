#pragma once

// What the result gets beyond the documents themselves. Every option is off by default, so the
// plain join stays as it always was (plus one hidden bookmark per document, which is always on).
//
// Each option is one row of ResultOptionRows(): the Join menu, quillary-join's flags and --help,
// the stored settings, the manual page and the README are all made from (or checked against)
// those rows. Adding an option is a field here, a row in ResultOptions.cpp and its engine work.

#include <QString>

#include <span>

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
    // A document that cannot be read is told among the others at the end instead of in a report
    // of its own that waits for the user.
    bool gatherProblems = false;

    bool operator==(const ResultOptions&) const = default;
};

struct ResultOptionRow {
    bool ResultOptions::*flag;
    // In the program's settings section; stored files have these names.
    QString settingsKey;
    // The Join menu's item, "&" before its Alt letter; in English, shown through MenuTextOf.
    QString menuText;
    // quillary-join's flag without its dashes; empty for an option the window alone offers.
    QString commandLineName;
    // The flag's line in --help, the manual page and the README.
    QString helpText;
    bool defaultValue = false;
    // The Join menu draws a line above this item.
    bool startsMenuGroup = false;
};

std::span<const ResultOptionRow> ResultOptionRows();
const ResultOptionRow& ResultOptionRowOf(bool ResultOptions::*flag);
// The row's Join menu item in the user's language.
QString MenuTextOf(const ResultOptionRow& row);

// Every option at its row's default.
ResultOptions DefaultResultOptions();
// A stored value that is not a truth value reads as the default.
ResultOptions LoadResultOptions(platform::SettingsStore& store);
void SaveResultOptions(platform::SettingsStore& store, const ResultOptions& options);

} // namespace join
