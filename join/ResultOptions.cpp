/*
 * Holds the tables that define every result option: ticked flags in Rows, and one-of-several
 * choices in Choices, whose enumerated fields pass through small word tables. Callers reach the
 * rows through ResultOptionRows and ResultChoiceRows, or look one up by command-line name or
 * member pointer. DefaultResultOptions, LoadResultOptions and SaveResultOptions walk the same
 * rows, so each row's settings key, default and words decide what is stored and read back. Menu
 * texts are kept untranslated, marked with QT_TRANSLATE_NOOP, and are translated in the
 * "join::ResultOptions" context only when MenuTextOf is called.
 */
#include "join/ResultOptions.h"

#include "frame/Settings.h"
#include "platform/Failure.h"

#include <algorithm>
#include <QCoreApplication>
#include <QStringList>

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
     .menuText = QT_TRANSLATE_NOOP("join::ResultOptions", "Number &Each Document on Its Own"),
     .commandLineName = QStringLiteral("restart-page-numbers"),
     .helpText = QStringLiteral("Number each document's pages and captions from 1, with \"Page X "
                                "of Y\" counting its own pages; without it they count the whole "
                                "result.")},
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

// Each Orientation enumerator has exactly one pair, which WordOf relies on; "keep" is the word for
// AsEachDocument, and these words match the orientation row's words below.
const std::pair<QString, Orientation> Orientations[] = {
    {QStringLiteral("keep"), Orientation::AsEachDocument},
    {QStringLiteral("portrait"), Orientation::Portrait},
    {QStringLiteral("landscape"), Orientation::Landscape},
};

// Words and values pair one to one, as in Orientations; the styles row's default "keep" maps to
// StyleSource::Keep, the member's own initializer.
const std::pair<QString, StyleSource> StyleSources[] = {
    {QStringLiteral("keep"), StyleSource::Keep},
    {QStringLiteral("first"), StyleSource::First},
};

// The lists row's default "restart" maps to ListNumbering::Restart, matching the ResultOptions
// initializer.
const std::pair<QString, ListNumbering> ListNumberings[] = {
    {QStringLiteral("restart"), ListNumbering::Restart},
    {QStringLiteral("continue"), ListNumbering::Continue},
};

// The word of an enumerated value, through a table of pairs; an unknown word leaves it.
template <typename Value, std::size_t N>
QString WordOf(const std::pair<QString, Value> (&table)[N], Value value) {
    // Finds the pair by its value, projecting onto .second, and returns its word; for example,
    // Orientation::AsEachDocument gives "keep".
    return std::ranges::find(table, value, &std::pair<QString, Value>::second)->first;
}
template <typename Value, std::size_t N>
void SetFromWord(const std::pair<QString, Value> (&table)[N], Value& value, const QString& word) {
    // An unknown word, such as "sideways" for orientation, leaves the field as it was.
    if (const auto it = std::ranges::find(table, word, &std::pair<QString, Value>::first);
        it != std::end(table))
        value = it->second;
}

// A row's reading and writing of an enumerated field through its table of words.
template <auto Field, const auto& Table> QString ReadWord(const ResultOptions& options) {
    // Field is a pointer to a member and Table a reference to one of the tables above, both given
    // as template arguments, so each instantiation is a plain function that converts to the row's
    // read and write function pointers.
    return WordOf(Table, options.*Field);
}
template <auto Field, const auto& Table>
void WriteWord(ResultOptions& options, const QString& word) {
    SetFromWord(Table, options.*Field, word);
}

// One row a choice, in the Join menu's order.
const ResultChoiceRow Choices[] = {
    {.read = ReadWord<&ResultOptions::orientation, Orientations>,
     .write = WriteWord<&ResultOptions::orientation, Orientations>,
     .settingsKey = {}, // the window's page options keep it
     .menuText = {},
     .commandLineName = QStringLiteral("orientation"),
     .valueName = QStringLiteral("keep|portrait|landscape"),
     .helpText = QStringLiteral("Portrait (the default) or landscape for each document's last "
                                "section, the sections it defines inside itself keeping their "
                                "own; keep: every section as its document has it."),
     .words = {{QStringLiteral("keep"), {}},
               {QStringLiteral("portrait"), {}},
               {QStringLiteral("landscape"), {}}},
     .defaultValue = QStringLiteral("portrait")},
    {.read = ReadWord<&ResultOptions::styles, StyleSources>,
     .write = WriteWord<&ResultOptions::styles, StyleSources>,
     .settingsKey = QStringLiteral("Styles"),
     .menuText = QT_TRANSLATE_NOOP("join::ResultOptions", "St&yles"),
     .commandLineName = QStringLiteral("styles"),
     .valueName = QStringLiteral("keep|first"),
     .helpText = QStringLiteral("keep (the default): each document keeps its look; first: a style "
                                "the result already has (by name) takes the first document's "
                                "look, or the template's, as do text without a style and the "
                                "fonts of the theme."),
     .words = {{QStringLiteral("keep"),
                QT_TRANSLATE_NOOP("join::ResultOptions", "&Keep Each Document's Look")},
               {QStringLiteral("first"),
                QT_TRANSLATE_NOOP("join::ResultOptions", "Use the &First Document's Styles")}},
     .defaultValue = QStringLiteral("keep")},
    {.read = ReadWord<&ResultOptions::lists, ListNumberings>,
     .write = WriteWord<&ResultOptions::lists, ListNumberings>,
     .settingsKey = QStringLiteral("Lists"),
     .menuText = QT_TRANSLATE_NOOP("join::ResultOptions", "Numbered &Lists"),
     .commandLineName = QStringLiteral("lists"),
     .valueName = QStringLiteral("restart|continue"),
     .helpText = QStringLiteral("restart (the default): each document's lists start at their own "
                                "start; continue: a list of the same list style, or the same "
                                "named numbering, goes on from the document before."),
     .words = {{QStringLiteral("restart"),
                QT_TRANSLATE_NOOP("join::ResultOptions", "&Restart in Each Document")},
               {QStringLiteral("continue"),
                QT_TRANSLATE_NOOP("join::ResultOptions", "&Continue from Document to Document")}},
     .defaultValue = QStringLiteral("restart")},
    {.read = [](const ResultOptions& o) { return o.templateFile; },
     .write = [](ResultOptions& o, const QString& file) { o.templateFile = file; },
     .settingsKey = QStringLiteral("Template"),
     .menuText = QT_TRANSLATE_NOOP("join::ResultOptions", "Start From Te&mplate..."),
     .commandLineName = QStringLiteral("template"),
     .valueName = QStringLiteral("FILE"),
     .helpText = QStringLiteral("Start the result as a copy of this file (.dotx, .dotm or .docx): "
                                "its content, styles, lists, headers, footers and page setup, "
                                "with the documents after it."),
     .words = {},
     .defaultValue = {}},
};

} // namespace

QString MenuTextOf(const ResultOptionRow& row) {
    return MenuTextOf(row.menuText);
}

QString MenuTextOf(const QString& menuText) {
    // Translates in the same context that the QT_TRANSLATE_NOOP marks name, so translation files
    // can find these texts; a text without a translation comes back unchanged.
    return QCoreApplication::translate("join::ResultOptions", menuText.toUtf8().constData());
}

std::span<const ResultOptionRow> ResultOptionRows() {
    // The static array converts to a span over all its rows in menu order, and that span stays
    // valid for the program's life.
    return Rows;
}

std::span<const ResultChoiceRow> ResultChoiceRows() {
    return Choices;
}

const ResultChoiceRow& ResultChoiceRowOf(const QString& commandLineName) {
    // The name must be one of the rows' command-line names, such as "styles" or "template".
    return *std::ranges::find(Choices, commandLineName, &ResultChoiceRow::commandLineName);
}

QString ChoiceProblem(const ResultChoiceRow& row, const QString& value) {
    // A row without words, which here is only the template row, takes any value, including an
    // empty one; a word must match exactly, case included.
    if (row.words.empty() ||
        std::ranges::find(row.words, value, &ChoiceWord::word) != row.words.end())
        return {};
    QStringList words;
    for (const ChoiceWord& word : row.words)
        words << word.word;
    // Builds the message from the row's words in menu order, with the last one after "or". For
    // styles and "both", this gives "--styles takes keep or first."; for orientation, it gives
    // "--orientation takes keep, portrait or landscape."
    const QString last = words.takeLast();
    return QStringLiteral("--%1 takes %2 or %3.")
        .arg(row.commandLineName, words.join(QStringLiteral(", ")), last);
}

const ResultOptionRow& ResultOptionRowOf(bool ResultOptions::*flag) {
    // Finds the row whose flag is this member pointer; for example, &ResultOptions::savePdf gives
    // the "SavePdf" row. The pointer must be one of the eight rows' flags.
    return *std::ranges::find(Rows, flag, &ResultOptionRow::flag);
}

ResultOptions DefaultResultOptions() {
    ResultOptions options;
    // No row sets defaultValue, so every flag comes out false here.
    for (const ResultOptionRow& row : Rows)
        options.*row.flag = row.defaultValue;
    // Every choice row is written, including orientation even though it has no settings key, so
    // orientation becomes Portrait from "portrait" and templateFile stays empty.
    for (const ResultChoiceRow& row : Choices)
        row.write(options, row.defaultValue);
    return options;
}

ResultOptions LoadResultOptions(platform::SettingsStore& store) {
    ResultOptions options;
    for (const ResultOptionRow& row : Rows) {
        try {
            // A Failure, whether from reading the setting or from BooleanReading, leaves the flag
            // at its row's default.
            options.*row.flag = frame::BooleanReading(
                frame::GetSetting(store, row.settingsKey, frame::BooleanText(row.defaultValue)));
        } catch (const platform::Failure&) {
            options.*row.flag = row.defaultValue;
        }
    }
    for (const ResultChoiceRow& row : Choices) {
        // Orientation has no settings key, so it keeps the ResultOptions initializer, Portrait,
        // rather than any stored value.
        if (row.settingsKey.isEmpty())
            continue;
        QString value = row.defaultValue;
        try {
            // A failed read keeps the row's default, which was set just above.
            value = frame::GetSetting(store, row.settingsKey, row.defaultValue);
        } catch (const platform::Failure&) {
        }
        // A stored word the row does not have falls back to the default, so "Styles=both" loads as
        // "keep"; the template row accepts whatever file name was stored.
        row.write(options, ChoiceProblem(row, value).isEmpty() ? value : row.defaultValue);
    }
    return options;
}

void SaveResultOptions(platform::SettingsStore& store, const ResultOptions& options) {
    // Every flag is written whatever its value, gatherProblems included even though it has no
    // command-line name.
    for (const ResultOptionRow& row : Rows)
        frame::SaveSetting(store, row.settingsKey, frame::BooleanText(options.*row.flag));
    for (const ResultChoiceRow& row : Choices)
        if (!row.settingsKey.isEmpty())
            frame::SaveSetting(store, row.settingsKey, row.read(options));
}

} // namespace join
