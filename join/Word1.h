#pragma once

// The document operations of a join. Each starts a word processor instance of its own, works in
// it and quits it before returning; the clipboard and the result file carry the join from one
// operation to the next. Each operation reports its own failures and goes on with its next step.

#include <QString>

namespace Word {
class Application;
class ObjectFactory;
} // namespace Word
namespace platform {
class Clipboard;
class MessageBoxes;
class WindowPointer;
} // namespace platform
namespace frame {
class ErrorReporter;
}

namespace Word1 {

// The window's output options, read at the moment of use.
class Options {
public:
    virtual ~Options() = default;
    // Portrait when selected, landscape otherwise.
    virtual bool Option1Selected() const = 0;
    // 0 clear, 1 ticked, 2 greyed; only 1 means page breaks.
    virtual int Check3Value() const = 0;
};

constexpr int Check3Ticked = 1;

// What every operation works with.
struct Context {
    Word::ObjectFactory& word;
    platform::Clipboard& clipboard;
    frame::ErrorReporter& reporter;
    platform::WindowPointer& pointer;
    const Options& options;
};

void CopyDocumentByFile(const Context& context, const QString& FileName);
void CreateClipboardWithDocumentByFile(const Context& context, const QString& FileName);
void AppendClipboardToDocumentByFile(const Context& context, const QString& FileName);
void AppendClipboardToDocumentByFileLastOne(const Context& context, const QString& FileName);

// Formatted paste, else plain paste, else nothing; never reports. `WordApp` may be null.
void PasteClipboard(Word::Application* WordApp, platform::WindowPointer& pointer);

// True when a word processor of the user's own answers as running.
bool IsWordRunning(Word::ObjectFactory& word);
// True when the join must not start: one is running and the user declined to go on.
bool AbortIfWordOpen(Word::ObjectFactory& word, platform::MessageBoxes& messages);

} // namespace Word1
