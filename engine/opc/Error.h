#pragma once

#include <QString>
#include <stdexcept>

namespace engine::opc {

// What went wrong, chosen where it is thrown; callers decide on it, never on the description.
enum class ErrorKind {
    // A source that is missing, cannot be read, is damaged or is no document the engine reads.
    CannotRead,
    // An older format that the converter could not turn into a package.
    CannotConvert,
    // A file that could not be written (or put back after a save that did not finish).
    CannotSave,
    // The result on disk is no longer the one the engine wrote: another program changed it.
    ChangedByOthers,
    // Past a bound: a source's size, parts or entries, or what a package's layout can address.
    TooLarge,
    // Elements nested deeper than the engine follows.
    NestedTooDeeply,
    // Compressing or packing a package failed.
    CannotPack,
};

// Every engine failure: its kind and a description a user understands.
class Error : public std::runtime_error {
public:
    Error(ErrorKind kind, const QString& description)
        : std::runtime_error(description.toStdString()), kind_(kind), description_(description) {}
    ErrorKind kind() const { return kind_; }
    const QString& description() const { return description_; }
    // The same failure told another way, as a caller that names the file tells it.
    Error retold(const QString& description) const { return Error(kind_, description); }

private:
    ErrorKind kind_;
    QString description_;
};

} // namespace engine::opc
