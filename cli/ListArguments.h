#pragma once

// What quillary-join does with its list before the join: --list FILE adds the files of a list
// file ("-" reads standard input), --sort name|date and --reverse order all the files. The
// other arguments pass on to the batch join unchanged.

#include <QStringList>

class QIODevice;
class QTextStream;

namespace cli {

struct PreparedArguments {
    // For the batch join: the program, its own options, then "--" and the files in order.
    QStringList arguments;
    // Set when the command ends here with this status.
    int exitStatus = -1;
    // Files of a list that were not there; they were named on the error stream.
    bool leftOut = false;
};

// `arguments` starts with the program's name; `input` is standard input.
PreparedArguments PrepareArguments(const QStringList& arguments, QIODevice& input,
                                   QTextStream& err);

// The lines the help text gains for these options.
QString ListOptionsHelp();

bool AsksForHelp(const QStringList& arguments);

} // namespace cli
