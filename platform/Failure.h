#pragma once

#include <QString>
#include <stdexcept>

namespace platform {

// A failure of one statement: what a trapping procedure reports and then steps over.
// `number` carries a platform error number where a caller tells failures apart
// (70 permission denied, 76 path not found).
class Failure : public std::runtime_error {
public:
    explicit Failure(const QString& description, int number = 0)
        : std::runtime_error(description.toStdString()), description_(description),
          number_(number) {}

    const QString& description() const { return description_; }
    int number() const { return number_; }

private:
    QString description_;
    int number_;
};

// The error numbers reports and callers tell apart, each named once.
namespace ErrorNumber {
constexpr int InvalidArgument = 5;
constexpr int Overflow = 6;
constexpr int TypeMismatch = 13;
constexpr int FileNotFound = 53;
constexpr int PermissionDenied = 70;
constexpr int PathFileAccessError = 75;
constexpr int PathNotFound = 76;
constexpr int ObjectNotSet = 91;
constexpr int InvalidPropertyValue = 380;
constexpr int InvalidPicture = 481;
} // namespace ErrorNumber

} // namespace platform
