#pragma once

// Names on the command line whose bytes are not UTF-8 decode to text that names no file (Qt
// replaces what it cannot decode); such a file is reached through a link to it whose name is
// the text, in a private folder that lives as long as the command.

#include <memory>
#include <QStringList>

class QTemporaryDir;

namespace cli {

class RawNames {
public:
    RawNames();
    ~RawNames();

    // The arguments as Qt decodes them, each one that names a file under bytes no text
    // reproduces replaced by the path of a link to that file.
    QStringList arguments(int argc, const char* const* argv);

private:
    QString linkTo(const QByteArray& raw, const QString& decoded);

    std::unique_ptr<QTemporaryDir> links_;
    int made_ = 0;
};

} // namespace cli
