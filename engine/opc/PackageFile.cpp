/*
 * Writes the byte-level pieces of a ZIP archive, local headers, central directory records and the
 * end record, with CRC-32 and raw-deflate helpers built on zlib. Every entry carries the same
 * timestamp and the UTF-8 name flag, and sizes and offsets are written as 32-bit little-endian
 * fields; at() and directoryEnd() throw TooLarge when a value passes MaxOffset. Deflater streams
 * compressed bytes, take() handing out output as it comes and finish() closing the stream;
 * deflateRaw does it in one call.
 */
#include "engine/opc/PackageFile.h"

#include "engine/opc/Error.h"

#include <algorithm>
#include <array>
#include <zlib.h>

namespace engine::opc::zipfile {

namespace {

// 1980-01-02 00:00, the fixed stamp every entry carries.
constexpr std::uint16_t DosTime = 0;
// DOS date fields: day in bits 0 to 4, month from bit 5, years since 1980 from bit 9; here day 2,
// month 1, year offset 0.
constexpr std::uint16_t DosDate = (1 << 5) | 2;
constexpr std::uint16_t Utf8Names = 0x0800;

// Little-endian, as ZIP fields are; bits above the field's width are dropped.
void u16(std::string& out, std::uint64_t v) {
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}
void u32(std::string& out, std::uint64_t v) {
    u16(out, v & 0xFFFF);
    u16(out, (v >> 16) & 0xFFFF);
}

void checkRange(std::uint64_t v) {
    if (v > MaxOffset)
        throw Error(ErrorKind::TooLarge,
                    QStringLiteral("the document is too large for its package"));
}

} // namespace

// zlib takes lengths as uInt, so data goes in pieces of at most 2^30 bytes; `running` continues an
// earlier CRC, and empty data returns it unchanged.
std::uint32_t crc(std::uint32_t running, std::string_view data) {
    while (!data.empty()) {
        const auto n = std::min<std::size_t>(data.size(), 1u << 30);
        running = std::uint32_t(
            crc32(running, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(n)));
        data.remove_prefix(n);
    }
    return running;
}

std::uint32_t crcJoin(std::uint32_t first, std::uint32_t second, std::uint64_t secondSize) {
    return std::uint32_t(crc32_combine64(first, second, z_off64_t(secondSize)));
}

// runs[k] is the CRC of 2^k spaces, built by joining run k-1 to itself; 48 runs serve counts below
// 2^48. Example: 5 is binary 101, so one space is joined with four; joining onto 0, the CRC of
// nothing, yields the run's CRC, and a count of 0 gives 0.
std::uint32_t crcOfSpaces(std::uint64_t count) {
    // Runs of 2^k spaces, joined by the bits of the count.
    static const auto runs = [] {
        std::array<std::uint32_t, 48> r{};
        r[0] = crc(0, " ");
        for (std::size_t k = 1; k < r.size(); ++k)
            r[k] = crcJoin(r[k - 1], r[k - 1], std::uint64_t(1) << (k - 1));
        return r;
    }();
    std::uint32_t out = 0;
    for (std::size_t k = 0; k < runs.size() && count >> k; ++k)
        if ((count >> k) & 1)
            out = crcJoin(out, runs[k], std::uint64_t(1) << k);
    return out;
}

std::string deflateRaw(std::string_view data) {
    Deflater deflater(Z_DEFAULT_COMPRESSION);
    deflater.add(data);
    return deflater.finish();
}

struct Deflater::Stream : z_stream {};

Deflater::Deflater(int level) : z_(std::make_unique<Stream>()) {
    // Window bits of -15 ask for raw deflate without zlib header or trailer, as ZIP method 8
    // stores it. On failure z_ is dropped so the destructor ends no stream.
    if (deflateInit2(z_.get(), level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        z_.reset();
        throw Error(ErrorKind::CannotPack, QStringLiteral("the document could not be packed"));
    }
}

Deflater::~Deflater() {
    if (z_)
        deflateEnd(z_.get());
}

int Deflater::run(std::string_view data, int flush) {
    z_stream& z = *z_;
    int status = Z_OK;
    do {
        // zlib counts in 32 bits: larger pieces go in parts.
        if (z.avail_in == 0 && !data.empty()) {
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
            z.avail_in = uInt(std::min<std::size_t>(data.size(), 1u << 30));
            data.remove_prefix(z.avail_in);
        }
        // Room for what the input can pack to, so a small part is sized once.
        const std::size_t want = std::max<std::size_t>(deflateBound(&z, z.avail_in), 4096);
        const std::size_t held = std::size_t(z.total_out - taken_);
        // Growth is at least half the current size, keeping reallocations few; a first 10-byte add
        // sizes out_ to 4096.
        if (out_.size() - held < want)
            out_.resize(held + std::max(want, out_.size() / 2));
        z.next_out = reinterpret_cast<Bytef*>(out_.data() + held);
        z.avail_out = uInt(std::min<std::size_t>(out_.size() - held, 1u << 30));
        status = deflate(&z, flush);
    } while (z.avail_in > 0 || !data.empty() || (flush == Z_FINISH && status == Z_OK));
    return status;
}

void Deflater::add(std::string_view piece) {
    run(piece, Z_NO_FLUSH);
}

// Hands out only bytes produced since the previous take and leaves out_ empty, so a caller can
// write compressed output as it comes.
std::string Deflater::take() {
    out_.resize(std::size_t(z_->total_out - taken_));
    taken_ = z_->total_out;
    return std::exchange(out_, std::string());
}

std::string Deflater::finish() {
    const int status = run({}, Z_FINISH);
    out_.resize(std::size_t(z_->total_out - taken_));
    if (status != Z_STREAM_END)
        throw Error(ErrorKind::CannotPack, QStringLiteral("the document could not be packed"));
    return std::move(out_);
}

std::string sizesField(const Entry& entry) {
    std::string out;
    u32(out, entry.crc);
    u32(out, entry.packed);
    u32(out, entry.size);
    return out;
}

// 30 fixed bytes then the name: signature, version 2.0, flags, method 8 for deflate or 0 for
// stored, time, date, CRC and sizes, and lengths.
std::string localHeader(const Entry& entry) {
    std::string out;
    u32(out, 0x04034b50);
    u16(out, 20);
    u16(out, Utf8Names);
    u16(out, entry.deflated ? 8 : 0);
    u16(out, DosTime);
    u16(out, DosDate);
    out += sizesField(entry);
    u16(out, entry.name.size());
    u16(out, 0);
    return out + entry.name;
}

Entry at(std::uint64_t offset, const std::string& name, std::uint64_t packed, std::uint64_t size,
         std::uint32_t checksum, bool deflated, std::uint64_t room) {
    // Throws TooLarge unless the end of the entry's span, data() plus capacity, and its unpacked
    // size both fit within MaxOffset.
    Entry entry{name, offset, packed + room, size, packed, checksum, deflated};
    checkRange(entry.data() + entry.capacity);
    checkRange(size);
    return entry;
}

namespace {

struct Writer {
    char* p;
    void put16(std::uint64_t v) {
        p[0] = char(v & 0xFF);
        p[1] = char((v >> 8) & 0xFF);
        p += 2;
    }
    void put32(std::uint64_t v) {
        put16(v & 0xFFFF);
        put16((v >> 16) & 0xFFFF);
    }
};

} // namespace

std::string directoryRecords(const std::vector<Entry>& entries, std::size_t from, std::size_t to) {
    // The end record counts entries in 16 bits, so the whole list, not just [from, to), must hold
    // at most 65535.
    if (entries.size() > 0xFFFF)
        throw Error(ErrorKind::TooLarge,
                    QStringLiteral("the document holds too many parts for its package"));
    std::uint64_t total = 0;
    for (std::size_t i = from; i < to; ++i)
        total += recordSize(entries[i]);
    // Written after every document: sized once, filled in place.
    std::string out(std::size_t(total), '\0');
    Writer w{out.data()};
    // Each record is 46 bytes plus the name; Writer has no bounds check, so recordSize must give
    // exactly that.
    for (std::size_t i = from; i < to; ++i) {
        const Entry& e = entries[i];
        w.put32(0x02014b50);
        w.put16(20);
        w.put16(20);
        w.put16(Utf8Names);
        w.put16(e.deflated ? 8 : 0);
        w.put16(DosTime);
        w.put16(DosDate);
        w.put32(e.crc);
        w.put32(e.packed);
        w.put32(e.size);
        w.put16(e.name.size());
        w.p += 12; // no extra field, comment, disk, internal or external attributes
        w.put32(e.header);
        w.p = std::copy(e.name.begin(), e.name.end(), w.p);
    }
    return out;
}

// 22 bytes: signature, two zero disk numbers, the entry count twice, the directory's size and
// start, and a zero comment length.
std::string directoryEnd(std::size_t count, std::uint64_t size, std::uint64_t offset) {
    checkRange(offset + size);
    std::string out(22, '\0');
    Writer w{out.data()};
    w.put32(0x06054b50);
    w.put16(0);
    w.put16(0);
    w.put16(count);
    w.put16(count);
    w.put32(size);
    w.put32(offset);
    w.put16(0);
    return out;
}

std::string directory(const std::vector<Entry>& entries, std::uint64_t offset) {
    std::string out = directoryRecords(entries, 0, entries.size());
    return out += directoryEnd(entries.size(), out.size(), offset);
}

} // namespace engine::opc::zipfile
