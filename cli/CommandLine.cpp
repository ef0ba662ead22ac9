/*
 * Reads quillary-join's command line into a JoinRequest and runs the batch join with it. Options
 * builds one parser that holds the fixed options plus one option per row of the join's choice and
 * flag tables. ParseCommandLine runs its checks in a fixed order and stops at the first that
 * settles an exit status. Only then does it fill the request: result options, files from arguments
 * and lists, their order, and passwords. LongOptionNames builds a fresh Options so its names
 * always match what the parser accepts.
 */
#include "cli/CommandLine.h"

#include "doclist/ListFile.h"
#include "frame/ErrorTrap.h"
#include "platform/DisplayText.h"

#include <algorithm>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

namespace cli {

namespace {

const QString SortByName = QStringLiteral("name");
const QString SortByDate = QStringLiteral("date");

// The parser with every option of the command.
struct Options {
    // Options appear in the help text in the order they are added here, after help and version.
    Options() {
        parser.setApplicationDescription(QStringLiteral(
            "Joins the documents, in the order given, into Joined.doc in the output folder. "
            "Progress, messages and error reports go to standard error; the exit status is 0 only "
            "when the join ran to its end without a report. -- ends the options: a file whose "
            "name begins with a dash follows it."));
        parser.addOption(pageBreaks);
        // Each choice row becomes one option. The row's pointer is kept beside it so the value can
        // later be checked and written back through that row.
        for (const join::ResultChoiceRow& row : join::ResultChoiceRows()) {
            resultChoices.emplace_back(
                QCommandLineOption(row.commandLineName, row.helpText, row.valueName), &row);
            parser.addOption(resultChoices.back().first);
        }
        parser.addOptions({landscape, output, name});
        // Rows with an empty commandLineName get no option, so those flags cannot be set from the
        // command.
        for (const join::ResultOptionRow& row : join::ResultOptionRows())
            if (!row.commandLineName.isEmpty()) {
                resultFlags.emplace_back(QCommandLineOption(row.commandLineName, row.helpText),
                                         row.flag);
                parser.addOption(resultFlags.back().first);
            }
        parser.addOptions({list, sort, reverse, passwordFile});
        parser.addPositionalArgument(QStringLiteral("FILE"),
                                     QStringLiteral("The documents to join."),
                                     QStringLiteral("[--] FILE..."));
    }

    QCommandLineParser parser;
    // Help and version are added by member initialisers, which run before the constructor body.
    // They are declared after parser, so it exists when they are added.
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption pageBreaks{QStringLiteral("page-breaks"),
                                        QStringLiteral("Insert a page break between documents.")};
    const QCommandLineOption landscape{QStringLiteral("landscape"),
                                       QStringLiteral("Short for --orientation landscape.")};
    const QCommandLineOption output{QStringLiteral("output"),
                                    QStringLiteral("The folder that receives Joined.doc."),
                                    QStringLiteral("FOLDER")};
    const QCommandLineOption name{
        QStringLiteral("name"),
        QStringLiteral("The result's file name in the output folder (Joined.doc by default); "
                       "the PDF takes it with .pdf for its extension."),
        QStringLiteral("NAME")};
    // Member pointers let ResultOptionsOf set the matching bool on any ResultOptions without a
    // case per flag.
    std::vector<std::pair<QCommandLineOption, bool join::ResultOptions::*>> resultFlags;
    std::vector<std::pair<QCommandLineOption, const join::ResultChoiceRow*>> resultChoices;
    const QCommandLineOption list{
        QStringLiteral("list"),
        QStringLiteral("Also join the files of a list: UTF-8 text, one path a line, relative "
                       "paths from the list's folder (- reads standard input, relative to the "
                       "current folder)."),
        QStringLiteral("FILE")};
    const QCommandLineOption sort{
        QStringLiteral("sort"),
        QStringLiteral("Order all files by name (natural: 2 before 10) or by date modified "
                       "(oldest first)."),
        QStringLiteral("name|date")};
    const QCommandLineOption reverse{QStringLiteral("reverse"),
                                     QStringLiteral("Reverse the order, after sorting.")};
    const QCommandLineOption passwordFile{
        QStringLiteral("password-file"),
        QStringLiteral("Passwords for protected documents, one a line, each tried in turn (never "
                       "from the command line or the environment, where others can read them). "
                       "The result is not protected."),
        QStringLiteral("FILE")};
};

// The result's options as the command gives them, --landscape as the short form of
// --orientation landscape.
join::ResultOptions ResultOptionsOf(const Options& options) {
    // --landscape is applied before the choices. ChoicesProblem has already refused an
    // --orientation value other than landscape next to it, so the later write cannot contradict
    // it.
    join::ResultOptions result = join::DefaultResultOptions();
    if (options.parser.isSet(options.landscape))
        result.orientation = join::Orientation::Landscape;
    for (const auto& [option, row] : options.resultChoices)
        if (options.parser.isSet(option))
            row->write(result, options.parser.value(option));
    for (const auto& [option, flag] : options.resultFlags)
        if (options.parser.isSet(option))
            result.*flag = true;
    return result;
}

// Returns the first problem found among the choice options that are set, or an empty string when
// every one is acceptable.
QString ChoicesProblem(const Options& options) {
    const QCommandLineParser& parser = options.parser;
    for (const auto& [option, row] : options.resultChoices) {
        if (!parser.isSet(option))
            continue;
        const QString value = parser.value(option);
        if (QString problem = join::ChoiceProblem(*row, value); !problem.isEmpty())
            return problem;
        // For example, --landscape --orientation portrait is refused, while --landscape
        // --orientation landscape passes.
        if (row->commandLineName == QStringLiteral("orientation") &&
            parser.isSet(options.landscape) && value != QStringLiteral("landscape"))
            return QCoreApplication::translate(
                       "cli::CommandLine",
                       "--landscape and --orientation %1 ask for different pages.")
                .arg(value);
    }
    return {};
}

// A list named "-" is read from input, with relative paths taken from the current folder. Any
// other name is read as a list file.
doclist::ListFileContent ReadList(const QString& list, QIODevice& input) {
    if (list != QStringLiteral("-"))
        return doclist::ReadListFile(list);
    return doclist::ReadList(input, QDir::currentPath());
}

// The files named, then those of the lists, in the order asked for.
bool CollectFiles(const Options& options, QIODevice& input, QTextStream& err,
                  ParsedCommandLine& parsed) {
    // Files named on the command come first, then each list's files in --list order. Sorting and
    // reversing then apply to all of them together.
    QStringList& files = parsed.request.documents;
    files = options.parser.positionalArguments();
    for (const QString& list : options.parser.values(options.list)) {
        try {
            const doclist::ListFileContent content = ReadList(list, input);
            files << content.found;
            if (!content.missing.isEmpty()) {
                err << platform::DisplayText(doclist::MissingFilesMessage(content.missing))
                    << Qt::endl;
                // Missing files do not stop the command. They are reported, and leftOut later
                // turns the exit status into Failed.
                parsed.leftOut = true;
            }
        } catch (const std::exception& failure) {
            err << frame::DescriptionOf(failure) << Qt::endl;
            // A list that cannot be read ends the collection at once. The caller then sets the
            // status to Failed.
            return false;
        }
    }
    const QString sort = options.parser.value(options.sort);
    // An unset --sort gives an empty value and leaves the order as given. ParseCommandLine has
    // already refused any value other than name or date.
    if (sort == SortByName)
        files = doclist::SortedByName(files);
    else if (sort == SortByDate)
        files = doclist::SortedByDate(files);
    // Reversal comes after sorting: --sort date --reverse puts the newest file first.
    if (options.parser.isSet(options.reverse))
        files = doclist::Reversed(files);
    return true;
}

// The passwords of --password-file, one a line; none without it. False when it cannot be read.
bool ReadPasswords(const QString& path, QTextStream& err, QStringList& passwords) {
    if (path.isEmpty())
        return true;
    // The limit is 1,048,576 bytes.
    constexpr qint64 Limit = 1 << 20;
    QFile file(path);
    // When the open fails, the size test decides the wording again: a file over the limit is
    // called too large, and otherwise Qt's error text is shown.
    if (!file.open(QIODevice::ReadOnly) || file.size() > Limit) {
        const QString why =
            file.size() > Limit
                ? QCoreApplication::translate("cli::CommandLine", ": it is larger than 1 MB")
                : QStringLiteral(" (%1)").arg(file.errorString());
        err << QCoreApplication::translate("cli::CommandLine",
                                           "The password file %1 cannot be read%2.")
                   .arg(path, why)
            << Qt::endl;
        return false;
    }
    // At most Limit bytes are read and split on newlines. A trailing carriage return is dropped so
    // CRLF files work, and empty lines are skipped, so no password is empty. Other spaces stay
    // part of the password.
    for (QByteArray line : file.read(Limit).split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            passwords << QString::fromUtf8(line);
    }
    return true;
}

} // namespace

ParsedCommandLine ParseCommandLine(QStringList arguments, QIODevice& input, QTextStream& out,
                                   QTextStream& err) {
    Options options;
    ParsedCommandLine parsed;
    // parse fails on an unknown option or an option missing its value. The checks below run only
    // when it succeeds.
    const bool understood = options.parser.parse(arguments);
    arguments = QStringList(); // the parser holds the files now: a long list costs once
    const QCommandLineParser& parser = options.parser;
    // Only the first case that holds sets a status, so help or version wins over a bad --sort, and
    // a missing --output is reported last.
    if (!understood) {
        err << parser.errorText() << Qt::endl << parser.helpText();
        parsed.exitStatus = join::BatchExit::Usage;
    } else if (parser.isSet(options.help)) {
        out << parser.helpText();
        parsed.exitStatus = join::BatchExit::Done;
    } else if (parser.isSet(options.version)) {
        out << QCoreApplication::applicationName() << QLatin1Char(' ')
            << QCoreApplication::applicationVersion() << Qt::endl;
        parsed.exitStatus = join::BatchExit::Done;
    } else if (parser.isSet(options.sort) && parser.value(options.sort) != SortByName &&
               parser.value(options.sort) != SortByDate) {
        err << QCoreApplication::translate("cli::CommandLine", "--sort takes name or date.")
            << Qt::endl;
        parsed.exitStatus = join::BatchExit::Usage;
    } else if (const QString problem = ChoicesProblem(options); !problem.isEmpty()) {
        err << problem << Qt::endl;
        parsed.exitStatus = join::BatchExit::Usage;
    } else if (parser.isSet(options.name) &&
               !join::ResultNameProblem(parser.value(options.name)).isEmpty()) {
        err << join::ResultNameProblem(parser.value(options.name)) << Qt::endl;
        parsed.exitStatus = join::BatchExit::Usage;
    } else if (!parser.isSet(options.output)) {
        err << QCoreApplication::translate("cli::CommandLine",
                                           "The output folder is missing (--output FOLDER).")
            << Qt::endl
            << parser.helpText();
        parsed.exitStatus = join::BatchExit::Usage;
    }
    // ParsedCommandLine starts at -1, and any status set above ends parsing here.
    if (parsed.exitStatus >= 0)
        return parsed;

    join::JoinRequest& request = parsed.request;
    request.outputFolder = parser.value(options.output);
    // Page breaks are either PageBreaksTicked or 0.
    request.pageBreaks = parser.isSet(options.pageBreaks) ? join::operations::PageBreaksTicked : 0;
    request.options = ResultOptionsOf(options);
    if (parser.isSet(options.name))
        request.resultName = parser.value(options.name);
    // Passwords are read only when the files were collected. Either failure makes the status
    // Failed.
    if (!CollectFiles(options, input, err, parsed) ||
        !ReadPasswords(parser.value(options.passwordFile), err, request.passwords))
        parsed.exitStatus = join::BatchExit::Failed;
    return parsed;
}

int RunJoinCommand(QStringList arguments, QIODevice& input, join::automation::ObjectFactory& word,
                   platform::Clipboard& clipboard, platform::EventLoop& events, QTextStream& out,
                   QTextStream& err) {
    ParsedCommandLine parsed = ParseCommandLine(std::move(arguments), input, out, err);
    if (parsed.exitStatus >= 0)
        return parsed.exitStatus;
    const int status = join::RunBatchJoin(std::move(parsed.request), word, clipboard, events, err);
    // A list with missing files makes the command fail even when the join itself succeeded.
    return parsed.leftOut ? join::BatchExit::Failed : status;
}

QStringList LongOptionNames() {
    // A fresh Options adds every option, including one per table row, so the names match the
    // parser exactly.
    const Options options;
    QStringList names;
    for (const QCommandLineOption& option :
         {options.help, options.version, options.pageBreaks, options.landscape, options.output,
          options.name, options.list, options.sort, options.reverse, options.passwordFile})
        names << option.names();
    for (const auto& [option, row] : options.resultChoices)
        names << option.names();
    for (const auto& [option, flag] : options.resultFlags)
        names << option.names();
    // Drops the one-letter names that the help and version options carry, leaving only the long
    // ones.
    names.removeIf([](const QString& name) { return name.size() == 1; });
    return names;
}

} // namespace cli
