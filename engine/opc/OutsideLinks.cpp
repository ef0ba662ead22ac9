/*
 * Takes a package's bytes and removes what could make a word processor load data from outside.
 * Non-hyperlink relationships pointing outside the package are removed, and the instructions of
 * fields that include files or other programs' data are cleared. Parts that cannot be read or
 * parsed are left as they are, and an archive that fails to read is returned unchanged. A new zip
 * is written only if some part changed; otherwise the original bytes come back, so a clean package
 * is never repacked.
 */
#include "engine/opc/OutsideLinks.h"

#include "engine/opc/Error.h"
#include "engine/opc/Zip.h"

#include <algorithm>
#include <array>
#include <pugixml.hpp>
#include <string_view>

namespace engine::opc {

namespace {

// Drops any namespace prefix, so "r:Relationship" and "Relationship" compare the same.
std::string_view localName(const pugi::xml_node node) {
    const std::string_view name = node.name();
    const auto colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Also false when the lengths differ, because this four-iterator form of std::equal compares both
// full ranges.
bool equalsNoCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(uchar(x)) == std::tolower(uchar(y));
    });
}

// A target that names a place of its own (a scheme before any slash) is outside the package,
// whatever its mode says.
bool namesOutside(std::string_view target) {
    const auto colon = target.find(':');
    return colon != std::string_view::npos && colon > 0 &&
           target.substr(0, colon).find('/') == std::string_view::npos;
}

struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override {
        out.append(static_cast<const char*>(data), size);
    }
};

// No format_no_declaration here: how the declaration comes out is left to pugixml's default.
std::string written(const pugi::xml_document& doc) {
    StringWriter writer;
    doc.save(writer, "", pugi::format_raw, pugi::encoding_utf8);
    return std::move(writer.out);
}

// Drops the relationships that load something from outside; false when there was none.
bool dropOutsideLoads(pugi::xml_document& rels) {
    bool dropped = false;
    for (pugi::xml_node r = rels.document_element().first_child(); r;) {
        // The next sibling is taken before r may be removed, so removing r does not break the
        // walk.
        const pugi::xml_node next = r.next_sibling();
        const std::string_view type = r.attribute("Type").value();
        // Hyperlinks are kept: they point outside but are only followed when clicked, not loaded.
        const bool hyperlink = type.ends_with("/hyperlink");
        if (localName(r) == "Relationship" && !hyperlink &&
            (equalsNoCase(r.attribute("TargetMode").value(), "External") ||
             namesOutside(r.attribute("Target").value()))) {
            rels.document_element().remove_child(r);
            dropped = true;
        }
        r = next;
    }
    return dropped;
}

// Fields that bring in a file or another program's data when they are brought up to date.
bool includesOutside(std::string_view instruction) {
    // Matched against the whole first word, without regard to case, so "LINK" matches "link" but
    // not "LINKS".
    static constexpr std::array Keywords = {"INCLUDEPICTURE", "INCLUDETEXT", "INCLUDE", "IMPORT",
                                            "LINK",           "DDE",         "DDEAUTO"};
    const auto start = instruction.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos)
        return false;
    instruction.remove_prefix(start);
    // The word ends at whitespace, a backslash or a quote. Example: " INCLUDEPICTURE \"a.png\"
    // \\d" gives INCLUDEPICTURE.
    const std::string_view word = instruction.substr(0, instruction.find_first_of(" \t\r\n\\\""));
    return std::any_of(Keywords.begin(), Keywords.end(),
                       [&](std::string_view k) { return equalsNoCase(word, k); });
}

// Empties the instructions of such fields; what they showed last stays as their result.
bool emptyOutsideFields(pugi::xml_document& part) {
    bool changed = false;
    std::vector<std::vector<pugi::xml_node>> open; // the instruction texts of each field begun
    // Joins the texts of every w:instrText in the innermost open field, because one instruction
    // may be split across several runs. If the joined text starts with a listed keyword, each of
    // those texts is cleared.
    auto close = [&] {
        std::string instruction;
        for (pugi::xml_node t : open.back())
            instruction += t.text().get();
        if (includesOutside(instruction))
            for (pugi::xml_node t : open.back())
                changed = t.text().set("") || changed;
        open.pop_back();
    };
    pugi::xml_node node = part.document_element();
    // The walk goes in document order with an explicit cursor rather than recursion, so deep
    // nesting cannot overflow the stack.
    while (node) {
        const std::string_view name = node.name();
        if (name == "w:fldSimple" && includesOutside(node.attribute("w:instr").value())) {
            node.attribute("w:instr").set_value("");
            changed = true;
        } else if (name == "w:fldChar") {
            const std::string_view kind = node.attribute("w:fldCharType").value();
            // Nested fields push their own list on begin and close it on their end, so their
            // instruction text never joins the outer field's. Example: begin A, "INCLUDETEXT ",
            // begin B, "x", end B, then separate A closes A alone.
            if (kind == "begin")
                open.emplace_back();
            else if ((kind == "separate" || kind == "end") && !open.empty())
                close();
            if (kind == "separate")
                open.emplace_back(); // the result's, closed by the field's end
        } else if (name == "w:instrText" && !open.empty())
            open.back().push_back(node);
        if (node.first_child())
            node = node.first_child();
        else {
            while (node && !node.next_sibling())
                node = node.parent();
            if (node)
                node = node.next_sibling();
        }
    }
    // Fields without a separate or end are still checked, using whatever instruction text they
    // gathered.
    while (!open.empty())
        close();
    return changed;
}

// Case-insensitive, so ".XML" and ".Rels" count. A name ending in ".xml.rels" is a rels part and
// not an .xml part.
bool endsWith(const std::string& name, std::string_view tail) {
    return name.size() >= tail.size() &&
           equalsNoCase(std::string_view(name).substr(name.size() - tail.size()), tail);
}

} // namespace

QByteArray withoutOutsideLoads(const QByteArray& package) {
    ZipEntries zip;
    try {
        // Default Limits are used here. A package that fails to read is not this function's to
        // reject, so it is returned as it came.
        zip = readZip(package, Limits{});
    } catch (const Error&) {
        return package;
    }
    std::vector<std::string> names, texts;
    std::vector<bool> stored;
    names.reserve(zip.entries.size());
    texts.reserve(zip.entries.size());
    bool changed = false;
    for (auto& [name, data] : zip.entries) {
        std::string text;
        try {
            text = data.read();
        } catch (const Error&) {
            return package;
        }
        const bool rels = endsWith(name, ".rels");
        // The substring test is a cheap filter, so only parts that mention a field get parsed.
        const bool fields =
            endsWith(name, ".xml") && (text.find("instrText") != std::string::npos ||
                                       text.find("fldSimple") != std::string::npos);
        if (rels || fields) {
            pugi::xml_document doc;
            // A part that pugixml cannot parse keeps its original text.
            if (doc.load_buffer(text.data(), text.size(),
                                pugi::parse_default | pugi::parse_declaration,
                                pugi::encoding_utf8) &&
                (rels ? dropOutsideLoads(doc) : emptyOutsideFields(doc))) {
                text = written(doc);
                changed = true;
            }
        }
        // Parts other than XML and rels, such as media that is mostly already compressed, are
        // written without compression.
        stored.push_back(!endsWith(name, ".xml") && !endsWith(name, ".rels"));
        names.push_back(name);
        texts.push_back(std::move(text));
    }
    // Nothing was removed, so the original bytes are returned without repacking the package.
    if (!changed)
        return package;
    std::vector<std::pair<const std::string*, const std::string*>> entries;
    for (std::size_t i = 0; i < names.size(); ++i)
        entries.emplace_back(&names[i], &texts[i]);
    return writeZip(entries, stored);
}

} // namespace engine::opc
