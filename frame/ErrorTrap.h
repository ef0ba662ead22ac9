#pragma once

// How failures travel, one way per layer:
// - engine/: throws engine::opc::Error, whose kind (cannot read, cannot save, changed by another
//   program, too large, ...) is chosen where it is thrown. It catches only to tell a failure
//   again with the file's name (Error::retold keeps the kind) or to act on a kind (a save that
//   the in-place layout cannot hold is written whole); never on the description.
// - join/EngineAutomation: the boundary; an engine::opc::Error leaves it as a platform::Failure.
// - the window's handlers, the join driver and the document operations: an ErrorTrap. Each
//   numbered step that fails shows the "Application Error" report naming the procedure and the
//   step, then the procedure goes on with its next step. Operations wrap theirs so that a step
//   lacking what a reported step failed to give says nothing more.
// - Quietly, for statements whose failure is expected and means only "skip it".
//
//     ErrorTrap trap(reporter, frame::ReportLocation::...);
//     trap.step(100, [&] { ... });
//     if (trap.test(102, [&] { return answer.isEmpty(); })) return;
//
// Callees without a trap of their own simply throw; the exception abandons the callee and the
// caller's step reports it once. Work that runs both as a command of its own and inside another
// command's step takes a trap: the command passes a reporting one, the caller a passing one.
//
//     frame::ErrorTrap passing = frame::ErrorTrap::Passing();

#include "platform/Failure.h"

#include <exception>
#include <functional>
#include <QString>

namespace frame {

// Where reports go: a message box in the window, standard error in the batch command.
class ErrorReporter {
public:
    virtual ~ErrorReporter() = default;
    virtual void report(const QString& text) = 0;
};

// The report text: description, CR LF, location, "at line ", step, CR CR, the support sentence.
QString ApplicationErrorText(const QString& description, const QString& location, int step);

QString DescriptionOf(const std::exception& failure);

class ErrorTrap {
public:
    ErrorTrap(ErrorReporter& reporter, QString location)
        : reporter_(&reporter), location_(std::move(location)) {}

    // A trap that reports nothing: the first failure escapes to the caller.
    static ErrorTrap Passing() { return ErrorTrap(); }

    // Runs one numbered step. A failure is reported and the step counts as done without effect.
    // Returns false when the step failed.
    template <typename Action> bool step(int number, Action&& action) {
        try {
            std::forward<Action>(action)();
            return true;
        } catch (const std::exception& failure) {
            passOn();
            report(number, failure);
            return false;
        }
    }

    // A numbered test: a test that fails is reported and runs what it guards (answers true).
    template <typename Predicate> bool test(int number, Predicate&& predicate) {
        try {
            return static_cast<bool>(std::forward<Predicate>(predicate)());
        } catch (const std::exception& failure) {
            passOn();
            report(number, failure);
            return true;
        }
    }

    // A numbered step that computes a value: on failure `target` keeps its previous content.
    template <typename T, typename Compute> bool assign(int number, T& target, Compute&& compute) {
        return step(number, [&] { target = std::forward<Compute>(compute)(); });
    }

    void report(int number, const std::exception& failure);
    const QString& location() const { return location_; }

private:
    ErrorTrap() = default;
    // Rethrows the failure being handled when this trap passes failures on.
    void passOn() const {
        if (reporter_ == nullptr)
            throw;
    }

    ErrorReporter* reporter_ = nullptr;
    QString location_;
};

// Quiet form: a failing statement is skipped without a report. Returns false when it failed.
template <typename Action> bool Quietly(Action&& action) {
    try {
        std::forward<Action>(action)();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace frame

namespace platform {
class MessageBoxes;
}

namespace frame {

// The window's reports: the "Application Error" box with the exclamation icon.
class MessageBoxReporter : public ErrorReporter {
public:
    explicit MessageBoxReporter(platform::MessageBoxes& messages) : messages_(messages) {}
    void report(const QString& text) override;

private:
    platform::MessageBoxes& messages_;
};

} // namespace frame
