// quillary-join: joins documents into Joined.doc without a window.

#include "cli/CommandLine.h"
#include "cli/RawNames.h"
#include "frame/Translations.h"
#include "join/EngineAutomation.h"
#include "platform/CoreEventLoop.h"
#include "platform/MemoryClipboard.h"

#include <cstdio>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char* argv[]) {
    // No window and no GUI: the clipboard stays inside this process, and none of the GUI's
    // libraries is loaded, which a script joining a few documents at a time would wait for.
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(QUILLARY_VERSION));
    frame::InstallTranslations();
    platform::MemoryClipboard clipboard;
    platform::CoreEventLoop events;
    const auto word = join::CreateEngineObjectFactory(clipboard);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return join::BatchExit::Failed;
    cli::RawNames rawNames;
    return cli::RunJoinCommand(rawNames.arguments(argc, argv), input, *word, clipboard, events, out,
                               err);
}
