/*
 * Keeps each style as a packed record in 4096-byte chunks, addressed by a 32-bit At of chunk index
 * and offset, and finds records through three open-addressing hash indexes that hold only those At
 * values. add reserves a record, writes its flags, link, id and indexed strings, then registers it
 * in each index whose string was still free. Lookups hash the wanted string and compare it with
 * the string decoded from each probed record. Records and links are only appended, never freed or
 * moved, so every string_view handed out stays valid for the table's life.
 */
#include "engine/wml/parts/StyleTable.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>

namespace engine::wml {

namespace {

enum Flag : std::uint8_t { List = 1, Written = 2, Named = 4, Keyed = 8 };
// Byte 0 holds the flags and bytes 1 to 4 the link's At, copied with memcpy because the record
// need not be aligned; the counted id starts at Head.
constexpr std::size_t Head = 1 + sizeof(std::uint32_t); // the flags, where the link is

// Strings go after their length, seven bits a byte.
std::size_t countedSize(std::string_view text) {
    // One length byte plus the text, and one more byte for each further seven bits of length: a
    // 200-character string takes 202 bytes.
    std::size_t size = text.size() + 1;
    for (std::size_t n = text.size(); n >= 0x80; n >>= 7)
        ++size;
    return size;
}

std::uint8_t* putCounted(std::uint8_t* p, std::string_view text) {
    std::size_t n = text.size();
    // Low seven bits come first, with the high bit set while more follow: 200 is written as 0xC8
    // then 0x01, and counted reads back 72 + 128 = 200.
    for (; n >= 0x80; n >>= 7)
        *p++ = std::uint8_t(n | 0x80);
    *p++ = std::uint8_t(n);
    std::memcpy(p, text.data(), text.size());
    return p + text.size();
}

std::string_view counted(const std::uint8_t*& p) {
    std::size_t size = 0;
    for (unsigned shift = 0;; shift += 7) {
        const std::uint8_t b = *p++;
        size |= std::size_t(b & 0x7f) << shift;
        if (!(b & 0x80))
            break;
    }
    const std::string_view text(reinterpret_cast<const char*>(p), size);
    p += size;
    return text;
}

std::uint32_t linkOf(const std::uint8_t* style) {
    std::uint32_t at;
    std::memcpy(&at, style + 1, sizeof at);
    return at;
}

void setLink(std::uint8_t* style, std::uint32_t at) {
    std::memcpy(style + 1, &at, sizeof at);
}

} // namespace

std::uint8_t* StyleTable::bytes(At at) const {
    return chunks_[at >> OffsetBits].get() + (at & (ChunkSize - 1));
}

// Room in one piece, in a chunk of its own when it is larger than one.
StyleTable::At StyleTable::room(std::size_t size) {
    // used_ starts at ChunkSize, so the first call allocates. A record larger than a chunk gets a
    // chunk of exactly its size; used_ then exceeds ChunkSize, so the next call opens a fresh
    // chunk.
    if (used_ + size > ChunkSize) {
        // Keeping the chunk count below 2^20 caps the highest chunk index at 2^20 - 2, so no At
        // can equal Nothing.
        if (chunks_.size() + 1 >= (std::size_t(1) << (32 - OffsetBits)))
            throw std::length_error("Too many styles");
        chunks_.push_back(
            std::make_unique_for_overwrite<std::uint8_t[]>(std::max(size, ChunkSize)));
        used_ = 0;
    }
    const auto at = At(((chunks_.size() - 1) << OffsetBits) | used_);
    used_ += size;
    return at;
}

StyleTable::At StyleTable::append(std::string_view text) {
    const At at = room(countedSize(text));
    putCounted(bytes(at), text);
    return at;
}

std::string_view StyleTable::field(At style, Field f) const {
    const std::uint8_t* p = bytes(style);
    const std::uint8_t has = *p;
    p += Head;
    const std::string_view id = counted(p);
    if (f == ById)
        return id;
    const std::string_view name = has & Named ? counted(p) : std::string_view();
    return f == ByName ? name : counted(p);
}

StyleTable::At StyleTable::find(Field f, std::string_view value) const {
    const std::vector<At>& cells = indexes_[f].cells;
    if (cells.empty())
        return Nothing;
    // The cell count is 16 or a doubling of it, so the mask replaces a modulo. The probe ends at
    // the first empty cell, which insert guarantees by keeping at most three cells in four taken.
    const std::size_t mask = cells.size() - 1;
    for (std::size_t i = std::hash<std::string_view>{}(value)&mask;; i = (i + 1) & mask)
        if (cells[i] == Nothing || field(cells[i], f) == value)
            return cells[i];
}

void StyleTable::insert(Field f, At style) {
    Index& index = indexes_[f];
    // At most three cells in four taken, so a search meets an empty one soon.
    if ((index.used + 1) * 4 > index.cells.size() * 3) {
        // With 16 cells, the thirteenth insert finds 13 * 4 = 52 > 48 and grows the index to 32
        // cells before placing the style.
        std::vector<At> old(std::max<std::size_t>(16, index.cells.size() * 2), Nothing);
        // old now holds the previous cells, which are re-inserted into the empty table through
        // this same function; they fit without another growth.
        old.swap(index.cells);
        index.used = 0;
        for (At at : old)
            if (at != Nothing)
                insert(f, at);
    }
    const std::size_t mask = index.cells.size() - 1;
    std::size_t i = std::hash<std::string_view>{}(field(style, f)) & mask;
    while (index.cells[i] != Nothing)
        i = (i + 1) & mask;
    index.cells[i] = style;
    ++index.used;
}

void StyleTable::add(std::string_view id, std::string_view lowerName, const std::string* key,
                     std::string_view link, bool list, bool written) {
    // When the id is taken, the record is still stored but the ById index keeps the earlier style,
    // so a repeated id resolves to the first one added.
    const bool idFree = find(ById, id) == Nothing;
    const bool named = find(ByName, lowerName) == Nothing;
    const bool keyed = key && find(ByKey, *key) == Nothing;
    // A name or key takes bytes only when this style is the one an index will hold it by; field
    // reads the Named flag to know whether a name precedes the key.
    const At style = room(Head + countedSize(id) + (named ? countedSize(lowerName) : 0) +
                          (keyed ? countedSize(*key) : 0));
    std::uint8_t* p = bytes(style);
    *p = std::uint8_t((list ? List : 0) | (written ? Written : 0) | (named ? Named : 0) |
                      (keyed ? Keyed : 0));
    // The link is a separate counted record. append may open a new chunk, but p stays valid
    // because chunks never move.
    setLink(p, link.empty() ? Nothing : append(link));
    p = putCounted(p + Head, id);
    if (named)
        p = putCounted(p, lowerName);
    if (keyed)
        putCounted(p, *key);
    if (idFree)
        insert(ById, style);
    if (named)
        insert(ByName, style);
    if (keyed)
        insert(ByKey, style);
}

std::optional<StyleTable::Facts> StyleTable::facts(std::string_view id) const {
    const At style = find(ById, id);
    if (style == Nothing)
        return std::nullopt;
    const std::uint8_t* p = bytes(style);
    Facts facts;
    if (const At link = linkOf(p); link != Nothing) {
        const std::uint8_t* l = bytes(link);
        facts.link = counted(l);
    }
    facts.list = *p & List;
    facts.written = *p & Written;
    return facts;
}

void StyleTable::setList(std::string_view id) {
    if (const At style = find(ById, id); style != Nothing)
        *bytes(style) |= List;
}

void StyleTable::setWritten(std::string_view id, std::string_view link) {
    const At style = find(ById, id);
    if (style == Nothing)
        return;
    *bytes(style) |= Written;
    // Each call appends a new link record; the earlier one stays in its chunk.
    setLink(bytes(style), link.empty() ? Nothing : append(link));
}

std::optional<std::string_view> StyleTable::idByName(std::string_view lowerName) const {
    const At style = find(ByName, lowerName);
    return style == Nothing ? std::nullopt : std::optional(field(style, ById));
}

std::optional<std::string_view> StyleTable::idByKey(std::string_view key) const {
    const At style = find(ByKey, key);
    return style == Nothing ? std::nullopt : std::optional(field(style, ById));
}

} // namespace engine::wml
