#pragma once

#include <QString>

namespace platform {

// CR LF and lone CR in the program's texts become line breaks only when shown.
inline QString DisplayText(const QString& text) {
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

} // namespace platform
