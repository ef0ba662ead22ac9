/*
 * Helpers for saving a package so that a later save can rewrite only what changed. growthOf names,
 * for parts that grow in known ways, the container and the last child treated as settled. layOut
 * serializes a part and records the bytes up to that child with their CRC as frozen. For numbering
 * it splits the part into two regions with a run of spaces between them. closing and rootTagOf
 * describe the text after the growing children and the root those bytes depend on, and itemsOf
 * lists what a save visits.
 */
#include "engine/wml/save/SaveLayout.h"

#include "engine/opc/PackageFile.h"

#include <algorithm>
#include <unistd.h>

namespace engine::wml::saving {

namespace {

// The frozen bytes of a part serialized whole as `text`, when its growth is known.
bool freeze(const std::string& text, const Growth& growth, Frozen& frozen) {
    // Without a settled child there is no boundary to freeze.
    if (!growth.last)
        return false;
    std::string tail;
    for (pugi::xml_node n = growth.last.next_sibling(); n; n = n.next_sibling())
        tail += opc::xml::print(n);
    tail += closing(growth.container);
    // The boundary is found only if the whole serialization ends with the tail printed node by
    // node; otherwise nothing is frozen.
    if (text.size() < tail.size() ||
        text.compare(text.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    frozen = Frozen{};
    frozen.root = rootTagOf(growth.container);
    frozen.last = growth.last;
    // E.g. a 1000-byte text with a 120-byte tail freezes 880 bytes, and the CRC covers those 880.
    frozen.bytes = text.size() - tail.size();
    frozen.crc = opc::zipfile::crc(0, std::string_view(text).substr(0, frozen.bytes));
    return true;
}

} // namespace

std::string rootTagOf(pugi::xml_node node) {
    // Climbs to the document element, so any node of a part yields the same signature.
    while (node.parent() && node.parent().type() != pugi::node_document)
        node = node.parent();
    std::string tag = node.name();
    // Name, then " name=value" for each attribute, e.g. root w:numbering with a="1" gives
    // "w:numbering a=1"; frozen bytes are reused only while this matches.
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        tag += ' ';
        tag += a.name();
        tag += '=';
        tag += a.value();
    }
    return tag;
}

std::string closing(pugi::xml_node container) {
    std::string out;
    // For a w:body inside w:document this yields "</w:body>", the body's following siblings, then
    // "</w:document>"; it stops at the document node.
    for (pugi::xml_node n = container; n && n.type() == pugi::node_element; n = n.parent()) {
        out += "</";
        out += n.name();
        out += '>';
        for (pugi::xml_node s = n.next_sibling(); s; s = s.next_sibling())
            out += opc::xml::print(s);
    }
    return out;
}

Growth growthOf(const Impl& d, const std::string& name) {
    if (name == d.main) {
        // Three steps back from the final section properties: the two elements before them and the
        // properties themselves stay outside the frozen bytes.
        pugi::xml_node end = opc::xml::previousElement(d.finalSectPr());
        return {d.heldBody(), opc::xml::previousElement(opc::xml::previousElement(end)), {}};
    }
    if (name == d.related(d.main, opc::reltype::Styles) ||
        name == d.related(d.main, opc::reltype::Footnotes) ||
        name == d.related(d.main, opc::reltype::Endnotes) ||
        name == d.related(d.main, opc::reltype::Comments)) {
        pugi::xml_node root = d.heldXml(name).document_element();
        // The last child of the root stays outside the frozen bytes.
        return {root, opc::xml::previousElement(opc::xml::lastElement(root)), {}};
    }
    if (name == d.related(d.main, opc::reltype::Numbering)) {
        pugi::xml_node root = d.heldXml(name).document_element();
        // Definitions go before the first list, lists at the end.
        const bool known = d.book && d.book->numberingPart == name && d.book->firstNum;
        pugi::xml_node num = known ? d.book->firstNum : root.child("w:num");
        if (!num)
            return {root, opc::xml::previousElement(opc::xml::lastElement(root)), {}};
        // When nothing precedes the first list, both last and second are null, and layOut's freeze
        // then refuses.
        return {root, opc::xml::previousElement(num),
                opc::xml::previousElement(num) ? num : pugi::xml_node()};
    }
    // Other parts get a null growth and are never frozen.
    return {};
}

std::string_view headOf(std::string_view text) {
    // Drops the final closing tag: "<a>x</a>" gives "<a>x"; text without '<' gives empty.
    const auto at = text.rfind('<');
    return text.substr(0, at == std::string_view::npos ? 0 : at);
}

bool layOut(const Impl& d, const std::string& name, const pugi::xml_document& doc,
            std::string& text, Frozen& frozen) {
    text = opc::xml::serialize(doc);
    const Growth growth = growthOf(d, name);
    if (!growth.second)
        return freeze(text, growth, frozen);
    std::string second;
    for (pugi::xml_node n = growth.second; n; n = n.next_sibling())
        second += opc::xml::print(n);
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
              opc::zipfile::crc(0, std::string_view(text).substr(0, head)),
              growth.second,
              growth.container.last_child(),
              gap,
              second.size(),
              opc::zipfile::crc(0, second),
              rootTagOf(growth.container),
              true};
    // Inserted after the head's CRC was taken, so that CRC covers the head alone.
    text.insert(head, gap, ' ');
    return true;
}

std::vector<Item> itemsOf(const Impl& d, const std::unordered_set<std::string>* changed) {
    // Relationships and content types keep their text between saves: items point at it.
    std::vector<Item> items;
    // held() is the text from heldFrom on, which planGenerated writes from that offset.
    auto generated = [&](std::string name, const opc::GeneratedText& text) {
        items.push_back(
            {std::move(name), &text.held(), true, text.epoch(), nullptr, &text, text.heldFrom()});
    };
    // Content types first, then relationships of existing parts; the main part's relationships and
    // the main part come last.
    generated("[Content_Types].xml", d.types);
    for (const auto& [source, rels] : d.rels)
        if ((source.empty() || d.has(source)) && source != d.main)
            generated(opc::partname::relsOf(source), rels);
    auto partItem = [&](const std::string& name) {
        const Part& part = d.parts.at(name);
        // text is null when a parsed tree is held; the tree is then serialized.
        items.push_back(
            {name, part.xml ? nullptr : &part.data.get(), false, 0, part.xml.get(), nullptr, 0});
    };
    if (changed) {
        // Only these are visited, so a save costs what changed, not what the document holds.
        std::vector<std::string> names;
        for (const std::string& name : *changed)
            if (name != d.main && d.parts.count(name))
                names.push_back(name);
        // Sorted so that the order of the saved parts does not follow the hash set's iteration.
        std::sort(names.begin(), names.end());
        for (const std::string& name : names)
            partItem(name);
    } else
        for (const std::string& name : d.order)
            if (name != d.main)
                partItem(name);
    if (const opc::Relationships* mainRels = d.relsOfConst(d.main))
        generated(opc::partname::relsOf(d.main), *mainRels);
    partItem(d.main);
    return items;
}

std::uint64_t roomFor(std::uint64_t size) {
    // Every growing part gets 4096 bytes of room beyond its size.
    return size + 4096;
}

Fd::~Fd() {
    if (fd >= 0)
        ::close(fd);
}

std::vector<opc::safefile::Write> plainWrites(const std::vector<Write>& writes) {
    std::vector<opc::safefile::Write> plain;
    plain.reserve(writes.size());
    // The views borrow from writes, which must outlive the returned vector.
    for (const Write& w : writes)
        plain.push_back({w.offset, w.bytes.view()});
    return plain;
}

struct stat writeFile(const QString& path, const std::vector<Write>& writes,
                      const opc::safefile::ResultWatch& result) {
    // Writes the whole file anew rather than in place.
    return opc::safefile::replace(path, plainWrites(writes), result);
}

} // namespace engine::wml::saving
