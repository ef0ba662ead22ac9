#pragma once

#include <QString>

// Names and contacts the program shows; kept in one place.
namespace frame {

inline const QString ProductName = QStringLiteral("Quillary");
inline const QString SupportContactName = QStringLiteral("The Quillary Team");
inline const QString SupportEmail = QStringLiteral("support@quillary.invalid");
// The project's home page, as the installed metainfo gives it too.
inline const QString ProjectAddress = QStringLiteral("https://quillary.github.io/");

// The title that message boxes without a caption of their own show: the name cut at blanks to
// 40 characters at most.
QString TitleFromProductName(const QString& productName);

// Settings store addressing.
inline const QString SettingsApplication = QStringLiteral("Marrowind");
inline const QString SettingsSection = QStringLiteral("Quillary");

} // namespace frame
