#include "app/Help.h"

#include "frame/AppInfo.h"

#include <QCoreApplication>

namespace app {

QString TroubleshootingMessage() {
    // Two carriage returns separate paragraphs in the message box. A single one puts the closing
    // lines each on its own line.
    const QString twoCr = QStringLiteral("\r\r");
    return QCoreApplication::translate(
               "app::Help", "If joining with this software does not complete, please make sure "
                            "that you can open each Word document on its own as you normally "
                            "would. Sometimes Word has warning messages for certain documents "
                            "that will cause this software to fail.") +
           twoCr +
           QCoreApplication::translate(
               "app::Help", "For example, when I double click on 12.docx, Word opens but the "
                            "document does not display right away. Instead, I get a message in "
                            "Word saying") +
           twoCr +
           QCoreApplication::translate(
               "app::Help", "'Because this file was created in a newer version of Word, it has "
                            "been converted to a format that you can work with. However, the "
                            "following items have been affected:' etc.") +
           twoCr +
           QCoreApplication::translate(
               "app::Help", "This is bad. I know that this will cause this software to fail "
                            "because this software assumes that all documents will open "
                            "immediately and cleanly. I must resolve this (by saving as a doc "
                            "instead of a docx or whatever it takes to remove the warning "
                            "message).") +
           twoCr + QCoreApplication::translate("app::Help", "Thank you,") + QLatin1Char('\r') +
           frame::SupportContactName + QLatin1Char('\r') + frame::SupportEmail;
}

QString AboutText() {
    // The separate context lists these strings apart from the troubleshooting text for
    // translators.
    const char* const context = "app::About";
    // The version comes from QCoreApplication::applicationVersion, so the heading carries whatever
    // version the application has set.
    return QStringLiteral("## %1 %2\n\n")
               .arg(frame::ProductName, QCoreApplication::applicationVersion()) +
           QCoreApplication::translate(context, "Joins many word-processing documents into one.") +
           QStringLiteral("\n\n") +
           QCoreApplication::translate(context,
                                       "Copyright %1. Licence: none chosen yet, as the copyright "
                                       "file installed with %2 says.")
               .arg(frame::SupportContactName, frame::ProductName) +
           QStringLiteral("\n\n[%1](%1)\n").arg(frame::ProjectAddress);
}

} // namespace app
