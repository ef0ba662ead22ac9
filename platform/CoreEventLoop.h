#pragma once

// The event loop of a program without a window: events are processed, there is no pointer.

#include "platform/PlatformServices.h"

namespace platform {

class CoreEventLoop : public EventLoop {
public:
    void processEvents() override;
    void sleep(int milliseconds) override;
    QPoint cursorScreenPosition() override;
    [[noreturn]] void endProgram() override;
};

} // namespace platform
