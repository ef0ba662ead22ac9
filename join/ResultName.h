#pragma once

// The result's file name, which the user may choose: one plain name in the output folder. Every
// file of the join beside it (the PDF, the hidden working copies, the lock files of a word
// processor that holds it) is named after it.

#include <QString>

namespace platform {
class SettingsStore;
}

namespace join {

inline const QString DefaultResultName = QStringLiteral("Joined.doc");
inline const QString ResultNameKey = QStringLiteral("ResultName");

// Why `name` cannot name the result (a path, "." or "..", blank, too long for its working names, a
// control character, the PDF's own name); empty when it can.
QString ResultNameProblem(const QString& name);
// Why the result cannot be saved at `resultPath`: a folder, a link or a special file stands there.
// Empty when nothing or a regular file does.
QString ResultPlaceProblem(const QString& resultPath);
// The PDF made beside the result: its name with ".pdf" for its extension.
QString PdfNameFor(const QString& resultName);

// A stored name that cannot name the result reads as the default.
QString LoadResultName(platform::SettingsStore& store);
void SaveResultName(platform::SettingsStore& store, const QString& name);

} // namespace join
