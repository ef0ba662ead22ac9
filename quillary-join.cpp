// quillary-join: joins documents into Joined.doc without a window.

#include "app/AppInfo.h"
#include "app/Globals.h"
#include "join/BatchJoin.h"
#include "join/DesktopObjectFactory.h"
#include "join/EngineAutomation.h"
#include "platform/MemoryClipboard.h"
#include "platform/QtPlatform.h"

#include <memory>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    // No window: unless a platform is asked for, the clipboard stays inside this process and no
    // GUI application is started.
    const QByteArray platformName = qgetenv("QT_QPA_PLATFORM");
    const bool inProcess = platformName.isEmpty() || platformName == "offscreen";
    std::unique_ptr<QCoreApplication> application;
    std::unique_ptr<platform::Clipboard> clipboard;
    if (inProcess) {
        application = std::make_unique<QCoreApplication>(argc, argv);
        clipboard = std::make_unique<platform::MemoryClipboard>();
    } else {
        application = std::make_unique<QGuiApplication>(argc, argv);
        clipboard = std::make_unique<platform::QtClipboard>();
    }
    Globals::SetApplicationTitle(frame::ProductName);
    platform::QtEventLoop events;
    join::DesktopObjectFactory word(join::CreateEngineObjectFactory(*clipboard));
    QTextStream out(stdout);
    QTextStream err(stderr);
    return join::RunBatchJoin(QCoreApplication::arguments(), word, *clipboard, events, out, err);
}
