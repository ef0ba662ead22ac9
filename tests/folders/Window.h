#pragma once

// The real main window on fakes, without a word processor.

#include "app/Form1.h"
#include "join/WordAutomation.h"
#include "support/Fakes.h"

namespace folders {

class NoWord : public Word::ObjectFactory {
public:
    std::unique_ptr<Word::Application> CreateObject(const QString&) override {
        throw platform::Failure(QStringLiteral("none"));
    }
    std::unique_ptr<Word::Application> GetObject(const QString&) override {
        throw platform::Failure(QStringLiteral("none"));
    }
};

struct Window {
    explicit Window(const QString& programFolder = QStringLiteral("/nonexistent"))
        : form(services, word, programFolder) {}

    QStringList listed() { return form.documents().Snapshot(); }

    fakes::Desktop desktop;
    platform::Services services = desktop.services();
    NoWord word;
    Form1 form;
};

} // namespace folders
