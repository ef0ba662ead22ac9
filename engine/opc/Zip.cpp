// Zip archives: our own reader over the package in memory, libzip for writing.

#include "engine/opc/Zip.h"

#include "engine/opc/Error.h"
#include "engine/opc/PackageFile.h"

#include <cstring>
#include <memory>
#include <unordered_set>
#include <zip.h>
#include <zlib.h>

namespace engine::opc {

namespace {

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

// ---- zip
//
// Reading is our own: the package is already in memory, and libzip's reader costs a join of many
// small documents dearly (measured on 200 documents: about 15% of the join; it converts every
// entry's DOS time with mktime, which stats the time zone file per entry, rereads every local
// header, and builds a stack of layered sources for each entry it opens). Writing stays with
// libzip.

std::uint16_t le16(const unsigned char* p) {
    // Zip fields are little-endian; these helpers assemble them byte by byte, so neither the
    // host's byte order nor the alignment of the field matters.
    return std::uint16_t(p[0] | p[1] << 8);
}
std::uint32_t le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
// Assembled from two 32-bit halves, the low half first, as zip64 fields store them.
std::uint64_t le64(const unsigned char* p) {
    return std::uint64_t(le32(p)) | std::uint64_t(le32(p + 4)) << 32;
}

// `length` bytes from `offset` lie inside `size`; no sum may overflow.
bool within(std::uint64_t offset, std::uint64_t length, std::uint64_t size) {
    // Compares length against the room left after offset instead of adding the two. For example,
    // offset 10 with length 2^64-1 in a size of 100 fails, because 2^64-1 > 90, where offset +
    // length would have wrapped to 9 and passed.
    return offset <= size && length <= size - offset;
}

// Every structural problem in the archive ends here, as one CannotRead error that names the
// reason.
[[noreturn]] void damaged(const char* why) {
    throw Error(ErrorKind::CannotRead,
                QStringLiteral("it is a damaged or truncated zip archive (%1)")
                    .arg(QString::fromLatin1(why)));
}

// Names without the UTF-8 flag that are not UTF-8 are code page 437, the format's default.
std::string nameOf(const unsigned char* p, std::size_t n, bool utf8Flag) {
    // A name that is valid UTF-8 is taken as it is, whether or not the flag is set.
    if (QByteArrayView(p, qsizetype(n)).isValidUtf8()) {
        std::string name(reinterpret_cast<const char*>(p), n);
        std::replace(name.begin(), name.end(), '\0', ' '); // as libzip did: names are C strings
        return name;
    }
    // Bit 11 of the general purpose flags declares the name UTF-8, so a name that fails the check
    // and carries the flag is damaged rather than code page 437.
    if (utf8Flag)
        damaged("an entry's name is not valid UTF-8");
    // The table covers bytes 0x80 to 0xFF only; bytes below 0x80 are the same in both encodings
    // and are copied directly.
    static const char16_t high[128] = {
        0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8,
        0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2,
        0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1,
        0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD,
        0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562,
        0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534,
        0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560,
        0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
        0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393,
        0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6,
        0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0,
        0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};
    QString name;
    name.reserve(qsizetype(n));
    // Like the UTF-8 branch, this turns a NUL byte into a space. Every other byte becomes one
    // UTF-16 unit, and the result is converted back to UTF-8.
    for (std::size_t i = 0; i < n; ++i)
        name.append(p[i] == 0 ? QChar(u' ') : p[i] < 0x80 ? QChar(p[i]) : QChar(high[p[i] - 0x80]));
    return name.toStdString();
}

// One inflater per thread, reset for every entry: setting one up per entry costs more than
// inflating a small part.
class Inflater {
public:
    Inflater() {
        // A negative window size asks zlib for raw deflate without a zlib header, which is the
        // form zip entries store. A failed setup is reported as a memory shortage.
        if (inflateInit2(&stream_, -MAX_WBITS) != Z_OK)
            throw Error(ErrorKind::TooLarge,
                        QStringLiteral("there is not enough memory to unpack it"));
    }
    ~Inflater() { inflateEnd(&stream_); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // Exactly `out.size()` bytes from the raw deflate stream `in`; false when the stream is
    // damaged, ends early or would give more.
    bool inflate(const unsigned char* in, std::uint64_t inSize, std::string& out) {
        // Resetting keeps the allocated window, so each entry avoids the cost of inflateInit2.
        if (inflateReset(&stream_) != Z_OK)
            return false;
        // zlib's avail fields are 32-bit uInt, so input and output are fed in pieces of at most
        // 2^30 bytes each.
        constexpr std::uint64_t chunk = 1u << 30;
        std::uint64_t inLeft = inSize, outLeft = out.size();
        stream_.next_in = const_cast<unsigned char*>(in);
        stream_.avail_in = 0;
        stream_.next_out = reinterpret_cast<unsigned char*>(out.data());
        stream_.avail_out = 0;
        unsigned char spare;
        bool overflow = false;
        for (;;) {
            // A new input piece is given only after zlib has used up the previous one.
            if (stream_.avail_in == 0 && inLeft) {
                stream_.avail_in = uInt(std::min(inLeft, chunk));
                inLeft -= stream_.avail_in;
            }
            if (stream_.avail_out == 0) {
                if (overflow)
                    return false; // the stream holds more than its declared size
                if (outLeft) {
                    stream_.avail_out = uInt(std::min(outLeft, chunk));
                    outLeft -= stream_.avail_out;
                } else {
                    // Room for one byte more tells a stream that ends here from a longer one.
                    stream_.next_out = &spare;
                    stream_.avail_out = 1;
                    overflow = true;
                }
            }
            // Z_BUF_ERROR, which zlib returns when input runs out before the stream ends, falls
            // through to the failure below.
            const int result = ::inflate(&stream_, Z_NO_FLUSH);
            if (result == Z_STREAM_END)
                return outLeft == 0 && (overflow ? stream_.avail_out == 1 : stream_.avail_out == 0);
            if (result != Z_OK)
                return false;
        }
    }

private:
    z_stream stream_{};
};

} // namespace

// Reads a zip from the shared byte array without copying it. open() must run first: it fills
// entries_, which read(), size() and identity() then index.
class ZipArchive {
public:
    struct Entry {
        std::string name;
        // This offset is computed past the local header, using the local header's own name and
        // extra lengths.
        std::uint64_t data = 0; // offset of the stored bytes
        std::uint64_t packedSize = 0;
        std::uint64_t size = 0;
        std::uint32_t crc = 0;
        std::uint16_t method = 0;
        std::uint16_t flags = 0;
    };

    ZipArchive(const QByteArray& bytes, const QString& label) : bytes_(bytes), label_(label) {}
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    const QString& label() const { return label_; }
    const std::vector<Entry>& entries() const { return entries_; }

    // Reads the central directory and checks every entry's local header against it.
    void open(const Limits& limits) {
        // All offsets below are relative to base, and each is checked against size before it is
        // dereferenced.
        const auto* base = reinterpret_cast<const unsigned char*>(bytes_.constData());
        const std::uint64_t size = std::uint64_t(bytes_.size());
        const Directory dir = directory(base, size);
        if (dir.count > std::uint64_t(limits.maxEntries))
            throw Error(ErrorKind::TooLarge, QStringLiteral("it holds too many entries"));
        // A central header takes at least 46 bytes, so a count larger than the directory can hold
        // is rejected before reserve() would allocate for it.
        if (dir.count > dir.size / 46)
            damaged("its central directory is shorter than its entries");
        entries_.reserve(std::size_t(dir.count));
        const unsigned char* p = base + dir.offset;
        const unsigned char* const end = p + dir.size;
        for (std::uint64_t i = 0; i < dir.count; ++i) {
            // Each record must still have its fixed 46 bytes left and begin with the central file
            // header signature.
            if (end - p < 46 || le32(p) != 0x02014b50)
                damaged("an entry of its central directory is damaged");
            const std::uint16_t nameLength = le16(p + 28);
            const std::uint16_t extraLength = le16(p + 30);
            // The record is 46 fixed bytes plus its name, extra field and comment; only the
            // comment is skipped unread.
            const std::size_t headerLength =
                std::size_t(46) + nameLength + extraLength + le16(p + 32);
            if (std::size_t(end - p) < headerLength)
                damaged("an entry of its central directory is damaged");
            Entry e;
            e.flags = le16(p + 8);
            e.method = le16(p + 10);
            e.crc = le32(p + 16);
            e.packedSize = le32(p + 20);
            e.size = le32(p + 24);
            std::uint64_t local = le32(p + 42);
            // Replaces any 32-bit field that holds 0xFFFFFFFF with its 64-bit value from the extra
            // field, before dataOf() checks the offset.
            zip64(p + 46 + nameLength, extraLength, e.size, e.packedSize, local);
            // The UTF-8 flag is passed as bit 11 (0x0800) of the flags.
            e.name = nameOf(p + 46, nameLength, e.flags & 0x0800);
            // Checks the local header against this central record and returns where the stored
            // bytes begin, so read() needs no further checks on the layout.
            e.data = dataOf(base, size, local, p + 46, nameLength, e.packedSize);
            entries_.push_back(std::move(e));
            p += headerLength;
        }
    }

    // The whole entry, checked against its declared size and checksum.
    std::string read(std::size_t index) const {
        // Unreadable entries are refused before any byte is touched, with an error naming the
        // reason, encryption or method.
        const Entry& e = entries_.at(index);
        refuseUnreadable(e);
        const auto* in = reinterpret_cast<const unsigned char*>(bytes_.constData()) + e.data;
        std::string data;
        bool whole;
        // Method 0 stores the bytes, so its stored and declared sizes must match. Method 8 is
        // inflated to exactly the declared size.
        if (e.method == 0) {
            whole = e.packedSize == e.size;
            if (whole)
                data.assign(reinterpret_cast<const char*>(in), std::size_t(e.size));
        } else {
            whole = zipfile::inflateRaw(
                std::string_view(reinterpret_cast<const char*>(in), std::size_t(e.packedSize)),
                data, std::size_t(e.size));
        }
        // The CRC is checked for both methods, so stored entries are verified as well.
        if (!whole || crc(data) != e.crc)
            throw Error(ErrorKind::CannotRead,
                        QStringLiteral("its entry \"%1\" is damaged").arg(text(e.name)));
        return data;
    }

    std::uint64_t size(std::size_t index) const { return entries_.at(index).size; }

    // Builds a byte key from the method, CRC and size, each as 8 bytes, followed by the stored
    // bytes. Entries with equal keys therefore give equal content. Unreadable entries return an
    // empty key, and callers then skip sharing.
    std::string identity(std::size_t index) const {
        const Entry& e = entries_.at(index);
        if (!readable(e))
            return {};
        std::string key;
        for (std::uint64_t field : {std::uint64_t(e.method), std::uint64_t(e.crc), e.size})
            key.append(reinterpret_cast<const char*>(&field), sizeof field);
        key.append(bytes_.constData() + e.data, std::size_t(e.packedSize));
        return key;
    }

private:
    struct Directory {
        std::uint64_t count = 0, offset = 0, size = 0;
    };

    // The central directory named by the end record, or by its zip64 form when a locator
    // precedes it.
    static Directory directory(const unsigned char* base, std::uint64_t size) {
        // The end record alone takes 22 bytes, so a shorter input cannot be a zip.
        if (size < 22)
            damaged("it is too short");
        // The record ends the file unless a comment follows it; a record whose comment does not
        // reach the end is taken only when none does (bytes appended after the archive).
        const std::uint64_t lowest = size - 22 > 65535 ? size - 22 - 65535 : 0;
        // Scans backward from the last place a record could start, down to the farthest place a
        // maximum 65535-byte comment allows. A signature whose comment reaches exactly the end of
        // the data is taken at once. Otherwise the first one found from the end whose comment
        // stops short is kept. For example, 50 bytes appended to a 1000-byte archive leave its
        // record at 978 ending at 1000 < 1050, and that record is used.
        std::uint64_t found = size, fitting = size;
        for (std::uint64_t at = size - 22 + 1; at-- > lowest;) {
            if (le32(base + at) != 0x06054b50)
                continue;
            const std::uint64_t end = at + 22 + le16(base + at + 20);
            if (end == size) {
                found = at;
                break;
            }
            if (end < size && fitting == size)
                fitting = at;
        }
        if (found == size)
            found = fitting;
        if (found == size)
            damaged("it has no end of central directory");
        const unsigned char* record = base + found;
        // The fields used are the total number of entries (at 10), the directory size (at 12) and
        // its offset (at 16).
        Directory dir{le16(record + 10), le32(record + 16), le32(record + 12)};
        std::uint64_t limit = found; // the directory ends before its end records
        // A zip64 locator lies in the 20 bytes just before the end record, and its own offset
        // field points to the zip64 end record.
        if (found >= 20 && le32(record - 20) == 0x07064b50) {
            const std::uint64_t at = le64(record - 20 + 8);
            // The zip64 record needs its full 56 bytes before the locator, and its signature must
            // match. Every disk number must be 0.
            if (!within(at, 56, found - 20) || le32(base + at) != 0x06064b50 ||
                le32(record - 20 + 4) != 0 || le32(base + at + 16) != 0 ||
                le32(base + at + 20) != 0)
                damaged("its zip64 end of central directory is damaged");
            const std::uint64_t onDisk = le64(base + at + 24);
            // The 64-bit fields are read from the zip64 record: entries on this disk (at 24),
            // total entries (at 32), directory size (at 40) and offset (at 48).
            dir = {le64(base + at + 32), le64(base + at + 48), le64(base + at + 40)};
            if (onDisk != dir.count)
                damaged("it spans several disks");
            // With zip64, the directory must end before the zip64 record, not merely before the
            // end record.
            limit = at;
        } else if (le16(record + 4) != 0 || le16(record + 6) != 0 ||
                   le16(record + 8) != le16(record + 10))
            damaged("it spans several disks");
        // The directory must lie wholly before the end records, so the walk in open() never reads
        // into them.
        if (!within(dir.offset, dir.size, limit))
            damaged("its central directory lies outside it");
        return dir;
    }

    // Sizes and offset too large for their fields are in the zip64 extra field, in this order.
    static void zip64(const unsigned char* extra, std::size_t length, std::uint64_t& size,
                      std::uint64_t& packedSize, std::uint64_t& local) {
        // The extra field is consulted only when at least one of the three fields is saturated.
        if (size != 0xFFFFFFFF && packedSize != 0xFFFFFFFF && local != 0xFFFFFFFF)
            return;
        // Walks blocks of id and length. A block whose length overruns the field stops the walk,
        // which is then reported as missing.
        for (std::size_t at = 0; at + 4 <= length;) {
            const std::uint16_t id = le16(extra + at);
            const std::size_t fieldLength = le16(extra + at + 2);
            at += 4;
            if (fieldLength > length - at)
                break;
            if (id == 0x0001) {
                const unsigned char* p = extra + at;
                std::size_t left = fieldLength;
                // Only the saturated values appear, in this fixed order. For example, when only
                // the offset holds 0xFFFFFFFF, the block's first 8 bytes are the offset.
                for (std::uint64_t* value : {&size, &packedSize, &local}) {
                    if (*value != 0xFFFFFFFF)
                        continue;
                    if (left < 8)
                        damaged("an entry's zip64 extra field is damaged");
                    *value = le64(p);
                    p += 8;
                    left -= 8;
                }
                return;
            }
            at += fieldLength;
        }
        // Reached when no zip64 block is found, although some field demands one.
        damaged("an entry's zip64 extra field is missing");
    }

    // Where an entry's stored bytes start, once its local header agrees with the central one.
    static std::uint64_t dataOf(const unsigned char* base, std::uint64_t size, std::uint64_t local,
                                const unsigned char* name, std::size_t nameLength,
                                std::uint64_t packedSize) {
        // The local header's fixed 30 bytes must lie inside the data and begin with its signature.
        if (!within(local, 30, size) || le32(base + local) != 0x04034b50)
            damaged("an entry's local header is missing");
        // The local extra length can differ from the central one, so the data offset is taken from
        // the local header.
        const std::uint64_t data = local + 30 + le16(base + local + 26) + le16(base + local + 28);
        // The local name must match the central name byte for byte.
        if (le16(base + local + 26) != nameLength || !within(local + 30, nameLength, size) ||
            std::memcmp(base + local + 30, name, nameLength) != 0)
            damaged("an entry's local header does not match its central directory");
        // The stored bytes must fit inside the data as well, so read() can take packedSize bytes
        // from data without a check.
        if (!within(data, packedSize, size))
            damaged("an entry's data lies outside it");
        return data;
    }

    // Only stored (0) and deflated (8) entries are read, and bit 0 of the flags, encryption,
    // excludes an entry.
    static bool readable(const Entry& e) {
        return (e.method == 0 || e.method == 8) && !(e.flags & 0x0001);
    }
    static void refuseUnreadable(const Entry& e) {
        if (e.flags & 0x0001)
            throw Error(ErrorKind::CannotRead,
                        QStringLiteral("its entry \"%1\" cannot be read (it is encrypted)")
                            .arg(text(e.name)));
        if (!readable(e))
            throw Error(ErrorKind::CannotRead,
                        QStringLiteral("its entry \"%1\" cannot be read (its compression method "
                                       "%2 is not supported)")
                            .arg(text(e.name))
                            .arg(e.method));
    }
    // Fed in pieces of at most 2^30 bytes, because crc32 takes a uInt length.
    static std::uint32_t crc(const std::string& data) {
        uLong value = crc32(0, nullptr, 0);
        for (std::size_t at = 0; at < data.size();) {
            const uInt n = uInt(std::min<std::size_t>(data.size() - at, 1u << 30));
            value = crc32(value, reinterpret_cast<const Bytef*>(data.data() + at), n);
            at += n;
        }
        return std::uint32_t(value);
    }

    // The entries' data offsets index this array, so it must stay alive and unchanged for as long
    // as the archive is used.
    QByteArray bytes_; // shared, not copied: entries are read from it
    QString label_;
    std::vector<Entry> entries_;
};

// Reads once and caches the result. It then drops this part's hold on the archive and its loader,
// so the shared archive bytes can go once every part has been loaded.
const std::string& PartData::get() const {
    if (!loaded_) {
        value_ = read();
        archive_.reset();
        load_.reset();
        loaded_ = true;
    }
    return value_;
}

// Unlike get(), this does not cache, so a one-off parse does not keep a copy. Archive errors are
// retold with the document's label when there is one.
std::string PartData::read() const {
    if (loaded_)
        return value_;
    if (load_)
        return load_->load();
    try {
        return archive_->read(index_);
    } catch (const Error& e) {
        if (archive_->label().isEmpty())
            throw;
        throw e.retold(QStringLiteral("The document \"%1\" cannot be opened: %2.")
                           .arg(archive_->label(), e.description()));
    }
}

std::size_t PartData::size() const {
    // For a part with a loader, index_ carries its size.
    if (load_)
        return std::size_t(index_);
    return loaded_ ? value_.size() : std::size_t(archive_->size(index_));
}

std::string PartData::identity() const {
    // Loaded and loader-backed parts have no identity, so they are never shared through the parse
    // cache.
    return loaded_ || load_ ? std::string() : archive_->identity(index_);
}

// Rejects oversized archives using the declared sizes alone, before anything is inflated. Entry
// contents are checked later, when each is read.
ZipEntries readZip(const QByteArray& bytes, const Limits& limits, const QString& label) {
    auto archive = std::make_shared<ZipArchive>(bytes, label);
    archive->open(limits);
    ZipEntries result;
    result.entries.reserve(archive->entries().size());
    // Part names are compared in lowered form, so two entries that differ only in case count as
    // the same part.
    std::unordered_set<std::string> seen;
    std::int64_t total = 0;
    for (std::size_t i = 0; i < archive->entries().size(); ++i) {
        const ZipArchive::Entry& e = archive->entries()[i];
        // A name ending in '/' is a folder. Such entries are neither checked for duplicates nor
        // counted toward the size limits.
        if (!e.name.empty() && e.name.back() == '/')
            continue; // folder entries carry nothing
        if (!seen.insert(partname::lower(e.name)).second)
            throw Error(
                ErrorKind::CannotRead,
                QStringLiteral("its zip archive holds the entry \"%1\" twice").arg(text(e.name)));
        if (e.size > std::uint64_t(limits.maxPartSize))
            throw Error(ErrorKind::TooLarge,
                        QStringLiteral("its entry \"%1\" is too large").arg(text(e.name)));
        // Each size has already passed maxPartSize, so the running total grows by bounded steps
        // and is compared after each entry.
        total += std::int64_t(e.size);
        if (total > limits.maxTotalSize)
            throw Error(ErrorKind::TooLarge,
                        QStringLiteral("its content is too large when unpacked"));
        result.entries.emplace_back(e.name, PartData(archive, i));
    }
    return result;
}

// The name and data strings are only pointed at, and are not copied, so they must outlive this
// call; zip_close reads them. stored[i] applies to entries[i].
QByteArray writeZip(const std::vector<std::pair<const std::string*, const std::string*>>& entries,
                    const std::vector<bool>& stored) {
    zip_error_t error;
    zip_error_init(&error);
    // Starts from an empty memory buffer that libzip writes the archive into.
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr;
    zip_error_fini(&error);
    if (!archive) {
        if (buffer)
            zip_source_free(buffer);
        throw Error(ErrorKind::CannotPack, QStringLiteral("the document could not be packed"));
    }
    // zip_close would free the buffer source. Keeping an extra reference lets the finished archive
    // be read back from it afterwards.
    zip_source_keep(buffer);
    // Releases both the archive and the kept buffer before throwing, on every failure after the
    // archive is opened.
    auto fail = [&](const char* what) {
        zip_discard(archive);
        zip_source_free(buffer);
        throw Error(
            ErrorKind::CannotPack,
            QStringLiteral("the document could not be packed (%1)").arg(QString::fromUtf8(what)));
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& name = *entries[i].first;
        const std::string& data = *entries[i].second;
        // With freep 0, libzip reads the caller's bytes in place and never frees them.
        zip_source_t* src = zip_source_buffer(archive, data.data(), data.size(), 0);
        if (!src)
            fail(zip_strerror(archive));
        const zip_int64_t index = zip_file_add(archive, name.c_str(), src, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // The source is freed here because zip_file_add did not take it over when it failed.
            zip_source_free(src);
            fail(zip_strerror(archive));
        }
        // Deflate uses level 6; stored entries take level 0.
        zip_set_file_compression(archive, zip_uint64_t(index),
                                 stored[i] ? ZIP_CM_STORE : ZIP_CM_DEFLATE, stored[i] ? 0 : 6);
        // Every entry gets the same fixed time rather than the clock's, so the written time does
        // not depend on when the save happens.
        zip_file_set_mtime(archive, zip_uint64_t(index), 315532800 + 86400, 0); // 1980-01-02
    }
    if (zip_close(archive) != 0)
        fail(zip_strerror(archive));
    QByteArray out;
    // Finds the size by seeking to the end, then reads the whole buffer back. The result is cut to
    // what was read, if reading stops early.
    if (zip_source_open(buffer) == 0) {
        zip_source_seek(buffer, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(buffer);
        zip_source_seek(buffer, 0, SEEK_SET);
        out.resize(qsizetype(size));
        zip_int64_t got = 0;
        while (got < size) {
            const zip_int64_t n =
                zip_source_read(buffer, out.data() + got, zip_uint64_t(size - got));
            if (n <= 0)
                break;
            got += n;
        }
        zip_source_close(buffer);
        out.resize(qsizetype(got));
    }
    zip_source_free(buffer);
    // Empty output means the buffer could not be read back, which is reported as a failure to
    // pack.
    if (out.isEmpty())
        throw Error(ErrorKind::CannotPack, QStringLiteral("the document could not be packed"));
    return out;
}

bool zipfile::inflateRaw(std::string_view packed, std::string& out, std::size_t size) {
    // Each thread keeps its own inflater, so concurrent reads never share a z_stream. Because out
    // is resized first, the inflater knows exactly how many bytes to expect.
    thread_local Inflater inflater;
    out.resize(size);
    return inflater.inflate(reinterpret_cast<const unsigned char*>(packed.data()), packed.size(),
                            out);
}

} // namespace engine::opc
