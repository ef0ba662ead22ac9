/*
 * Runs the join driver with the window, the message boxes and the error reporter replaced by
 * objects that write to an error stream. StreamMessages answers every question Yes and password
 * prompts from the request's list. StreamReporter counts the reports. BatchWindow holds the
 * request and prints progress. The exit status comes from the driver's outcome, the count of
 * reports, and what the driver left out or failed to produce.
 */
#include "join/BatchJoin.h"

#include "frame/AppInfo.h"
#include "frame/ErrorTrap.h"
#include "frame/KnownNames.h"
#include "join/JoinDriver.h"
#include "platform/DisplayText.h"
#include "platform/PlatformServices.h"

#include <QCoreApplication>
#include <QTextStream>

namespace join {

namespace {

// Message boxes answered without a user: texts are written out, questions answered Yes, since
// a batch run is meant to proceed.
class StreamMessages : public platform::MessageBoxes {
public:
    StreamMessages(QTextStream& err, QStringList passwords)
        : err_(err), passwords_(std::move(passwords)) {}
    void showMessage(const QString& text, const QString&) override { write(text); }
    bool askYesNo(const QString& text, const QString&) override {
        write(text + QLatin1Char('\n') + QCoreApplication::translate("join::BatchJoin", "Yes"));
        return true;
    }
    void showWarning(const QString& text, const QString&) override { write(text); }
    // The preset is returned as if the user accepted it unchanged.
    QString inputText(const QString&, const QString&, const QString& preset) override {
        return preset;
    }
    // The passwords given, each in turn.
    PasswordAnswer askPassword(const QString& document, bool wrong, const QString&) override {
        // The index advances only when the same document comes back marked wrong; a first ask or a
        // new document starts again at 0. With passwords [a, b] for document X, the first ask gets
        // a, a wrong answer gets b, and a second wrong answer moves the index to 2.
        next_ = wrong && document == document_ ? next_ + 1 : 0;
        document_ = document;
        // Once the list is used up, the answer is empty.
        if (next_ >= passwords_.size())
            return {};
        return {passwords_.at(next_), false};
    }

private:
    void write(const QString& text) { err_ << platform::DisplayText(text) << Qt::endl; }
    QTextStream& err_;
    QStringList passwords_;
    QString document_;
    qsizetype next_ = 0;
};

class StreamReporter : public frame::ErrorReporter {
public:
    explicit StreamReporter(QTextStream& err) : err_(err) {}
    void report(const QString& text) override {
        // RunBatchJoin reads this count, and any report at all turns the exit status into Failed.
        ++reports;
        err_ << platform::DisplayText(text) << Qt::endl << Qt::endl;
    }
    int reports = 0;

private:
    QTextStream& err_;
};

// What the window would offer, from the command line.
class BatchWindow : public RequestedJoin, public Progress, public platform::WindowPointer {
public:
    BatchWindow(QTextStream& err, JoinRequest request)
        : RequestedJoin(std::move(request)), err_(err) {}

    void setProgressPosition(double position) override { position_ = position; }
    // The bar at rest (position 0) is not worth a line.
    void setProgressText(const QString& text) override {
        // The text uses the position from the last setProgressPosition call, so the position must
        // be set before the text. The percentage is right-aligned in three places; for example,
        // 7.6 prints as "[  8%] ".
        if (position_ > 0)
            err_ << QStringLiteral("[%1%] ").arg(qRound(position_), 3) << text << Qt::endl;
    }
    platform::Pointer mousePointer() const override { return pointer_; }
    void setMousePointer(platform::Pointer pointer) override { pointer_ = pointer; }

private:
    QTextStream& err_;
    double position_ = 0;
    platform::Pointer pointer_ = platform::Pointer::Default;
};

} // namespace

int RunBatchJoin(JoinRequest request, automation::ObjectFactory& word,
                 platform::Clipboard& clipboard, platform::EventLoop& events, QTextStream& err) {
    // The passwords are moved out before the request is moved into the window, since afterwards
    // the request is left moved-from.
    StreamMessages messages(err, std::move(request.passwords));
    BatchWindow window(err, std::move(request));
    StreamReporter reporter(err);
    // The one BatchWindow fills five of the driver's roles, with the messages object and the event
    // loop beside it.
    JoinDriver driver({window, window, window, messages, window, events,
                       frame::TitleFromProductName(frame::ProductName)},
                      word, clipboard, reporter);
    // Reports name the window's button, as users and their notes know it.
    frame::ErrorTrap trap(reporter, frame::ReportLocation::StartJoin);
    const Outcome outcome = driver.startJoin(trap);
    // Even when the outcome is Done, any report, any document left out or any PDF failure makes
    // the exit status Failed. Only a whole run chooses between Done and PartsLeftOut.
    const bool whole =
        reporter.reports == 0 && driver.leftOut().isEmpty() && driver.pdfFailure().isEmpty();
    if (outcome != Outcome::Done || !whole)
        return BatchExit::Failed;
    return driver.partsLeftOut().empty() ? BatchExit::Done : BatchExit::PartsLeftOut;
}

} // namespace join
