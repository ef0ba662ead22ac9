#pragma once

#include <QString>

namespace platform {
class MessageBoxes;
class EventLoop;
} // namespace platform
namespace join::automation {
class ObjectFactory;
}

namespace join {

// The advice shown when no instance can be created: five texts, a blank line between them.
QString NotInstalledMessage();

// Proves that a word processor instance can be created; otherwise advises and ends the program.
void EnsureWordInstalled(automation::ObjectFactory& factory, platform::MessageBoxes& messages,
                         platform::EventLoop& events, const QString& title);

} // namespace join
