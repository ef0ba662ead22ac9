#pragma once

// quillary-join's command line, read once into the request the batch join takes. Besides the
// join's own options it takes a list: --list FILE adds the files of a list file ("-" reads
// standard input), --sort name|date and --reverse order all the files.

#include "join/BatchJoin.h"

#include <QStringList>

class QIODevice;

namespace cli {

struct ParsedCommandLine {
    join::JoinRequest request;
    // Set when the command ends here with this status: help, version, wrong arguments or a list
    // that cannot be read.
    int exitStatus = -1;
    // Files of a list that were not there; they were named on the error stream.
    bool leftOut = false;
};

// `arguments` starts with the program's name; `input` is standard input. `out` gets the help
// and the version, `err` everything else.
ParsedCommandLine ParseCommandLine(QStringList arguments, QIODevice& input, QTextStream& out,
                                   QTextStream& err);

// The command after its services are made: read, then join.
int RunJoinCommand(QStringList arguments, QIODevice& input, join::automation::ObjectFactory& word,
                   platform::Clipboard& clipboard, platform::EventLoop& events, QTextStream& out,
                   QTextStream& err);

// Every long option the command takes, without its dashes.
QStringList LongOptionNames();

} // namespace cli
