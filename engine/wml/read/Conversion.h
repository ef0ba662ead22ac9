#pragma once

// Older formats become packages through an outside converter: one file when it is opened, or a
// whole list ahead, on several converters at once, while the documents before are joined.

#include "engine/wml/Document.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace engine::wml::conversion {

// `path` converted now, on its own; throws an Error naming the file.
QByteArray convertNow(const QString& path, bool html, const OpenOptions& options);

struct Request {
    QString path;
    bool html = false; // read as a web page
};

// Starts converting `requests` in their order in the background; the conversions of an earlier
// start stop, and what they converted of files unchanged since is kept.
void start(const std::vector<Request>& requests, const OpenOptions& options);
// False while `path` waits for its conversion or is being converted.
bool ready(const QString& path);
// The package `path` was converted to ahead, once its conversion is over; empty when it was not
// converted ahead, its conversion failed or its file changed since. Throws when its converter
// overran the time limit.
QByteArray take(const QString& path);
// Stops what is still converting or waiting.
void stop();

} // namespace engine::wml::conversion
