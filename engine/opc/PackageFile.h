#pragma once

// A package file laid out so that later saves change it in place: parts that grow are stored
// uncompressed with room behind them, new parts go at the end, and only what changed is written.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::opc::zipfile {

struct Entry {
    std::string name;
    std::uint64_t header = 0;   // offset of the local header
    std::uint64_t capacity = 0; // room for the data before whatever follows
    std::uint64_t size = 0;     // unpacked
    std::uint64_t packed = 0;   // as written
    std::uint32_t crc = 0;
    bool deflated = false;
    std::uint64_t data() const { return header + 30 + name.size(); }
};

// The largest file the layout addresses without 64-bit extensions.
inline constexpr std::uint64_t MaxOffset = 0xFFFFFFF0u;

std::uint32_t crc(std::uint32_t running, std::string_view data);
// The checksum of `first` followed by `second`, from the checksums of each.
std::uint32_t crcJoin(std::uint32_t first, std::uint32_t second, std::uint64_t secondSize);
// The checksum of `count` spaces, without going over them.
std::uint32_t crcOfSpaces(std::uint64_t count);
std::string deflateRaw(std::string_view data);

// Raw deflate of data that arrives in pieces.
class Deflater {
public:
    explicit Deflater(int level);
    ~Deflater();
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;
    void add(std::string_view piece);
    // The packed bytes made since the last call, handed over, so a large part is never held.
    std::string take();
    // The packed bytes not taken yet; the deflater is spent.
    std::string finish();

private:
    int run(std::string_view data, int flush);
    struct Stream;
    std::unique_ptr<Stream> z_;
    std::string out_;
    std::uint64_t taken_ = 0;
};

// The 30-byte header and name that open an entry.
std::string localHeader(const Entry& entry);
// The byte range of the local header that holds the checksum and the sizes.
inline constexpr std::uint64_t SizesAt = 14;
std::string sizesField(const Entry& entry);

// An entry whose header starts at `offset`, with `packed` bytes of data and `room` behind them.
Entry at(std::uint64_t offset, const std::string& name, std::uint64_t packed, std::uint64_t size,
         std::uint32_t crc, bool deflated, std::uint64_t room);

// The central directory and its end record, for a directory that starts at `offset`.
std::string directory(const std::vector<Entry>& entries, std::uint64_t offset);
// Its pieces: the records of `entries` [from, to), and the end record.
inline std::uint64_t recordSize(const Entry& entry) {
    return 46 + entry.name.size();
}
std::string directoryRecords(const std::vector<Entry>& entries, std::size_t from, std::size_t to);
std::string directoryEnd(std::size_t count, std::uint64_t size, std::uint64_t offset);

} // namespace engine::opc::zipfile
