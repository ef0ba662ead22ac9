#include "app/RecentLists.h"

#include "frame/Settings.h"

namespace app {

namespace {
const QString RecentListsKey = QStringLiteral("RecentLists");
// A path holds no line break: the store keeps text, one path a line.
const QChar Separator = QLatin1Char('\n');
} // namespace

QStringList LoadRecentLists(platform::SettingsStore& store) {
    QStringList paths =
        frame::GetSetting(store, RecentListsKey, QString()).split(Separator, Qt::SkipEmptyParts);
    paths.removeDuplicates();
    return paths.mid(0, RecentListsKept);
}

void RememberRecentList(platform::SettingsStore& store, const QString& path) {
    if (path.contains(Separator))
        return;
    QStringList paths = LoadRecentLists(store);
    paths.removeAll(path);
    paths.prepend(path);
    frame::SaveSetting(store, RecentListsKey, paths.mid(0, RecentListsKept).join(Separator));
}

} // namespace app
