#pragma once

// The settings store as the program addresses it: application "Marrowind", section "Quillary".

#include <QString>

namespace platform {
class SettingsStore;
}

namespace frame {

// The stored text, or the default's text when the key was never written.
QString GetSetting(platform::SettingsStore& store, const QString& key, const QString& defaultValue);
void SaveSetting(platform::SettingsStore& store, const QString& key, const QString& value);

// "True"/"False" in any case, or a number (non-zero is true); anything else throws.
bool BooleanReading(const QString& text);
// A number rounded to the nearest 16-bit integer, halves to even; anything else throws.
int IntegerReading(const QString& text);

inline QString BooleanText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace frame
