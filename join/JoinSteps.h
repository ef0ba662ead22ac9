/*
 * Defines every numbered step of a join once, in one macro list, and expands that list twice: into
 * the enum JoinStep, so code names a step and the error trap gets its number, and into the
 * constexpr array All, which pairs each number with the step's name as text and what it does. A
 * compile-time check then walks All and stops the build when two steps share a number. Adding a
 * step means adding one line to the list with a number no other line has; nothing else needs to
 * change.
 */
#pragma once

// The numbered steps of a join. An error report names its step by number ("at line 136"), which
// users quote to support and earlier reports carry, so each step keeps its number for good.
// One line a step: its name, its number and what it does; the numbers are checked unique below.

#include <array>

// Each line passes a step's name, its number and what it does to X, a macro of three parameters
// that the caller defines just before expanding the list and undefines after. The lines are not in
// number order (105 comes after 106 and 107), so a new step may go where it reads best, as long as
// its number is unused.
#define QUILLARY_JOIN_STEPS(X)                                                                     \
    X(TakeDocuments, 104, "takes the list as it stands; none: \"No files added.\"")                \
    X(CheckFolder, 106, "reads the output folder and checks that it exists")                       \
    X(CheckFolderWritable, 107, "refuses a folder that is a link or cannot be written to")         \
    X(ReadResultName, 105, "reads the result's name")                                              \
    X(TellBadName, 109, "tells why the result's name cannot be used")                              \
    X(MakeResultPath, 110, "puts the result's path together")                                      \
    X(CheckResultOpen, 108, "asks whether to go on while a word processor has the result open")    \
    X(TellLocked, 111, "tells that another join writes the result")                                \
    X(CheckTemplate, 112, "reads the template the result starts from, when one is chosen")         \
    X(ReadResultOptions, 113, "reads the options that hold for the whole join")                    \
    X(TellTemplateRefused, 114, "tells why the template cannot be used")                           \
    X(ShowPosition, 116, "moves the bar to the document being joined")                             \
    X(ShowConverting, 117, "says which document the join waits to be converted")                   \
    X(ShowProcessing, 118, "names the document being joined")                                      \
    X(PumpWhileConverting, 119, "keeps the window live while a conversion runs")                   \
    X(PumpBeforeCopy, 120, "keeps the window live before a document is read")                      \
    X(SleepWhileConverting, 121, "waits a moment for a conversion")                                \
    X(HourglassBeforeCopy, 122, "shows the hourglass while a document is read")                    \
    X(CopyDocument, 124, "reads a document and puts it on the join's clipboard")                   \
    X(HourglassAfterCopy, 126, "shows the hourglass again after the copy")                         \
    X(WaitForClipboard, 128, "waits until the document reaches the clipboard")                     \
    X(SleepForClipboard, 130, "waits a moment for the clipboard")                                  \
    X(PumpForClipboard, 132, "keeps the window live while the clipboard fills")                    \
    X(IsFirstDocument, 134, "tells whether no result was made yet")                                \
    X(CreateResult, 136, "makes the result from the first document")                               \
    X(IsLastDocument, 138, "tells whether this is the last document")                              \
    X(AppendLast, 140, "appends the last document, with no break after it")                        \
    X(Append, 142, "appends a document and the break after it")                                    \
    X(HourglassAfterDocument, 144, "shows the hourglass after a document")                         \
    X(AddTableOfContents, 145, "puts the table of contents at the start")                          \
    X(FinishResult, 147, "packs the finished result")                                              \
    X(PointerAtRest, 148, "gives back the usual pointer")                                          \
    X(ShowMakingPdf, 149, "says the PDF is being made")                                            \
    X(BarAtRest, 150, "empties the bar")                                                           \
    X(PumpBeforePdf, 151, "keeps the window live before the PDF is made")                          \
    X(ProgressTextAtRest, 152, "gives the bar its text at rest")                                   \
    X(TakeBackClosingBreak, 153, "takes back the break after the last document of a stopped join") \
    X(TellDone, 154, "says \"Done.\" with what was left out")                                      \
    X(TellStopped, 155, "says after how many documents the join stopped")                          \
    X(TellNoFolder, 156, "says the folder does not exist")                                         \
    X(TellFolderRefused, 157, "says why the folder cannot be used")                                \
    X(TellNoFiles, 158, "says \"No files added.\"")                                                \
    X(TellResultChanged, 160, "says another program changed the result")                           \
    X(TellResultFailed, 161, "says the result could not be saved, and after which document")

namespace join::steps {

// Unscoped, so a step passes where the error trap takes its number.
enum JoinStep : int {
// Each line becomes an enumerator, as in CreateResult = 136,; the comma after the last one is
// allowed in an enum.
#define QUILLARY_JOIN_STEP_VALUE(name, number, does) name = number,
    QUILLARY_JOIN_STEPS(QUILLARY_JOIN_STEP_VALUE)
#undef QUILLARY_JOIN_STEP_VALUE
};

// One entry of All: name is the step's identifier turned into text by #name, so CreateResult gives
// "CreateResult".
struct StepInfo {
    int number;
    const char* name;
    const char* does;
};

// The element type and the count are deduced from the initializer, so All has one StepInfo per
// line, in the list's order rather than by number.
inline constexpr std::array All = {
#define QUILLARY_JOIN_STEP_INFO(name, number, does) StepInfo{number, #name, does},
    QUILLARY_JOIN_STEPS(QUILLARY_JOIN_STEP_INFO)
#undef QUILLARY_JOIN_STEP_INFO
};

// Compares every pair once, so n steps take n(n-1)/2 comparisons, all at compile time; it returns
// false at the first matching pair, for example two lines both given 136.
constexpr bool NumbersUnique() {
    for (std::size_t i = 0; i < All.size(); ++i)
        for (std::size_t j = i + 1; j < All.size(); ++j)
            if (All[i].number == All[j].number)
                return false;
    return true;
}
// A repeated number stops the build here, before two steps could ever report the same number.
static_assert(NumbersUnique(), "two steps of a join share a number");

} // namespace join::steps
