#pragma once

// The order this desktop's file managers list a folder in: numbers by their value ("Chapter 2"
// before "Chapter 10") and letters without regard to case.

#include <QString>

namespace doclist {

// Whether `a` lists before `b`. Names equal that way go by their characters without and then
// with regard to case, so the order never depends on the file system.
bool NaturallyBefore(const QString& a, const QString& b);

} // namespace doclist
