// What a saved document lets go of: the blocks of its story later documents no longer change,
// and the bytes of parts written as they are. A long join then holds about what one document
// adds; the rare operation that needs them reads them back from the file.

#include "engine/opc/Error.h"
#include "engine/opc/PackageFile.h"
#include "engine/opc/SafeFile.h"
#include "engine/opc/Zip.h"
#include "engine/wml/parts/DocumentImpl.h"

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <QFile>
#include <unistd.h>

namespace engine::wml {

namespace {

opc::Error noLongerHeld(const QString& path) {
    return opc::Error(
        opc::ErrorKind::CannotRead,
        QStringLiteral("The document \"%1\" no longer holds the part of the result saved in it")
            .arg(path));
}

// The part `name` of the package file at `path`, read whole.
std::string partOfFile(const opc::safefile::ResultWatch& result, const QString& path,
                       const std::string& name) {
    opc::safefile::expectOwnResult(result, path); // a join is told when the file became another's
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw noLongerHeld(path);
    opc::Limits ours; // the file this document wrote
    ours.maxPartSize = ours.maxTotalSize = std::numeric_limits<std::int64_t>::max();
    try {
        const opc::ZipEntries zip = opc::readZip(file.readAll(), ours, path);
        for (const auto& [entryName, data] : zip.entries)
            if (entryName == name)
                return data.read();
    } catch (const opc::Error&) {
    }
    throw noLongerHeld(path);
}

// A part the file at `path` holds at `at`, `packed` bytes long, read from there. When the file is
// packed again, the part follows its bytes (see relocateReleased).
class StoredPart final : public opc::PartSource {
public:
    StoredPart(QString path, opc::safefile::ResultWatch result, const Placed& placed,
               std::uint64_t size, std::uint32_t crc)
        : path_(std::move(path)), result_(std::move(result)), placed_(placed), size_(size),
          crc_(crc) {}

    std::string load() const override {
        std::string packed(std::size_t(placed_.packed), '\0');
        const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            const ssize_t n = ::pread(fd, packed.data(), packed.size(), off_t(placed_.at));
            ::close(fd);
            std::string bytes;
            bool whole = n == ssize_t(packed.size());
            if (whole && placed_.deflated)
                whole = opc::zipfile::inflateRaw(packed, bytes, std::size_t(size_));
            else if (whole)
                bytes = std::move(packed);
            if (whole && bytes.size() == size_ && opc::zipfile::crc(0, bytes) == crc_)
                return bytes;
        }
        opc::safefile::expectOwnResult(result_,
                                       path_); // a join is told when the file became another's
        throw noLongerHeld(path_);
    }
    std::uint64_t at() const { return placed_.at; }
    // The same bytes, placed elsewhere in the file now.
    std::shared_ptr<const StoredPart> movedTo(const Placed& placed) const {
        return std::make_shared<const StoredPart>(path_, result_, placed, size_, crc_);
    }

private:
    QString path_;
    opc::safefile::ResultWatch result_;
    Placed placed_;
    std::uint64_t size_;
    std::uint32_t crc_;
};

// The file's part was read with its declarations gathered on its root (see xml::parse), so
// children copied out of it lose those made below it: the copies get them back, on the root in
// memory where the prefix is free there, else on each copy. A default namespace on the root
// would claim what other documents put there unqualified.
void carryDeclarations(pugi::xml_node fileRoot, pugi::xml_node root,
                       const std::vector<pugi::xml_node>& copies) {
    for (pugi::xml_attribute a = fileRoot.first_attribute(); a; a = a.next_attribute()) {
        const std::string_view name = a.name();
        if (name != "xmlns" && !name.starts_with("xmlns:"))
            continue;
        const pugi::xml_attribute ours = root.attribute(a.name());
        if (!ours && name != "xmlns")
            root.append_attribute(a.name()) = a.value();
        else if (!ours || std::string_view(ours.value()) != a.value())
            for (pugi::xml_node copy : copies)
                if (!copy.attribute(a.name()))
                    copy.append_attribute(a.name()) = a.value();
    }
}

} // namespace

pugi::xml_node Document::Impl::storyStart() const {
    pugi::xml_node first = opc::xml::firstElement(body());
    // At the start of a story that is one empty paragraph, start and end are one place.
    const bool onlyEnd =
        first && story::isEmptyParagraph(first) && opc::xml::is(first.next_sibling(), "w:sectPr");
    return opc::xml::is(first, "w:sectPr") || onlyEnd ? pugi::xml_node() : first;
}

void Document::Impl::releaseSaved() {
    if (!saved)
        return;
    for (const std::string& name : saved->fromBytes) {
        auto part = parts.find(name);
        const auto at = saved->entryOf(name);
        if (name == main || part == parts.end() || part->second.xml || dirty.count(name) || !at ||
            saved->entries[*at].deflated)
            continue;
        const std::size_t size = part->second.data.size();
        part->second.data.clear(); // an assignment would keep the room of the bytes
        const opc::zipfile::Entry& entry = saved->entries[*at];
        part->second.data =
            opc::PartData(std::make_shared<const StoredPart>(
                              saved->path, result, Placed{entry.data(), entry.packed, false},
                              entry.size, entry.crc),
                          size);
    }
    saved->fromBytes.clear();
    // Relationships and content types keep only what was added since.
    for (const auto& [name, written] : saved->appended) {
        std::string source;
        if (name == "[Content_Types].xml")
            types.release(written.head, written.epoch);
        else if (auto r =
                     opc::partname::sourceOfRels(name, source) ? rels.find(source) : rels.end();
                 r != rels.end())
            r->second.release(written.head, written.epoch);
    }
    if (book)
        for (const std::string* name : {&book->stylesPart, &book->numberingPart})
            releasePart(*name);
    if (caretBefore || caretHome)
        return;
    auto frozen = saved->frozen.find(main);
    if (frozen == saved->frozen.end() || !frozen->second.last)
        return;
    Released next = released.value_or(Released{});
    pugi::xml_node body = heldBody();
    for (bool done = false; !done; ++next.blocks) {
        const pugi::xml_node block = body.first_child();
        done = block == frozen->second.last;
        body.remove_child(block);
    }
    next.path = saved->path;
    next.bytes = frozen->second.bytes;
    next.crc = frozen->second.crc;
    released = std::move(next);
    // The frozen bytes now end where the blocks in memory start.
    frozen->second.last = pugi::xml_node();
}

void Document::Impl::relocateReleased(const std::unordered_map<std::uint64_t, Placed>& moved) {
    for (auto& [name, part] : parts)
        if (const auto* stored = dynamic_cast<const StoredPart*>(part.data.source()))
            if (auto to = moved.find(stored->at()); to != moved.end())
                part.data = opc::PartData(stored->movedTo(to->second), part.data.size());
}

void Document::Impl::restoreStory() {
    if (!released)
        return;
    const Released& r = *released;
    std::string text = partOfFile(result, r.path, main);
    if (text.size() < r.bytes ||
        opc::zipfile::crc(0, std::string_view(text).substr(0, r.bytes)) != r.crc)
        throw noLongerHeld(r.path);
    pugi::xml_document onDisk;
    opc::xml::parse(onDisk, text, main);
    std::string().swap(text);
    pugi::xml_node body = heldBody();
    const pugi::xml_node before = body.first_child();
    pugi::xml_node block = onDisk.document_element().child("w:body").first_child(), last;
    std::vector<pugi::xml_node> copies;
    for (std::size_t i = 0; i < r.blocks && block; ++i, block = block.next_sibling())
        copies.push_back(last = before ? body.insert_copy_before(block, before)
                                       : body.append_copy(block));
    carryDeclarations(onDisk.document_element(), heldXml(main).document_element(), copies);
    if (saved)
        if (auto frozen = saved->frozen.find(main);
            frozen != saved->frozen.end() && !frozen->second.last)
            frozen->second.last = last;
    released.reset();
    if (caretHome) {
        caretHome = false;
        caretBefore = storyStart();
    }
}

void Document::Impl::releasePart(const std::string& name) {
    auto frozen = saved->frozen.find(name);
    auto part = parts.find(name);
    if (name.empty() || dirty.count(name) || frozen == saved->frozen.end() || part == parts.end() ||
        !part->second.xml)
        return;
    Frozen& f = frozen->second;
    // Everything up to the last child written goes; lists are written in two regions, the
    // second from the first list on.
    const pugi::xml_node through = f.twoRegions && f.last2 ? f.last2 : f.last;
    pugi::xml_node root = part->second.xml->document_element();
    if (!through || through.parent() != root)
        return;
    ReleasedPart& r = releasedParts[name];
    bool second = false;
    for (bool done = false; !done;) {
        const pugi::xml_node child = root.first_child();
        done = child == through;
        second = second || (f.twoRegions && opc::xml::is(child, "w:num"));
        if (child.type() == pugi::node_element)
            ++(second ? r.count2 : r.count);
        root.remove_child(child);
    }
    r.path = saved->path;
    r.bytes = f.bytes;
    r.crc = f.crc;
    r.start2 = f.bytes + f.gap;
    r.bytes2 = f.bytes2;
    r.crc2 = f.crc2;
    f.released = true;
    f.last = f.first2 = f.last2 = pugi::xml_node();
    if (book && name == book->numberingPart)
        book->firstNum = root.child("w:num");
}

void Document::Impl::restoreParts() {
    while (!releasedParts.empty()) {
        const std::string name = releasedParts.begin()->first; // erased by the restore
        restorePart(name);
    }
}

void Document::Impl::restorePart(const std::string& name) {
    const auto found = releasedParts.find(name);
    if (found == releasedParts.end())
        return;
    const ReleasedPart r = found->second;
    releasedParts.erase(found);
    std::string text = partOfFile(result, r.path, name);
    const std::string_view view(text);
    if (view.size() < r.bytes || opc::zipfile::crc(0, view.substr(0, r.bytes)) != r.crc ||
        view.size() < r.start2 + r.bytes2 ||
        opc::zipfile::crc(0, view.substr(r.start2, r.bytes2)) != r.crc2)
        throw noLongerHeld(r.path);
    pugi::xml_document onDisk;
    opc::xml::parse(onDisk, text, name);
    std::string().swap(text);
    pugi::xml_node root = heldXml(name).document_element();
    pugi::xml_node child = opc::xml::firstElement(onDisk.document_element());
    const pugi::xml_node before = root.first_child();
    pugi::xml_node last, first2, last2;
    std::vector<pugi::xml_node> copies;
    for (std::size_t i = 0; i < r.count && child; ++i, child = opc::xml::nextElement(child))
        copies.push_back(last = before ? root.insert_copy_before(child, before)
                                       : root.append_copy(child));
    if (r.count2) {
        const pugi::xml_node lists = root.child("w:num");
        child = onDisk.document_element().child("w:num");
        for (std::size_t i = 0; i < r.count2 && child; ++i, child = opc::xml::nextElement(child)) {
            copies.push_back(last2 = lists ? root.insert_copy_before(child, lists)
                                           : root.append_copy(child));
            first2 = first2 ? first2 : last2;
        }
    }
    carryDeclarations(onDisk.document_element(), root, copies);
    if (book && name == book->numberingPart)
        book->firstNum = root.child("w:num");
    // The frozen bytes hold the children brought back: they are frozen in memory again, up to
    // those written since the part was let go of.
    if (saved)
        if (auto frozen = saved->frozen.find(name);
            frozen != saved->frozen.end() && frozen->second.released) {
            Frozen& f = frozen->second;
            f.released = false;
            f.last = f.last ? f.last : last;
            f.first2 = first2 ? first2 : f.first2;
            f.last2 = f.last2 ? f.last2 : last2;
        }
}

pugi::xml_node Document::Impl::previousBlock(pugi::xml_node node) {
    pugi::xml_node previous = opc::xml::previousElement(node);
    if (!previous && released) {
        restoreStory();
        previous = opc::xml::previousElement(node);
    }
    return previous;
}

} // namespace engine::wml
