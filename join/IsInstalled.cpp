/*
 * Checks at start-up that the factory can create a word processor instance. When it cannot, the
 * user is shown advice and the program is ended.
 */
#include "join/IsInstalled.h"

#include "frame/ErrorTrap.h"
#include "frame/Paths.h"
#include "join/WordAutomation.h"
#include "platform/PlatformServices.h"

#include <QCoreApplication>
#include <QStringList>

namespace join {

QString NotInstalledMessage() {
    // Each text is translated separately under the same context. They are joined with two CRLF
    // pairs, so a blank line separates each of the five paragraphs.
    return QStringList{
        QCoreApplication::translate(
            "join::IsInstalled", "Error 842001. A normal instance of Word could not be created."),
        QCoreApplication::translate("join::IsInstalled",
                                    "1. Please make sure Word is installed on this computer."),
        QCoreApplication::translate(
            "join::IsInstalled",
            "2. Please open Word normally and make sure a blank document opens "
            "immediately without any interrupting window (such as an Word file "
            "recovery window)."),
        QCoreApplication::translate(
            "join::IsInstalled",
            "3. Please make sure that when you double-click on a DOC or DOCX file "
            "that Word opens normally without any interrupting messages."),
        QCoreApplication::translate(
            "join::IsInstalled",
            "4. All versions of Word are supported by this software except for the "
            "rare Word Starter and Student editions."),
    }
        .join(QStringLiteral("\r\n\r\n"));
}

void EnsureWordInstalled(automation::ObjectFactory& factory, platform::MessageBoxes& messages,
                         platform::EventLoop& events, const QString& title) {
    std::unique_ptr<automation::Application> app;
    // A creation failure leaves app empty instead of propagating, which leads to the advice below.
    frame::Quietly([&] { app = factory.CreateObject(automation::ProgId); });
    if (!app) {
        frame::Quietly([&] { messages.showMessage(NotInstalledMessage(), title); });
        // The advice is shown before the program is asked to end.
        events.endProgram();
    }
    // The instance was created only as proof, so it is quit straight away.
    frame::Quietly([&] { app->Quit(); });
}

} // namespace join
