#pragma once

// A save that writes only what changed since the document was last saved, over the file it
// wrote then.

#include "engine/wml/save/SaveLayout.h"

#include <optional>

namespace engine::wml::saving {

// Plans, then writes. The state is brought up to date as the writes are planned; a save that
// fails after that is followed by a whole one, which starts afresh.
class InPlaceSave {
public:
    InPlaceSave(Impl& d, const QString& path);
    // False when the file cannot be trusted for a save in place, or the writing could not start;
    // the file is then as it was.
    bool run();

private:
    void plan();
    void planGenerated(const Item& item, const std::optional<opc::zipfile::Entry>& entry);
    void planData(const Item& item);
    void planXml(const Item& item, const std::optional<opc::zipfile::Entry>& entry);
    bool planTwoRegions(const Item& item, const opc::zipfile::Entry& entry, const Growth& growth);
    void planTail(const Item& item, const opc::zipfile::Entry& entry, const Growth& growth);
    void planWhole(const Item& item, const std::optional<opc::zipfile::Entry>& entry);
    // A whole part: over its old bytes when it fits there, else at the end of the file.
    void place(const std::string& name, Bytes data, std::uint64_t size, std::uint32_t crc,
               bool deflated, bool grows);
    // The entry of a stored part grown to `size` bytes, of which the file holds the first `kept`:
    // updated where it fits its room, else moved to the end of the file, the kept bytes copied
    // there. What follows them is the caller's to write.
    opc::zipfile::Entry grow(const opc::zipfile::Entry& entry, std::uint64_t size,
                             std::uint32_t crc, std::uint64_t kept);
    // New parts join the end of the directory; its order need not follow the file's.
    void keep(const opc::zipfile::Entry& entry);
    void add(std::uint64_t offset, Bytes bytes);
    void placeDirectory();
    void addSpaces(std::uint64_t offset, std::uint64_t count);
    bool write();

    Impl& d;
    SaveState& state;
    const QString path;
    std::vector<Write> writes;
    std::vector<opc::safefile::Copy> copies;
    // New and moved parts go at the old end, then the directory. The room behind a part is left
    // as a hole: nothing reads it, and it costs neither memory nor writing.
    std::uint64_t end = 0;
    std::uint64_t oldSize = 0, size = 0;
    std::size_t written = 0;          // entries the directory in the file holds
    std::vector<std::size_t> changed; // entries kept since, by index
    bool storyAsWritten = false;
};

} // namespace engine::wml::saving
