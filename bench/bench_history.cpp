// What the list's undo history costs on a long list: the real window on offscreen services, the
// list filled with COUNT paths, then STEPS reversals, each one step of the history, then every
// step undone. Prints the seconds of the steps and of the undoing, and the growth of the
// process's resident memory over the filled list.
//
//     bench_history COUNT STEPS   (QT_QPA_PLATFORM=offscreen without a display)

#include "app/ListHistory.h"
#include "app/MainMenu.h"
#include "app/MainWindow.h"
#include "desktop/QtPlatform.h"
#include "join/EngineAutomation.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

namespace {

// Resident memory in kilobytes, from the kernel's status of this process.
long ResidentKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    return -1;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    QTextStream out(stdout), err(stderr);
    if (arguments.size() != 2) {
        err << "usage: bench_history COUNT STEPS\n";
        return 2;
    }
    const int count = arguments[0].toInt();
    const int steps = arguments[1].toInt();
    desktop::QtPlatform desktop;
    platform::Services services = desktop.services();
    const auto wordFactory = join::CreateEngineObjectFactory(desktop.clipboard);
    app::MainWindow window(services, *wordFactory, QCoreApplication::applicationDirPath());
    window.show();
    QStringList paths;
    for (int i = 0; i < count; ++i)
        paths << QStringLiteral("/home/someone/Documents/reports/2024/chapter %1.docx").arg(i);
    window.documents().ReplaceDocuments(paths);
    paths.clear();
    QCoreApplication::processEvents();
    const long filled = ResidentKilobytes();

    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < steps; ++i)
        window.menu->reverseAction->trigger();
    QCoreApplication::processEvents();
    const double stepSeconds = double(timer.nsecsElapsed()) / 1e9;
    const long kept = ResidentKilobytes();
    timer.restart();
    while (window.history().canUndo())
        window.menu->undoAction->trigger();
    QCoreApplication::processEvents();
    const double undoSeconds = double(timer.nsecsElapsed()) / 1e9;

    out << "paths " << count << ", steps " << steps << " (kept " << window.history().stepCount()
        << ")\n"
        << "steps " << QString::number(stepSeconds, 'f', 3) << " s, undoing all "
        << QString::number(undoSeconds, 'f', 3) << " s\n"
        << "memory over the filled list " << (kept - filled) / 1024.0 << " MB\n";
    return 0;
}
