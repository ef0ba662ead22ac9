// Lists of the pasted document, copied as lists of their own or, when asked, going on with the
// result's lists of the same definition.

#include "engine/wml/paste/Paste.h"

#include <cstdio>

namespace engine::wml {

namespace {

// What makes two lists one list across documents: the list style the definition follows, or
// the name the definition has; empty for a definition of its own. `styleName` names a style of
// that document by its id.
template <typename StyleName>
std::string ListKey(pugi::xml_node abstractNum, const StyleName& styleName) {
    // The definition a list style holds, and those that follow it, are kept apart: a paragraph
    // goes on with a paragraph's list, a list style with a list style's.
    for (const auto& [link, kind] :
         {std::pair{"w:numStyleLink", "follows\n"}, std::pair{"w:styleLink", "defines\n"}})
        if (const pugi::xml_node l = abstractNum.child(link))
            if (const std::string name = styleName(l.attribute("w:val").value()); !name.empty())
                return kind + opc::partname::lower(name);
    if (const std::string name = abstractNum.child("w:name").attribute("w:val").value();
        !name.empty())
        return "name\n" + name;
    return {};
}

std::string StyleNameIn(pugi::xml_node stylesRoot, std::string_view id) {
    for (pugi::xml_node st : stylesRoot.children("w:style"))
        if (id == st.attribute("w:styleId").value())
            return st.child("w:name").attribute("w:val").value();
    return {};
}

} // namespace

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

std::string Paste::mapAbstract(const std::string& id) {
    if (auto it = abstractMap.find(id); it != abstractMap.end())
        return it->second;
    auto found = sAbstracts.find(id);
    if (found == sAbstracts.end())
        return abstractMap[id] = {};
    pugi::xml_node root = grownRoot(ensureNumbering(), sNumberingDoc->document_element());
    pugi::xml_node copy = book->firstNum ? root.insert_copy_before(found->second, book->firstNum)
                                         : root.append_copy(found->second);
    const std::string newId = std::to_string(book->nextAbstract++);
    copy.attribute("w:abstractNumId") = newId.c_str();
    abstractMap[id] = newId;
    // A fresh list identity, so word processors never join it to another document's list.
    char nsid[9];
    std::snprintf(nsid, sizeof nsid, "%08X",
                  unsigned(0x5A17C0DEu ^
                           ((++book->nsidCounter + unsigned(book->nextAbstract)) * 2654435761u)));
    pugi::xml_node n = copy.child("w:nsid");
    if (!n)
        n = copy.prepend_child("w:nsid");
    n.remove_attributes();
    n.append_attribute("w:val") = nsid;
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
    static const std::string NoList = "0";
    if (id.empty() || id == NoList)
        return id;
    if (auto it = numMap.find(id); it != numMap.end())
        return it->second;
    auto found = sNums.find(id);
    if (found == sNums.end())
        return numMap[id] = NoList;
    if (rules_.continueLists && !adopt_)
        if (std::string continued = continuedList(found->second); !continued.empty())
            return numMap[id] = continued;
    const std::string abstractId =
        mapAbstract(found->second.child("w:abstractNumId").attribute("w:val").value());
    if (abstractId.empty())
        return numMap[id] = NoList;
    pugi::xml_node root = grownRoot(ensureNumbering(), sNumberingDoc->document_element());
    pugi::xml_node copy = root.append_copy(found->second);
    if (!book->firstNum)
        book->firstNum = copy;
    const std::string newId = std::to_string(book->nextNum++);
    copy.attribute("w:numId") = newId.c_str();
    copy.child("w:abstractNumId").attribute("w:val") = abstractId.c_str();
    return numMap[id] = newId;
}

void Paste::indexResultLists() {
    const std::string numbering = t.related(t.main, opc::reltype::Numbering);
    if (numbering.empty())
        return;
    // Every list and style the result holds, those an earlier save let go of too.
    const std::string stylesPart = t.related(t.main, opc::reltype::Styles);
    t.restorePart(numbering);
    if (!stylesPart.empty())
        t.restorePart(stylesPart);
    const pugi::xml_node root = t.xml(numbering).document_element();
    const pugi::xml_node styles =
        stylesPart.empty() ? pugi::xml_node() : t.xml(stylesPart).document_element();
    std::unordered_map<std::string, pugi::xml_node> abstracts;
    for (pugi::xml_node a : root.children("w:abstractNum"))
        abstracts.emplace(a.attribute("w:abstractNumId").value(), a);
    for (pugi::xml_node n : root.children("w:num")) {
        const auto a = abstracts.find(n.child("w:abstractNumId").attribute("w:val").value());
        if (a == abstracts.end())
            continue;
        const std::string key = ListKey(
            a->second, [&](std::string_view styleId) { return StyleNameIn(styles, styleId); });
        if (!key.empty())
            resultLists_.emplace(key, n.attribute("w:numId").value());
    }
}

std::string Paste::continuedList(pugi::xml_node num) const {
    // A list that restarts itself inside its document stays its own.
    if (num.child("w:lvlOverride"))
        return {};
    const auto abstractNum =
        sAbstracts.find(num.child("w:abstractNumId").attribute("w:val").value());
    if (abstractNum == sAbstracts.end())
        return {};
    const std::string key = ListKey(abstractNum->second, [&](std::string_view styleId) {
        const auto style = sStyles.find(styleId);
        return style == sStyles.end()
                   ? std::string()
                   : std::string(style->second.child("w:name").attribute("w:val").value());
    });
    const auto it = key.empty() ? resultLists_.end() : resultLists_.find(key);
    return it == resultLists_.end() ? std::string() : it->second;
}

} // namespace engine::wml
