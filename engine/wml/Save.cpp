// Saving: the whole file through a temporary file and a rename, or, when the file on disk is the
// one this document last wrote, only what changed since, written in place.

#include "engine/opc/Error.h"
#include "engine/opc/SafeFile.h"
#include "engine/wml/Document.h"
#include "engine/wml/DocumentImpl.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <QFile>
#include <unistd.h>
#include <unordered_set>
#include <zlib.h>

namespace engine {

namespace {

using Impl = Document::Impl;

struct Writer : pugi::xml_writer {
    std::string out;
    void write(const void* data, std::size_t size) override {
        out.append(static_cast<const char*>(data), size);
    }
};

std::string print(pugi::xml_node node) {
    Writer writer;
    node.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
    return std::move(writer.out);
}

pugi::xml_node previousElement(pugi::xml_node n) {
    for (n = n ? n.previous_sibling() : n; n && n.type() != pugi::node_element;)
        n = n.previous_sibling();
    return n;
}

pugi::xml_node lastElement(pugi::xml_node parent) {
    pugi::xml_node n = parent.last_child();
    return n && n.type() != pugi::node_element ? previousElement(n) : n;
}

// The root's name and attributes, which lie in the frozen bytes.
std::string rootTagOf(pugi::xml_node node) {
    while (node.parent() && node.parent().type() != pugi::node_document)
        node = node.parent();
    std::string tag = node.name();
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        tag += ' ';
        tag += a.name();
        tag += '=';
        tag += a.value();
    }
    return tag;
}

// What follows the children of `container` to the end of the part.
std::string closing(pugi::xml_node container) {
    std::string out;
    for (pugi::xml_node n = container; n && n.type() == pugi::node_element; n = n.parent()) {
        out += "</";
        out += n.name();
        out += '>';
        for (pugi::xml_node s = n.next_sibling(); s; s = s.next_sibling())
            out += print(s);
    }
    return out;
}

// One part as the package holds it.
struct Item {
    std::string name;
    const std::string* text = nullptr; // generated or unparsed bytes
    bool generated = false;
    std::uint64_t epoch = 0; // of a generated text
    const pugi::xml_document* xml = nullptr;
};

// Parts that grow through a join: the element they grow in, and the last child of it that later
// operations leave alone. The story grows before its last paragraphs, which the next document
// may still change; styles and notes at the end; numbering definitions before the first
// instance.
struct Growth {
    pugi::xml_node container;
    pugi::xml_node last;
    pugi::xml_node second; // where a second region starts, for parts that grow at two points
};

Growth growthOf(const Impl& d, const std::string& name) {
    if (name == d.main) {
        pugi::xml_node end = previousElement(d.finalSectPr());
        return {d.body(), previousElement(previousElement(end)), {}};
    }
    if (name == d.related(d.main, reltype::Styles) ||
        name == d.related(d.main, reltype::Footnotes) ||
        name == d.related(d.main, reltype::Endnotes) ||
        name == d.related(d.main, reltype::Comments)) {
        pugi::xml_node root = d.xml(name).document_element();
        return {root, previousElement(lastElement(root)), {}};
    }
    if (name == d.related(d.main, reltype::Numbering)) {
        pugi::xml_node root = d.xml(name).document_element();
        // Definitions go before the first list, lists at the end.
        const bool known = d.book && d.book->numberingPart == name && d.book->firstNum;
        pugi::xml_node num = known ? d.book->firstNum : root.child("w:num");
        if (!num)
            return {root, previousElement(lastElement(root)), {}};
        return {root, previousElement(num), previousElement(num) ? num : pugi::xml_node()};
    }
    return {};
}

// The frozen bytes of a part serialized whole as `text`, when its growth is known.
bool freeze(const std::string& text, const Growth& growth, Frozen& frozen) {
    if (!growth.last)
        return false;
    std::string tail;
    for (pugi::xml_node n = growth.last.next_sibling(); n; n = n.next_sibling())
        tail += print(n);
    tail += closing(growth.container);
    if (text.size() < tail.size() ||
        text.compare(text.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    frozen = Frozen{};
    frozen.root = rootTagOf(growth.container);
    frozen.last = growth.last;
    frozen.bytes = text.size() - tail.size();
    frozen.crc = zipfile::crc(0, std::string_view(text).substr(0, frozen.bytes));
    return true;
}

// A generated part (relationships, content types) grows before its closing tag.
std::string_view headOf(std::string_view text) {
    const auto at = text.rfind('<');
    return text.substr(0, at == std::string_view::npos ? 0 : at);
}

// The part's bytes as the file holds them, in `text`, and in `frozen` what of them later saves
// keep; false when the part is written whole each time.
bool layOut(const Impl& d, const std::string& name, const pugi::xml_document& doc,
            std::string& text, Frozen& frozen) {
    text = xml::serialize(doc);
    const Growth growth = growthOf(d, name);
    if (!growth.second)
        return freeze(text, growth, frozen);
    std::string second;
    for (pugi::xml_node n = growth.second; n; n = n.next_sibling())
        second += print(n);
    const std::string end = closing(growth.container);
    const std::size_t tail = second.size() + end.size();
    if (text.size() < tail || text.compare(text.size() - tail, second.size(), second) != 0 ||
        text.compare(text.size() - end.size(), end.size(), end) != 0)
        return false;
    const std::size_t head = text.size() - tail;
    // Room for definitions half as large again: moving the part happens a logarithmic number of
    // times.
    const std::uint64_t gap = head / 2 + 4096;
    frozen = {growth.last,
              head,
              zipfile::crc(0, std::string_view(text).substr(0, head)),
              growth.second,
              growth.container.last_child(),
              gap,
              second.size(),
              zipfile::crc(0, second),
              rootTagOf(growth.container)};
    text.insert(head, gap, ' ');
    return true;
}

// The package's parts in the order they are written: the main part last, right after its
// relationships, so what grows sits at the end of the file.
// `changed`: only the parts among these (and the main part), for a save in place; all when null.
std::vector<Item> itemsOf(const Impl& d, const std::unordered_set<std::string>* changed = nullptr) {
    // Relationships and content types keep their text between saves: items point at it.
    std::vector<Item> items;
    auto generated = [&](std::string name, const auto& text) {
        items.push_back({std::move(name), &text.serialize(), true, text.epoch(), nullptr});
    };
    generated("[Content_Types].xml", d.types);
    for (const auto& [source, rels] : d.rels)
        if ((source.empty() || d.has(source)) && source != d.main)
            generated(partname::relsOf(source), rels);
    auto partItem = [&](const std::string& name) {
        const Part& part = d.parts.at(name);
        items.push_back({name, part.xml ? nullptr : &part.data.get(), false, 0, part.xml.get()});
    };
    if (changed) {
        // Only these are visited, so a save costs what changed, not what the document holds.
        std::vector<std::string> names;
        for (const std::string& name : *changed)
            if (name != d.main && d.parts.count(name))
                names.push_back(name);
        std::sort(names.begin(), names.end());
        for (const std::string& name : names)
            partItem(name);
    } else
        for (const std::string& name : d.order)
            if (name != d.main)
                partItem(name);
    if (const Relationships* mainRels = d.relsOfConst(d.main))
        generated(partname::relsOf(d.main), *mainRels);
    partItem(d.main);
    return items;
}

// Room left behind a part that grows: as much again as it holds, so moving it to the end of the
// file happens a logarithmic number of times.
std::uint64_t roomFor(std::uint64_t size) {
    return size + 4096;
}

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0)
            ::close(fd);
    }
};

// Bytes to write: held here, or borrowed from the document or the save, which outlive the writes.
struct Bytes {
    std::string held;
    std::string_view borrowed;
    static Bytes hold(std::string bytes) {
        Bytes b;
        b.held = std::move(bytes);
        return b;
    }
    static Bytes borrow(std::string_view bytes) {
        Bytes b;
        b.borrowed = bytes;
        return b;
    }
    std::string_view view() const { return held.empty() ? borrowed : std::string_view(held); }
};

struct Write {
    std::uint64_t offset;
    Bytes bytes;
};

// A new file through a temporary one and a rename. The writes come in the order of their offsets;
// what lies between them is left as a hole.
struct stat writeFile(const QString& path, const std::vector<Write>& writes) {
    std::vector<safefile::Write> plain;
    plain.reserve(writes.size());
    for (const Write& w : writes)
        plain.push_back({w.offset, w.bytes.view()});
    return safefile::replace(path, plain);
}

// The whole file, laid out for saves in place.
void saveWhole(Impl& d, const QString& path, const QByteArray& fallback) {
    d.saved.reset();
    if (!fallback.isEmpty()) {
        writeFile(path, {{0, Bytes::borrow(std::string_view(fallback.constData(),
                                                            std::size_t(fallback.size())))}});
        return;
    }
    auto state = std::make_unique<SaveState>();
    std::vector<Write> writes;
    std::uint64_t end = 0;
    for (const Item& item : itemsOf(d)) {
        std::string serialized;
        const std::string* text = item.text;
        Frozen frozen;
        bool grows = item.generated;
        if (item.xml) {
            grows = layOut(d, item.name, *item.xml, serialized, frozen);
            text = &serialized;
        }
        const std::uint32_t crc = zipfile::crc(0, *text);
        const std::uint64_t size = text->size();
        const bool deflated = !grows && !partname::compressedAlready(item.name);
        Bytes data = deflated   ? Bytes::hold(zipfile::deflateRaw(*text))
                     : item.xml ? Bytes::hold(std::move(serialized))
                                : Bytes::borrow(*text);
        const std::uint64_t packed = data.view().size();
        const zipfile::Entry entry =
            zipfile::at(end, item.name, packed, size, crc, deflated, grows ? roomFor(packed) : 0);
        writes.push_back({entry.header, Bytes::hold(zipfile::localHeader(entry))});
        writes.push_back({entry.data(), std::move(data)});
        end = entry.data() + entry.capacity;
        if (item.generated)
            state->appended[item.name] = {item.epoch, size, headOf(*text).size(),
                                          zipfile::crc(0, headOf(*text))};
        if (frozen.last && grows)
            state->frozen[item.name] = frozen;
        state->index[item.name] = state->entries.size();
        state->entries.push_back(std::move(entry));
    }
    state->end = end;
    writes.push_back({end, Bytes::hold(zipfile::directory(state->entries, end))});
    const struct stat written = writeFile(path, writes);
    state->path = path;
    state->stamp = base::StampOf(written);
    state->storyEdits = d.storyEdits;
    d.saved = std::move(state);
    d.dirty.clear();
}

// Only what changed since the last save; false when the file cannot be trusted for that.
//
// The state is brought up to date as the writes are planned; a save that fails after that is
// followed by a whole one, which starts afresh.
bool saveInPlace(Impl& d, const QString& path) {
    SaveState& state = *d.saved;
    if (state.path != path || !base::IsUnchanged(state.stamp, path))
        return false;
    const std::uint64_t oldSize = std::uint64_t(state.stamp.size);
    const bool storyAsWritten = state.storyEdits == d.storyEdits;
    state.storyEdits = d.storyEdits;
    std::vector<Write> writes;
    auto write = [&](std::uint64_t offset, Bytes bytes) {
        writes.push_back({offset, std::move(bytes)});
    };
    // New and moved parts go at the old end, then the directory. The room behind a part is left
    // as a hole: nothing reads it, and it costs neither memory nor writing.
    std::uint64_t end = state.end;
    // New parts join the end of the directory; its order need not follow the file's.
    auto keep = [&](const std::string& name, const zipfile::Entry& entry) {
        auto [at, added] = state.index.try_emplace(name, state.entries.size());
        if (added)
            state.entries.push_back(entry);
        else
            state.entries[at->second] = entry;
    };
    // A whole part: over its old bytes when it fits there, else at the end of the file.
    auto place = [&](const std::string& name, Bytes data, std::uint64_t size, std::uint32_t crc,
                     bool deflated, bool grows) {
        const std::uint64_t packed = data.view().size();
        auto old = state.index.find(name);
        zipfile::Entry entry;
        if (old != state.index.end() && state.entries[old->second].capacity >= packed) {
            entry = state.entries[old->second];
            entry.size = size;
            entry.packed = packed;
            entry.crc = crc;
            entry.deflated = deflated;
        } else {
            entry =
                zipfile::at(end, name, packed, size, crc, deflated, grows ? roomFor(packed) : 0);
            end = entry.data() + entry.capacity;
        }
        write(entry.header, Bytes::hold(zipfile::localHeader(entry)));
        write(entry.data(), std::move(data));
        keep(name, entry);
    };
    for (const Item& item : itemsOf(d, &d.dirty)) {
        auto old = state.index.find(item.name);
        // A copy: keeping a new part may move the entries.
        const std::optional<zipfile::Entry> entry =
            old == state.index.end() ? std::nullopt
                                     : std::optional<zipfile::Entry>(state.entries[old->second]);
        if (item.generated) {
            const std::string& now = *item.text;
            auto was = state.appended.find(item.name);
            // The same text has only grown before its closing tag since it was written.
            const bool known =
                entry && was != state.appended.end() && was->second.epoch == item.epoch;
            if (known && was->second.size == now.size())
                continue;
            Appended next{item.epoch, now.size(), headOf(now).size(), 0};
            if (known && !entry->deflated && now.size() <= entry->capacity &&
                now.size() > was->second.size) {
                // Only what was added, over the old closing tag.
                const std::size_t from = std::size_t(was->second.head);
                const std::string_view added = std::string_view(now).substr(from);
                zipfile::Entry updated = *entry;
                updated.size = updated.packed = now.size();
                updated.crc = zipfile::crc(was->second.headCrc, added);
                write(updated.header + zipfile::SizesAt, Bytes::hold(zipfile::sizesField(updated)));
                write(updated.data() + from, Bytes::borrow(added));
                keep(item.name, updated);
                next.headCrc = zipfile::crc(was->second.headCrc,
                                            added.substr(0, std::size_t(next.head) - from));
            } else {
                place(item.name, Bytes::borrow(now), now.size(), zipfile::crc(0, now), false, true);
                next.headCrc = zipfile::crc(0, headOf(now));
            }
            state.appended[item.name] = next;
            continue;
        }
        if (!item.xml) {
            const bool stored = partname::compressedAlready(item.name);
            const std::uint32_t crc = zipfile::crc(0, *item.text);
            place(item.name,
                  stored ? Bytes::borrow(*item.text) : Bytes::hold(zipfile::deflateRaw(*item.text)),
                  item.text->size(), crc, !stored, false);
            continue;
        }
        const Growth growth = growthOf(d, item.name);
        auto f = state.frozen.find(item.name);
        const bool trusted = f != state.frozen.end() && entry && !entry->deflated &&
                             (item.name != d.main || storyAsWritten) && growth.container &&
                             f->second.root == rootTagOf(growth.container);
        if (trusted && growth.second && f->second.first2 == growth.second) {
            // Two regions: new definitions into the spaces, new lists behind the old ones.
            Frozen frozen = f->second;
            std::string first, second;
            pugi::xml_node lastFirst = frozen.last, lastSecond = frozen.last2;
            for (pugi::xml_node n = frozen.last.next_sibling(); n && n != frozen.first2;
                 n = n.next_sibling()) {
                first += print(n);
                lastFirst = n;
            }
            for (pugi::xml_node n = frozen.last2.next_sibling(); n; n = n.next_sibling()) {
                second += print(n);
                lastSecond = n;
            }
            const std::string closingTags = closing(growth.container);
            const std::uint64_t start2 = frozen.bytes + frozen.gap;
            const std::uint64_t size = start2 + frozen.bytes2 + second.size() + closingTags.size();
            if (first.size() <= frozen.gap && size <= entry->capacity) {
                const std::uint64_t secondAt = entry->data() + start2 + frozen.bytes2;
                if (!first.empty())
                    write(entry->data() + frozen.bytes, Bytes::hold(first));
                frozen.crc = zipfile::crc(frozen.crc, first);
                frozen.bytes += first.size();
                frozen.gap -= first.size();
                frozen.last = lastFirst;
                frozen.crc2 = zipfile::crc(frozen.crc2, second);
                frozen.bytes2 += second.size();
                frozen.last2 = lastSecond;
                zipfile::Entry updated = *entry;
                updated.size = updated.packed = size;
                updated.crc = zipfile::crc(
                    zipfile::crcJoin(
                        zipfile::crcJoin(frozen.crc, zipfile::crcOfSpaces(frozen.gap), frozen.gap),
                        frozen.crc2, frozen.bytes2),
                    closingTags);
                write(updated.header + zipfile::SizesAt, Bytes::hold(zipfile::sizesField(updated)));
                write(secondAt, Bytes::hold(second + closingTags));
                state.frozen[item.name] = frozen;
                keep(item.name, updated);
                continue;
            }
        }
        if (trusted && growth.last && !f->second.first2) {
            // Only the children after the frozen ones are written, behind them.
            Frozen frozen = f->second;
            std::vector<std::string> pieces;
            std::size_t tailSize = 0;
            for (pugi::xml_node n = frozen.last.next_sibling(); n; n = n.next_sibling())
                tailSize += pieces.emplace_back(print(n)).size();
            const std::string closingTags = closing(growth.container);
            if (frozen.bytes + tailSize + closingTags.size() <= entry->capacity) {
                std::string tail;
                tail.reserve(tailSize + closingTags.size());
                for (const auto& piece : pieces)
                    tail += piece;
                tail += closingTags;
                zipfile::Entry updated = *entry;
                updated.size = updated.packed = frozen.bytes + tail.size();
                updated.crc = zipfile::crc(frozen.crc, tail);
                write(updated.header + zipfile::SizesAt, Bytes::hold(zipfile::sizesField(updated)));
                write(updated.data() + frozen.bytes, Bytes::hold(std::move(tail)));
                // Children up to the new boundary join the frozen bytes.
                std::size_t j = 0;
                for (pugi::xml_node n = frozen.last.next_sibling(); n; n = n.next_sibling(), ++j)
                    if (n == growth.last) {
                        for (std::size_t k = 0; k <= j; ++k) {
                            frozen.crc = zipfile::crc(frozen.crc, pieces[k]);
                            frozen.bytes += pieces[k].size();
                        }
                        frozen.last = growth.last;
                        break;
                    }
                state.frozen[item.name] = frozen;
                keep(item.name, updated);
                continue;
            }
        }
        std::string text;
        Frozen frozen;
        if (layOut(d, item.name, *item.xml, text, frozen)) {
            state.frozen[item.name] = frozen;
            const std::uint32_t crc = zipfile::crc(0, text);
            const std::uint64_t size = text.size();
            place(item.name, Bytes::hold(std::move(text)), size, crc, false, true);
            continue;
        }
        state.frozen.erase(item.name);
        if (!entry && item.name != d.main) {
            // A part new to the file (a pasted header, a chart) is seldom asked for again: it
            // waits as its bytes, a fraction of its parsed tree, and is parsed again if asked.
            Part& part = d.parts.at(item.name);
            const std::uint32_t crc = zipfile::crc(0, text);
            const std::uint64_t size = text.size();
            part.data = PartData(std::move(text));
            part.xml.reset();
            place(item.name, Bytes::borrow(part.data.get()), size, crc, false, true);
            continue;
        }
        // Parts asked for but seldom changed are compared with what was written.
        auto written = state.generated.find(item.name);
        if (entry && written != state.generated.end() && written->second == text)
            continue;
        place(item.name, Bytes::hold(text), text.size(), zipfile::crc(0, text), false, true);
        state.generated[item.name] = std::move(text);
    }
    state.end = end;
    std::string directory = zipfile::directory(state.entries, end);
    const std::uint64_t size = end + directory.size();
    write(end, Bytes::hold(std::move(directory)));

    struct stat st {};
    Fd file;
    file.fd = safefile::openForUpdate(path, st);
    if (file.fd < 0)
        return false;
    safefile::expectOwnResult(path, st);
    if (!(base::StampOf(st) == state.stamp))
        return false;
    // The room is taken before a byte changes, so a full disk leaves the file as it was.
    if (size > oldSize && ::fallocate(file.fd, FALLOC_FL_KEEP_SIZE, 0, off_t(size)) != 0)
        return false;
    std::vector<safefile::Write> plain;
    plain.reserve(writes.size());
    for (const Write& w : writes)
        plain.push_back({w.offset, w.bytes.view()});
    safefile::writeInPlace(path, file.fd, st, plain, size);
    if (::fstat(file.fd, &st) != 0)
        throw Error(QString::fromLocal8Bit(strerror(errno)));
    safefile::wrote(path, st);
    state.stamp = base::StampOf(st);
    d.dirty.clear();
    return true;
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
            throw Error(QString::fromLocal8Bit(strerror(n < 0 ? errno : EIO)));
        piece.resize(std::size_t(n));
        use(std::string_view(piece));
        offset += std::uint64_t(n);
        size -= std::uint64_t(n);
    }
}

// The package `state` describes, written again with every part that packs deflated and no room
// between parts, through a temporary file and a rename. Only the packed parts are held.
void packFile(const SaveState& state, const QString& path) {
    Fd in;
    in.fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in.fd < 0)
        throw Error(QString::fromLocal8Bit(strerror(errno)));
    struct stat st {};
    if (::fstat(in.fd, &st) != 0 || !(base::StampOf(st) == state.stamp))
        throw Error(QStringLiteral("the document changed on disk"));
    std::vector<const zipfile::Entry*> order;
    for (const zipfile::Entry& e : state.entries)
        order.push_back(&e);
    std::sort(order.begin(), order.end(), [](const zipfile::Entry* a, const zipfile::Entry* b) {
        return a->header < b->header;
    });
    std::vector<Write> writes;
    std::vector<zipfile::Entry> entries;
    std::uint64_t end = 0;
    for (const zipfile::Entry* old : order) {
        std::string packed;
        std::uint32_t crc = 0;
        const bool pack = !old->deflated && !partname::compressedAlready(old->name);
        if (pack) {
            // The fastest level: a tenth larger than the default, in less than half the time.
            zipfile::Deflater deflater(Z_BEST_SPEED);
            readRange(in.fd, old->data(), old->packed, [&](std::string_view piece) {
                crc = zipfile::crc(crc, piece);
                deflater.add(piece);
            });
            packed = deflater.finish();
            // What was read must be what was written: a damaged file is not packed.
            if (crc != old->crc)
                throw Error(QStringLiteral("the document changed on disk"));
        } else {
            packed.reserve(std::size_t(old->packed));
            readRange(in.fd, old->data(), old->packed,
                      [&](std::string_view piece) { packed += piece; });
            crc = old->crc;
        }
        const std::uint64_t size = packed.size();
        zipfile::Entry entry =
            zipfile::at(end, old->name, size, old->size, crc, old->deflated || pack, 0);
        writes.push_back({entry.header, Bytes::hold(zipfile::localHeader(entry))});
        writes.push_back({entry.data(), Bytes::hold(std::move(packed))});
        end = entry.data() + entry.capacity;
        entries.push_back(std::move(entry));
    }
    writes.push_back({end, Bytes::hold(zipfile::directory(entries, end))});
    writeFile(path, writes);
}

} // namespace

void Document::save(const QString& path) const {
    d->staged.reset(); // typed for a paste that never came
    safefile::recover(path);
    if (d->saved) {
        try {
            if (saveInPlace(*d, path))
                return;
        } catch (const safefile::ChangedByOthers&) {
            throw;
        } catch (const Error&) {
            // A write that failed halfway: the whole file is written again below.
        }
    }
    try {
        saveWhole(*d, path, {});
    } catch (const Error& e) {
        if (e.description().startsWith(QStringLiteral("The document")))
            throw;
        saveWhole(*d, path, serialize()); // too large to lay out for saves in place
    }
}

void Document::saveCompact(const QString& path) const {
    save(path);
    // Laid out to grow: the file just written is packed again from disk, read a piece at a time,
    // so this holds no more than the packed file.
    if (d->saved) {
        packFile(*d->saved, path);
        d->saved.reset();
    }
}

} // namespace engine
