// Bookmarks, the fields that name them, and the ids that must stay unique.

#include "engine/wml/parts/Schema.h"
#include "engine/wml/paste/Paste.h"

namespace engine::wml {

void Paste::renameBookmarks(pugi::xml_node root) {
    opc::xml::forEachElement(root, [&](pugi::xml_node n) {
        if (!opc::xml::is(n, "w:bookmarkStart"))
            return;
        pugi::xml_attribute nameAttr = n.attribute("w:name");
        const std::string name = nameAttr.value();
        if (name.empty())
            return;
        // A name the source repeats keeps its references on its first bookmark, as word
        // processors resolve it; the later ones get names of their own.
        const bool repeated = bookmarkNames.count(name) > 0;
        std::string fresh = name;
        // Names stay within the 40 characters word processors allow.
        for (long k = 2; book->bookmarkNames.count(opc::partname::lower(fresh)); ++k) {
            std::string suffix = "_";
            suffix += std::to_string(k);
            fresh = name.substr(0, 40 - suffix.size()) + suffix;
        }
        book->bookmarkNames.insert(opc::partname::lower(fresh));
        if (!repeated)
            bookmarkNames[name] = fresh;
        nameAttr = fresh.c_str();
    });
}

std::string Paste::rewriteInstruction(const std::string& instruction) const {
    std::string out;
    std::string previous;
    std::size_t i = 0;
    while (i < instruction.size()) {
        if (std::isspace(static_cast<unsigned char>(instruction[i]))) {
            out += instruction[i++];
            continue;
        }
        std::size_t end = i;
        while (end < instruction.size() &&
               !std::isspace(static_cast<unsigned char>(instruction[end])))
            ++end;
        std::string token = instruction.substr(i, end - i);
        const std::string upper = [&] {
            std::string u = previous;
            for (auto& c : u)
                c = char(std::toupper(static_cast<unsigned char>(c)));
            return u;
        }();
        if (upper == "REF" || upper == "PAGEREF" || upper == "NOTEREF" || upper == "\\L") {
            const bool quoted = token.size() >= 2 && token.front() == '"' && token.back() == '"';
            const std::string bare = quoted ? token.substr(1, token.size() - 2) : token;
            if (auto it = bookmarkNames.find(bare); it != bookmarkNames.end())
                token = quoted ? "\"" + it->second + "\"" : it->second;
        }
        out += token;
        previous = instruction.substr(i, end - i);
        i = end;
    }
    return out;
}

// Bookmark ids, the anchors and field instructions that name bookmarks; false when `tag` names
// none of them.
bool Paste::mapBookmarksAndFields(pugi::xml_node n, std::string_view tag) {
    if (tag == "w:bookmarkStart" || tag == "w:bookmarkEnd") {
        // A start whose id the source repeats takes a fresh one; an end closes the latest
        // start of its id.
        const std::string id = n.attribute("w:id").value();
        auto [it, fresh] = bookmarkIds.emplace(id, std::string());
        const bool reopened = tag == "w:bookmarkStart" && !startedBookmarks.insert(id).second;
        if (fresh || reopened)
            it->second = std::to_string(book->nextBookmark++);
        n.attribute("w:id") = it->second.c_str();
    } else if (tag == "w:hyperlink") {
        if (auto renamed = bookmarkNames.find(n.attribute("w:anchor").value());
            renamed != bookmarkNames.end())
            n.attribute("w:anchor") = renamed->second.c_str();
    } else if (tag == "w:instrText") {
        n.text().set(rewriteInstruction(n.child_value()).c_str());
    } else if (tag == "w:fldSimple") {
        n.attribute("w:instr") = rewriteInstruction(n.attribute("w:instr").value()).c_str();
    } else {
        return false;
    }
    return true;
}

// Drawing, content control and tracked change ids, unique in the result.
void Paste::mapIds(pugi::xml_node n, std::string_view tag) {
    if (tag.ends_with(":docPr") || tag.ends_with(":cNvPr")) {
        if (n.attribute("id"))
            n.attribute("id") = book->nextDrawing++;
    } else if (tag == "w:id" && opc::xml::is(n.parent(), "w:sdtPr")) {
        const long long id = n.attribute("w:val").as_llong();
        auto [it, fresh] = controlIds.emplace(id, 0);
        if (fresh)
            it->second = book->controls.take(id);
        n.attribute("w:val") = it->second;
    } else if (schema::isRevision(tag) && n.attribute("w:id")) {
        // A move's ranges and its marks share an id, so the mapping is kept for the paste.
        const long long id = n.attribute("w:id").as_llong();
        auto [it, fresh] = revisionIds.emplace(id, 0);
        if (fresh)
            it->second = book->revisions.take(id);
        n.attribute("w:id") = it->second;
    }
}

} // namespace engine::wml
