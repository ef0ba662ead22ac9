#include "join/BatchJoin.h"

#include "frame/AppInfo.h"
#include "frame/ErrorTrap.h"
#include "join/JoinDriver.h"
#include "platform/DisplayText.h"
#include "platform/PlatformServices.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

namespace join {

namespace {

// Message boxes answered without a user: texts are written out, questions answered Yes, since
// a batch run is meant to proceed.
class StreamMessages : public platform::MessageBoxes {
public:
    explicit StreamMessages(QTextStream& err) : err_(err) {}
    void showMessage(const QString& text, const QString&) override { write(text); }
    bool askYesNo(const QString& text, const QString&) override {
        write(text + QStringLiteral("\nYes"));
        return true;
    }
    void showWarning(const QString& text, const QString&) override { write(text); }
    QString inputText(const QString&, const QString&, const QString& preset) override {
        return preset;
    }

private:
    void write(const QString& text) { err_ << platform::DisplayText(text) << Qt::endl; }
    QTextStream& err_;
};

class StreamReporter : public frame::ErrorReporter {
public:
    explicit StreamReporter(QTextStream& err) : err_(err) {}
    void report(const QString& text) override {
        ++reports;
        err_ << platform::DisplayText(text) << Qt::endl << Qt::endl;
    }
    int reports = 0;

private:
    QTextStream& err_;
};

// What the window would offer, from the command line.
class BatchWindow : public JoinOptions,
                    public DocumentSource,
                    public Progress,
                    public platform::WindowPointer {
public:
    BatchWindow(QTextStream& err, bool pageBreaks, bool landscape, QString outputFolder,
                QStringList documents, ResultOptions result)
        : err_(err), pageBreaks_(pageBreaks), landscape_(landscape),
          outputFolder_(std::move(outputFolder)), documents_(std::move(documents)),
          result_(result) {}

    bool portraitSelected() const override { return !landscape_; }
    ResultOptions resultOptions() const override { return result_; }
    int pageBreaksValue() const override { return pageBreaks_ ? operations::PageBreaksTicked : 0; }
    QString OutputFolderText() const override { return outputFolder_; }
    QStringList Snapshot() const override { return documents_; }
    void setProgressPosition(double position) override { position_ = position; }
    // The bar at rest (position 0) is not worth a line.
    void setProgressText(const QString& text) override {
        if (position_ > 0)
            err_ << QStringLiteral("[%1%] ").arg(qRound(position_), 3) << text << Qt::endl;
    }
    int mousePointer() const override { return pointer_; }
    void setMousePointer(int pointer) override { pointer_ = pointer; }

private:
    QTextStream& err_;
    bool pageBreaks_;
    bool landscape_;
    QString outputFolder_;
    QStringList documents_;
    ResultOptions result_;
    double position_ = 0;
    int pointer_ = platform::Pointer::Default;
};

} // namespace

int RunBatchJoin(QStringList arguments, automation::ObjectFactory& word,
                 platform::Clipboard& clipboard, platform::EventLoop& events, QTextStream& out,
                 QTextStream& err) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Joins the documents, in the order given, into Joined.doc in the output "
                       "folder. Progress, messages and error reports go to standard error; the "
                       "exit status is 0 only when the join ran to its end without a report. "
                       "-- ends the options: a file whose name begins with a dash follows it."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption pageBreaks(QStringLiteral("page-breaks"),
                                        QStringLiteral("Insert a page break between documents."));
    const QCommandLineOption landscape(QStringLiteral("landscape"),
                                       QStringLiteral("Landscape pages (portrait otherwise)."));
    const QCommandLineOption output(QStringLiteral("output"),
                                    QStringLiteral("The folder that receives Joined.doc."),
                                    QStringLiteral("FOLDER"));
    parser.addOptions({pageBreaks, landscape, output});
    // Each flag turns one result option on.
    const std::pair<QCommandLineOption, bool ResultOptions::*> resultFlags[] = {
        {{QStringLiteral("titles"),
          QStringLiteral("Put the file's name, as a heading, before each document.")},
         &ResultOptions::titles},
        {{QStringLiteral("toc"),
          QStringLiteral("Start the result with a table of contents of the documents (implies "
                         "--titles).")},
         &ResultOptions::tableOfContents},
        {{QStringLiteral("odd-pages"),
          QStringLiteral("Start each document on a right-hand (odd) page, for two-sided "
                         "printing.")},
         &ResultOptions::oddPages},
        {{QStringLiteral("restart-page-numbers"),
          QStringLiteral("Number each document's pages from 1.")},
         &ResultOptions::restartPageNumbers},
        {{QStringLiteral("pdf"),
          QStringLiteral("Also save Joined.pdf beside Joined.doc (needs LibreOffice).")},
         &ResultOptions::savePdf},
        {{QStringLiteral("accept-changes"),
          QStringLiteral("Accept the tracked changes of every document.")},
         &ResultOptions::acceptChanges},
        {{QStringLiteral("no-comments"), QStringLiteral("Leave the documents' comments out.")},
         &ResultOptions::leaveOutComments},
    };
    for (const auto& [option, flag] : resultFlags)
        parser.addOption(option);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The documents to join."),
                                 QStringLiteral("[--] FILE..."));

    const bool parsed = parser.parse(arguments);
    arguments = QStringList(); // the parser holds the files now
    if (!parsed) {
        err << parser.errorText() << Qt::endl << parser.helpText();
        return BatchExit::Usage;
    }
    if (parser.isSet(helpOption)) {
        out << parser.helpText();
        return BatchExit::Done;
    }
    if (parser.isSet(versionOption)) {
        out << QCoreApplication::applicationName() << QLatin1Char(' ')
            << QCoreApplication::applicationVersion() << Qt::endl;
        return BatchExit::Done;
    }
    if (!parser.isSet(output)) {
        err << QStringLiteral("The output folder is missing (--output FOLDER).") << Qt::endl
            << parser.helpText();
        return BatchExit::Usage;
    }

    ResultOptions result;
    for (const auto& [option, flag] : resultFlags)
        result.*flag = parser.isSet(option);
    BatchWindow window(err, parser.isSet(pageBreaks), parser.isSet(landscape), parser.value(output),
                       parser.positionalArguments(), result);
    StreamMessages messages(err);
    StreamReporter reporter(err);
    JoinDriver driver({window, window, window, messages, window, events,
                       frame::TitleFromProductName(frame::ProductName)},
                      word, clipboard, reporter);
    // Reports name the window's button, as users and their notes know it.
    frame::ErrorTrap trap(
        reporter, frame::Location(QStringLiteral("Form1"), QStringLiteral("PushButton3_Click")));
    const Outcome outcome = driver.startJoin(trap);
    return outcome == Outcome::Done && reporter.reports == 0 ? BatchExit::Done : BatchExit::Failed;
}

} // namespace join
