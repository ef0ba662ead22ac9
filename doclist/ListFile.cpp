/*
 * Reads, writes and orders the plain-text path lists. ReadListFile opens a file and hands it to
 * ReadList, which pulls the whole text through ReadBounded, resolves each non-blank line against
 * the list's folder and splits the results into existing and missing paths. WriteListFile checks
 * every path for line breaks before it creates anything, then writes absolute paths through
 * base::NewFile. Every read or write failure is raised as platform::Failure built by ListFailure.
 * The three sorting helpers take their list by value and return a reordered copy.
 */
#include "doclist/ListFile.h"

#include "base/NewFile.h"
#include "platform/Failure.h"

#include <algorithm>
#include <QCollator>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace doclist {

namespace {

// Only "written" selects the write message; any other `what` gives the read message.
platform::Failure ListFailure(const QString& what, const QString& path, const QString& reason) {
    return platform::Failure(
        (what == QStringLiteral("written")
             ? QCoreApplication::translate("doclist::ListFile",
                                           "The list \"%1\" cannot be written: %2")
             : QCoreApplication::translate("doclist::ListFile",
                                           "The list \"%1\" cannot be read: %2"))
            .arg(path, reason));
}

// Devices that are not files, or files without a name, are reported as "-".
QString NameOf(const QIODevice& input) {
    const auto* file = qobject_cast<const QFile*>(&input);
    return file && !file->fileName().isEmpty() ? file->fileName() : QStringLiteral("-");
}

// The whole list, read a piece at a time up to its bound: a device without end (/dev/zero, a
// pipe that never closes) is refused, not read into memory without limit.
QByteArray ReadBounded(QIODevice& input) {
    QByteArray text;
    while (true) {
        // Reads in 1 MiB pieces. An empty piece ends the loop, at end of input or on a read error
        // alike.
        const QByteArray piece = input.read(1 << 20);
        if (piece.isEmpty())
            return text;
        text += piece;
        // The size is checked after a piece is appended, so at most one piece past the bound is
        // held before the throw. The message shows 16, which is MaxListSize shifted down to
        // megabytes.
        if (text.size() > MaxListSize)
            throw ListFailure(
                QStringLiteral("read"), NameOf(input),
                QCoreApplication::translate("doclist::ListFile", "it is larger than %1 MB")
                    .arg(MaxListSize >> 20));
    }
}

} // namespace

ListFileContent ReadList(QIODevice& input, const QString& baseFolder) {
    const QDir base(baseFolder);
    ListFileContent content;
    // A final line break leaves an empty last piece, which the blank-line test below skips.
    const QList<QByteArray> lines = ReadBounded(input).split('\n');
    for (qsizetype number = 0; number < lines.size(); ++number) {
        // No path is that long: such a line is no list's.
        if (lines[number].size() > MaxListLine)
            throw ListFailure(QStringLiteral("read"), NameOf(input),
                              QCoreApplication::translate("doclist::ListFile",
                                                          "its line %1 is longer than %2 bytes")
                                  .arg(number + 1)
                                  .arg(MaxListLine));
        // The length test above counts bytes before decoding, and its message numbers lines from
        // 1.
        QString line = QString::fromUtf8(lines[number]);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Whitespace-only lines are skipped, but the kept lines are not trimmed.
        if (line.trimmed().isEmpty())
            continue;
        // Absolute lines stay as they are; relative ones are joined to the base, and cleanPath
        // folds "..". For example, base "/home/a/lists" and line "../docs/x.txt" give
        // "/home/a/docs/x.txt".
        const QString path = QDir::cleanPath(base.absoluteFilePath(line));
        (QFileInfo::exists(path) ? content.found : content.missing) << path;
    }
    return content;
}

ListFileContent ReadListFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ListFailure(QStringLiteral("read"), path, file.errorString());
    // Relative entries resolve against the list file's own folder, not the working directory.
    return ReadList(file, QFileInfo(path).absolutePath());
}

void WriteListFile(const QString& path, const QStringList& paths) {
    // A line break inside a name would read back as two paths that are not there.
    for (const QString& listed : paths)
        if (listed.contains(QLatin1Char('\n')) || listed.contains(QLatin1Char('\r')))
            throw ListFailure(QStringLiteral("written"), path,
                              QStringLiteral("\"%1\" has a line break in its name").arg(listed));
    // Every path has passed the line-break check before this point, so a refused list never
    // touches the existing file.
    base::NewFile file(path);
    bool written = file.open();
    for (const QString& listed : paths)
        written = written && file.write(QFileInfo(listed).absoluteFilePath().toUtf8() + '\n');
    // The file is committed only when the open and every write succeeded.
    if (!written || !file.commit())
        throw ListFailure(QStringLiteral("written"), path, file.errorString());
}

QString MissingFilesMessage(const QStringList& missing) {
    return QCoreApplication::translate(
               "doclist::ListFile", "These files of the list were not found and were left out:") +
           QStringLiteral("\r\n\r\n") + missing.join(QStringLiteral("\r\n"));
}

QStringList SortedByName(QStringList paths) {
    // The C locale compares code points and knows no numbers; English stands in for it.
    const QLocale locale =
        QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale();
    QCollator collator(locale);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(paths.begin(), paths.end(), [&](const QString& a, const QString& b) {
        // For example, "b/Chapter 2.txt" sorts before "a/Chapter 10.txt" because the names compare
        // 2 before 10. Only equal names fall back to the whole path.
        const int byName = collator.compare(QFileInfo(a).fileName(), QFileInfo(b).fileName());
        return byName != 0 ? byName < 0 : collator.compare(a, b) < 0;
    });
    return paths;
}

QStringList SortedByDate(QStringList paths) {
    std::vector<std::pair<QDateTime, QString>> dated;
    for (const QString& path : paths)
        dated.emplace_back(QFileInfo(path).lastModified(), path);
    std::stable_sort(dated.begin(), dated.end(), [](const auto& a, const auto& b) {
        // Files without a valid date, such as files that no longer exist, go after every dated
        // one. The stable sort keeps their original order.
        if (a.first.isValid() != b.first.isValid())
            return a.first.isValid();
        return a.first < b.first;
    });
    paths.clear();
    for (const auto& entry : dated)
        paths << entry.second;
    return paths;
}

QStringList Reversed(QStringList paths) {
    std::reverse(paths.begin(), paths.end());
    return paths;
}

} // namespace doclist
