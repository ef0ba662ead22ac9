#pragma once

// An automation server that has no word processor to offer.

#include "join/WordAutomation.h"

namespace fakes {

class NoWord : public join::automation::ObjectFactory {
public:
    std::unique_ptr<join::automation::Application> CreateObject(const QString&) override {
        throw platform::Failure(QStringLiteral("no word processor in this test"));
    }
};

} // namespace fakes
