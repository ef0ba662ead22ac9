#pragma once

// The real main window on fakes, without a word processor.

#include "app/MainWindow.h"
#include "support/Fakes.h"
#include "support/NoWord.h"

namespace folders {

struct Window {
    explicit Window(const QString& programFolder = QStringLiteral("/nonexistent"))
        : form(services, word, programFolder) {}

    QStringList listed() { return form.documents().Snapshot(); }

    fakes::Desktop desktop;
    platform::Services services = desktop.services();
    fakes::NoWord word;
    app::MainWindow form;
};

} // namespace folders
