/*
 * Implements the automation interface on the in-process document engine. EngineFactory creates
 * EngineApplication objects, and each application holds its open EngineDocument objects, the last
 * of which receives every selection call. EngineRange copies a document's package to the clipboard
 * as CopiedData, and the paste calls read that package back. Every application of one factory
 * shares its KeptDocuments: the result last saved answers the next Open of that unchanged file,
 * and the document last copied answers a paste of the same bytes. Guarded turns engine errors into
 * platform failures, and onResult also marks the watched join record failed.
 */
#include "join/EngineAutomation.h"

#include "base/FileStamp.h"

#include "engine/opc/Error.h"
#include "engine/opc/SafeFile.h"
#include "engine/wml/Document.h"
#include "engine/wml/parts/SaveState.h"
#include "join/PdfExport.h"
#include "platform/PlatformServices.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <utility>
#include <vector>

namespace opc = engine::opc;
namespace wml = engine::wml;

namespace join {

namespace {

// Engine errors become failures carrying their description and allocation failures become a memory
// message; any other exception passes through. It returns whatever f returns, so it wraps both
// value and void calls.
template <typename F> auto Guarded(F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const opc::Error& e) {
        throw platform::Failure(e.description());
    } catch (const std::bad_alloc&) {
        throw platform::Failure(QStringLiteral("There is not enough memory for the document."));
    }
}

// ---- the result kept between operations

// A document kept parsed between operations, trusted while unchanged since it was kept.
struct KeptDocument {
    QString path;             // the file it was saved as
    base::FileStamp identity; // that file as written
    QByteArray package;       // the bytes it was copied as
    // The document's revision when it was kept; any later edit changes document->revision(), so
    // unchanged() turns false.
    quint64 revision = 0;
    std::shared_ptr<wml::Document> document;
    // A default entry holds no document and is therefore never unchanged, so nothing is reused
    // before the first save or copy.
    bool unchanged() const { return document && document->revision() == revision; }
};

// What one factory keeps between its operations: the result last saved, and the package last
// put on the clipboard.
struct KeptDocuments {
    KeptDocument saved;
    KeptDocument copied;
    // Counts opens answered from memory; reported by savedDocumentReuses.
    int reuses = 0;
    QStringList partsLeftOut; // since the driver last asked
    // Handed to every open that parses a file; set and cleared through SetPasswordSource.
    automation::ObjectFactory::PasswordSource password;
    // The result a join holds, and its record.
    QString resultPath;
    // A weak link to the join's record, set by WatchResult.
    opc::safefile::ResultWatch result;

    opc::safefile::ResultWatch watchOf(const QString& fileName) const {
        // Any path but the watched result gets an empty watch, so failures on other files never
        // end the join.
        return fileName == resultPath ? result : opc::safefile::ResultWatch();
    }
    // Runs `f`, a read or write of `fileName`; when that is the join's result and `f` fails
    // for a cause of `kinds`, the join is told it cannot go on.
    template <typename F>
    auto onResult(const QString& fileName, std::initializer_list<opc::ErrorKind> kinds, F&& f)
        -> decltype(f()) {
        try {
            return f();
        } catch (const opc::Error& e) {
            // lock() gives null once the join has dropped its record, and then nothing is marked;
            // the error is rethrown in every case so the caller still sees it.
            if (const std::shared_ptr<base::ResultRecord> record = watchOf(fileName).lock();
                record && std::find(kinds.begin(), kinds.end(), e.kind()) != kinds.end())
                record->failed = true;
            throw;
        }
    }

    std::shared_ptr<wml::Document> open(const QString& fileName) {
        // Reuse needs all three: the kept document unedited since its save, the same path, and the
        // file on disk still matching the stamp taken after that save.
        if (saved.unchanged() && saved.path == fileName &&
            base::IsUnchanged(saved.identity, fileName)) {
            ++reuses;
            // The reused document's position is reset with homeKey rather than left where the last
            // edit put it.
            saved.document->homeKey();
            return saved.document;
        }
        wml::OpenOptions options;
        options.result = watchOf(fileName);
        options.password = password;
        // The join's own result that no longer reads is no document's fault.
        return onResult(fileName, {opc::ErrorKind::CannotRead}, [&] {
            auto document = std::make_shared<wml::Document>(wml::Document::open(fileName, options));
            // Skipped parts accumulate across opens until TakePartsLeftOut empties the list.
            partsLeftOut << document->partsLeftOut();
            return document;
        });
    }
    void remember(const QString& fileName, const std::shared_ptr<wml::Document>& document) {
        // The stamp is taken after the save, so a later write by another program makes IsUnchanged
        // fail. The package stays empty because only copies compare packages.
        saved = {fileName, base::StampOf(fileName), {}, document->revision(), document};
    }
};

// A copy's text forms, made only when someone reads them: a join reads the package alone.
class CopiedData : public QMimeData {
public:
    // The revision is fixed at copy time. If the document is edited later, the text forms are read
    // from the copied package instead of the live document.
    CopiedData(QByteArray package, std::shared_ptr<wml::Document> document)
        : package_(std::move(package)), revision_(document->revision()),
          document_(std::move(document)) {}
    // The package is offered first; the two text forms are listed but are built only when read.
    QStringList formats() const override {
        return {QString::fromLatin1(wml::PackageMimeType), QStringLiteral("text/plain"),
                QStringLiteral("text/html")};
    }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override {
        if (mimeType == QLatin1String(wml::PackageMimeType))
            return package_;
        const bool plain = mimeType == QLatin1String("text/plain");
        if (!plain && mimeType != QLatin1String("text/html"))
            return QMimeData::retrieveData(mimeType, type);
        // Each form is built on first request and cached in its mutable member; a null string
        // means it has not been built yet.
        QString& text = plain ? plain_ : html_;
        if (text.isNull()) {
            // Later edits to the document do not reach what was copied.
            try {
                std::optional<wml::Document> reread;
                // For example, copied at revision 5 and then edited to 6: the text comes from a
                // fresh parse of the package, so it matches what was copied.
                if (document_->revision() != revision_)
                    reread.emplace(
                        wml::Document::fromPackage(package_, QStringLiteral("on the clipboard")));
                const wml::Document& from = reread ? *reread : *document_;
                text = plain ? from.plainText() : from.html();
            } catch (const opc::Error&) {
                return QVariant(); // read by another program: no exception may cross into Qt
            }
        }
        return text;
    }

private:
    QByteArray package_;
    quint64 revision_;
    std::shared_ptr<wml::Document> document_;
    mutable QString plain_, html_;
};

// ---- the objects

class EngineApplication;

class EngineRange : public automation::TextRange {
public:
    EngineRange(std::shared_ptr<wml::Document> document, platform::Clipboard& clipboard,
                KeptDocuments& kept)
        : document_(std::move(document)), clipboard_(clipboard), kept_(kept) {}
    void Copy() override {
        Guarded([&] {
            const QByteArray package = document_->package();
            // The copy is recorded before the clipboard changes, so PasteAndFormat can recognize
            // these exact bytes and paste the parsed document without reading them again.
            kept_.copied = {{}, {}, package, document_->revision(), document_};
            clipboard_.setMimeData(new CopiedData(package, document_));
        });
    }

private:
    std::shared_ptr<wml::Document> document_;
    platform::Clipboard& clipboard_;
    // Refers into the factory's KeptDocuments, so the range must not outlive its factory.
    KeptDocuments& kept_;
};

// One open document of an application, also acting as its own page setup object. The parsed
// document is shared because KeptDocuments and clipboard copies may hold it too.
class EngineDocument : public automation::Document, public automation::PageSetupObject {
public:
    EngineDocument(EngineApplication& app, std::shared_ptr<wml::Document> document)
        : app_(app), document_(std::move(document)) {}

    std::unique_ptr<automation::TextRange> Range() override;
    void Close() override;
    automation::PageSetupObject& PageSetup() override { return *this; }
    void SaveAs(const QString& fileName) override;
    void AddBookmark(const QString& name) override {
        Guarded([&] { document_->addBookmark(name); });
    }
    void AddHeadingStyle(const QString& name, int outlineLevel) override {
        Guarded([&] { document_->addParagraphStyle(name, outlineLevel); });
    }
    void AddTableOfContents(const QString& styleName) override {
        Guarded([&] { document_->insertTableOfContents(styleName); });
    }
    void AcceptAllRevisions() override {
        Guarded([&] { document_->acceptAllRevisions(); });
    }
    void DeleteAllComments() override {
        Guarded([&] { document_->deleteAllComments(); });
    }
    void ExportAsPdf(const QString& fileName) override {
        Guarded([&] { ExportPdf(document_->packageWithContentsAsEntries(), fileName); });
    }
    int Orientation() const override { return document_->orientation(); }
    void setOrientation(int orientation) override {
        // Any value other than portrait or landscape is refused with InvalidArgument before the
        // document is touched.
        if (orientation != automation::Orientation::Portrait &&
            orientation != automation::Orientation::Landscape)
            throw platform::Failure(
                QStringLiteral("The page orientation %1 is not known.").arg(orientation),
                platform::ErrorNumber::InvalidArgument);
        document_->setOrientation(orientation);
    }
    wml::Document& document() { return *document_; }

private:
    // The owning application keeps this object in its documents_, so the reference holds while the
    // document is open.
    EngineApplication& app_;
    std::shared_ptr<wml::Document> document_;
};

// One application that is also its own document collection and selection. Each selection call acts
// on the last document added or opened that is still open.
class EngineApplication : public automation::Application,
                          public automation::DocumentCollection,
                          public automation::SelectionObject {
public:
    EngineApplication(platform::Clipboard& clipboard, KeptDocuments& kept)
        : clipboard_(clipboard), kept_(kept) {}

    QString Name() const override { return QStringLiteral("Quillary"); }
    void setDisplayAlerts(bool) override { live(); } // the engine never prompts
    void setPasteFormatBetweenStyledDocuments(int format) override {
        live();
        if (format != automation::PasteFormat::KeepSourceFormatting &&
            format != automation::PasteFormat::UseDestinationStyles)
            throw platform::Failure(QStringLiteral("The paste format %1 is not known.").arg(format),
                                    platform::ErrorNumber::InvalidArgument);
        // Only the two known formats get here, so the flag is true exactly for
        // UseDestinationStyles.
        rules_.destinationStyles = format == automation::PasteFormat::UseDestinationStyles;
    }
    void setPasteMergeLists(bool merge) override {
        live();
        rules_.continueLists = merge;
    }
    // live() throws after Quit; otherwise the comma operator returns this object as the
    // collection.
    automation::DocumentCollection& Documents() override { return live(), *this; }
    automation::SelectionObject& Selection() override { return live(), *this; }
    automation::Document& ActiveDocument() override { return active(); }
    void Quit() override {
        // Destroys every open document. After that, every call that goes through live() or
        // active() throws.
        documents_.clear();
        quit_ = true;
    }

    // Documents
    automation::Document& Add(const QString& templateName) override {
        live();
        // An empty template name means a blank document; any other name is read as a template
        // file.
        if (templateName.isEmpty())
            return adopt(std::make_shared<wml::Document>(wml::Document::blank()));
        return adopt(Guarded([&] {
            return std::make_shared<wml::Document>(wml::Document::fromTemplate(templateName));
        }));
    }
    automation::Document& Open(const QString& fileName) override {
        live();
        return adopt(Guarded([&] { return kept_.open(fileName); }));
    }

    // Selection
    void HomeKey(int unit, std::optional<int> extend) override {
        // The unit and extend arguments are checked before the active document is touched, so an
        // unsupported move changes nothing.
        CheckStoryMove(unit, extend);
        active().document().homeKey();
    }
    void EndKey(int unit, std::optional<int> extend) override {
        CheckStoryMove(unit, extend);
        active().document().endKey();
    }
    void InsertBreak(automation::BreakType type) override {
        wml::Document& document = active().document();
        switch (type) {
        case automation::BreakType::PageBreak:
            return document.insertPageBreak();
        case automation::BreakType::SectionBreakNextPage:
            return document.insertSectionBreak(wml::Document::SectionStart::NextPage);
        case automation::BreakType::SectionBreakContinuous:
            return document.insertSectionBreak(wml::Document::SectionStart::Continuous);
        case automation::BreakType::SectionBreakOddPage:
            return document.insertSectionBreak(wml::Document::SectionStart::OddPage);
        // Every other break type is refused with InvalidArgument.
        default:
            throw platform::Failure(
                QStringLiteral("Only page breaks and section breaks can be inserted."),
                platform::ErrorNumber::InvalidArgument);
        }
    }
    void setStyle(const QString& styleName) override {
        active().document().setParagraphStyle(styleName);
    }
    void TypeText(const QString& text) override { active().document().typeText(text); }
    void TypeParagraph() override { active().document().typeParagraph(); }
    void RestartPageNumbering(int startingNumber) override {
        active().document().restartPageNumbering(startingNumber);
    }
    void TypeBackspace() override { active().document().backspace(); }
    // Needs the engine's package format on the clipboard; plain text alone is refused here,
    // although Paste accepts it.
    void PasteAndFormat(std::int16_t type) override {
        EngineDocument& target = active();
        const QMimeData* data = clipboard_.mimeData();
        const QString mimeType = QString::fromLatin1(wml::PackageMimeType);
        if (!data || !data->hasFormat(mimeType))
            throw platform::Failure(
                QStringLiteral("The clipboard holds no formatted document to paste."));
        // The rules from the two paste setters are copied, so only the page setup is chosen per
        // call: OriginalFormatting takes the source's setup, and any other type takes the
        // destination's.
        wml::PasteRules rules = rules_;
        rules.setup = type == automation::PasteType::OriginalFormatting
                          ? wml::PastedPageSetup::Source
                          : wml::PastedPageSetup::Destination;
        Guarded([&] {
            const QByteArray package = data->data(mimeType);
            const KeptDocument& copied = kept_.copied;
            // When the clipboard still holds exactly the bytes this factory copied and that
            // document is unedited, it is pasted directly. Otherwise, for example after an edit or
            // when another factory made the copy, the package is parsed first.
            if (copied.unchanged() && copied.package == package)
                return target.document().paste(*copied.document, rules);
            const wml::Document source =
                wml::Document::fromPackage(package, QStringLiteral("on the clipboard"));
            target.document().paste(source, rules);
        });
    }
    void Paste() override {
        // The target is resolved first, so with no open document this throws before the clipboard
        // is read.
        EngineDocument& target = active();
        const QMimeData* data = clipboard_.mimeData();
        // A package goes through PasteAndFormat with type 0; otherwise plain text is inserted, and
        // a clipboard with neither form throws.
        if (data && data->hasFormat(QString::fromLatin1(wml::PackageMimeType)))
            return PasteAndFormat(0);
        if (!data || !data->hasText())
            throw platform::Failure(QStringLiteral("The clipboard holds nothing to paste."));
        Guarded([&] { target.document().pasteText(data->text()); });
    }

    void close(EngineDocument* document) {
        // Removing the entry destroys the EngineDocument, so nothing may use it afterwards; if it
        // was the last, the previous document becomes active.
        std::erase_if(documents_, [&](const auto& d) { return d.get() == document; });
    }
    platform::Clipboard& clipboard() { return clipboard_; }
    KeptDocuments& kept() { return kept_; }

private:
    static void CheckStoryMove(int unit, std::optional<int> extend) {
        if (unit != automation::Unit::Story)
            throw platform::Failure(QStringLiteral("Only the whole story is supported as a unit."),
                                    platform::ErrorNumber::InvalidArgument);
        // A missing extend counts as a plain move.
        if (extend.value_or(automation::Extend::Move) != automation::Extend::Move)
            throw platform::Failure(
                QStringLiteral("The selection can only be moved, not extended."),
                platform::ErrorNumber::InvalidArgument);
    }
    void live() const {
        if (quit_)
            throw platform::Failure(QStringLiteral("The document engine has been closed."));
    }
    EngineDocument& active() {
        live();
        if (documents_.empty())
            throw platform::Failure(QStringLiteral("No document is open."));
        // The active document is the most recently added or opened one still open.
        return *documents_.back();
    }
    EngineDocument& adopt(std::shared_ptr<wml::Document> document) {
        // The new document becomes active. The returned reference stays valid until that document
        // closes because the vector holds pointers, not objects.
        documents_.push_back(std::make_unique<EngineDocument>(*this, std::move(document)));
        return *documents_.back();
    }

    platform::Clipboard& clipboard_;
    KeptDocuments& kept_;
    std::vector<std::unique_ptr<EngineDocument>> documents_; // the last is the active one
    bool quit_ = false;
    // Set through the paste setters and applied to every later paste of this application.
    wml::PasteRules rules_;
};

std::unique_ptr<automation::TextRange> EngineDocument::Range() {
    return std::make_unique<EngineRange>(document_, app_.clipboard(), app_.kept());
}

void EngineDocument::SaveAs(const QString& fileName) {
    Guarded([&] {
        // A failure to save the watched result marks the join's record failed before the error
        // travels on.
        app_.kept().onResult(fileName, {opc::ErrorKind::CannotSave},
                             [&] { document_->save(fileName, app_.kept().watchOf(fileName)); });
        // Kept for the next document, which needs only the story's end.
        document_->releaseSavedStory();
        // Remembered with a stamp taken after the save, so the next Open of this path is answered
        // from memory.
        app_.kept().remember(fileName, document_);
    });
}

void EngineDocument::Close() {
    // Only drops the document; nothing is saved.
    app_.close(this);
}

// Owns the KeptDocuments that every application it creates refers to, so those applications must
// not outlive it.
class EngineFactory : public EngineObjectFactory {
public:
    explicit EngineFactory(platform::Clipboard& clipboard) : clipboard_(clipboard) {}
    // Stops the engine's conversions that PrepareDocuments may have started.
    ~EngineFactory() override { wml::stopConversions(); }
    std::unique_ptr<automation::Application> CreateObject(const QString& progId) override {
        // The program id is compared case-insensitively; any other id throws.
        if (progId.compare(automation::ProgId, Qt::CaseInsensitive) != 0)
            throw platform::Failure(
                QStringLiteral("The object \"%1\" cannot be created.").arg(progId));
        return std::make_unique<EngineApplication>(clipboard_, kept_);
    }
    void PrepareDocuments(const QStringList& fileNames) override {
        wml::prepareConversions(fileNames);
    }
    bool IsPrepared(const QString& fileName) override { return wml::conversionReady(fileName); }
    void SetPasswordSource(PasswordSource source) override { kept_.password = std::move(source); }
    // Hands over the parts gathered since the last call and leaves the list empty.
    QStringList TakePartsLeftOut() override { return std::exchange(kept_.partsLeftOut, {}); }
    void FinishDocument(const QString& fileName) override {
        // Only the result this process wrote and still holds, unchanged on disk since.
        const KeptDocument& saved = kept_.saved;
        // Another path, or a kept document edited since its save, leaves the file as it is.
        if (!saved.unchanged() || saved.path != fileName)
            return;
        if (!base::IsUnchanged(saved.identity, fileName)) {
            // Someone else's file now: a join that holds the result is told.
            Guarded([&] { opc::safefile::expectOwnResult(kept_.watchOf(fileName), fileName); });
            return;
        }
        const std::shared_ptr<wml::Document> document = saved.document;
        Guarded([&] {
            // Rewrites the result in compact form; a save failure marks the join's record failed
            // through onResult.
            kept_.onResult(fileName, {opc::ErrorKind::CannotSave},
                           [&] { document->saveCompact(fileName, kept_.watchOf(fileName)); });
        });
        // The compact save rewrote the file, so its stamp is taken again; without this, the next
        // Open would not reuse the document.
        kept_.remember(fileName, document);
    }
    QStringList ClearLeftovers(const QString& fileName) override {
        QStringList leftAlone;
        Guarded([&] { leftAlone = opc::safefile::clearLeftovers(fileName); });
        // Only bare file names are returned, for the message that lists them.
        for (QString& name : leftAlone)
            name = QFileInfo(name).fileName();
        return leftAlone;
    }
    void WatchResult(const QString& fileName, std::weak_ptr<base::ResultRecord> record) override {
        // Replaces any earlier watched result. Only a weak pointer is kept, so the join decides
        // how long the record lives.
        kept_.resultPath = fileName;
        kept_.result = std::move(record);
    }
    int savedDocumentReuses() const override { return kept_.reuses; }

private:
    platform::Clipboard& clipboard_;
    KeptDocuments kept_;
};

} // namespace

std::unique_ptr<EngineObjectFactory> CreateEngineObjectFactory(platform::Clipboard& clipboard) {
    return std::make_unique<EngineFactory>(clipboard);
}

} // namespace join
