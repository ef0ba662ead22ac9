/*
 * Derives each document's title and bookmark name from its path; the bookmark is the title with
 * each run of non-alphanumeric characters folded into one underscore.
 */
#include "join/DocumentMarks.h"

#include <QFileInfo>

namespace join {

QString BookmarkNameFor(const QString& path) {
    QString name;
    for (const QChar c : TitleFor(path)) {
        const QChar kept = c.isLetterOrNumber() ? c : QChar('_');
        // An underscore is added only after a kept non-underscore, so "My  report (2)" becomes
        // "My_report_2" once the trailing one is chopped.
        if (kept != QChar('_') || (!name.isEmpty() && !name.endsWith(QChar('_'))))
            name += kept;
    }
    while (name.endsWith(QChar('_')))
        name.chop(1);
    // A title such as "3 plans" becomes "Doc_3_plans", and a title with no letters or digits
    // becomes "Doc_".
    if (name.isEmpty() || !name.at(0).isLetter())
        name.prepend(QStringLiteral("Doc_"));
    return name.left(40);
}

QString TitleFor(const QString& path) {
    const QFileInfo file(path);
    const QString base = file.completeBaseName();
    return base.isEmpty() ? file.fileName() : base;
}

} // namespace join
