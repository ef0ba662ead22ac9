#pragma once

// A saved package's layout, shared by whole saves and saves in place: the parts in the order they
// are written, where each grows, and the writes that make the file.

#include "engine/opc/SafeFile.h"
#include "engine/wml/parts/DocumentImpl.h"

#include <QString>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unordered_set>
#include <vector>

namespace engine::wml::saving {

using Impl = Document::Impl;

// One part as the package holds it.
struct Item {
    std::string name;
    const std::string* text = nullptr; // unparsed bytes, or what is held of a generated text
    bool generated = false;
    std::uint64_t epoch = 0; // of a generated text
    const pugi::xml_document* xml = nullptr;
    const opc::GeneratedText* source =
        nullptr; // of a generated text, which holds it from `from` on
    std::uint64_t from = 0;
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

Growth growthOf(const Impl& d, const std::string& name);
// The root's name and attributes, which lie in the frozen bytes.
std::string rootTagOf(pugi::xml_node node);
// What follows the children of `container` to the end of the part.
std::string closing(pugi::xml_node container);
// A generated part (relationships, content types) grows before its closing tag.
std::string_view headOf(std::string_view text);
// The part's bytes as the file holds them, in `text`, and in `frozen` what of them later saves
// keep; false when the part is written whole each time.
bool layOut(const Impl& d, const std::string& name, const pugi::xml_document& doc,
            std::string& text, Frozen& frozen);
// The package's parts in the order they are written: the main part last, right after its
// relationships, so what grows sits at the end of the file.
// `changed`: only the parts among these (and the main part), for a save in place; all when null.
std::vector<Item> itemsOf(const Impl& d, const std::unordered_set<std::string>* changed = nullptr);
// Room left behind a part that grows: as much again as it holds, so moving it to the end of the
// file happens a logarithmic number of times.
std::uint64_t roomFor(std::uint64_t size);

// A file descriptor closed with its holder.
struct Fd {
    int fd = -1;
    ~Fd();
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

// The writes as the safe file functions take them.
std::vector<opc::safefile::Write> plainWrites(const std::vector<Write>& writes);
// A new file through a temporary one and a rename. The writes come in the order of their offsets;
// what lies between them is left as a hole.
struct stat writeFile(const QString& path, const std::vector<Write>& writes,
                      const opc::safefile::ResultWatch& result);

} // namespace engine::wml::saving
