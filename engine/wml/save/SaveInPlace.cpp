#include "engine/wml/save/SaveInPlace.h"

#include "engine/opc/Error.h"

namespace engine::wml::saving {

InPlaceSave::InPlaceSave(Impl& doc, const QString& where)
    : d(doc), state(*doc.saved), path(where) {}

bool InPlaceSave::run() {
    if (state.path != path || !base::IsUnchanged(state.stamp, path))
        return false;
    plan();
    return write();
}

void InPlaceSave::plan() {
    oldSize = std::uint64_t(state.stamp.size);
    storyAsWritten = state.storyEdits == d.storyEdits;
    state.storyEdits = d.storyEdits;
    end = state.end;
    written = state.entries.size();
    state.fromBytes.clear();
    for (const Item& item : itemsOf(d, &d.dirty)) {
        const auto old = state.entryOf(item.name);
        // A copy: keeping a new part may move the entries.
        const std::optional<opc::zipfile::Entry> entry =
            old ? std::optional<opc::zipfile::Entry>(state.entries[*old]) : std::nullopt;
        if (item.generated)
            planGenerated(item, entry);
        else if (!item.xml)
            planData(item);
        else
            planXml(item, entry);
    }
    state.end = end;
    placeDirectory();
}

// While new parts fit in the room before the directory, the directory stays: only the records
// that changed, the new ones and the end record are written, so a save costs what it adds, not
// what the file holds. Parts that outgrow the room move it behind them, with room again.
void InPlaceSave::placeDirectory() {
    const std::vector<opc::zipfile::Entry>& entries = state.entries;
    const std::size_t count = entries.size();
    std::uint64_t records = 0;
    for (const opc::zipfile::Entry& e : entries)
        records += opc::zipfile::recordSize(e);
    if (end > state.directoryAt) {
        state.directoryAt = end + end / 8 + 65536;
        std::string directory = opc::zipfile::directory(entries, state.directoryAt);
        size = state.directoryAt + directory.size();
        add(state.directoryAt, Bytes::hold(std::move(directory)));
        return;
    }
    std::sort(changed.begin(), changed.end());
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    std::uint64_t at = state.directoryAt;
    auto next = changed.begin();
    for (std::size_t i = 0; i < written && next != changed.end(); ++i) {
        if (*next == i) {
            add(at, Bytes::hold(opc::zipfile::directoryRecords(entries, i, i + 1)));
            ++next;
        }
        at += opc::zipfile::recordSize(entries[i]);
    }
    at = state.directoryAt + records;
    if (written < count) {
        std::string added = opc::zipfile::directoryRecords(entries, written, count);
        const std::uint64_t from = at - added.size();
        add(from, Bytes::hold(std::move(added)));
    }
    add(at, Bytes::hold(opc::zipfile::directoryEnd(count, records, state.directoryAt)));
    size = at + 22;
}

void InPlaceSave::planGenerated(const Item& item, const std::optional<opc::zipfile::Entry>& entry) {
    const std::string& held = *item.text; // the text from byte item.from on
    const std::uint64_t size = item.from + held.size();
    auto was = state.appended.find(item.name);
    // The same text has only grown before its closing tag since it was written.
    const bool known = entry && was != state.appended.end() && was->second.epoch == item.epoch;
    if (known && was->second.size == size)
        return;
    Appended next{item.epoch, size, item.from + headOf(held).size(), 0};
    if (known && !entry->deflated && size > was->second.size && was->second.head >= item.from) {
        // Only what was added, over the old closing tag.
        const std::size_t from = std::size_t(was->second.head - item.from);
        const std::string_view added = std::string_view(held).substr(from);
        const std::uint32_t crc = opc::zipfile::crc(was->second.headCrc, added);
        // Outgrown, the bytes written move within the file: the text is neither made again nor
        // held.
        const opc::zipfile::Entry updated = grow(*entry, size, crc, was->second.head);
        add(updated.data() + was->second.head, Bytes::borrow(added));
        keep(updated);
        next.headCrc = opc::zipfile::crc(
            was->second.headCrc, added.substr(0, std::size_t(next.head - was->second.head)));
    } else {
        // Written whole: what was let go of is made again, for this write only.
        Bytes text = item.from == 0 ? Bytes::borrow(held) : Bytes::hold(item.source->whole());
        const std::uint32_t crc = opc::zipfile::crc(0, text.view());
        next.headCrc = opc::zipfile::crc(0, headOf(text.view()));
        place(item.name, std::move(text), size, crc, false, true);
    }
    state.appended[item.name] = next;
}

opc::zipfile::Entry InPlaceSave::grow(const opc::zipfile::Entry& entry, std::uint64_t size,
                                      std::uint32_t crc, std::uint64_t kept) {
    opc::zipfile::Entry updated = entry;
    if (size <= entry.capacity) {
        updated.size = updated.packed = size;
        updated.crc = crc;
        add(updated.header + opc::zipfile::SizesAt, Bytes::hold(opc::zipfile::sizesField(updated)));
    } else {
        updated = opc::zipfile::at(end, entry.name, size, size, crc, false, roomFor(size));
        end = updated.data() + updated.capacity;
        add(updated.header, Bytes::hold(opc::zipfile::localHeader(updated)));
        copies.push_back({entry.data(), updated.data(), kept});
    }
    return updated;
}

void InPlaceSave::planData(const Item& item) {
    state.fromBytes.push_back(item.name);
    const bool stored = opc::partname::compressedAlready(item.name);
    const std::uint32_t crc = opc::zipfile::crc(0, *item.text);
    place(item.name,
          stored ? Bytes::borrow(*item.text) : Bytes::hold(opc::zipfile::deflateRaw(*item.text)),
          item.text->size(), crc, !stored, false);
}

void InPlaceSave::planXml(const Item& item, const std::optional<opc::zipfile::Entry>& entry) {
    const Growth growth = growthOf(d, item.name);
    auto f = state.frozen.find(item.name);
    // Children in memory behind the frozen bytes of a part let go of up to them are all unsaved.
    const bool released = f != state.frozen.end() && f->second.released;
    const bool cut =
        released || (item.name == d.main && f != state.frozen.end() && !f->second.last);
    const bool trusted = f != state.frozen.end() && entry && !entry->deflated &&
                         (item.name != d.main || storyAsWritten || cut) && growth.container &&
                         f->second.root == rootTagOf(growth.container);
    if (trusted && f->second.twoRegions &&
        (released || (growth.second && f->second.first2 == growth.second)) &&
        planTwoRegions(item, *entry, growth))
        return;
    if (trusted && (growth.last || cut) && !f->second.twoRegions)
        return planTail(item, *entry, growth);
    if (item.name == d.main)
        d.restoreStory();
    else
        d.restorePart(item.name);
    planWhole(item, entry);
}

// New definitions into the spaces, new lists behind the old ones. False when they do not fit
// and the part is whole in memory; a part let go of is laid out again from the bytes in the file
// instead: its lists copied behind fresh spaces, where it is when there is room, else at the end.
bool InPlaceSave::planTwoRegions(const Item& item, const opc::zipfile::Entry& entry,
                                 const Growth& growth) {
    Frozen frozen = state.frozen.at(item.name);
    // In a part let go of, every child in memory is new: definitions, then lists.
    const pugi::xml_node root = growth.container;
    const pugi::xml_node lists = frozen.released ? root.child("w:num") : frozen.first2;
    std::string first, second;
    pugi::xml_node lastFirst = frozen.last, lastSecond = frozen.last2;
    for (pugi::xml_node n = frozen.released ? root.first_child() : frozen.last.next_sibling();
         n && n != lists; n = n.next_sibling()) {
        first += opc::xml::print(n);
        lastFirst = n;
    }
    for (pugi::xml_node n = frozen.released ? lists : frozen.last2.next_sibling(); n;
         n = n.next_sibling()) {
        second += opc::xml::print(n);
        lastSecond = n;
    }
    std::string closingTags = closing(root);
    const std::uint64_t oldBytes = frozen.bytes, oldBytes2 = frozen.bytes2;
    const std::uint64_t oldStart2 = oldBytes + frozen.gap;
    const bool fits = first.size() <= frozen.gap &&
                      oldStart2 + oldBytes2 + second.size() + closingTags.size() <= entry.capacity;
    if (!fits && !frozen.released)
        return false;
    frozen.crc = opc::zipfile::crc(frozen.crc, first);
    frozen.bytes += first.size();
    frozen.gap = fits ? frozen.gap - first.size() : frozen.bytes / 2 + 4096;
    frozen.crc2 = opc::zipfile::crc(frozen.crc2, second);
    frozen.bytes2 += second.size();
    frozen.last = lastFirst;
    frozen.last2 = lastSecond;
    if (frozen.released)
        frozen.first2 = lists;
    const std::uint64_t start2 = frozen.bytes + frozen.gap;
    const std::uint64_t partSize = start2 + frozen.bytes2 + closingTags.size();
    const std::uint32_t crc = opc::zipfile::crc(
        opc::zipfile::crcJoin(
            opc::zipfile::crcJoin(frozen.crc, opc::zipfile::crcOfSpaces(frozen.gap), frozen.gap),
            frozen.crc2, frozen.bytes2),
        closingTags);
    opc::zipfile::Entry updated = entry;
    if (partSize <= entry.capacity) {
        updated.size = updated.packed = partSize;
        updated.crc = crc;
        add(updated.header + opc::zipfile::SizesAt, Bytes::hold(opc::zipfile::sizesField(updated)));
        if (!fits) { // laid out again where it is: fresh spaces, the lists behind them
            copies.push_back({entry.data() + oldStart2, entry.data() + start2, oldBytes2});
            addSpaces(updated.data() + frozen.bytes, frozen.gap);
        }
    } else {
        updated =
            opc::zipfile::at(end, item.name, partSize, partSize, crc, false, roomFor(partSize));
        end = updated.data() + updated.capacity;
        add(updated.header, Bytes::hold(opc::zipfile::localHeader(updated)));
        copies.push_back({entry.data(), updated.data(), oldBytes});
        copies.push_back({entry.data() + oldStart2, updated.data() + start2, oldBytes2});
        addSpaces(updated.data() + frozen.bytes, frozen.gap);
    }
    if (!first.empty())
        add(updated.data() + oldBytes, Bytes::hold(std::move(first)));
    add(updated.data() + start2 + oldBytes2, Bytes::hold(std::move(second += closingTags)));
    state.frozen[item.name] = frozen;
    keep(updated);
    return true;
}

// Only the children after the frozen ones, behind them; where they do not fit, the frozen bytes
// are copied within the file to the end, and the children behind them there.
void InPlaceSave::planTail(const Item& item, const opc::zipfile::Entry& entry,
                           const Growth& growth) {
    Frozen frozen = state.frozen.at(item.name);
    const pugi::xml_node unfrozen =
        frozen.last ? frozen.last.next_sibling() : growth.container.first_child();
    std::vector<std::string> pieces;
    std::size_t tailSize = 0;
    for (pugi::xml_node n = unfrozen; n; n = n.next_sibling())
        tailSize += pieces.emplace_back(opc::xml::print(n)).size();
    const std::string closingTags = closing(growth.container);
    std::string tail;
    tail.reserve(tailSize + closingTags.size());
    for (const auto& piece : pieces)
        tail += piece;
    tail += closingTags;
    const std::uint64_t partSize = frozen.bytes + tail.size();
    const std::uint32_t crc = opc::zipfile::crc(frozen.crc, tail);
    const opc::zipfile::Entry updated = grow(entry, partSize, crc, frozen.bytes);
    add(updated.data() + frozen.bytes, Bytes::hold(std::move(tail)));
    // Children up to the new boundary join the frozen bytes.
    std::size_t j = 0;
    for (pugi::xml_node n = unfrozen; n; n = n.next_sibling(), ++j)
        if (n == growth.last) {
            for (std::size_t k = 0; k <= j; ++k) {
                frozen.crc = opc::zipfile::crc(frozen.crc, pieces[k]);
                frozen.bytes += pieces[k].size();
            }
            frozen.last = growth.last;
            break;
        }
    state.frozen[item.name] = frozen;
    keep(updated);
}

void InPlaceSave::planWhole(const Item& item, const std::optional<opc::zipfile::Entry>& entry) {
    std::string text;
    Frozen frozen;
    if (layOut(d, item.name, *item.xml, text, frozen)) {
        state.frozen[item.name] = frozen;
        const std::uint32_t crc = opc::zipfile::crc(0, text);
        const std::uint64_t textSize = text.size();
        place(item.name, Bytes::hold(std::move(text)), textSize, crc, false, true);
        return;
    }
    state.frozen.erase(item.name);
    if (!entry && item.name != d.main) {
        // A part new to the file (a pasted header, a chart) is seldom asked for again: it
        // waits as its bytes, a fraction of its parsed tree, and is parsed again if asked.
        Part& part = d.parts.at(item.name);
        const std::uint32_t crc = opc::zipfile::crc(0, text);
        const std::uint64_t textSize = text.size();
        part.data = opc::PartData(std::move(text));
        part.xml.reset();
        state.fromBytes.push_back(item.name);
        place(item.name, Bytes::borrow(part.data.get()), textSize, crc, false, true);
        return;
    }
    // Parts asked for but seldom changed are compared with what was written.
    auto written = state.generated.find(item.name);
    if (entry && written != state.generated.end() && written->second == text)
        return;
    place(item.name, Bytes::hold(text), text.size(), opc::zipfile::crc(0, text), false, true);
    state.generated[item.name] = std::move(text);
}

void InPlaceSave::place(const std::string& name, Bytes data, std::uint64_t partSize,
                        std::uint32_t crc, bool deflated, bool grows) {
    const std::uint64_t packed = data.view().size();
    const auto old = state.entryOf(name);
    opc::zipfile::Entry entry;
    if (old && state.entries[*old].capacity >= packed) {
        entry = state.entries[*old];
        entry.size = partSize;
        entry.packed = packed;
        entry.crc = crc;
        entry.deflated = deflated;
    } else {
        entry = opc::zipfile::at(end, name, packed, partSize, crc, deflated,
                                 grows ? roomFor(packed) : 0);
        end = entry.data() + entry.capacity;
    }
    add(entry.header, Bytes::hold(opc::zipfile::localHeader(entry)));
    add(entry.data(), std::move(data));
    keep(entry);
}

void InPlaceSave::keep(const opc::zipfile::Entry& entry) {
    changed.push_back(state.keep(entry));
}

void InPlaceSave::add(std::uint64_t offset, Bytes bytes) {
    writes.push_back({offset, std::move(bytes)});
}

void InPlaceSave::addSpaces(std::uint64_t offset, std::uint64_t count) {
    // Pieces of one run of spaces: room the size of the part need not be held.
    static const std::string Spaces(std::size_t(1) << 16, ' ');
    for (std::uint64_t done = 0; done < count;) {
        const std::size_t piece = std::size_t(std::min<std::uint64_t>(count - done, Spaces.size()));
        add(offset + done, Bytes::borrow(std::string_view(Spaces).substr(0, piece)));
        done += piece;
    }
}

bool InPlaceSave::write() {
    struct stat st {};
    Fd file;
    file.fd = opc::safefile::openForUpdate(path, st);
    if (file.fd < 0)
        return false;
    opc::safefile::expectOwnResult(d.result, path, st);
    if (!(base::StampOf(st) == state.stamp))
        return false;
    st = state.spare.saveInPlace(path, file.fd, st, plainWrites(writes), size, copies, d.result);
    opc::safefile::wrote(d.result, st);
    state.stamp = base::StampOf(st);
    d.dirty.clear();
    return true;
}

} // namespace engine::wml::saving
