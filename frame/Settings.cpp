/*
 * Reads and writes the program's settings under one fixed application and section, and turns
 * stored text into booleans and 16-bit integers. Both readers parse numbers through ParseNumber.
 * Text that is not a number throws a TypeMismatch failure, and an integer outside 16 bits throws
 * an Overflow failure.
 */
#include "frame/Settings.h"

#include "frame/AppInfo.h"
#include "platform/Failure.h"
#include "platform/PlatformServices.h"

#include <cmath>
#include <limits>

#include <QCoreApplication>

namespace frame {

namespace {
platform::Failure TypeMismatch(const QString& text) {
    return platform::Failure(
        QCoreApplication::translate("frame::Settings",
                                    "Type mismatch: the stored value \"%1\" is not valid "
                                    "here")
            .arg(text),
        platform::ErrorNumber::TypeMismatch);
}

// The text is trimmed first, so " 7 " reads as 7. An infinity or NaN counts as no number, so "inf"
// is a type mismatch and never reaches a range check.
bool ParseNumber(const QString& text, double& number) {
    bool ok = false;
    number = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(number);
}
} // namespace

QString GetSetting(platform::SettingsStore& store, const QString& key,
                   const QString& defaultValue) {
    // Only a key that was never written yields the default; a key stored with empty text yields
    // that empty text.
    return store.read(frame::SettingsApplication, frame::SettingsSection, key)
        .value_or(defaultValue);
}

void SaveSetting(platform::SettingsStore& store, const QString& key, const QString& value) {
    store.write(frame::SettingsApplication, frame::SettingsSection, key, value);
}

bool BooleanReading(const QString& text) {
    const QString trimmed = text.trimmed();
    // The words are matched before any number is parsed. "true" and " FALSE " take this path, "2"
    // and "-0.5" read as true, and "0" reads as false.
    if (trimmed.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (trimmed.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return false;
    double number = 0;
    if (!ParseNumber(text, number))
        throw TypeMismatch(text);
    return number != 0;
}

int IntegerReading(const QString& text) {
    double number = 0;
    if (!ParseNumber(text, number))
        throw TypeMismatch(text);
    // For example, "2.5" becomes 2, "3.5" becomes 4 and "-1.5" becomes -2.
    const double rounded = std::nearbyint(number); // the default rounding mode: halves to even
    // The range check uses the rounded value, so "32767.4" passes as 32767, while "32767.6" rounds
    // to 32768 and overflows.
    if (rounded < std::numeric_limits<qint16>::min() ||
        rounded > std::numeric_limits<qint16>::max())
        throw platform::Failure(
            QCoreApplication::translate("frame::Settings",
                                        "Overflow: the stored value \"%1\" is out of range")
                .arg(text),
            platform::ErrorNumber::Overflow);
    return static_cast<int>(rounded);
}

} // namespace frame
