#pragma once

// What the result gets beyond the documents themselves. Every option is off by default, so the
// plain join stays as it always was (plus one hidden bookmark per document, which is always on).
//
// Each option is one row of ResultOptionRows() (ticked or not) or ResultChoiceRows() (one value
// of several): the Join menu, quillary-join's options and --help, the stored settings, the manual
// page and the README are all made from (or checked against) those rows. Adding an option is a
// field here, a row in ResultOptions.cpp and its engine work.

#include <QString>

#include <span>
#include <vector>

namespace platform {
class SettingsStore;
}

namespace join {

// AsEachDocument: every section keeps the orientation its document gave it.
enum class Orientation { Portrait, Landscape, AsEachDocument };
// Keep: each document keeps its look. First: a style the result has by name keeps the result's
// definition (the first document's, or the template's), as do its defaults and theme.
enum class StyleSource { Keep, First };
// Restart: each document's lists start at their own start. Continue: a list of a definition an
// earlier document used goes on from where that one left off.
enum class ListNumbering { Restart, Continue };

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

    // The window shows it among its page options rather than in the Join menu.
    Orientation orientation = Orientation::Portrait;
    StyleSource styles = StyleSource::Keep;
    ListNumbering lists = ListNumbering::Restart;
    // The file the result starts as a copy of; empty for a blank result.
    QString templateFile;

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

// One word of a choice: what the command line and the settings say, and the menu's item.
struct ChoiceWord {
    QString word;
    QString menuText;
};

struct ResultChoiceRow {
    // The value as its word (or, without words, as given), and back.
    QString (*read)(const ResultOptions&);
    void (*write)(ResultOptions&, const QString&);
    // Empty for a choice the window keeps elsewhere.
    QString settingsKey;
    // The Join menu's submenu or item; empty for a choice the window offers elsewhere.
    QString menuText;
    QString commandLineName;
    // The value in --help: "keep|first", "FILE".
    QString valueName;
    QString helpText;
    // In the menu's order; empty for a free value (a file).
    std::vector<ChoiceWord> words;
    QString defaultValue;
};

std::span<const ResultOptionRow> ResultOptionRows();
std::span<const ResultChoiceRow> ResultChoiceRows();
const ResultChoiceRow& ResultChoiceRowOf(const QString& commandLineName);
// Why `value` is not one of the row's words ("--styles takes keep or first."); empty when it is,
// or the row takes any value.
QString ChoiceProblem(const ResultChoiceRow& row, const QString& value);
const ResultOptionRow& ResultOptionRowOf(bool ResultOptions::*flag);
// The row's Join menu item in the user's language.
QString MenuTextOf(const ResultOptionRow& row);
// A menu text of the option tables, in the user's language.
QString MenuTextOf(const QString& menuText);

// Every option at its row's default.
ResultOptions DefaultResultOptions();
// A stored value that is not a truth value reads as the default.
ResultOptions LoadResultOptions(platform::SettingsStore& store);
void SaveResultOptions(platform::SettingsStore& store, const ResultOptions& options);

} // namespace join
