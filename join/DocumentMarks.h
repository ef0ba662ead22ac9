#pragma once

// How each document is found in the result: its bookmark and its title, made from its file name.

#include <QString>

namespace join {

// The paragraph style of the titles, the one a table of contents lists.
inline const QString TitleStyleName = QStringLiteral("Joined Document Title");

// A bookmark name word processors accept and show: a letter first, then letters, digits and
// underscores (no leading underscore, which hides it), at most 40 characters.
QString BookmarkNameFor(const QString& path);
// The file's name without its extension.
QString TitleFor(const QString& path);

} // namespace join
