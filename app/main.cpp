/*
 * Starts the program and hands control to the event loop. A help or version request is answered
 * first by a plain core application, before any window can be made. Otherwise the widget
 * application is built with its style, translations, version and desktop name, and the command
 * line is parsed again for real. The desktop services and the document engine's object factory are
 * then made, followed by the main window, which is loaded and shown. The files named on the
 * command line go into the list last of all.
 */
#include "app/CommandLineFiles.h"
#include "app/FocusRingStyle.h"
#include "app/MainWindow.h"
#include "desktop/QtPlatform.h"
#include "frame/Translations.h"
#include "join/EngineAutomation.h"

#include <QApplication>
#include <QCommandLineParser>

namespace {

// Each of the three parsers gets this same description, so help, version and the FILE arguments
// are read alike by the probe, the answering parser and the main one.
void DescribeOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        QStringLiteral("Joins word-processor documents into one. The files given start the list."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("Documents or folders to add."),
                                 QStringLiteral("[FILE...]"));
}

// Help and the version are answered before any window exists, so they need no display.
void AnswerHelpOrVersion(int& argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // parse() only records what it finds and never prints or exits, so a bad option is left for
    // the main parser to report.
    QCommandLineParser probe;
    DescribeOptions(probe);
    probe.parse(arguments);
    if (!probe.isSet(QStringLiteral("help")) && !probe.isSet(QStringLiteral("help-all")) &&
        !probe.isSet(QStringLiteral("version")))
        return;
    // process() prints the help or the version and ends the process, so this block never returns
    // to main.
    QCoreApplication core(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(QUILLARY_VERSION));
    QCommandLineParser parser;
    DescribeOptions(parser);
    parser.process(core);
}

} // namespace

int main(int argc, char* argv[]) {
    AnswerHelpOrVersion(argc, argv);
    QApplication application(argc, argv);
    // The style is set before any widget exists.
    QApplication::setStyle(new app::FocusRingStyle);
    frame::InstallTranslations();
    QApplication::setApplicationVersion(QStringLiteral(QUILLARY_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("io.github.quillary.Quillary"));
    QCommandLineParser parser;
    DescribeOptions(parser);
    // An unknown option is reported and ends the program here, once the widget application exists.
    parser.process(application);

    desktop::QtPlatform desktop;
    platform::Services services = desktop.services();
    const auto wordFactory = join::CreateEngineObjectFactory(desktop.clipboard);

    app::MainWindow window(services, *wordFactory, QCoreApplication::applicationDirPath());
    desktop.setOwner(&window);
    window.load();
    window.show();
    // Files from the command line are added only after load() and show() have run.
    app::AddCommandLineFiles(parser.positionalArguments(), window, services);
    return application.exec();
}
