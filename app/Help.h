#pragma once

#include <QString>

namespace app {

// What most often keeps a join from completing, as the Help button tells it.
QString TroubleshootingMessage();
// Help > About: the version, the licence and the project's address, in Markdown.
QString AboutText();

} // namespace app
