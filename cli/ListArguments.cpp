/*
 * Handles --list, --sort and --reverse in a pass over the raw arguments before the batch join sees
 * them. Split walks the arguments once and sorts them into lists, sort, reverse, files and options
 * passed on. When none of the three is present, PrepareArguments returns the arguments untouched.
 * Otherwise it reads the lists, orders all the files, and rebuilds the arguments as program,
 * passed options, "--" and files. The "--" keeps a file whose name begins with a dash from being
 * read as an option.
 */
#include "cli/ListArguments.h"

#include "doclist/ListFile.h"
#include "frame/ErrorTrap.h"
#include "join/BatchJoin.h"
#include "platform/DisplayText.h"

#include <QDir>
#include <QTextStream>

namespace cli {

namespace {

const QString ListOption = QStringLiteral("--list");
const QString SortOption = QStringLiteral("--sort");
const QString ReverseOption = QStringLiteral("--reverse");
const QString EndOfOptions = QStringLiteral("--");
// The batch join's options that take a value; every other one stands alone.
const QStringList ValueOptions{QStringLiteral("--output")};

struct ListRequest {
    QStringList lists;
    QString sort;
    bool reverse = false;
    QStringList passedOptions;
    QStringList files;
};

// The value of `option` written as "--option=value" or as the next argument.
bool TakeValue(const QStringList& arguments, qsizetype& i, const QString& option, QString& value) {
    const QString& argument = arguments.at(i);
    if (argument.startsWith(option + QLatin1Char('='))) {
        value = argument.mid(option.size() + 1);
        return true;
    }
    if (argument != option || i + 1 >= arguments.size())
        return false;
    value = arguments.at(++i);
    return true;
}

// Matches the option exactly or followed by "=", so "--listing" is not taken for --list.
bool IsOption(const QString& argument, const QString& option) {
    return argument == option || argument.startsWith(option + QLatin1Char('='));
}

// False when an option of ours lacks its value.
bool Split(const QStringList& arguments, ListRequest& request) {
    bool optionsEnded = false;
    // Starts at 1 to skip the program's name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        QString value;
        // After "--", and for a lone "-", the argument is a file, never an option.
        if (optionsEnded || !argument.startsWith(QLatin1Char('-')) ||
            argument == QStringLiteral("-")) {
            request.files << argument;
        } else if (argument == EndOfOptions) {
            optionsEnded = true;
        } else if (IsOption(argument, ListOption)) {
            if (!TakeValue(arguments, i, ListOption, value))
                return false;
            request.lists << value;
        } else if (IsOption(argument, SortOption)) {
            if (!TakeValue(arguments, i, SortOption, value))
                return false;
            request.sort = value;
        } else if (argument == ReverseOption) {
            request.reverse = true;
        } else {
            request.passedOptions << argument;
            // --output as the last argument is passed on alone, and the batch join then reports
            // it.
            if (ValueOptions.contains(argument) && i + 1 < arguments.size())
                request.passedOptions << arguments.at(++i);
        }
    }
    return true;
}

doclist::ListFileContent ReadList(const QString& list, QIODevice& input) {
    if (list != QStringLiteral("-"))
        return doclist::ReadListFile(list);
    return doclist::ReadList(input, QDir::currentPath());
}

} // namespace

PreparedArguments PrepareArguments(const QStringList& arguments, QIODevice& input,
                                   QTextStream& err) {
    ListRequest request;
    PreparedArguments prepared{arguments};
    const bool split = Split(arguments, request);
    // Without any option of ours, the batch join gets exactly the original arguments.
    if (split && request.lists.isEmpty() && request.sort.isEmpty() && !request.reverse)
        return prepared;
    // A missing value and a bad --sort value share one message and the Usage status.
    if (!split || (!request.sort.isEmpty() && request.sort != QStringLiteral("name") &&
                   request.sort != QStringLiteral("date"))) {
        err << QStringLiteral("--list takes a file (- for standard input), --sort takes name or "
                              "date.")
            << Qt::endl;
        prepared.exitStatus = join::BatchExit::Usage;
        return prepared;
    }
    // Named files come first, then the files of each list in the order the lists were given.
    QStringList files = request.files;
    for (const QString& list : request.lists) {
        try {
            const doclist::ListFileContent content = ReadList(list, input);
            files << content.found;
            if (!content.missing.isEmpty()) {
                err << platform::DisplayText(doclist::MissingFilesMessage(content.missing))
                    << Qt::endl;
                prepared.leftOut = true;
            }
        } catch (const std::exception& failure) {
            err << frame::DescriptionOf(failure) << Qt::endl;
            prepared.exitStatus = join::BatchExit::Failed;
            return prepared;
        }
    }
    if (request.sort == QStringLiteral("name"))
        files = doclist::SortedByName(files);
    else if (request.sort == QStringLiteral("date"))
        files = doclist::SortedByDate(files);
    if (request.reverse)
        files = doclist::Reversed(files);
    // For example, "prog --output out b.doc --sort name a.doc" becomes "prog --output out -- a.doc
    // b.doc".
    prepared.arguments =
        QStringList{arguments.front()} + request.passedOptions + QStringList{EndOfOptions} + files;
    return prepared;
}

QString ListOptionsHelp() {
    return QStringLiteral(
        "\nList options:\n"
        "  --list <FILE>       Also join the files of a list: UTF-8 text, one path a\n"
        "                      line, relative paths from the list's folder (- reads\n"
        "                      standard input, relative to the current folder).\n"
        "  --sort <name|date>  Order all files by name (natural: 2 before 10) or by\n"
        "                      date modified (oldest first).\n"
        "  --reverse           Reverse the order, after sorting.\n");
}

// Only arguments before "--" count, since after it "-h" is a file name.
bool AsksForHelp(const QStringList& arguments) {
    for (const QString& argument : arguments.mid(1)) {
        if (argument == EndOfOptions)
            return false;
        if (argument == QStringLiteral("-h") || argument == QStringLiteral("--help") ||
            argument == QStringLiteral("-?") || argument == QStringLiteral("--help-all"))
            return true;
    }
    return false;
}

} // namespace cli
