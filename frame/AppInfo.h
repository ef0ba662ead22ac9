#pragma once

#include <QString>

// Names and contacts the program shows; kept in one place.
namespace frame {

inline const QString ProductName = QStringLiteral("Quillary");
inline const QString SupportContactName = QStringLiteral("The Quillary Team");
inline const QString SupportEmail = QStringLiteral("support@quillary.invalid");

// Settings store addressing.
inline const QString SettingsApplication = QStringLiteral("Marrowind");
inline const QString SettingsSection = QStringLiteral("Quillary");

// Location texts of the trapping procedures.
inline QString Location(const QString& module, const QString& procedure) {
    const QString tag = module == QStringLiteral("AddFolder") ? QStringLiteral("Corvalind")
                                                              : QStringLiteral("Folionex");
    return QStringLiteral("in ") + tag + QStringLiteral("2021/08/31.") + module + QLatin1Char('.') +
           procedure + QLatin1Char(' ');
}

} // namespace frame
