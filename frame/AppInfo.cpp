#include "frame/AppInfo.h"

namespace frame {

QString TitleFromProductName(const QString& productName) {
    // A one-word name has nothing to cut: the whole name is the title.
    QString title = productName;
    do {
        const qsizetype blank = title.lastIndexOf(QLatin1Char(' '));
        if (blank < 0)
            break;
        title.truncate(blank);
    } while (title.size() > 40);
    return title;
}

} // namespace frame
