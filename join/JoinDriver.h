#pragma once

// The join driver behind "Start Joining". It reaches the window only through the small
// interfaces below, so the batch command runs the same join without one.

#include "join/Operations.h"

#include <QString>
#include <QStringList>

namespace platform {
class EventLoop;
class MessageBoxes;
} // namespace platform
namespace frame {
class ErrorTrap;
}

namespace join {

// The output options as the window shows them, read at the moment of use.
class JoinOptions : public operations::Options {
public:
    // The output folder as typed; the window expands a leading "~".
    virtual QString outputFolder() const = 0;
    // What the result gets beyond the documents.
    virtual ResultOptions resultOptions() const = 0;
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
};

// How a join ended.
// Locked: another join writes the same result. ResultChanged: someone else changed the result
// during the join, which then ended.
enum class Outcome { Busy, NoFiles, NoFolder, Declined, Locked, ResultChanged, Done };

inline const QString ResultFileName = QStringLiteral("Joined.doc");
inline const QString PdfFileName = QStringLiteral("Joined.pdf");
inline const QString ProgressRestText = QStringLiteral("Progress Bar");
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
    // Why the PDF asked for was not made; empty when it was, or none was asked for.
    const QString& pdfFailure() const { return pdfMessage_; }

private:
    Outcome Join(frame::ErrorTrap& trap);
    // False when nothing usable reached the clipboard in time; that is reported.
    bool WaitForClipboard(frame::ErrorTrap& trap, const QString& path);
    // Shows "Converting i of N: name" while document i is still being converted ahead.
    void WaitForPreparation(frame::ErrorTrap& trap, int i, int N, const QString& path);
    void Hourglass(frame::ErrorTrap& trap, int step);
    // "Done.", then how many were joined and which were left out, when any were.
    QString DoneMessage() const;

    Window window_;
    operations::Context word_;
    platform::Clipboard& clipboard_;
    frame::ErrorReporter& reporter_;
    bool joining_ = false;
    int documentCount_ = 0;
    QStringList leftOut_;
    QString pdfMessage_; // why the PDF asked for was not made
};

} // namespace join
