#include "platform/CoreEventLoop.h"

#include <cstdio>
#include <QCoreApplication>
#include <QThread>
#include <unistd.h>

namespace platform {

void CoreEventLoop::processEvents() {
    QCoreApplication::processEvents();
}

void CoreEventLoop::sleep(int milliseconds) {
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void CoreEventLoop::endProgram() {
    // At once: no further handler runs and nothing is saved.
    std::fflush(nullptr);
    ::_exit(0);
}

} // namespace platform
