#pragma once

// Lists kept as text files, and the orders a list can be put in.
//
// A list file is UTF-8 text, one path a line. Relative paths are taken from the list file's
// folder, blank lines are ignored, and lines may end in CR LF.

#include <QString>
#include <QStringList>
#include <QtGlobal>

class QIODevice;

namespace doclist {

struct ListFileContent {
    // Absolute paths that exist, in file order.
    QStringList found;
    // Absolute paths that do not.
    QStringList missing;
};

// The most a list may hold, and the longest line (a path) in it.
constexpr qsizetype MaxListSize = qsizetype(16) << 20;
constexpr qsizetype MaxListLine = 4096;

// Reads a list whose relative paths are taken from `baseFolder`; throws platform::Failure when
// it passes those bounds.
ListFileContent ReadList(QIODevice& input, const QString& baseFolder);
// Reads the list file at `path`; throws platform::Failure when it cannot be read.
ListFileContent ReadListFile(const QString& path);
// Writes every path as an absolute one, replacing the file whole or not at all; throws
// platform::Failure when it cannot be written or a path has a line break in it.
void WriteListFile(const QString& path, const QStringList& paths);

// Told when an opened list names files that are not there.
QString MissingFilesMessage(const QStringList& missing);

// By file name in natural order ("Chapter 2" before "Chapter 10"), then by the whole path.
QStringList SortedByName(QStringList paths);
// Oldest modification first; paths without a date keep their order after the others.
QStringList SortedByDate(QStringList paths);
QStringList Reversed(QStringList paths);

} // namespace doclist
