#pragma once

// The word processor's automation interface: the objects and members the join uses, under
// their own names. A "Word.Application" object is created through an ObjectFactory; the
// program's factory answers it with the in-process document engine, tests with fakes.
// Every member throws platform::Failure with a description a user understands.

#include "platform/Failure.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <QString>
#include <QStringList>

namespace base {
struct ResultRecord;
}

namespace join::automation {

// Enumeration values the join passes.
namespace Unit {
constexpr int Story = 6;
}
namespace Extend {
constexpr int Move = 0;
}
enum class BreakType {
    SectionBreakNextPage = 2,
    SectionBreakContinuous = 3,
    SectionBreakOddPage = 5,
    PageBreak = 7,
};
namespace Orientation {
constexpr int Portrait = 0;
constexpr int Landscape = 1;
} // namespace Orientation
namespace PasteType {
constexpr std::int16_t Default = 0;
// The source's look, its page setup included.
constexpr std::int16_t OriginalFormatting = 16;
} // namespace PasteType
// Options.PasteFormatBetweenStyledDocuments.
namespace PasteFormat {
constexpr int KeepSourceFormatting = 0;
constexpr int UseDestinationStyles = 3;
} // namespace PasteFormat

class TextRange {
public:
    virtual ~TextRange() = default;
    // The range's text with its formatting to the system clipboard.
    virtual void Copy() = 0;
};

class PageSetupObject {
public:
    virtual ~PageSetupObject() = default;
    virtual int Orientation() const = 0;
    virtual void setOrientation(int orientation) = 0;
};

class Document {
public:
    virtual ~Document() = default;
    // The whole main text.
    virtual std::unique_ptr<TextRange> Range() = 0;
    virtual void Close() = 0;
    virtual PageSetupObject& PageSetup() = 0;
    // Writes the file at that path, replacing an existing one without a prompt.
    virtual void SaveAs(const QString& fileName) = 0;
    // Bookmarks.Add with the selection's range; a name the document has already gets a number.
    virtual void AddBookmark(const QString& name) = 0;
    // Styles.Add as a paragraph style with ParagraphFormat.OutlineLevel set, unless the document
    // has a style of that name.
    virtual void AddHeadingStyle(const QString& name, int outlineLevel) = 0;
    // TablesOfContents.Add at the selection, over the paragraphs of that style alone
    // (UseHeadingStyles off, AddedStyles "name,1"), its entries linked to their places.
    virtual void AddTableOfContents(const QString& styleName) = 0;
    // Revisions.AcceptAll.
    virtual void AcceptAllRevisions() = 0;
    // DeleteAllComments.
    virtual void DeleteAllComments() = 0;
    // ExportAsFixedFormat as PDF, with the document's headings and bookmarks as its outline.
    virtual void ExportAsPdf(const QString& fileName) = 0;
};

class DocumentCollection {
public:
    virtual ~DocumentCollection() = default;
    // A new document that becomes the active one: blank, or from `templateName`, a copy of that
    // file's content, definitions and page setup that is a document, not a template.
    virtual Document& Add(const QString& templateName) = 0;
    Document& Add() { return Add(QString()); }
    // The opened document, which becomes the active one.
    virtual Document& Open(const QString& fileName) = 0;
};

class SelectionObject {
public:
    virtual ~SelectionObject() = default;
    virtual void HomeKey(int unit, std::optional<int> extend = std::nullopt) = 0;
    virtual void EndKey(int unit, std::optional<int> extend = std::nullopt) = 0;
    virtual void InsertBreak(BreakType type) = 0;
    virtual void TypeBackspace() = 0;
    virtual void PasteAndFormat(std::int16_t type) = 0;
    virtual void Paste() = 0;
    // Selection.Style: the paragraph style, by name, of what is typed next.
    virtual void setStyle(const QString& styleName) = 0;
    virtual void TypeText(const QString& text) = 0;
    virtual void TypeParagraph() = 0;
    // Selection.Sections(1).Headers(wdHeaderFooterPrimary).PageNumbers: RestartNumberingAtSection
    // on, from StartingNumber.
    virtual void RestartPageNumbering(int startingNumber) = 0;
};

class Application {
public:
    virtual ~Application() = default;
    // The default property: "Microsoft Word" for a running word processor that answers it.
    virtual QString Name() const = 0;
    virtual void setDisplayAlerts(bool displayAlerts) = 0;
    // Options.PasteFormatBetweenStyledDocuments (PasteFormat) for this instance's pastes.
    virtual void setPasteFormatBetweenStyledDocuments(int format) = 0;
    // Options.PasteMergeLists: a pasted list goes on with the document's list of its definition.
    virtual void setPasteMergeLists(bool merge) = 0;
    virtual DocumentCollection& Documents() = 0;
    virtual SelectionObject& Selection() = 0;
    virtual Document& ActiveDocument() = 0;
    virtual void Quit() = 0;
};

inline const QString ProgId = QStringLiteral("Word.Application");

class ObjectFactory {
public:
    virtual ~ObjectFactory() = default;
    // A new application object of the program's own; throws when none can be created.
    virtual std::unique_ptr<Application> CreateObject(const QString& progId) = 0;
    // A hint before a list of documents is opened one by one: work that is cheaper done for all
    // of them at once (converting older formats) may be done now. Never required.
    virtual void PrepareDocuments(const QStringList& fileNames) { (void)fileNames; }
    // False while work PrepareDocuments started for `fileName` still runs: an Open of it now
    // would wait for that work.
    virtual bool IsPrepared(const QString& fileName) {
        (void)fileName;
        return true;
    }
    // Where the passwords of protected documents come from as they are opened: the next one to
    // try for `fileName`, after a wrong one when `wrong`; none leaves the document out.
    using PasswordSource =
        std::function<std::optional<QString>(const QString& fileName, bool wrong)>;
    virtual void SetPasswordSource(PasswordSource source) { (void)source; }
    // What the documents opened since the last call left out of themselves (damaged parts their
    // text does without), one line each.
    virtual QStringList TakePartsLeftOut() { return {}; }
    // A hint after the last document was saved to `fileName`: a result laid out to grow may now
    // be written in its final, smaller form. Never required.
    virtual void FinishDocument(const QString& fileName) { (void)fileName; }
    // Before anything is saved to `fileName`: removes the program's own working files a run
    // stopped by a kill left beside it. Returns the names of files there it left alone.
    virtual QStringList ClearLeftovers(const QString& fileName) {
        (void)fileName;
        return {};
    }
    // The join that holds `fileName` until `record` goes: opens and saves of that file fail once
    // it is someone else's, and say so in the record.
    virtual void WatchResult(const QString& fileName, std::weak_ptr<base::ResultRecord> record) {
        (void)fileName;
        (void)record;
    }
};

} // namespace join::automation
