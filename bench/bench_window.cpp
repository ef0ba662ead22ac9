// The join of the files given, driven in the real window: the program's own services, the list
// filled as "Open With" fills it, the page-break box ticked and Start pressed. Messages are
// answered without a person: Yes to every question.
//
//     bench_window OUTPUT_FOLDER FILE...   (QT_QPA_PLATFORM=offscreen without a display)
//
// Prints the join's wall seconds and, on a second line, the longest the window's event loop went
// without turning during the join, in milliseconds (a timer asks to run every 5 ms); exits 1 when
// the join did not finish with its result.

#include "app/CommandLineFiles.h"
#include "app/JoinWindowAdapter.h"
#include "app/MainWindow.h"
#include "desktop/QtPlatform.h"
#include "join/EngineAutomation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QLineEdit>
#include <QTextStream>
#include <QTimer>

namespace {

class UnattendedMessages : public platform::MessageBoxes {
public:
    QStringList shown;
    void showMessage(const QString& text, const QString&) override { shown << text; }
    bool askYesNo(const QString& text, const QString&) override {
        shown << text;
        return true;
    }
    void showWarning(const QString& text, const QString&) override { shown << text; }
    QString inputText(const QString&, const QString&, const QString& preset) override {
        return preset;
    }
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    QTextStream out(stdout), err(stderr);
    if (arguments.size() < 2) {
        err << "usage: bench_window OUTPUT_FOLDER FILE...\n";
        return 2;
    }
    desktop::QtPlatform desktop;
    UnattendedMessages messages;
    platform::Services services{messages,      desktop.dialogs,   desktop.settings,
                                desktop.shell, desktop.clipboard, desktop.events};
    const auto wordFactory = join::CreateEngineObjectFactory(desktop.clipboard);
    app::MainWindow window(services, *wordFactory, QCoreApplication::applicationDirPath());
    desktop.setOwner(&window);
    window.load();
    window.show();
    app::AddCommandLineFiles(arguments.mid(1), window, services);
    window.outputFolderEdit->setText(QFileInfo(arguments[0]).absoluteFilePath());
    window.setPageBreaksValue(1);
    messages.shown.clear();

    QElapsedTimer timer;
    QElapsedTimer sinceTurn;
    qint64 longestStall = 0;
    QTimer turns;
    turns.setTimerType(Qt::PreciseTimer);
    QObject::connect(&turns, &QTimer::timeout,
                     [&] { longestStall = std::max(longestStall, sinceTurn.restart()); });
    timer.start();
    sinceTurn.start();
    turns.start(5);
    window.startJoin();
    QEventLoop loop;
    QObject::connect(&window.join().worker(), &join::JoinWorker::finished, &loop,
                     &QEventLoop::quit);
    if (window.isJoining())
        loop.exec();
    longestStall = std::max(longestStall, sinceTurn.elapsed());
    turns.stop();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    const QString result =
        QFileInfo(arguments[0]).absoluteFilePath() + QStringLiteral("/Joined.doc");
    if (!QFileInfo::exists(result)) {
        err << "no result; the window said: " << messages.shown.join(QStringLiteral(" | ")) << "\n";
        return 1;
    }
    out << QString::number(seconds, 'f', 4) << "\n" << longestStall << "\n";
    return 0;
}
