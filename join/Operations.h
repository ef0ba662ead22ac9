#pragma once

// The document operations of a join. Each starts a word processor instance of its own, works in
// it and quits it before returning; the clipboard and the result file carry the join from one
// operation to the next. Each operation reports its own failures, each cause once, and goes on
// with its next step.

#include "join/ResultOptions.h"

#include <cstdint>
#include <QString>

namespace join::automation {
class Application;
class ObjectFactory;
} // namespace join::automation
namespace platform {
class Clipboard;
class MessageBoxes;
class WindowPointer;
} // namespace platform
namespace frame {
class ErrorReporter;
}

namespace join::operations {

// The window's output options, read at the moment of use.
class Options {
public:
    virtual ~Options() = default;
    // Portrait when selected, landscape otherwise.
    virtual bool portraitSelected() const = 0;
    // Every section keeps the orientation its document gave it; portrait and landscape are not
    // read then.
    virtual bool asEachDocumentSelected() const = 0;
    // 0 clear, 1 ticked, 2 greyed; only 1 means page breaks.
    virtual int pageBreaksValue() const = 0;
};

constexpr int PageBreaksTicked = 1;

// What every operation works with.
struct Context {
    automation::ObjectFactory& word;
    platform::Clipboard& clipboard;
    frame::ErrorReporter& reporter;
    platform::WindowPointer& pointer;
    const Options& options;
    // What the result gets beyond the documents, as the join began.
    join::ResultOptions result = {};
    // The document being joined: its file's name names its bookmark and its title.
    QString documentPath = {};
    // Whether it is the last of the list.
    bool lastDocument = false;
};

// True when the document's content reached the clipboard.
bool CopyDocumentByFile(const Context& context, const QString& documentPath);
// True when the clipboard's content was pasted and the result saved with it.
bool CreateClipboardWithDocumentByFile(const Context& context, const QString& resultPath);
bool AppendClipboardToDocumentByFile(const Context& context, const QString& resultPath);
bool AppendClipboardToDocumentByFileLastOne(const Context& context, const QString& resultPath);

// At the end of a join stopped after an append: the page break that would have led to the next
// document is taken back, as for the last one.
bool TakeBackClosingBreakByFile(const Context& context, const QString& resultPath);
// At the end of the join: a table of contents over the titles at the start of the result.
bool AddTableOfContentsByFile(const Context& context, const QString& resultPath);
// A PDF of the finished result; empty when it was made, else what the user is told. Never
// reports: a missing PDF does not fail the join.
QString SavePdfByFile(const Context& context, const QString& resultPath, const QString& pdfPath);

// Why the result cannot start from the template asked for; empty when it can, or none is asked
// for. Never reports: the join, which must not start then, tells it.
QString TemplateProblem(const Context& context);

// Formatted paste (of `type`), else plain paste, else nothing; never reports. `app` may be
// null. True when something was pasted; else `why` gets what the formatted paste failed on.
bool PasteClipboard(automation::Application* app, platform::WindowPointer& pointer,
                    std::int16_t type, QString* why = nullptr);

// The word processor that holds the file open ("LibreOffice", "Word"), known by the lock file
// it keeps beside it; empty when none does. A word processor that merely runs does not disturb
// a join; one that holds the result open would lose it or be overwritten.
QString WordProcessorHolding(const QString& path);
// True when the join must not start: the result is open in a word processor and the user
// declined to go on.
bool AbortIfWordOpen(const QString& resultPath, platform::MessageBoxes& messages,
                     const QString& title);

} // namespace join::operations
