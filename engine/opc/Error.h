#pragma once

#include <QString>
#include <stdexcept>

namespace engine {

// Every engine failure: a description a user understands.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& description)
        : std::runtime_error(description.toStdString()), description_(description) {}
    const QString& description() const { return description_; }

private:
    QString description_;
};

} // namespace engine
