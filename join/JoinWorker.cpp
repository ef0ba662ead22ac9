/*
 * Runs one join at a time on a thread of its own. ThreadSide stands in for the window there: the
 * driver reads the request through it, progress and pointer changes leave as signals, and
 * messages, questions and error reports are posted to the worker's thread by onWindowThread, which
 * holds the join until the call has run. When the thread ends, threadFinished, queued back to the
 * worker, waits for it, drops it and emits finished with the outcome.
 */
#include "join/JoinWorker.h"

#include "frame/ErrorTrap.h"
#include "platform/PlatformServices.h"

#include <chrono>
#include <cstdlib>
#include <future>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>

namespace join {

// The window as the join's thread sees it: the request for what it reads, signals and calls on
// the window's thread for what it tells.
class JoinWorker::ThreadSide : public RequestedJoin,
                               public Progress,
                               public platform::MessageBoxes,
                               public platform::WindowPointer,
                               public platform::EventLoop,
                               public frame::ErrorReporter {
public:
    // Made on the join's thread for one join; the request is moved in, so the driver reads the
    // values given to start.
    ThreadSide(JoinWorker& worker, JoinRequest request)
        : RequestedJoin(std::move(request)), worker_(worker) {}

    void setProgressPosition(double position) override {
        emit worker_.progressPositionChanged(position);
    }
    void setProgressText(const QString& text) override { emit worker_.progressTextChanged(text); }
    void setDocumentNumber(int number, int count) override {
        emit worker_.documentNumberChanged(number, count);
    }

    // The operations set the pointer at almost every step; only a change is worth a signal.
    platform::Pointer mousePointer() const override { return pointer_; }
    // exchange stores the new pointer and returns the old one, so the same pointer set twice in a
    // row emits one signal.
    void setMousePointer(platform::Pointer pointer) override {
        if (pointer_.exchange(pointer) != pointer)
            emit worker_.pointerChanged(pointer);
    }

    // The window's own loop handles its events; the join only waits here.
    void processEvents() override {}
    void sleep(int milliseconds) override { QThread::msleep(unsigned(milliseconds)); }
    [[noreturn]] void endProgram() override { std::abort(); } // a join never ends the program

    void showMessage(const QString& text, const QString& caption) override {
        worker_.onWindowThread([&] { worker_.messages_.showMessage(text, caption); });
    }
    // yes stays false when onWindowThread gives up because the worker was abandoned, so the join
    // then reads a No.
    bool askYesNo(const QString& text, const QString& caption) override {
        bool yes = false;
        worker_.onWindowThread([&] { yes = worker_.messages_.askYesNo(text, caption); });
        return yes;
    }
    void showWarning(const QString& text, const QString& caption) override {
        worker_.onWindowThread([&] { worker_.messages_.showWarning(text, caption); });
    }
    QString inputText(const QString& prompt, const QString& caption,
                      const QString& preset) override {
        QString answer;
        worker_.onWindowThread(
            [&] { answer = worker_.messages_.inputText(prompt, caption, preset); });
        return answer;
    }
    // Close stands when the worker was abandoned; any other choice is also emitted as
    // resultChosen, on the worker's thread, with the result's path.
    platform::ClosingChoice showClosingMessage(const QString& text, const QString& caption,
                                               const QString& resultPath) override {
        auto choice = platform::ClosingChoice::Close;
        worker_.onWindowThread([&] {
            choice = worker_.messages_.showClosingMessage(text, caption, resultPath);
            if (choice != platform::ClosingChoice::Close)
                emit worker_.resultChosen(choice, resultPath);
        });
        return choice;
    }
    void showDocument(const QString& markdown, const QString& caption) override {
        worker_.onWindowThread([&] { worker_.messages_.showDocument(markdown, caption); });
    }
    PasswordAnswer askPassword(const QString& document, bool wrong,
                               const QString& caption) override {
        PasswordAnswer answer;
        worker_.onWindowThread(
            [&] { answer = worker_.messages_.askPassword(document, wrong, caption); });
        return answer;
    }
    void report(const QString& text) override {
        worker_.onWindowThread([&] { worker_.reporter_.report(text); });
    }

private:
    JoinWorker& worker_;
    std::atomic<platform::Pointer> pointer_ = platform::Pointer::Default;
};

JoinWorker::JoinWorker(automation::ObjectFactory& word, platform::Clipboard& clipboard,
                       platform::MessageBoxes& messages, frame::ErrorReporter& reporter,
                       QObject* parent)
    : QObject(parent), word_(word), clipboard_(clipboard), messages_(messages),
      reporter_(reporter) {}

// While the destructor waits, its thread serves no queued call; a join waiting in onWindowThread
// for this thread would wait for ever, so abandoned_ is set first and that wait ends within about
// 50 ms.
JoinWorker::~JoinWorker() {
    if (!thread_)
        return;
    abandoned_ = true;
    stop();
    thread_->wait();
}

// Refuses a second join while thread_ is set, which lasts until threadFinished; stop_ is cleared
// so a stop left from the last join does not end this one at once.
bool JoinWorker::start(JoinRequest request, const QString& title, const QString& location) {
    if (thread_)
        return false;
    stop_ = false;
    thread_.reset(QThread::create([this, request = std::move(request), title, location]() mutable {
        ThreadSide side(*this, std::move(request));
        // The one ThreadSide fills every interface slot of the window and is also the reporter;
        // the driver reads stop_ through the pointer.
        JoinDriver driver({side, side, side, side, side, side, title, &stop_}, word_, clipboard_,
                          side);
        frame::ErrorTrap trap(side, location);
        // Written on the join's thread; threadFinished reads it only after thread_->wait, which
        // orders the two.
        outcome_ = driver.startJoin(trap);
    }));
    // Queued, so threadFinished runs on the worker's thread, not on the thread that just ended.
    connect(thread_.get(), &QThread::finished, this, &JoinWorker::threadFinished,
            Qt::QueuedConnection);
    thread_->start();
    return true;
}

void JoinWorker::threadFinished() {
    if (!thread_ || !thread_->isFinished())
        return;
    thread_->wait();
    thread_.reset();
    emit finished(outcome_);
}

// thread_ is reset just before finished is emitted, so while thread_ is set the signal is still to
// come and the local loop cannot miss it.
void JoinWorker::waitUntilFinished() {
    if (!thread_)
        return;
    QEventLoop loop;
    connect(this, &JoinWorker::finished, &loop, &QEventLoop::quit);
    loop.exec();
}

// True once call has run on the worker's thread, false when the worker was abandoned first; an
// exception from call travels back through the promise.
bool JoinWorker::onWindowThread(const std::function<void()>& call) {
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> answered = done->get_future();
    QMetaObject::invokeMethod(
        this,
        [this, done, &call] {
            QElapsedTimer answering;
            answering.start();
            try {
                call();
                done->set_value();
            } catch (...) {
                done->set_exception(std::current_exception());
            }
            emit waitedOnUser(answering.elapsed());
        },
        Qt::QueuedConnection);
    // Short waits instead of one, so abandoned_ is seen within about 50 ms.
    while (answered.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
        if (abandoned_)
            return false;
    answered.get(); // a failure on the window's side is the join's to report
    return true;
}

} // namespace join
