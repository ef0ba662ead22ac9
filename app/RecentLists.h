#pragma once

// The lists opened or saved last, most recent first, for File > Open Recent.

#include <QStringList>

namespace platform {
class SettingsStore;
}

namespace app {

inline constexpr int RecentListsKept = 6;

QStringList LoadRecentLists(platform::SettingsStore& store);
// Puts `path` first, once, and lets the oldest go beyond RecentListsKept.
void RememberRecentList(platform::SettingsStore& store, const QString& path);

} // namespace app
