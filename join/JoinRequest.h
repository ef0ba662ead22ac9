#pragma once

// Everything a join reads from the window or from quillary-join's command line, taken once when
// it starts: the window and the command fill the same value.

#include "join/JoinDriver.h"
#include "join/ResultName.h"
#include "join/ResultOptions.h"

#include <QStringList>

namespace join {

struct JoinRequest {
    // Where the result goes, as given.
    QString outputFolder;
    // The result's file name there.
    QString resultName = DefaultResultName;
    // The window's page-break box: 0 clear, 1 ticked, 2 greyed; only 1 means page breaks.
    int pageBreaks = 0;
    ResultOptions options = DefaultResultOptions();
    // In join order.
    QStringList documents;
    // Tried in turn on each protected document.
    QStringList passwords = {};
};

// The request as the driver reads it.
class RequestedJoin : public JoinOptions, public DocumentSource {
public:
    explicit RequestedJoin(JoinRequest request) : request_(std::move(request)) {}

    bool portraitSelected() const override {
        return request_.options.orientation == Orientation::Portrait;
    }
    bool asEachDocumentSelected() const override {
        return request_.options.orientation == Orientation::AsEachDocument;
    }
    int pageBreaksValue() const override { return request_.pageBreaks; }
    QString outputFolder() const override { return request_.outputFolder; }
    QString resultName() const override { return request_.resultName; }
    ResultOptions resultOptions() const override { return request_.options; }
    QStringList Snapshot() const override { return request_.documents; }

private:
    JoinRequest request_;
};

} // namespace join
