// Styles of the pasted document: matched by name and look, or copied under a name of their own.

#include "engine/wml/parts/Definitions.h"
#include "engine/wml/parts/Schema.h"
#include "engine/wml/paste/Paste.h"

#include <cstdint>

namespace engine::wml {

namespace {

// A link runs both ways: a partner already in the result that links to another style (a shared
// one) takes no second link.
bool linksBack(const Bookkeeping& book, const std::string& partnerId, const std::string& id) {
    const auto partner = book.styles.facts(partnerId);
    return !partner || !partner->written || partner->link == id;
}

bool isListStyle(const Bookkeeping& book, std::string_view id) {
    const auto style = book.styles.facts(id);
    return style && style->list;
}

} // namespace

void Paste::resolveThemeFonts(pugi::xml_node rFonts) const {
    static const std::pair<const char*, const char*> Pairs[] = {{"w:asciiTheme", "w:ascii"},
                                                                {"w:hAnsiTheme", "w:hAnsi"},
                                                                {"w:eastAsiaTheme", "w:eastAsia"},
                                                                {"w:cstheme", "w:cs"}};
    for (const auto& [themeAttr, fontAttr] : Pairs) {
        pugi::xml_attribute a = rFonts.attribute(themeAttr);
        if (!a)
            continue;
        auto it = sTheme.find(a.value());
        if (it == sTheme.end() || it->second.empty())
            continue;
        rFonts.remove_attribute(fontAttr);
        rFonts.append_attribute(fontAttr) = it->second.c_str();
        rFonts.remove_attribute(a);
    }
}

std::string Paste::mapStyle(const std::string& id) {
    if (auto it = styleMap.find(id); it != styleMap.end())
        return it->second;
    auto found = sStyles.find(id);
    if (found == sStyles.end() || inProgress.count(id))
        return {};
    const pugi::xml_node style = found->second;
    if (rules_.destinationStyles && !adopt_) {
        // The result's style of that name rules, whatever its id (ids are localized).
        const std::string name = style.child("w:name").attribute("w:val").value();
        if (const auto same = book->styles.idByName(opc::partname::lower(name.empty() ? id : name)))
            return styleMap[id] = std::string(*same);
    }
    inProgress.insert(id);
    const std::string basedOn = style.child("w:basedOn").attribute("w:val").value();
    const std::string mappedBase = basedOn.empty() ? std::string() : mapStyle(basedOn);

    // The style as it would stand in the result.
    pugi::xml_node candidate = scratch.append_copy(style);
    candidate.remove_attribute("w:default");
    if (mappedBase.empty())
        candidate.remove_child("w:basedOn");
    else
        candidate.child("w:basedOn").attribute("w:val") = mappedBase.c_str();
    const bool root = mappedBase.empty();
    if (root && defaultsDiffer &&
        std::string_view(style.attribute("w:type").value()) == "paragraph") {
        // Nothing above it: the source's document defaults that the result's would change become
        // its own properties. Only those: each one moved outranks the source's table styles now.
        if (pugi::xml_node pPr = sMovedDefaults.child("w:pPrDefault").child("w:pPr");
            opc::xml::firstElement(pPr))
            definitions::mergeProperties(
                schema::childInOrder(candidate, "w:pPr", schema::StyleOrder), pPr,
                schema::PPrOrder);
        if (pugi::xml_node rPr = sMovedDefaults.child("w:rPrDefault").child("w:rPr");
            opc::xml::firstElement(rPr))
            definitions::mergeProperties(
                schema::childInOrder(candidate, "w:rPr", schema::StyleOrder), rPr,
                schema::RPrOrder);
    }
    const std::string link = candidate.child("w:link").attribute("w:val").value();
    const std::string next = candidate.child("w:next").attribute("w:val").value();
    candidate.remove_child("w:link");
    candidate.remove_child("w:next");
    processContent(candidate, {}, {});

    const std::string name = style.child("w:name").attribute("w:val").value();
    const std::string key = definitions::lookKey(opc::partname::lower(name), candidate);
    // A style a list names is that list's: a later document's look-alike comes as its own.
    const bool claimed = sClaimed.count(id) > 0;
    if (auto same = book->styles.idByKey(key);
        same && (adopt_ || (!claimed && !isListStyle(*book, *same)))) {
        scratch.remove_child(candidate);
        inProgress.erase(id);
        return styleMap[id] = std::string(*same);
    }

    // A new style; a name or id the result already uses gets a number.
    // The numbers count on per name, so many variants of one style cost no search.
    const std::string base = name.empty() ? id : name;
    std::string newName = base;
    for (long long& k = book->styleSuffix["name\n" + opc::partname::lower(base)];
         book->styles.idByName(opc::partname::lower(newName));)
        newName = base + " (" + std::to_string(k = std::max(k + 1, 2LL)) + ")";
    std::string newId = id;
    for (long long& k = book->styleSuffix["id\n" + id]; newId.empty() || book->styles.hasId(newId);)
        newId = id + std::to_string(k = std::max(k + 1, 2LL));
    if (!candidate.attribute("w:styleId"))
        candidate.append_attribute("w:styleId");
    candidate.attribute("w:styleId") = newId.c_str();
    schema::childInOrder(candidate, "w:name", schema::StyleOrder).remove_attributes();
    candidate.child("w:name").append_attribute("w:val") = newName.c_str();
    // A list's style is found by its look too: a first paste takes it so, and later it keeps
    // look-alikes from sharing one copy.
    book->styles.add(newId, opc::partname::lower(newName), &key, {}, claimed, false);
    styleMap[id] = newId;

    std::string linked;
    for (const auto& [attr, value] : {std::pair{"w:next", next}, std::pair{"w:link", link}}) {
        const std::string mapped = value.empty() ? std::string() : mapStyle(value);
        if (mapped.empty())
            continue;
        if (attr == std::string("w:link")) {
            if (!linksBack(*book, mapped, newId))
                continue;
            linked = mapped;
        }
        schema::childInOrder(candidate, attr, schema::StyleOrder).append_attribute("w:val") =
            mapped.c_str();
    }
    pugi::xml_node stylesRoot =
        grownRoot(book->stylesPart, sStylesDoc ? sStylesDoc->document_element() : pugi::xml_node());
    stylesRoot.append_copy(candidate);
    book->styles.setWritten(newId, linked);
    scratch.remove_child(candidate);
    inProgress.erase(id);
    return newId;
}

// The source's defaults that differ live in its root paragraph style now, which outranks a table
// style, so what a table style sets over those goes onto its cells' paragraphs and runs, below
// what their own styles and formatting set. What a moved default does not hide stays in the table
// style: LibreOffice leaves out paragraph properties a table style only inherits through basedOn,
// so pushing those onto cells would change what it shows for the document alone. Where a moved
// default does hide one the table style only inherits, the cells take it, as Word shows them.
void Paste::keepTableStyleRank(pugi::xml_node holder) {
    pugi::xml_document work;
    std::unordered_map<std::string, pugi::xml_node> looks;
    // A style's paragraph and run properties with those of the styles it is based on; for a
    // table style, less what its conditional formats set, which must keep outranking them.
    auto look = [&](const std::string& id) {
        auto [it, fresh] = looks.emplace(id, pugi::xml_node());
        if (!fresh)
            return it->second;
        pugi::xml_node out = it->second = work.append_child("look");
        pugi::xml_node pPr = out.append_child("w:pPr"), rPr = out.append_child("w:rPr");
        std::unordered_set<std::string> seen;
        for (auto st = sStyles.find(id);
             st != sStyles.end() && seen.insert(std::string(st->first)).second;) {
            definitions::mergeProperties(pPr, st->second.child("w:pPr"), schema::PPrOrder);
            definitions::mergeProperties(rPr, st->second.child("w:rPr"), schema::RPrOrder);
            for (pugi::xml_node conditional : st->second.children("w:tblStylePr")) {
                definitions::subtractProperties(pPr, conditional.child("w:pPr"));
                definitions::subtractProperties(rPr, conditional.child("w:rPr"));
            }
            st = sStyles.find(st->second.child("w:basedOn").attribute("w:val").value());
        }
        return out;
    };
    // Of a table style's look, what the moved defaults would hide.
    std::unordered_map<std::string, pugi::xml_node> hiddenLooks;
    auto hidden = [&](const std::string& id) {
        auto [it, fresh] = hiddenLooks.emplace(id, pugi::xml_node());
        if (fresh) {
            it->second = work.append_copy(look(id));
            definitions::keepShared(it->second.child("w:pPr"),
                                    sMovedDefaults.child("w:pPrDefault").child("w:pPr"));
            definitions::keepShared(it->second.child("w:rPr"),
                                    sMovedDefaults.child("w:rPrDefault").child("w:rPr"));
        }
        return it->second;
    };
    auto styleOf = [](pugi::xml_node pr, const char* tag, const std::string& fallback) {
        const pugi::xml_node n = pr.child(tag);
        return n ? std::string(n.attribute("w:val").value()) : fallback;
    };
    // What `props` sets that the style `by` does not, once per pair.
    std::unordered_map<std::string, pugi::xml_node> owns;
    auto own = [&](pugi::xml_node props, const char* part, const std::string& by) {
        const std::string key =
            std::to_string(reinterpret_cast<std::uintptr_t>(props.internal_object())) + part + by;
        auto [it, fresh] = owns.emplace(key, pugi::xml_node());
        if (fresh) {
            it->second = work.append_copy(props);
            definitions::subtractProperties(it->second, look(by).child(part));
        }
        return it->second;
    };
    std::vector<pugi::xml_node> paragraphs;
    opc::xml::forEachElement(holder, [&](pugi::xml_node n) {
        if (opc::xml::is(n, "w:p") && opc::xml::is(n.parent(), "w:tc"))
            paragraphs.push_back(n);
    });
    for (pugi::xml_node p : paragraphs) {
        const pugi::xml_node tbl = p.parent().parent().parent();
        if (!opc::xml::is(tbl, "w:tbl"))
            continue;
        const std::string tableStyle = styleOf(tbl.child("w:tblPr"), "w:tblStyle", sDefaultTable);
        const pugi::xml_node table = hidden(tableStyle);
        if (!opc::xml::firstElement(table.child("w:pPr")) &&
            !opc::xml::firstElement(table.child("w:rPr")))
            continue;
        const std::string paragraph = styleOf(p.child("w:pPr"), "w:pStyle", sDefaultParagraph);
        pugi::xml_node pPr = story::ensureChildFirst(p, "w:pPr");
        const pugi::xml_node needed = own(table.child("w:pPr"), "w:pPr", paragraph);
        if (pPr.child("w:numPr") && needed.child("w:ind")) {
            pugi::xml_node unindented = work.append_copy(needed);
            unindented.remove_child("w:ind"); // a list level's indents outrank the table's
            definitions::mergeProperties(pPr, unindented, schema::PPrOrder);
        } else {
            definitions::mergeProperties(pPr, needed, schema::PPrOrder);
        }
        const pugi::xml_node runNeeded = own(table.child("w:rPr"), "w:rPr", paragraph);
        definitions::mergeProperties(schema::childInOrder(pPr, "w:rPr", schema::PPrOrder),
                                     runNeeded, schema::RPrOrder);
        opc::xml::forEachElement(p, [&](pugi::xml_node r) {
            if (!opc::xml::is(r, "w:r") || !opc::xml::firstElement(runNeeded))
                return;
            pugi::xml_node rPr = story::ensureChildFirst(r, "w:rPr");
            const std::string runStyle = styleOf(rPr, "w:rStyle", {});
            const pugi::xml_node mine =
                runStyle.empty() ? runNeeded : own(runNeeded, "w:rPr", runStyle);
            definitions::mergeProperties(rPr, mine, schema::RPrOrder);
            if (!opc::xml::firstElement(rPr))
                r.remove_child(rPr);
        });
        if (!opc::xml::firstElement(pPr.child("w:rPr")))
            pPr.remove_child("w:rPr");
        if (!opc::xml::firstElement(pPr))
            p.remove_child(pPr);
    }
}

} // namespace engine::wml
