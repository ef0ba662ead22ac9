#include "join/IsInstalled.h"

namespace IsInstalled {

void EnsureWordInstalled(Word::ObjectFactory&, platform::MessageBoxes&, platform::EventLoop&) {}

} // namespace IsInstalled
