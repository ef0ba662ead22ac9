// quillary-join: joins documents into Joined.doc without a window.

#include "cli/ListArguments.h"
#include "join/BatchJoin.h"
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
    platform::MemoryClipboard clipboard;
    platform::CoreEventLoop events;
    const auto word = join::CreateEngineObjectFactory(clipboard);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return join::BatchExit::Failed;

    QStringList arguments = QCoreApplication::arguments();
    const bool asksForHelp = cli::AsksForHelp(arguments);
    cli::PreparedArguments prepared = cli::PrepareArguments(arguments, input, err);
    arguments = QStringList(); // the join keeps the one list it needs: a long list costs once
    if (prepared.exitStatus >= 0)
        return prepared.exitStatus;
    const int status =
        join::RunBatchJoin(std::move(prepared.arguments), *word, clipboard, events, out, err);
    if (asksForHelp)
        out << cli::ListOptionsHelp();
    return prepared.leftOut ? join::BatchExit::Failed : status;
}
