#include "join/EngineAutomation.h"

#include "base/FileStamp.h"

#include "engine/opc/Error.h"
#include "engine/opc/SafeFile.h"
#include "engine/wml/Document.h"
#include "engine/wml/SaveState.h"
#include "platform/PlatformServices.h"

#include <optional>
#include <QFile>
#include <QMimeData>
#include <vector>

namespace join {

namespace {

template <typename F> auto Guarded(F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const engine::Error& e) {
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
    quint64 revision = 0;
    std::shared_ptr<engine::Document> document;
    bool unchanged() const { return document && document->revision() == revision; }
};

// The result last saved, and the package last put on the clipboard.
KeptDocument& Saved() {
    static KeptDocument saved;
    return saved;
}
KeptDocument& Copied() {
    static KeptDocument copied;
    return copied;
}

int& Reuses() {
    static int reuses = 0;
    return reuses;
}

std::shared_ptr<engine::Document> OpenDocument(const QString& fileName) {
    KeptDocument& saved = Saved();
    if (saved.unchanged() && saved.path == fileName &&
        base::IsUnchanged(saved.identity, fileName)) {
        ++Reuses();
        saved.document->homeKey();
        return saved.document;
    }
    return std::make_shared<engine::Document>(engine::Document::open(fileName));
}

void Remember(const QString& fileName, const std::shared_ptr<engine::Document>& document) {
    Saved() = {fileName, base::StampOf(fileName), {}, document->revision(), document};
}

// A copy's text forms, made only when someone reads them: a join reads the package alone.
class CopiedData : public QMimeData {
public:
    CopiedData(QByteArray package, std::shared_ptr<engine::Document> document)
        : package_(std::move(package)), revision_(document->revision()),
          document_(std::move(document)) {}
    QStringList formats() const override {
        return {QString::fromLatin1(engine::PackageMimeType), QStringLiteral("text/plain"),
                QStringLiteral("text/html")};
    }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override {
        if (mimeType == QLatin1String(engine::PackageMimeType))
            return package_;
        const bool plain = mimeType == QLatin1String("text/plain");
        if (!plain && mimeType != QLatin1String("text/html"))
            return QMimeData::retrieveData(mimeType, type);
        QString& text = plain ? plain_ : html_;
        if (text.isNull()) {
            // Later edits to the document do not reach what was copied.
            try {
                std::optional<engine::Document> reread;
                if (document_->revision() != revision_)
                    reread.emplace(engine::Document::fromPackage(
                        package_, QStringLiteral("on the clipboard")));
                const engine::Document& from = reread ? *reread : *document_;
                text = plain ? from.plainText() : from.html();
            } catch (const engine::Error&) {
                return QVariant(); // read by another program: no exception may cross into Qt
            }
        }
        return text;
    }

private:
    QByteArray package_;
    quint64 revision_;
    std::shared_ptr<engine::Document> document_;
    mutable QString plain_, html_;
};

// ---- the objects

class EngineApplication;

class EngineRange : public Word::TextRange {
public:
    EngineRange(std::shared_ptr<engine::Document> document, platform::Clipboard& clipboard)
        : document_(std::move(document)), clipboard_(clipboard) {}
    void Copy() override {
        Guarded([&] {
            const QByteArray package = document_->package();
            Copied() = {{}, {}, package, document_->revision(), document_};
            clipboard_.setMimeData(new CopiedData(package, document_));
        });
    }

private:
    std::shared_ptr<engine::Document> document_;
    platform::Clipboard& clipboard_;
};

class EngineDocument : public Word::Document, public Word::PageSetupObject {
public:
    EngineDocument(EngineApplication& app, std::shared_ptr<engine::Document> document)
        : app_(app), document_(std::move(document)) {}

    std::unique_ptr<Word::TextRange> Range() override;
    void Close() override;
    Word::PageSetupObject& PageSetup() override { return *this; }
    void SaveAs(const QString& fileName) override {
        Guarded([&] {
            document_->save(fileName);
            // Kept for the next document, which needs only the story's end.
            document_->releaseSavedStory();
            Remember(fileName, document_);
        });
    }
    int Orientation() const override { return document_->orientation(); }
    void setOrientation(int orientation) override {
        if (orientation != Word::Orientation::Portrait &&
            orientation != Word::Orientation::Landscape)
            throw platform::Failure(
                QStringLiteral("The page orientation %1 is not known.").arg(orientation),
                platform::ErrorNumber::InvalidArgument);
        document_->setOrientation(orientation);
    }
    engine::Document& document() { return *document_; }

private:
    EngineApplication& app_;
    std::shared_ptr<engine::Document> document_;
};

class EngineApplication : public Word::Application,
                          public Word::DocumentCollection,
                          public Word::SelectionObject {
public:
    explicit EngineApplication(platform::Clipboard& clipboard) : clipboard_(clipboard) {}

    QString Name() const override { return QStringLiteral("Quillary"); }
    void setDisplayAlerts(bool) override { live(); } // the engine never prompts
    Word::DocumentCollection& Documents() override { return live(), *this; }
    Word::SelectionObject& Selection() override { return live(), *this; }
    Word::Document& ActiveDocument() override { return active(); }
    void Quit() override {
        documents_.clear();
        quit_ = true;
    }

    // Documents
    Word::Document& Add() override {
        live();
        return adopt(std::make_shared<engine::Document>(engine::Document::blank()));
    }
    Word::Document& Open(const QString& fileName) override {
        live();
        return adopt(Guarded([&] { return OpenDocument(fileName); }));
    }

    // Selection
    void EndKey(int unit, std::optional<int> extend) override {
        if (unit != Word::Unit::Story)
            throw platform::Failure(QStringLiteral("Only the whole story is supported as a unit."),
                                    platform::ErrorNumber::InvalidArgument);
        if (extend.value_or(Word::Extend::Move) != Word::Extend::Move)
            throw platform::Failure(
                QStringLiteral("The selection can only be moved, not extended."),
                platform::ErrorNumber::InvalidArgument);
        active().document().endKey();
    }
    void InsertBreak(int type) override {
        if (type != Word::BreakType::PageBreak)
            throw platform::Failure(QStringLiteral("Only page breaks can be inserted."),
                                    platform::ErrorNumber::InvalidArgument);
        active().document().insertPageBreak();
    }
    void TypeBackspace() override { active().document().backspace(); }
    void PasteAndFormat(std::int16_t) override {
        EngineDocument& target = active();
        const QMimeData* data = clipboard_.mimeData();
        const QString type = QString::fromLatin1(engine::PackageMimeType);
        if (!data || !data->hasFormat(type))
            throw platform::Failure(
                QStringLiteral("The clipboard holds no formatted document to paste."));
        Guarded([&] {
            const QByteArray package = data->data(type);
            const KeptDocument& copied = Copied();
            if (copied.unchanged() && copied.package == package)
                return target.document().paste(*copied.document);
            const engine::Document source =
                engine::Document::fromPackage(package, QStringLiteral("on the clipboard"));
            target.document().paste(source);
        });
    }
    void Paste() override {
        EngineDocument& target = active();
        const QMimeData* data = clipboard_.mimeData();
        if (data && data->hasFormat(QString::fromLatin1(engine::PackageMimeType)))
            return PasteAndFormat(0);
        if (!data || !data->hasText())
            throw platform::Failure(QStringLiteral("The clipboard holds nothing to paste."));
        Guarded([&] { target.document().pasteText(data->text()); });
    }

    void close(EngineDocument* document) {
        std::erase_if(documents_, [&](const auto& d) { return d.get() == document; });
    }
    platform::Clipboard& clipboard() { return clipboard_; }

private:
    void live() const {
        if (quit_)
            throw platform::Failure(QStringLiteral("The document engine has been closed."));
    }
    EngineDocument& active() {
        live();
        if (documents_.empty())
            throw platform::Failure(QStringLiteral("No document is open."));
        return *documents_.back();
    }
    EngineDocument& adopt(std::shared_ptr<engine::Document> document) {
        documents_.push_back(std::make_unique<EngineDocument>(*this, std::move(document)));
        return *documents_.back();
    }

    platform::Clipboard& clipboard_;
    std::vector<std::unique_ptr<EngineDocument>> documents_; // the last is the active one
    bool quit_ = false;
};

std::unique_ptr<Word::TextRange> EngineDocument::Range() {
    return std::make_unique<EngineRange>(document_, app_.clipboard());
}

void EngineDocument::Close() {
    app_.close(this);
}

class EngineFactory : public Word::ObjectFactory {
public:
    explicit EngineFactory(platform::Clipboard& clipboard) : clipboard_(clipboard) {}
    std::unique_ptr<Word::Application> CreateObject(const QString& progId) override {
        if (progId.compare(Word::ProgId, Qt::CaseInsensitive) != 0)
            throw platform::Failure(
                QStringLiteral("The object \"%1\" cannot be created.").arg(progId));
        return std::make_unique<EngineApplication>(clipboard_);
    }
    void PrepareDocuments(const QStringList& fileNames) override {
        engine::prepareConversions(fileNames);
    }
    void FinishDocument(const QString& fileName) override {
        // Only the result this process wrote and still holds, unchanged on disk since.
        const KeptDocument& saved = Saved();
        if (!saved.unchanged() || saved.path != fileName)
            return;
        if (!base::IsUnchanged(saved.identity, fileName)) {
            // Someone else's file now: a join that holds the result is told.
            Guarded([&] { engine::safefile::expectOwnResult(fileName); });
            return;
        }
        const std::shared_ptr<engine::Document> document = saved.document;
        Guarded([&] { document->saveCompact(fileName); });
        Remember(fileName, document);
    }

private:
    platform::Clipboard& clipboard_;
};

} // namespace

std::unique_ptr<Word::ObjectFactory> CreateEngineObjectFactory(platform::Clipboard& clipboard) {
    return std::make_unique<EngineFactory>(clipboard);
}

void ForgetSavedDocuments() {
    Saved() = {};
}

int SavedDocumentReuses() {
    return Reuses();
}

} // namespace join
