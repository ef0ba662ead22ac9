#include "join/EngineAutomation.h"

namespace join {

namespace {
class PendingFactory : public Word::ObjectFactory {
public:
    std::unique_ptr<Word::Application> CreateObject(const QString&) override {
        throw platform::Failure(QStringLiteral("The document engine is not available"));
    }
    std::unique_ptr<Word::Application> GetObject(const QString&) override {
        throw platform::Failure(QStringLiteral("No running instance"));
    }
};
} // namespace

std::unique_ptr<Word::ObjectFactory> CreateEngineObjectFactory(platform::Clipboard&) {
    return std::make_unique<PendingFactory>();
}

} // namespace join
