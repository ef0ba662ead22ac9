// Lists of the pasted document, copied as lists of their own.

#include "engine/wml/Paste.h"

#include <cstdio>

namespace engine::wml {

// Creates the numbering part once per book, with a fresh name under word/, an empty w:numbering
// root, its content type and a relationship from the main part. Later calls just return the stored
// name.
std::string Paste::ensureNumbering() {
    if (book->numberingPart.empty()) {
        book->numberingPart = t.freshName("word/", "numbering", "xml");
        t.addXmlPart(
            book->numberingPart,
            opc::xml::parsed(std::string("<w:numbering xmlns:w=\"") + WNs + "\"/>", "new part"),
            ct::Numbering);
        t.relsOf(t.main).add(opc::reltype::Numbering,
                             opc::partname::relative(t.main, book->numberingPart), false);
    }
    return book->numberingPart;
}

// Each source abstract definition is copied at most once. abstractMap caches the new id, or an
// empty string for an id the source lacks, so lists sharing a definition share one copy.
std::string Paste::mapAbstract(const std::string& id) {
    if (auto it = abstractMap.find(id); it != abstractMap.end())
        return it->second;
    auto found = sAbstracts.find(id);
    if (found == sAbstracts.end())
        return abstractMap[id] = {};
    pugi::xml_node root = grownRoot(ensureNumbering(), sNumberingDoc->document_element());
    // When a list instance already exists, the copy goes before book->firstNum, which keeps every
    // copied abstract definition ahead of the w:num elements.
    pugi::xml_node copy = book->firstNum ? root.insert_copy_before(found->second, book->firstNum)
                                         : root.append_copy(found->second);
    const std::string newId = std::to_string(book->nextAbstract++);
    copy.attribute("w:abstractNumId") = newId.c_str();
    abstractMap[id] = newId;
    // A fresh list identity, so word processors never join it to another document's list.
    char nsid[9];
    // The nsid is eight hex digits. nsidCounter grows on each call, so two definitions copied into
    // the same book get different values.
    std::snprintf(nsid, sizeof nsid, "%08X",
                  unsigned(0x5A17C0DEu ^
                           ((++book->nsidCounter + unsigned(book->nextAbstract)) * 2654435761u)));
    pugi::xml_node n = copy.child("w:nsid");
    if (!n)
        n = copy.prepend_child("w:nsid");
    n.remove_attributes();
    n.append_attribute("w:val") = nsid;
    // When mapStyle returns an empty name, the link element is dropped. Otherwise it is rewritten
    // to the mapped style name.
    for (const char* link : {"w:styleLink", "w:numStyleLink"})
        if (pugi::xml_node l = copy.child(link)) {
            const std::string mapped = mapStyle(l.attribute("w:val").value());
            if (mapped.empty())
                copy.remove_child(l);
            else
                l.attribute("w:val") = mapped.c_str();
        }
    for (pugi::xml_node lvl : copy.children("w:lvl"))
        lvl.remove_child(
            "w:lvlPicBulletId"); // picture bullets stay behind; the level keeps its text
    processContent(copy, {}, {});
    return newId;
}

std::string Paste::mapNum(const std::string& id) {
    // Empty and "0" pass through unchanged, since "0" means no list. Ids missing from the source,
    // or whose abstract definition cannot be mapped, become "0" and are cached as such.
    static const std::string NoList = "0";
    if (id.empty() || id == NoList)
        return id;
    if (auto it = numMap.find(id); it != numMap.end())
        return it->second;
    auto found = sNums.find(id);
    if (found == sNums.end())
        return numMap[id] = NoList;
    const std::string abstractId =
        mapAbstract(found->second.child("w:abstractNumId").attribute("w:val").value());
    if (abstractId.empty())
        return numMap[id] = NoList;
    pugi::xml_node root = grownRoot(ensureNumbering(), sNumberingDoc->document_element());
    pugi::xml_node copy = root.append_copy(found->second);
    // The first copied w:num becomes the anchor that mapAbstract inserts definitions before.
    if (!book->firstNum)
        book->firstNum = copy;
    // New ids come from per-book counters, so lists pasted from several documents never collide.
    const std::string newId = std::to_string(book->nextNum++);
    copy.attribute("w:numId") = newId.c_str();
    copy.child("w:abstractNumId").attribute("w:val") = abstractId.c_str();
    return numMap[id] = newId;
}

} // namespace engine::wml
