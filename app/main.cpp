#include "app/CommandLineFiles.h"
#include "app/MainWindow.h"
#include "desktop/QtPlatform.h"
#include "join/EngineAutomation.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(QUILLARY_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("io.github.quillary.Quillary"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Joins word-processor documents into one. The files given start the list."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("Documents or folders to add."),
                                 QStringLiteral("[FILE...]"));
    parser.process(application);

    desktop::QtPlatform desktop;
    platform::Services services = desktop.services();
    const auto wordFactory = join::CreateEngineObjectFactory(desktop.clipboard);

    app::MainWindow window(services, *wordFactory, QCoreApplication::applicationDirPath());
    desktop.setOwner(&window);
    window.load();
    window.show();
    app::AddCommandLineFiles(parser.positionalArguments(), window, services);
    return application.exec();
}
