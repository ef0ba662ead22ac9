// quillary-join: joins documents into Joined.doc without a window.

#include "app/AppInfo.h"
#include "app/Globals.h"
#include "join/BatchJoin.h"
#include "join/DesktopObjectFactory.h"
#include "join/EngineAutomation.h"
#include "platform/QtPlatform.h"

#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    // No window: the clipboard stays inside this process unless a platform is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    Globals::SetApplicationTitle(frame::ProductName);
    platform::QtClipboard clipboard;
    platform::QtEventLoop events;
    join::DesktopObjectFactory word(join::CreateEngineObjectFactory(clipboard));
    QTextStream out(stdout);
    QTextStream err(stderr);
    return join::RunBatchJoin(QGuiApplication::arguments(), word, clipboard, events, out, err);
}
