/*
 * Builds the Qt application, the desktop's services and a document-engine object factory on the
 * desktop clipboard, then hands all three to the main window. The desktop is given the window as
 * owner before Form_Load runs, and the event loop runs until the application quits.
 */
#include "app/Form1.h"
#include "join/EngineAutomation.h"
#include "platform/QtPlatform.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    platform::QtPlatform desktop;
    platform::Services services = desktop.services();
    const auto wordFactory = join::CreateEngineObjectFactory(desktop.clipboard);

    Form1 window(services, *wordFactory, QCoreApplication::applicationDirPath());
    desktop.setOwner(&window);
    window.Form_Load();
    window.show();
    return application.exec();
}
