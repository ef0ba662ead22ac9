#pragma once

// What a document remembers of the file it was last saved as, so the next save writes only what
// changed since.

#include "base/FileStamp.h"
#include "engine/opc/DigestIndex.h"
#include "engine/opc/PackageFile.h"
#include "engine/opc/SafeFile.h"

#include <optional>
#include <pugixml.hpp>
#include <QString>
#include <string>
#include <sys/stat.h>
#include <unordered_map>
#include <vector>

namespace engine::wml {

// The leading bytes of a growing part that later saves leave where they are: the part's
// serialization up to and including the child `last` of the part's growing element.
struct Frozen {
    pugi::xml_node last;
    std::uint64_t bytes = 0;
    std::uint32_t crc = 0;
    // A part that grows at two points (list definitions, then the lists that use them) keeps
    // `gap` spaces after its first region, where later definitions go, and then a second region
    // from the child `first2` to `last2`, `bytes2` long with the checksum `crc2` of its own.
    pugi::xml_node first2, last2;
    std::uint64_t gap = 0, bytes2 = 0;
    std::uint32_t crc2 = 0;
    // The root's name and attributes as frozen: a namespace declared since is written by
    // writing the part again.
    std::string root;
    bool twoRegions = false;
    // The document let go of the frozen children: the part in memory holds only those added
    // since, and `last`, `first2` and `last2` name the ones of them written since.
    bool released = false;
};

// A relationships or content-types part as written: which text (see TextEpoch), its size, and the
// size and checksum of the bytes before its closing tag, where it grows.
struct Appended {
    std::uint64_t epoch = 0, size = 0, head = 0;
    std::uint32_t headCrc = 0;
};

struct SaveState {
    QString path;
    base::FileStamp stamp;
    std::vector<opc::zipfile::Entry> entries; // in the central directory's order
    // Where a part's entry is in `entries`.
    std::optional<std::size_t> entryOf(const std::string& name) const {
        return byName.find(name,
                           [&](std::size_t at) -> const std::string& { return entries[at].name; });
    }
    // Replaces the entry of the part `entry` names, or adds it at the end; where it is.
    std::size_t keep(const opc::zipfile::Entry& entry) {
        if (const auto at = entryOf(entry.name)) {
            entries[*at] = entry;
            return *at;
        }
        byName.add(entry.name, entries.size());
        entries.push_back(entry);
        return entries.size() - 1;
    }
    std::uint64_t end = 0; // where the parts end: new ones go here
    // Where the central directory starts; what lies between `end` and it is free.
    std::uint64_t directoryAt = 0;
    std::unordered_map<std::string, Frozen> frozen;
    std::unordered_map<std::string, std::string> generated; // parts written whole, as written
    std::unordered_map<std::string, Appended> appended;
    unsigned long long storyEdits = 0;
    opc::safefile::SpareCopy spare;
    std::vector<std::string> fromBytes; // parts the last save wrote from bytes in memory

private:
    opc::DigestIndex<std::string> byName;
};

} // namespace engine::wml
