/*
 * Builds the report text for a failed step and sends a trapped failure either to the trap's
 * reporter or, for a passing trap, back out to the caller as a platform::Failure. The message-box
 * reporter shows that text as a warning under the "Application Error" caption.
 */
#include "frame/ErrorTrap.h"

#include "frame/AppInfo.h"

#include <QCoreApplication>

namespace frame {

QString ApplicationErrorText(const QString& description, const QString& location, int step) {
    return description + QStringLiteral("\r\n") + location +
           QCoreApplication::translate("frame::ErrorTrap", "at line ") + QString::number(step) +
           QStringLiteral("\r\r") +
           QCoreApplication::translate("frame::ErrorTrap",
                                       "Please email screenshot of this message to ") +
           SupportEmail;
}

QString DescriptionOf(const std::exception& failure) {
    // A platform::Failure carries its own description; any other exception falls back to what(),
    // read as UTF-8.
    if (const auto* known = dynamic_cast<const platform::Failure*>(&failure))
        return known->description();
    return QString::fromUtf8(failure.what());
}

void ErrorTrap::report(int number, const std::exception& failure) {
    // A trap without a reporter passes failures on. A platform::Failure is thrown again as it is,
    // and any other exception is wrapped, so callers of a passing trap catch a single type.
    if (reporter_ == nullptr) {
        if (const auto* known = dynamic_cast<const platform::Failure*>(&failure))
            throw *known;
        throw platform::Failure(DescriptionOf(failure));
    }
    reporter_->report(ApplicationErrorText(DescriptionOf(failure), location_, number));
}

} // namespace frame

#include "platform/PlatformServices.h"

namespace frame {

void MessageBoxReporter::report(const QString& text) {
    messages_.showWarning(text,
                          QCoreApplication::translate("frame::ErrorTrap", "Application Error"));
}

} // namespace frame
