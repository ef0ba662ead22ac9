#pragma once

// The join on a thread of its own. What the join reads from the window is taken when it starts;
// what it tells the window (progress, the pointer, messages and reports) goes back through
// signals and calls made on the window's thread. The window stays live, and nothing the user
// does there holds the join up.

#include "join/JoinDriver.h"
#include "join/JoinRequest.h"
#include "join/PdfExport.h"
#include "platform/PlatformServices.h"

#include <atomic>
#include <functional>
#include <memory>
#include <QObject>

class QThread;

namespace join {

class JoinWorker : public QObject {
    Q_OBJECT
public:
    // `messages` and `reporter` are the window's: they are only ever called on its thread.
    JoinWorker(automation::ObjectFactory& word, platform::Clipboard& clipboard,
               platform::MessageBoxes& messages, frame::ErrorReporter& reporter,
               QObject* parent = nullptr);
    // A join that still runs is stopped and waited for; what it still asks is answered No and
    // what it still tells goes unshown, since the window is going.
    ~JoinWorker() override;

    // False when a join runs already. `title` is the caption of the join's messages, `location`
    // where its own reports say they come from.
    bool start(JoinRequest request, const QString& title, const QString& location);
    // The document being joined finishes, the result is made whole, and the join ends there; a
    // PDF being made is given up.
    void stop() {
        stop_ = true;
        StopPdfExport();
    }
    bool isJoining() const { return thread_ != nullptr; }
    bool stopRequested() const { return stop_; }
    // Handles the window's events until the join has ended.
    void waitUntilFinished();

signals:
    void progressPositionChanged(double position);
    void progressTextChanged(const QString& text);
    void documentNumberChanged(int number, int count);
    void pointerChanged(platform::Pointer pointer);
    // On the window's thread: the user asked, in the closing message, to open the result or show
    // it in its folder.
    void resultChosen(platform::ClosingChoice choice, const QString& resultPath);
    // On the window's thread: the join waited this long for the user to answer a message.
    void waitedOnUser(qint64 milliseconds);
    // On the window's thread, once the join's thread has ended.
    void finished(join::Outcome outcome);

private:
    class ThreadSide;
    // Runs `call` on the window's thread and waits for it; false when the window went first.
    bool onWindowThread(const std::function<void()>& call);
    void threadFinished();

    automation::ObjectFactory& word_;
    platform::Clipboard& clipboard_;
    platform::MessageBoxes& messages_;
    frame::ErrorReporter& reporter_;
    std::unique_ptr<QThread> thread_;
    std::atomic<bool> stop_ = false;
    std::atomic<bool> abandoned_ = false;
    Outcome outcome_ = Outcome::Done;
};

} // namespace join
