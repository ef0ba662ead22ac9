#include "join/Operations.h"

#include "frame/AppInfo.h"
#include "frame/ErrorTrap.h"
#include "frame/KnownNames.h"
#include "frame/Paths.h"
#include "join/ClipboardProbe.h"
#include "join/DocumentMarks.h"
#include "join/WordAutomation.h"
#include "platform/PlatformServices.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace join::operations {

namespace {

// A step that needs an instance or a document that an earlier step failed to give.
template <typename T> T& Present(T* object) {
    if (object == nullptr)
        throw platform::Failure(
            QCoreApplication::translate("join::operations",
                                        "Object variable or With block variable not set"),
            platform::ErrorNumber::ObjectNotSet);
    return *object;
}

// One operation's instance, document and trap; the instance is released when it ends. Once a
// step has been reported, the later steps that lack its instance or document say nothing more:
// the user hears of each cause once.
class Operation {
public:
    Operation(const Context& context, const QString& procedure)
        : context_(context),
          trap_(context.reporter, frame::ReportLocation::DocumentOperation(procedure)) {}

    // Runs one numbered step; true when it did its work.
    template <typename Action> bool step(int number, Action&& action) {
        bool done = false;
        failed_ |= !trap_.step(number, [&] { done = UnlessObjectMissing(action); });
        return done;
    }
    // A test that fails is reported and runs what it guards.
    template <typename Predicate> bool test(int number, Predicate&& predicate) {
        return trap_.test(number, std::forward<Predicate>(predicate));
    }
    automation::Application& app() { return Present(instance.get()); }
    automation::Document& doc() { return Present(document); }
    // The selection and the active document are those of this operation's document, so
    // without it they have nothing to act on.
    automation::SelectionObject& selection() {
        doc();
        return app().Selection();
    }
    automation::Document& activeDocument() {
        doc();
        return app().ActiveDocument();
    }

    void pointer(int step) {
        this->step(step, [&] { context_.pointer.setMousePointer(platform::Pointer::Hourglass); });
    }
    void createInstance(int step) {
        this->step(step, [&] { instance = context_.word.CreateObject(automation::ProgId); });
    }
    void endOfStory(int step) {
        this->step(step,
                   [&] { selection().EndKey(automation::Unit::Story, automation::Extend::Move); });
    }
    // The paste happens only when the clipboard holds something usable.
    void pasteClipboard(int testStep, int pasteStep) {
        // Asked only off their defaults, so a plain join talks to the word processor as before.
        if (context_.result.styles == StyleSource::First)
            step(300, [&] {
                app().setPasteFormatBetweenStyledDocuments(
                    automation::PasteFormat::UseDestinationStyles);
            });
        if (context_.result.lists == ListNumbering::Continue)
            step(302, [&] { app().setPasteMergeLists(true); });
        if (test(testStep, [&] { return !IsClipboardEmpty(context_.clipboard); }))
            step(pasteStep, [&] {
                doc();
                QString why;
                // A document that keeps its orientation keeps its last section's page setup.
                pasted = PasteClipboard(instance.get(), context_.pointer,
                                        context_.options.asEachDocumentSelected()
                                            ? automation::PasteType::OriginalFormatting
                                            : automation::PasteType::Default,
                                        &why);
                // A document left out is told with its cause.
                if (!pasted)
                    throw platform::Failure(
                        QCoreApplication::translate("join::operations",
                                                    "\"%1\" could not be pasted: %2")
                            .arg(context_.documentPath, why));
            });
    }
    // A document that starts a section of its own needs no page break before it.
    bool pageBreaks(int step) {
        return test(step, [&] {
            return !sectioned() && context_.options.pageBreaksValue() == PageBreaksTicked;
        });
    }
    bool sectioned() const {
        return context_.result.oddPages || context_.result.restartPageNumbers;
    }
    void insertPageBreak(int step) {
        this->step(step, [&] { selection().InsertBreak(automation::BreakType::PageBreak); });
    }
    void quit(int step) {
        this->step(step, [&] { app().Quit(); });
    }
    // The closing four steps: pointer, save, pointer, quit. True when the save succeeded.
    bool saveAndQuit(int firstStep, const QString& fileName) {
        pointer(firstStep);
        const bool saved = step(firstStep + 2, [&] { activeDocument().SaveAs(fileName); });
        pointer(firstStep + 4);
        quit(firstStep + 6);
        return saved;
    }

    std::unique_ptr<automation::Application> instance;
    automation::Document* document = nullptr;
    bool pasted = false;

private:
    // A step that lacks what an already reported step failed to give ends without a word.
    template <typename Action> bool UnlessObjectMissing(Action& action) {
        try {
            action();
            return true;
        } catch (const platform::Failure& failure) {
            if (failed_ && failure.number() == platform::ErrorNumber::ObjectNotSet)
                return false;
            throw;
        }
    }

    const Context& context_;
    frame::ErrorTrap trap_;
    bool failed_ = false;
};

// How a document that starts a section of its own begins it.
automation::BreakType SectionBreakOf(const Context& context) {
    if (context.result.oddPages)
        return automation::BreakType::SectionBreakOddPage;
    return context.options.pageBreaksValue() == PageBreaksTicked
               ? automation::BreakType::SectionBreakNextPage
               : automation::BreakType::SectionBreakContinuous;
}

// What opens each document before its paste: a section of its own when asked (not for the
// first, which opens the result), its bookmark, its title.
void StartDocument(Operation& op, const Context& context, bool first) {
    const join::ResultOptions& result = context.result;
    if (!first && op.sectioned())
        op.step(200, [&] { op.selection().InsertBreak(SectionBreakOf(context)); });
    // The first document too, so its fields know its pages are numbered on their own.
    if (result.restartPageNumbers)
        op.step(202, [&] { op.selection().RestartPageNumbering(1); });
    op.step(204, [&] { op.doc().AddBookmark(join::BookmarkNameFor(context.documentPath)); });
    if (!result.titles && !result.tableOfContents)
        return;
    op.step(206, [&] { op.doc().AddHeadingStyle(join::TitleStyleName, 1); });
    op.step(208, [&] { op.selection().setStyle(join::TitleStyleName); });
    op.step(210, [&] { op.selection().TypeText(join::TitleFor(context.documentPath)); });
    op.step(212, [&] { op.selection().TypeParagraph(); });
}

// Steps 122 and 124: the page break just inserted is deleted again.
void TakeBackBreak(Operation& op) {
    op.step(122, [&] { op.selection().EndKey(automation::Unit::Story); });
    op.step(124, [&] { op.selection().TypeBackspace(); });
}

void OpenResult(Operation& op, const QString& resultPath) {
    op.createInstance(100);
    op.pointer(102);
    op.step(104, [&] { op.app().setDisplayAlerts(false); });
    op.step(106, [&] { op.document = &op.app().Documents().Open(resultPath); });
}

// The opening steps the two appends share, up to the paste.
void OpenResultAndPaste(Operation& op, const Context& context, const QString& resultPath) {
    OpenResult(op, resultPath);
    op.endOfStory(110);
    StartDocument(op, context, false);
    op.pasteClipboard(112, 114);
    op.pointer(116);
}

} // namespace

bool CopyDocumentByFile(const Context& context, const QString& documentPath) {
    Operation op(context, QStringLiteral("CopyDocumentByFile"));
    std::unique_ptr<automation::TextRange> range;
    op.pointer(100);
    op.createInstance(102);
    op.pointer(104);
    op.step(106, [&] { op.app().setDisplayAlerts(false); });
    op.step(108, [&] { op.document = &op.app().Documents().Open(documentPath); });
    // Changed only on its way in: the file is never saved.
    if (context.result.acceptChanges)
        op.step(200, [&] { op.doc().AcceptAllRevisions(); });
    if (context.result.leaveOutComments)
        op.step(202, [&] { op.doc().DeleteAllComments(); });
    op.step(110, [&] { range = op.doc().Range(); });
    op.pointer(112);
    const bool copied = op.step(114, [&] { Present(range.get()).Copy(); });
    op.pointer(116);
    op.step(118, [&] { op.doc().Close(); });
    range.reset();
    op.quit(120);
    op.pointer(122);
    return copied;
}

bool CreateClipboardWithDocumentByFile(const Context& context, const QString& resultPath) {
    Operation op(context, QStringLiteral("CreateClipboardWithDocumentByFile"));
    op.createInstance(100);
    op.step(102, [&] { op.document = &op.app().Documents().Add(context.result.templateFile); });
    op.step(104, [&] { op.app().setDisplayAlerts(false); });
    op.endOfStory(106);
    op.pointer(108);
    if (!context.options.asEachDocumentSelected()) {
        if (op.test(110, [&] { return context.options.portraitSelected(); }))
            op.step(112, [&] {
                op.doc().PageSetup().setOrientation(automation::Orientation::Portrait);
            });
        else
            op.step(114, [&] {
                op.doc().PageSetup().setOrientation(automation::Orientation::Landscape);
            });
    }
    StartDocument(op, context, true);
    op.pasteClipboard(116, 118);
    // The only document is the last one too: no break after it, so no blank page ends the result.
    if (!context.lastDocument && op.pageBreaks(120))
        op.insertPageBreak(122);
    return op.saveAndQuit(124, resultPath) && op.pasted;
}

bool AppendClipboardToDocumentByFile(const Context& context, const QString& resultPath) {
    Operation op(context, QStringLiteral("AppendClipboardToDocumentByFile"));
    OpenResultAndPaste(op, context, resultPath);
    if (op.pageBreaks(118))
        op.insertPageBreak(120);
    return op.saveAndQuit(122, resultPath) && op.pasted;
}

bool AppendClipboardToDocumentByFileLastOne(const Context& context, const QString& resultPath) {
    Operation op(context, QStringLiteral("AppendClipboardToDocumentByFileLastOne"));
    OpenResultAndPaste(op, context, resultPath);
    // The break after the last document is taken back, so the result ends without a blank page.
    if (op.pageBreaks(118)) {
        op.insertPageBreak(120);
        TakeBackBreak(op);
    }
    return op.saveAndQuit(126, resultPath) && op.pasted;
}

bool TakeBackClosingBreakByFile(const Context& context, const QString& resultPath) {
    Operation op(context, QStringLiteral("TakeBackClosingBreakByFile"));
    OpenResult(op, resultPath);
    if (!op.pageBreaks(108)) {
        op.quit(110);
        return true;
    }
    op.endOfStory(112);
    op.step(114, [&] { op.selection().TypeBackspace(); });
    return op.saveAndQuit(116, resultPath);
}

bool AddTableOfContentsByFile(const Context& context, const QString& resultPath) {
    Operation op(context, QStringLiteral("AddTableOfContentsByFile"));
    OpenResult(op, resultPath);
    // The contents take pages of their own; the first document starts as every other does.
    op.step(108, [&] { op.selection().HomeKey(automation::Unit::Story); });
    op.step(110, [&] {
        op.selection().InsertBreak(context.result.oddPages
                                       ? automation::BreakType::SectionBreakOddPage
                                       : automation::BreakType::SectionBreakNextPage);
    });
    if (context.result.restartPageNumbers)
        op.step(112, [&] { op.selection().RestartPageNumbering(1); });
    op.step(114, [&] { op.selection().HomeKey(automation::Unit::Story); });
    const bool added = op.step(116, [&] { op.doc().AddTableOfContents(join::TitleStyleName); });
    return op.saveAndQuit(118, resultPath) && added;
}

QString SavePdfByFile(const Context& context, const QString& resultPath, const QString& pdfPath) {
    std::unique_ptr<automation::Application> app;
    try {
        app = context.word.CreateObject(automation::ProgId);
        app->setDisplayAlerts(false);
        app->Documents().Open(resultPath).ExportAsPdf(pdfPath);
        app->Quit();
        return {};
    } catch (const std::exception& e) {
        const auto* failure = dynamic_cast<const platform::Failure*>(&e);
        return QCoreApplication::translate("join::operations", "%1 was not made: %2")
            .arg(frame::FileNameFromPath(pdfPath),
                 failure ? failure->description() : QString::fromLocal8Bit(e.what()));
    }
}

QString TemplateProblem(const Context& context) {
    const QString& file = context.result.templateFile;
    if (file.isEmpty())
        return {};
    try {
        std::unique_ptr<automation::Application> app =
            context.word.CreateObject(automation::ProgId);
        app->setDisplayAlerts(false);
        app->Documents().Add(file);
        app->Quit();
        return {};
    } catch (const std::exception& failure) {
        return QCoreApplication::translate(
                   "join::operations", "The template %1 cannot be read, so nothing was joined: %2")
            .arg(file, frame::DescriptionOf(failure));
    }
}

bool PasteClipboard(automation::Application* app, platform::WindowPointer& pointer,
                    std::int16_t type, QString* why) {
    try {
        pointer.setMousePointer(platform::Pointer::Hourglass);
        Present(app).Selection().PasteAndFormat(type);
        pointer.setMousePointer(platform::Pointer::Hourglass);
        return true;
    } catch (const std::exception& failure) {
        if (why)
            *why = frame::DescriptionOf(failure);
    }
    return frame::Quietly([&] {
        pointer.setMousePointer(platform::Pointer::Hourglass);
        Present(app).Selection().Paste();
    });
}

QString WordProcessorHolding(const QString& path) {
    const QFileInfo file(path);
    const QString folder = file.path() + frame::Separator;
    const QString name = file.fileName();
    if (QFileInfo::exists(folder + QStringLiteral(".~lock.") + name + QLatin1Char('#')))
        return QStringLiteral("LibreOffice");
    if (name.size() > 2 && QFileInfo::exists(folder + QStringLiteral("~$") + name.mid(2)))
        return QStringLiteral("Word");
    return {};
}

bool AbortIfWordOpen(const QString& resultPath, platform::MessageBoxes& messages,
                     const QString& title) {
    const QString holder = WordProcessorHolding(resultPath);
    if (holder.isEmpty())
        return false;
    const QString question =
        QCoreApplication::translate(
            "join::operations",
            "%1 is open in %2. It is recommended that you close it there first, "
            "since the join replaces it.")
            .arg(resultPath, holder) +
        QStringLiteral("\r\n\r\n") +
        QCoreApplication::translate("join::operations", "Would you like to proceed anyway?");
    return !messages.askYesNo(question, title);
}

} // namespace join::operations
