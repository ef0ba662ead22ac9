#pragma once

// The join driver behind "Start Joining". It reaches the window only through the small
// interfaces below, so the batch command runs the same join without one.

#include "frame/ErrorTrap.h"
#include "join/Operations.h"
#include "join/Passwords.h"
#include "join/ResultName.h"

#include <atomic>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace platform {
class EventLoop;
class MessageBoxes;
} // namespace platform

namespace join {

// The output options as the window shows them, read at the moment of use.
class JoinOptions : public operations::Options {
public:
    // The output folder as typed; the window expands a leading "~".
    virtual QString outputFolder() const = 0;
    // What the result gets beyond the documents.
    virtual ResultOptions resultOptions() const = 0;
    // The result's file name in the output folder.
    virtual QString resultName() const = 0;
};

class DocumentSource {
public:
    virtual ~DocumentSource() = default;
    // Every document path in join order, as the list stands now.
    virtual QStringList Snapshot() const = 0;
};

class Progress {
public:
    virtual ~Progress() = default;
    // 0 to 100.
    virtual void setProgressPosition(double position) = 0;
    virtual void setProgressText(const QString& text) = 0;
    // Document `number` of `count` (from 1) is about to be joined.
    virtual void setDocumentNumber(int /*number*/, int /*count*/) {}
};

// How a join ended.
// Locked: another join writes the same result. ResultChanged: someone else changed the result
// during the join, which then ended. ResultFailed: the result could not be written or read back,
// which ended the join. BadName: the result's name is no file name. FolderRefused: the
// output folder exists but cannot take the result. Stopped: the user stopped the join between two
// documents. TemplateRefused: the template asked for cannot be read.
enum class Outcome {
    Busy,
    NoFiles,
    NoFolder,
    BadName,
    FolderRefused,
    TemplateRefused,
    Declined,
    Locked,
    ResultChanged,
    ResultFailed,
    Stopped,
    Done
};

// A count as the messages show it, in the user's locale: "1,000" in English.
QString CountText(int count);
// The progress text while the document `fileName` is joined; an empty name gives its start.
QString ProcessingText(const QString& fileName);
// Why the output folder cannot take the result (a link, or not writable), or empty text.
QString OutputFolderProblem(const QString& folder);

// Kept in English so it can be told apart; the window shows it translated.
inline const QString ProgressRestText = QT_TRANSLATE_NOOP("join::JoinDriver", "Progress Bar");
// How long one document's content may take to reach the clipboard.
constexpr int ClipboardWaitLimitMs = 5000;
constexpr int ClipboardPollMs = 10;
constexpr int PreparationPollMs = 50;

class JoinDriver {
public:
    struct Window {
        const JoinOptions& options;
        const DocumentSource& documents;
        Progress& progress;
        platform::MessageBoxes& messages;
        platform::WindowPointer& pointer;
        platform::EventLoop& events;
        // The caption of the driver's messages.
        QString title;
        // Set by the user to stop the join once the document being joined is in the result.
        const std::atomic<bool>* stop = nullptr;
    };

    JoinDriver(Window window, automation::ObjectFactory& word, platform::Clipboard& clipboard,
               frame::ErrorReporter& reporter);

    // Joins the documents of the list as it stands when the join starts; `trap` reports the
    // driver's own failures under the caller's name. A click while a join runs (from the event
    // pump) does nothing.
    Outcome startJoin(frame::ErrorTrap& trap);
    bool isJoining() const { return joining_; }
    // The documents of the last join that did not reach the result.
    const QStringList& leftOut() const { return leftOut_; }
    // The damaged parts that documents of the last join were joined without: (path, part).
    const std::vector<std::pair<QString, QString>>& partsLeftOut() const { return partsLeftOut_; }
    // Why the PDF asked for was not made; empty when it was, or none was asked for.
    const QString& pdfFailure() const { return pdfMessage_; }

private:
    Outcome Join(frame::ErrorTrap& trap);
    // False when nothing usable reached the clipboard in time; that is reported.
    bool WaitForClipboard(frame::ErrorTrap& trap, const QString& path);
    // Shows "Converting i of N: name" while document i is still being converted ahead; false
    // when the join was stopped meanwhile.
    bool WaitForPreparation(frame::ErrorTrap& trap, int i, int N, const QString& path);
    void Hourglass(frame::ErrorTrap& trap, int step);
    bool stopRequested() const { return window_.stop != nullptr && window_.stop->load(); }
    // "Done." (or "Stopped after ..."), then how many were joined and which were left out, when
    // any were, with the problems gathered.
    QString DoneMessage(const QString& opening) const;

    // The operations' reports: passed on, or with problems gathered kept for the closing message,
    // the first cause of each document.
    class ProblemGatherer : public frame::ErrorReporter {
    public:
        explicit ProblemGatherer(frame::ErrorReporter& next) : next_(next) {}
        void report(const QString& text) override;
        bool gathering = false;
        QString document;
        std::vector<std::pair<QString, QString>> problems;

    private:
        frame::ErrorReporter& next_;
    };

    QString problemOf(const QString& path) const;

    Window window_;
    ProblemGatherer gatherer_;
    operations::Context word_;
    platform::Clipboard& clipboard_;
    frame::ErrorReporter& reporter_;
    bool joining_ = false;
    int documentCount_ = 0;
    // Documents that went through an operation, joined or not.
    int documentsDone_ = 0;
    QStringList leftOut_;
    JoinPasswords passwords_;
    std::vector<std::pair<QString, QString>> partsLeftOut_;
    QString folderProblem_;
    QString pdfMessage_;       // why the PDF asked for was not made
    QString resultName_;       // as the join began
    QString leftAloneMessage_; // files beside the result that are not the join's own
    QString madeResultPath_;   // the result this join saved; empty when it saved none
};

} // namespace join
