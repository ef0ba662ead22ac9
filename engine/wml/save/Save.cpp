// Saving: the whole file through a temporary file and a rename, or, when the file on disk is the
// one this document last wrote, only what changed since, written in place.

#include "engine/opc/Error.h"
#include "engine/wml/Document.h"
#include "engine/wml/save/SaveInPlace.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <QFile>
#include <unistd.h>
#include <zlib.h>

namespace engine::wml {

namespace {

using namespace saving;

// The whole file, laid out for saves in place.
void saveWhole(Impl& d, const QString& path, const QByteArray& fallback) {
    // Gone first: a save in place that failed may have planned on it, and this one may fail too.
    d.saved.reset();
    d.restoreAll();
    if (!fallback.isEmpty()) {
        writeFile(path,
                  {{0, Bytes::borrow(
                           std::string_view(fallback.constData(), std::size_t(fallback.size())))}},
                  d.result);
        return;
    }
    auto state = std::make_unique<SaveState>();
    std::vector<Write> writes;
    std::uint64_t end = 0;
    for (const Item& item : itemsOf(d)) {
        std::string serialized;
        const std::string* text = item.generated ? &item.source->serialize() : item.text;
        Frozen frozen;
        bool grows = item.generated;
        if (item.xml) {
            grows = layOut(d, item.name, *item.xml, serialized, frozen);
            text = &serialized;
        }
        const std::uint32_t crc = opc::zipfile::crc(0, *text);
        const std::uint64_t size = text->size();
        const bool deflated = !grows && !opc::partname::compressedAlready(item.name);
        Bytes data = deflated   ? Bytes::hold(opc::zipfile::deflateRaw(*text))
                     : item.xml ? Bytes::hold(std::move(serialized))
                                : Bytes::borrow(*text);
        const std::uint64_t packed = data.view().size();
        const opc::zipfile::Entry entry = opc::zipfile::at(end, item.name, packed, size, crc,
                                                           deflated, grows ? roomFor(packed) : 0);
        writes.push_back({entry.header, Bytes::hold(opc::zipfile::localHeader(entry))});
        writes.push_back({entry.data(), std::move(data)});
        end = entry.data() + entry.capacity;
        if (item.generated)
            state->appended[item.name] = {item.epoch, size, headOf(*text).size(),
                                          opc::zipfile::crc(0, headOf(*text))};
        if (frozen.last && grows)
            state->frozen[item.name] = frozen;
        if (!item.xml && !item.generated)
            state->fromBytes.push_back(item.name);
        state->keep(entry);
    }
    state->end = state->directoryAt = end;
    writes.push_back({end, Bytes::hold(opc::zipfile::directory(state->entries, end))});
    const struct stat written = writeFile(path, writes, d.result);
    state->path = path;
    state->stamp = base::StampOf(written);
    state->storyEdits = d.storyEdits;
    d.saved = std::move(state);
    d.dirty.clear();
}

// Reads `size` bytes at `offset` of `fd` in pieces, handing each to `use`.
template <typename Use> void readRange(int fd, std::uint64_t offset, std::uint64_t size, Use use) {
    std::string piece;
    while (size > 0) {
        piece.resize(std::size_t(std::min<std::uint64_t>(size, 1u << 20)));
        const ssize_t n = ::pread(fd, piece.data(), piece.size(), off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw opc::Error(opc::ErrorKind::CannotSave,
                             QString::fromLocal8Bit(strerror(n < 0 ? errno : EIO)));
        piece.resize(std::size_t(n));
        use(std::string_view(piece));
        offset += std::uint64_t(n);
        size -= std::uint64_t(n);
    }
}

// The package `state` describes, written again with every part that packs deflated and no room
// between parts, through a temporary file and a rename. Each part goes out a piece at a time as it
// is packed, so this holds no more than a piece. Returns where the bytes of parts stored as they
// are went, by the old offset of their data.
std::unordered_map<std::uint64_t, Placed> packFile(const SaveState& state, const QString& path,
                                                   const opc::safefile::ResultWatch& result) {
    Fd in;
    in.fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in.fd < 0)
        throw opc::Error(opc::ErrorKind::CannotSave, QString::fromLocal8Bit(strerror(errno)));
    struct stat st {};
    if (::fstat(in.fd, &st) != 0 || !(base::StampOf(st) == state.stamp))
        throw opc::Error(opc::ErrorKind::CannotSave,
                         QStringLiteral("the document changed on disk"));
    std::vector<const opc::zipfile::Entry*> order;
    for (const opc::zipfile::Entry& e : state.entries)
        order.push_back(&e);
    std::sort(order.begin(), order.end(),
              [](const opc::zipfile::Entry* a, const opc::zipfile::Entry* b) {
                  return a->header < b->header;
              });
    std::unordered_map<std::uint64_t, Placed> moved;
    opc::safefile::replace(
        path,
        [&](const opc::safefile::Writer& write) {
            moved.clear();
            // Where each part went and how: the names stay in `order`, so a part costs a few bytes.
            struct Packed {
                std::uint64_t header, packed;
                std::uint32_t crc;
                bool deflated;
            };
            std::vector<Packed> packedParts;
            packedParts.reserve(order.size());
            std::uint64_t end = 0;
            for (const opc::zipfile::Entry* old : order) {
                const std::uint64_t data =
                    end + opc::zipfile::at(0, old->name, 0, 0, 0, false, 0).data();
                std::uint64_t packed = 0;
                auto put = [&](std::string_view bytes) {
                    write({data + packed, bytes});
                    packed += bytes.size();
                };
                std::uint32_t crc = 0;
                const bool pack = !old->deflated && !opc::partname::compressedAlready(old->name);
                if (pack) {
                    // The fastest level: a tenth larger than the default, in less than half the
                    // time.
                    opc::zipfile::Deflater deflater(Z_BEST_SPEED);
                    readRange(in.fd, old->data(), old->packed, [&](std::string_view piece) {
                        crc = opc::zipfile::crc(crc, piece);
                        deflater.add(piece);
                        put(deflater.take());
                    });
                    put(deflater.finish());
                    // What was read must be what was written: a damaged file is not packed.
                    if (crc != old->crc)
                        throw opc::Error(opc::ErrorKind::CannotSave,
                                         QStringLiteral("the document changed on disk"));
                } else {
                    readRange(in.fd, old->data(), old->packed, put);
                    crc = old->crc;
                }
                const bool deflated = old->deflated || pack;
                const opc::zipfile::Entry entry =
                    opc::zipfile::at(end, old->name, packed, old->size, crc, deflated, 0);
                write({entry.header, opc::zipfile::localHeader(entry)});
                end = entry.data() + entry.capacity;
                packedParts.push_back({entry.header, packed, crc, deflated});
                if (!old->deflated)
                    moved.emplace(old->data(), Placed{entry.data(), packed, deflated});
            }
            // The directory too goes out a piece at a time: it grows with every part.
            std::uint64_t at = end;
            std::vector<opc::zipfile::Entry> piece;
            for (std::size_t from = 0; from < order.size(); from += 1024) {
                piece.clear();
                for (std::size_t i = from; i < std::min(order.size(), from + 1024); ++i) {
                    const Packed& p = packedParts[i];
                    piece.push_back(opc::zipfile::at(p.header, order[i]->name, p.packed,
                                                     order[i]->size, p.crc, p.deflated, 0));
                }
                const std::string records = opc::zipfile::directoryRecords(piece, 0, piece.size());
                write({at, records});
                at += records.size();
            }
            write({at, opc::zipfile::directoryEnd(order.size(), at - end, end)});
        },
        result);
    return moved;
}

} // namespace

void Document::save(const QString& path, const opc::safefile::ResultWatch& result) const {
    d->staged.reset(); // typed for a paste that never came
    d->result = result;
    if (d->saved) {
        try {
            if (InPlaceSave(*d, path).run())
                return;
        } catch (const opc::Error& e) {
            if (e.kind() == opc::ErrorKind::ChangedByOthers) {
                d->saved.reset(); // planned on, it no longer tells what the file holds
                throw;
            }
            // A write that failed halfway: the whole file is written again below.
        }
    }
    try {
        saveWhole(*d, path, {});
    } catch (const opc::Error& e) {
        // Too large to lay out for saves in place, or the layout would not pack: packed whole.
        if (e.kind() != opc::ErrorKind::TooLarge && e.kind() != opc::ErrorKind::CannotPack)
            throw;
        saveWhole(*d, path, serialize());
    }
}

void Document::releaseSavedStory() {
    d->releaseSaved();
}

void Document::saveCompact(const QString& path, const opc::safefile::ResultWatch& result) const {
    save(path, result);
    // Laid out to grow: the file just written is packed again from disk, read a piece at a time,
    // so this holds no more than the packed file.
    if (d->saved) {
        d->relocateReleased(packFile(*d->saved, path, result));
        d->saved.reset();
    }
}

} // namespace engine::wml
