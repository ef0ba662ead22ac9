#pragma once

// Zip archives: a package's entries read from memory, and written packed.

#include "engine/opc/Package.h"

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::opc {

// Zip entries in order. Reading checks the bounds, duplicates and the archive's consistency;
// an entry's content is checked when it is inflated.
struct ZipEntries {
    std::vector<std::pair<std::string, PartData>> entries;
};
// `label` names the document in the error of an entry found damaged later.
ZipEntries readZip(const QByteArray& bytes, const Limits& limits, const QString& label = {});
// `stored` lists entries written without compression (media already compressed).
QByteArray writeZip(const std::vector<std::pair<const std::string*, const std::string*>>& entries,
                    const std::vector<bool>& stored);

namespace zipfile {
// Exactly `size` bytes from the raw deflate stream `packed`; false when it is damaged or gives
// another size.
bool inflateRaw(std::string_view packed, std::string& out, std::size_t size);
} // namespace zipfile

} // namespace engine::opc
