#pragma once

namespace platform {
class MessageBoxes;
class EventLoop;
} // namespace platform
namespace Word {
class ObjectFactory;
}

namespace IsInstalled {

// Proves that a word processor instance can be created; otherwise advises and ends the program.
void EnsureWordInstalled(Word::ObjectFactory& factory, platform::MessageBoxes& messages,
                         platform::EventLoop& events);

} // namespace IsInstalled
