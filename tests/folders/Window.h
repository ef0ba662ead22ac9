#pragma once

// The real main window on fakes, without a word processor.

#include "app/Form1.h"
#include "support/NoWord.h"
#include "support/Fakes.h"

namespace folders {

struct Window {
    explicit Window(const QString& programFolder = QStringLiteral("/nonexistent"))
        : form(services, word, programFolder) {}

    QStringList listed() { return form.documents().Snapshot(); }

    fakes::Desktop desktop;
    platform::Services services = desktop.services();
    fakes::NoWord word;
    Form1 form;
};

} // namespace folders
