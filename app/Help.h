#pragma once

#include <QString>

namespace app {

// What most often keeps a join from completing, as the Help button tells it.
QString TroubleshootingMessage();

} // namespace app
