#pragma once

// The styles of a result as later pastes need them, a few dozen bytes each: a long join adds a
// style or more per document and keeps them all.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::wml {

class StyleTable {
public:
    // The style a style links to, whether a list names it (such a style is never another
    // document's), and whether it is written yet (its id is taken first).
    struct Facts {
        std::string_view link;
        bool list = false;
        bool written = true;
    };

    // Adds a style, found by its id, lower-case name and look key where no style added before
    // took them; without a key it is never found by its look.
    void add(std::string_view id, std::string_view lowerName, const std::string* key,
             std::string_view link, bool list, bool written);
    bool hasId(std::string_view id) const { return find(ById, id) != Nothing; }
    std::optional<Facts> facts(std::string_view id) const;
    void setList(std::string_view id);
    void setWritten(std::string_view id, std::string_view link);
    // The id of the style of that lower-case name or look key.
    std::optional<std::string_view> idByName(std::string_view lowerName) const;
    std::optional<std::string_view> idByKey(std::string_view key) const;

private:
    // Where a style's bytes are: a chunk in the high bits, an offset into it in the low ones.
    // Chunks never move, so what the table hands out stays valid.
    using At = std::uint32_t;
    static constexpr unsigned OffsetBits = 12;
    static constexpr std::size_t ChunkSize = std::size_t(1) << OffsetBits;
    static constexpr At Nothing = 0xffffffff;
    enum Field { ById, ByName, ByKey };
    // Styles by one of their strings, open addressing over the chunks: a node-based map would
    // cost a heap node and a copy of the string per entry, these four bytes a cell.
    struct Index {
        std::vector<At> cells;
        std::size_t used = 0;
    };

    // A style's bytes: flags, where its link is, then id, name and key, each after its length;
    // a name or key only when an index holds the style by it, as nothing else reads them.
    std::uint8_t* bytes(At at) const;
    At room(std::size_t size);
    At append(std::string_view text);
    std::string_view field(At style, Field f) const;
    At find(Field f, std::string_view value) const;
    void insert(Field f, At style);

    std::vector<std::unique_ptr<std::uint8_t[]>> chunks_;
    std::size_t used_ = ChunkSize; // of the last chunk
    Index indexes_[3];
};

} // namespace engine::wml
