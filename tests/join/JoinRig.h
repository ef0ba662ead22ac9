#pragma once

// What the join's tests share: fakes for the desktop, the recording engine, and the options.

#include "FakeWord.h"
#include "join/Operations.h"
#include "support/Fakes.h"

#include <QRegularExpression>

namespace joinrig {

class Options : public join::operations::Options {
public:
    bool portraitSelected() const override {
        if (failOption1)
            throw platform::Failure(QStringLiteral("Option1 cannot be read"));
        return portrait;
    }
    bool asEachDocumentSelected() const override { return asEachDocument; }
    int pageBreaksValue() const override {
        if (failCheck3)
            throw platform::Failure(QStringLiteral("Check3 cannot be read"));
        return check3;
    }
    bool portrait = true;
    bool asEachDocument = false;
    int check3 = 0;
    bool failOption1 = false;
    bool failCheck3 = false;
};

// The step numbers that the reports name, in order.
inline QList<int> ReportedSteps(const QStringList& reports) {
    static const QRegularExpression atLine(QStringLiteral(" at line (\\d+)\\r\\r"));
    QList<int> steps;
    for (const QString& report : reports)
        steps << atLine.match(report).captured(1).toInt();
    return steps;
}

inline void PutText(platform::Clipboard& clipboard, const QString& text) {
    auto* data = new QMimeData;
    data->setText(text);
    clipboard.setMimeData(data);
}

} // namespace joinrig
