#pragma once

#include <QString>

namespace Help {

// What most often keeps a join from completing, as the Help button tells it.
QString TroubleshootingMessage();

} // namespace Help
