#pragma once

// Files of a kind Quillary cannot join, told by their first bytes when they enter the list, so
// the user sees it there rather than only when the join reaches them.

#include <QString>

namespace doclist {

// Why `path` cannot be joined (a PDF, a picture), in a sentence for the list's tool-tip; empty
// when it may be a document, cannot be read now, or is no regular file.
QString UnreadableReason(const QString& path);

} // namespace doclist
