/*
 * Records every call the join makes on the word processor's automation objects in one shared log.
 * Engine creates an Application, which serves as its own document collection and hands out the
 * Selection and the active Document. Document in turn hands out ranges and its page setup. Each
 * member funnels through Engine::record, which logs the entry and then throws platform::Failure if
 * that member's name is listed as failing. Copy puts the source file's name on the clipboard as
 * text, and the paste calls log that text. Open or Add must run before ActiveDocument can return a
 * document.
 */
#pragma once

// A recording stand-in for the word processor: every member call of every instance goes into one
// log, members can be told to fail, and copy and paste go through the (fake) clipboard, carrying
// the source document's name, so a test sees what was pasted where.

#include "base/ResultLock.h"
#include "join/WordAutomation.h"
#include "platform/PlatformServices.h"

#include <functional>
#include <QFile>
#include <QHash>
#include <QMimeData>
#include <QSet>
#include <QStringList>
#include <utility>

namespace fakeword {

class Engine;

// The member's name is the entry up to its first parenthesis or blank.
inline QString MemberOf(const QString& entry) {
    qsizetype end = entry.size();
    for (const QChar stop : {QLatin1Char('('), QLatin1Char(' ')})
        if (const qsizetype at = entry.indexOf(stop); at >= 0 && at < end)
            end = at;
    return entry.left(end);
}

class Engine : public join::automation::ObjectFactory {
public:
    explicit Engine(platform::Clipboard& clipboard) : clipboard(clipboard) {}

    std::unique_ptr<join::automation::Application> CreateObject(const QString& progId) override;
    // Only this file name's saves update the record, and since it is held weakly, a record that
    // has already gone is skipped.
    void WatchResult(const QString& fileName, std::weak_ptr<base::ResultRecord> record) override {
        watchedResult = fileName;
        watchedRecord = std::move(record);
    }
    void FinishDocument(const QString& fileName) override {
        record(QStringLiteral("FinishDocument(%1)").arg(fileName));
    }
    // Hands back the parts collected so far and empties the list, so each call sees only what the
    // opens since the last call left out.
    QStringList TakePartsLeftOut() override { return std::exchange(partsLeftOut, {}); }
    // Counts down per file: with a count of 3, the first three asks answer false and the fourth
    // answers true, as does any name not listed.
    bool IsPrepared(const QString& fileName) override {
        if (preparing.value(fileName) <= 0)
            return true;
        --preparing[fileName];
        return false;
    }

    // Logs one call and throws when its member was told to fail.
    void record(const QString& entry) {
        calls << entry;
        if (failing.contains(MemberOf(entry)))
            throw platform::Failure(MemberOf(entry) + QStringLiteral(" failed"));
    }
    // An empty clipboard logs as "(nothing)", so a paste of nothing is still visible in the log.
    QString clipboardText() {
        const QMimeData* data = clipboard.mimeData();
        return data ? data->text() : QStringLiteral("(nothing)");
    }

    platform::Clipboard& clipboard;
    QString watchedResult;
    std::weak_ptr<base::ResultRecord> watchedRecord; // told of each save of the result
    QStringList calls;
    QSet<QString> failing;       // member names, e.g. "Open", "PasteAndFormat", "CreateObject"
    QSet<QString> unopenable;    // file names Open refuses
    QSet<QString> copiesNothing; // file names whose Copy leaves the clipboard as it was
    QHash<QString, QStringList> damagedParts; // file name: parts its Open leaves out
    QStringList partsLeftOut;                 // by the opens since the driver last asked
    QHash<QString, int> preparing; // file name: how many times more IsPrepared answers false
    // Copy hands its content over only when this is called (for a clipboard that fills late).
    std::function<void(std::function<void()>)> deferCopy;
    // alive counts Application objects that exist now; mostAlive is the highest that count has
    // reached.
    int alive = 0;
    int mostAlive = 0;
};

class Range : public join::automation::TextRange {
public:
    Range(Engine& engine, QString source) : engine_(engine), source_(std::move(source)) {}
    // "Copy" is logged even for files listed in copiesNothing, which then leave the clipboard
    // untouched.
    void Copy() override {
        engine_.record(QStringLiteral("Copy"));
        if (engine_.copiesNothing.contains(source_))
            return;
        // The engine is captured by reference and the name by value, so a put held back by
        // deferCopy still works after this range is destroyed.
        auto put = [&engine = engine_, source = source_] {
            auto* data = new QMimeData;
            data->setText(source);
            engine.clipboard.setMimeData(data);
        };
        if (engine_.deferCopy)
            engine_.deferCopy(put);
        else
            put();
    }

private:
    Engine& engine_;
    QString source_;
};

class PageSetup : public join::automation::PageSetupObject {
public:
    explicit PageSetup(Engine& engine) : engine_(engine) {}
    int Orientation() const override { return orientation_; }
    void setOrientation(int orientation) override {
        engine_.record(QStringLiteral("Orientation(%1)").arg(orientation));
        orientation_ = orientation;
    }

private:
    Engine& engine_;
    int orientation_ = join::automation::Orientation::Portrait;
};

class Document : public join::automation::Document {
public:
    Document(Engine& engine, QString name)
        : engine_(engine), name_(std::move(name)), setup_(engine) {}
    // Each range carries this document's name, which its Copy puts on the clipboard.
    std::unique_ptr<join::automation::TextRange> Range() override {
        engine_.record(QStringLiteral("Range"));
        return std::make_unique<fakeword::Range>(engine_, name_);
    }
    void Close() override { engine_.record(QStringLiteral("Close")); }
    join::automation::PageSetupObject& PageSetup() override { return setup_; }
    // Appending a line makes each save change the file's contents.
    void SaveAs(const QString& fileName) override {
        engine_.record(QStringLiteral("SaveAs(%1)").arg(fileName));
        // A save leaves a file that differs from the one before, as the driver checks.
        QFile file(fileName);
        if (file.open(QIODevice::Append) && file.write("saved\n") > 0 &&
            fileName == engine_.watchedResult)
            if (const std::shared_ptr<base::ResultRecord> written = engine_.watchedRecord.lock()) {
                // Closing first flushes the written line, so the stamp is taken from the file as
                // saved.
                file.close();
                written->written = base::StampOf(fileName);
            }
    }
    void AddBookmark(const QString& name) override {
        engine_.record(QStringLiteral("AddBookmark(%1)").arg(name));
    }
    void AddHeadingStyle(const QString& name, int outlineLevel) override {
        engine_.record(QStringLiteral("AddHeadingStyle(%1,%2)").arg(name).arg(outlineLevel));
    }
    void AddTableOfContents(const QString& styleName) override {
        engine_.record(QStringLiteral("AddTableOfContents(%1)").arg(styleName));
    }
    void AcceptAllRevisions() override { engine_.record(QStringLiteral("AcceptAllRevisions")); }
    void DeleteAllComments() override { engine_.record(QStringLiteral("DeleteAllComments")); }
    void ExportAsPdf(const QString& fileName) override {
        engine_.record(QStringLiteral("ExportAsPdf(%1)").arg(fileName));
    }

private:
    Engine& engine_;
    QString name_;
    fakeword::PageSetup setup_;
};

class Selection : public join::automation::SelectionObject {
public:
    explicit Selection(Engine& engine) : engine_(engine) {}
    // The second argument is logged only when extend is given.
    void HomeKey(int unit, std::optional<int> extend) override {
        engine_.record(extend ? QStringLiteral("HomeKey(%1,%2)").arg(unit).arg(*extend)
                              : QStringLiteral("HomeKey(%1)").arg(unit));
    }
    void setStyle(const QString& styleName) override {
        engine_.record(QStringLiteral("Style(%1)").arg(styleName));
    }
    void TypeText(const QString& text) override {
        engine_.record(QStringLiteral("TypeText(%1)").arg(text));
    }
    void TypeParagraph() override { engine_.record(QStringLiteral("TypeParagraph")); }
    void RestartPageNumbering(int startingNumber) override {
        engine_.record(QStringLiteral("RestartPageNumbering(%1)").arg(startingNumber));
    }
    void EndKey(int unit, std::optional<int> extend) override {
        engine_.record(extend ? QStringLiteral("EndKey(%1,%2)").arg(unit).arg(*extend)
                              : QStringLiteral("EndKey(%1)").arg(unit));
    }
    void InsertBreak(join::automation::BreakType type) override {
        engine_.record(QStringLiteral("InsertBreak(%1)").arg(int(type)));
    }
    void TypeBackspace() override { engine_.record(QStringLiteral("TypeBackspace")); }
    // The logged clipboard text is the copied source's name, which is how the tests read back what
    // was pasted.
    void PasteAndFormat(std::int16_t type) override {
        engine_.record(
            QStringLiteral("PasteAndFormat(%1) %2").arg(type).arg(engine_.clipboardText()));
    }
    void Paste() override {
        engine_.record(QStringLiteral("Paste %1").arg(engine_.clipboardText()));
    }

private:
    Engine& engine_;
};

class Application : public join::automation::Application,
                    public join::automation::DocumentCollection {
public:
    // Each construction raises alive and may raise the peak; the destructor lowers alive again.
    Application(Engine& engine, QString name)
        : engine_(engine), name_(std::move(name)), selection_(engine) {
        engine_.mostAlive = std::max(engine_.mostAlive, ++engine_.alive);
    }
    ~Application() override { --engine_.alive; }

    QString Name() const override {
        engine_.record(QStringLiteral("Name"));
        return name_;
    }
    void setDisplayAlerts(bool displayAlerts) override {
        engine_.record(QStringLiteral("DisplayAlerts(%1)").arg(displayAlerts ? "true" : "false"));
    }
    // The application is its own document collection, so Add and Open below are what Documents()
    // offers.
    join::automation::DocumentCollection& Documents() override { return *this; }
    join::automation::SelectionObject& Selection() override { return selection_; }
    // Throws until Add or Open has set a document.
    join::automation::Document& ActiveDocument() override {
        if (!active_)
            throw platform::Failure(QStringLiteral("No document is open"));
        return *active_;
    }
    void Quit() override { engine_.record(QStringLiteral("Quit")); }

    void setPasteFormatBetweenStyledDocuments(int format) override {
        engine_.record(QStringLiteral("PasteFormatBetweenStyledDocuments(%1)").arg(format));
    }
    void setPasteMergeLists(bool merge) override {
        engine_.record(QStringLiteral("PasteMergeLists(%1)").arg(merge ? "true" : "false"));
    }
    // An empty template name logs as a bare "Add"; the new blank document replaces, and so
    // destroys, any earlier active one.
    join::automation::Document& Add(const QString& templateName) override {
        engine_.record(templateName.isEmpty() ? QStringLiteral("Add")
                                              : QStringLiteral("Add(%1)").arg(templateName));
        active_ = std::make_unique<Document>(engine_, QStringLiteral("(blank)"));
        return *active_;
    }
    // A refused file throws after being logged but before active_ changes, so the earlier document
    // stays active.
    join::automation::Document& Open(const QString& fileName) override {
        engine_.record(QStringLiteral("Open(%1)").arg(fileName));
        if (engine_.unopenable.contains(fileName))
            throw platform::Failure(QStringLiteral("\"%1\" is not a document").arg(fileName));
        // value() returns an empty list for files with no damaged parts, so those add nothing.
        engine_.partsLeftOut << engine_.damagedParts.value(fileName);
        active_ = std::make_unique<Document>(engine_, fileName);
        return *active_;
    }

private:
    Engine& engine_;
    QString name_;
    fakeword::Selection selection_;
    std::unique_ptr<Document> active_;
};

// The call is logged first, so listing "CreateObject" as failing throws before any Application
// exists and alive stays unchanged.
inline std::unique_ptr<join::automation::Application> Engine::CreateObject(const QString& progId) {
    record(QStringLiteral("CreateObject(%1)").arg(progId));
    return std::make_unique<Application>(*this, QStringLiteral("Engine"));
}

// A pointer that remembers every value it was given.
class Pointer : public platform::WindowPointer {
public:
    // Default until the first set; afterwards, the latest value given.
    platform::Pointer mousePointer() const override {
        return values.isEmpty() ? platform::Pointer::Default : values.last();
    }
    void setMousePointer(platform::Pointer pointer) override { values << pointer; }
    QList<platform::Pointer> values;
};

} // namespace fakeword
