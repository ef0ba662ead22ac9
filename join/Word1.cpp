/*
 * Drives Word through automation, one Operation per public call, to move documents through the
 * clipboard. CopyDocumentByFile copies one document's whole range to the clipboard.
 * CreateClipboardWithDocumentByFile pastes into a new document and saves it under the given name.
 * The two Append calls open that file, paste at its end and save it again. Each step runs through
 * the Operation's ErrorTrap under an even step number, and each of these four calls starts its own
 * Word instance and quits it at the end.
 */
#include "join/Word1.h"

#include "frame/AppInfo.h"
#include "frame/ErrorTrap.h"
#include "frame/Globals.h"
#include "join/ClipboardProbe.h"
#include "join/WordAutomation.h"
#include "platform/PlatformServices.h"

namespace Word1 {

namespace {

// A step that needs an instance or a document that an earlier step failed to give.
template <typename T> T& Present(T* object) {
    // An earlier step that failed can leave the object null; turning that into a Failure makes
    // later steps throw instead of dereferencing null.
    if (object == nullptr)
        throw platform::Failure(QStringLiteral("Object variable or With block variable not set"),
                                91);
    return *object;
}

// One operation's instance, document and trap; the instance is released when it ends.
class Operation {
public:
    // The context is held by reference, so the Context must outlive the Operation; the trap's
    // location names this file and the calling procedure.
    Operation(const Context& context, const QString& procedure)
        : context_(context),
          trap_(context.reporter, frame::Location(QStringLiteral("Word1"), procedure)) {}

    frame::ErrorTrap& trap() { return trap_; }
    // Both accessors go through Present, so a step after a failed createInstance throws instead of
    // using a null instance; Doc is set only by an Open or Add step.
    Word::Application& app() { return Present(WordApp.get()); }
    Word::Document& doc() { return Present(Doc); }

    void pointer(int step) {
        trap_.step(step, [&] { context_.pointer.setMousePointer(platform::Pointer::Hourglass); });
    }
    void createInstance(int step) {
        trap_.step(step, [&] { WordApp = context_.word.CreateObject(Word::ProgId); });
    }
    void endOfStory(int step) {
        trap_.step(step, [&] { app().Selection().EndKey(Word::Unit::Story, Word::Extend::Move); });
    }
    // The paste happens only when the clipboard holds something usable.
    void pasteClipboard(int testStep, int pasteStep) {
        if (trap_.test(testStep, [&] { return !IsClipboardEmpty(context_.clipboard); }))
            trap_.step(pasteStep, [&] { PasteClipboard(WordApp.get(), context_.pointer); });
    }
    bool pageBreaks(int step) {
        return trap_.test(step, [&] { return context_.options.Check3Value() == Check3Ticked; });
    }
    void insertPageBreak(int step) {
        trap_.step(step, [&] { app().Selection().InsertBreak(Word::BreakType::PageBreak); });
    }
    void quit(int step) {
        trap_.step(step, [&] { app().Quit(); });
    }
    // The closing four steps: pointer, save, pointer, quit.
    void saveAndQuit(int firstStep, const QString& fileName) {
        // Runs steps firstStep to firstStep+6 by twos; starting from 124, that is pointer 124,
        // save 126, pointer 128 and quit 130.
        pointer(firstStep);
        trap_.step(firstStep + 2, [&] { app().ActiveDocument().SaveAs(fileName); });
        pointer(firstStep + 4);
        quit(firstStep + 6);
    }

    std::unique_ptr<Word::Application> WordApp;
    Word::Document* Doc = nullptr;

private:
    const Context& context_;
    frame::ErrorTrap trap_;
};

// The opening steps the two appends share, up to the paste.
void OpenResultAndPaste(Operation& op, const QString& FileName) {
    // Uses steps 100 to 116, so each caller goes on from 118.
    op.createInstance(100);
    op.pointer(102);
    op.trap().step(104, [&] { op.app().setDisplayAlerts(false); });
    op.trap().step(106, [&] { op.Doc = &op.app().Documents().Open(FileName); });
    op.endOfStory(110);
    op.pasteClipboard(112, 114);
    op.pointer(116);
}

} // namespace

void CopyDocumentByFile(const Context& context, const QString& FileName) {
    Operation op(context, QStringLiteral("CopyDocumentByFile"));
    auto& trap = op.trap();
    std::unique_ptr<Word::TextRange> range;
    op.pointer(100);
    op.createInstance(102);
    op.pointer(104);
    trap.step(106, [&] { op.app().setDisplayAlerts(false); });
    trap.step(108, [&] { op.Doc = &op.app().Documents().Open(FileName); });
    // Takes the whole document's range, which step 114 copies to the clipboard.
    trap.step(110, [&] { range = op.doc().Range(); });
    op.pointer(112);
    trap.step(114, [&] { Present(range.get()).Copy(); });
    op.pointer(116);
    trap.step(118, [&] { op.doc().Close(); });
    // Releases the range before the instance quits; otherwise it would live until the function
    // returns.
    range.reset();
    op.quit(120);
    op.pointer(122);
}

void CreateClipboardWithDocumentByFile(const Context& context, const QString& FileName) {
    Operation op(context, QStringLiteral("CreateClipboardWithDocumentByFile"));
    auto& trap = op.trap();
    op.createInstance(100);
    // Creates a new blank document; FileName is used only as the place it is saved at the end.
    trap.step(102, [&] { op.Doc = &op.app().Documents().Add(); });
    trap.step(104, [&] { op.app().setDisplayAlerts(false); });
    op.endOfStory(106);
    op.pointer(108);
    // Option1Selected gives portrait; otherwise the new document is set to landscape.
    if (trap.test(110, [&] { return context.options.Option1Selected(); }))
        trap.step(112, [&] { op.doc().PageSetup().setOrientation(Word::Orientation::Portrait); });
    else
        trap.step(114, [&] { op.doc().PageSetup().setOrientation(Word::Orientation::Landscape); });
    op.pasteClipboard(116, 118);
    if (op.pageBreaks(120))
        op.insertPageBreak(122);
    op.saveAndQuit(124, FileName);
}

void AppendClipboardToDocumentByFile(const Context& context, const QString& FileName) {
    Operation op(context, QStringLiteral("AppendClipboardToDocumentByFile"));
    OpenResultAndPaste(op, FileName);
    if (op.pageBreaks(118))
        op.insertPageBreak(120);
    op.saveAndQuit(122, FileName);
}

void AppendClipboardToDocumentByFileLastOne(const Context& context, const QString& FileName) {
    Operation op(context, QStringLiteral("AppendClipboardToDocumentByFileLastOne"));
    OpenResultAndPaste(op, FileName);
    // The break after the last document is taken back, so the result ends without a blank page.
    if (op.pageBreaks(118)) {
        op.insertPageBreak(120);
        // EndKey moves to the end of the story, after the break, and the backspace there deletes
        // that break.
        op.trap().step(122, [&] { op.app().Selection().EndKey(Word::Unit::Story); });
        op.trap().step(124, [&] { op.app().Selection().TypeBackspace(); });
    }
    op.saveAndQuit(126, FileName);
}

void PasteClipboard(Word::Application* WordApp, platform::WindowPointer& pointer) {
    // The formatted paste is tried first; when Quietly reports it did not succeed, a plain Paste
    // follows, and that paste's own outcome is ignored.
    const bool pasted = frame::Quietly([&] {
        pointer.setMousePointer(platform::Pointer::Hourglass);
        Present(WordApp).Selection().PasteAndFormat(Word::PasteType::Default);
        pointer.setMousePointer(platform::Pointer::Hourglass);
    });
    if (pasted)
        return;
    frame::Quietly([&] {
        pointer.setMousePointer(platform::Pointer::Hourglass);
        Present(WordApp).Selection().Paste();
    });
}

bool IsWordRunning(Word::ObjectFactory& word) {
    bool running = false;
    frame::Quietly([&] {
        const auto instance = word.GetObject(Word::ProgId);
        // Word counts as running only when an instance is found and its Name is exactly "Microsoft
        // Word"; a failure in GetObject or Name leaves the answer false.
        running = instance != nullptr && instance->Name() == QStringLiteral("Microsoft Word");
    });
    return running;
}

bool AbortIfWordOpen(Word::ObjectFactory& word, platform::MessageBoxes& messages) {
    if (!IsWordRunning(word))
        return false;
    const QString question =
        QStringLiteral("Word may be open. It is recommended that you close Word first. Use "
                       "Ctrl+Alt+Del > Task Manager > WINWORD.EXE if necessary.") +
        QStringLiteral("\r\n\r\n") + QStringLiteral("Would you like to proceed anyway?");
    // Returns true, meaning stop, only when Word is running and the user answers no; when Word is
    // not found, it returns false without asking.
    return !messages.askYesNo(question, Globals::ApplicationTitle());
}

} // namespace Word1
