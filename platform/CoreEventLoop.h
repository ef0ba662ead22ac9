#pragma once

// The event loop: events are processed, the thread sleeps, the program ends at once.

#include "platform/PlatformServices.h"

namespace platform {

class CoreEventLoop : public EventLoop {
public:
    void processEvents() override;
    void sleep(int milliseconds) override;
    [[noreturn]] void endProgram() override;
};

} // namespace platform
