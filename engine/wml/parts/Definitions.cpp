/*
 * Compares and combines WordprocessingML property sets and style definitions. Each property
 * element is treated as a set of attribute slots: a theme-font attribute shares the slot of its
 * font, and, for value comparison, a spacing rule shares the slot of its value. Merging,
 * subtracting, dropping alike and keeping shared all work slot by slot on the direct children of
 * two property nodes. completeDefaults fills a document's defaults from one of two fallback
 * strings. canonical and lookKey reduce a style to a length-prefixed string and a short digest,
 * while baseName, themeFonts and stylesClaimedByLists read names, the theme and the numbering
 * part.
 */
#include "engine/wml/parts/Definitions.h"

#include "engine/wml/parts/Schema.h"

#include <algorithm>
#include <QCryptographicHash>
#include <unordered_set>

namespace engine::wml::definitions {

namespace {

// The attribute that names what `attribute` of `element` sets: a font slot is set by its font or
// by its theme font, and the theme font outranks the font, so the two never come from two places.
std::string_view slotOf(std::string_view element, std::string_view attribute) {
    // Only w:rFonts has paired attributes. Example: w:asciiTheme maps to w:ascii, so an element
    // holding both counts as setting the one slot w:ascii.
    if (element != "w:rFonts")
        return attribute;
    if (attribute == "w:asciiTheme")
        return "w:ascii";
    if (attribute == "w:hAnsiTheme")
        return "w:hAnsi";
    if (attribute == "w:eastAsiaTheme")
        return "w:eastAsia";
    if (attribute == "w:cstheme")
        return "w:cs";
    return attribute;
}

// For telling what differs, a spacing's value goes with its rule: LibreOffice reads a line
// height without its rule as another height than the same rule inherited.
std::string_view valueSlotOf(std::string_view element, std::string_view attribute) {
    // Example: w:lineRule maps to w:line, and w:beforeLines and w:beforeAutospacing map to
    // w:before, so a rule is never compared or removed apart from its value.
    if (element != "w:spacing")
        return slotOf(element, attribute);
    if (attribute == "w:lineRule")
        return "w:line";
    if (attribute == "w:beforeLines" || attribute == "w:beforeAutospacing")
        return "w:before";
    if (attribute == "w:afterLines" || attribute == "w:afterAutospacing")
        return "w:after";
    return attribute;
}

// True when any attribute of `n` maps, by slotOf, to `slot`.
bool setsSlot(pugi::xml_node n, std::string_view slot) {
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
        if (slotOf(n.name(), a.name()) == slot)
            return true;
    return false;
}

// The next attribute is read before a removal, which would end `a`. dropAlike passes valueSlotOf,
// so removing w:line also removes w:lineRule.
void removeSlot(pugi::xml_node n, std::string_view slot,
                std::string_view (*slotting)(std::string_view, std::string_view) = slotOf) {
    for (pugi::xml_attribute a = n.first_attribute(); a;) {
        const pugi::xml_attribute next = a.next_attribute();
        if (slotting(n.name(), a.name()) == slot)
            n.remove_attribute(a);
        a = next;
    }
}

// What `n` gives the slot, whatever the order of its attributes.
std::vector<std::pair<std::string_view, std::string_view>> slotValues(pugi::xml_node n,
                                                                      std::string_view slot) {
    std::vector<std::pair<std::string_view, std::string_view>> out;
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
        if (valueSlotOf(n.name(), a.name()) == slot)
            out.emplace_back(a.name(), a.value());
    // Sorting makes two elements with the same attributes in a different order compare equal.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

// Non-elements, w:rPr and w:sectPr children of `defaults` are skipped. Example: `into` holds
// rFonts w:asciiTheme and `defaults` gives w:ascii and w:hAnsi: w:ascii is not added, since its
// slot is set, but w:hAnsi is.
void mergeProperties(pugi::xml_node into, pugi::xml_node defaults,
                     const std::vector<std::string_view>& order) {
    for (pugi::xml_node c = defaults.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element || opc::xml::is(c, "w:rPr") ||
            opc::xml::is(c, "w:sectPr"))
            continue;
        if (pugi::xml_node mine = into.child(c.name())) {
            std::vector<std::string_view> ownSlots;
            for (pugi::xml_attribute a = mine.first_attribute(); a; a = a.next_attribute())
                ownSlots.push_back(slotOf(c.name(), a.name()));
            for (pugi::xml_attribute a = c.first_attribute(); a; a = a.next_attribute())
                if (std::find(ownSlots.begin(), ownSlots.end(), slotOf(c.name(), a.name())) ==
                    ownSlots.end())
                    mine.append_attribute(a.name()) = a.value();
            continue;
        }
        // The element is missing, so the node childInOrder gives at its schema position is
        // replaced by a copy of the default element.
        pugi::xml_node slot = schema::childInOrder(into, c.name(), order);
        pugi::xml_node parent = slot.parent();
        parent.insert_copy_after(c, slot);
        parent.remove_child(slot);
    }
}

// Each element of `other` that `props` also has, w:rPr excepted, loses every slot `other` sets
// there. Example: other spacing w:before, mine before and after: only after stays.
void subtractProperties(pugi::xml_node props, pugi::xml_node other) {
    for (pugi::xml_node c = other.first_child(); c; c = c.next_sibling()) {
        pugi::xml_node mine = props.child(c.name());
        if (!mine || opc::xml::is(c, "w:rPr"))
            continue;
        for (pugi::xml_attribute a = c.first_attribute(); a; a = a.next_attribute())
            removeSlot(mine, slotOf(c.name(), a.name()));
        // An element of `other` with no attributes takes the whole element away, and so does one
        // that is left empty.
        if (!c.first_attribute() || !mine.first_attribute())
            props.remove_child(mine);
    }
}

void dropAlike(pugi::xml_node props, pugi::xml_node other) {
    for (pugi::xml_node mine = props.first_child(); mine;) {
        const pugi::xml_node next = mine.next_sibling();
        const pugi::xml_node theirs = other.child(mine.name());
        if (mine.type() != pugi::node_element || !theirs) {
            mine = next;
            continue;
        }
        // Elements with child elements, or with no attributes, are compared whole as printed XML,
        // not slot by slot.
        if (opc::xml::firstElement(mine) || !mine.first_attribute()) {
            if (opc::xml::print(mine) == opc::xml::print(theirs))
                props.remove_child(mine);
            mine = next;
            continue;
        }
        for (pugi::xml_attribute a = mine.first_attribute(); a;) {
            const std::string slot(valueSlotOf(mine.name(), a.name()));
            if (slotValues(mine, slot) == slotValues(theirs, slot)) {
                removeSlot(mine, slot, valueSlotOf);
                a = mine.first_attribute(); // removal may take attributes before `a`'s next
            } else {
                a = a.next_attribute();
            }
        }
        if (!mine.first_attribute())
            props.remove_child(mine);
        mine = next;
    }
}

// Elements that `other` lacks are removed. Where both have attributes, only slots `other` also
// sets are kept. Elements without attributes on either side stay whole.
void keepShared(pugi::xml_node props, pugi::xml_node other) {
    for (pugi::xml_node mine = props.first_child(); mine;) {
        const pugi::xml_node next = mine.next_sibling();
        const pugi::xml_node theirs = other.child(mine.name());
        if (mine.type() == pugi::node_element && !theirs) {
            props.remove_child(mine);
        } else if (theirs && mine.first_attribute() && theirs.first_attribute()) {
            for (pugi::xml_attribute a = mine.first_attribute(); a;) {
                const pugi::xml_attribute following = a.next_attribute();
                if (!setsSlot(theirs, slotOf(mine.name(), a.name())))
                    mine.remove_attribute(a);
                a = following;
            }
            if (!mine.first_attribute())
                props.remove_child(mine);
        }
        mine = next;
    }
}

const char* const FormatDefaults =
    R"(<w:docDefaults xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
    R"(<w:rPrDefault><w:rPr><w:rFonts w:ascii="Times New Roman" w:hAnsi="Times New Roman" )"
    R"(w:eastAsia="Times New Roman" w:cs="Times New Roman"/><w:sz w:val="20"/><w:szCs w:val="20"/>)"
    R"(</w:rPr></w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:before="0" w:after="0" )"
    R"(w:line="240" w:lineRule="auto"/></w:pPr></w:pPrDefault></w:docDefaults>)";
// Compared with FormatDefaults, it differs in its fonts, its size (22 half-points against 20) and
// a w:kern.
const char* const ApplicationDefaults =
    R"(<w:docDefaults xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
    R"(<w:rPrDefault><w:rPr><w:rFonts w:ascii="Calibri" w:hAnsi="Calibri" w:eastAsia="Calibri" )"
    R"(w:cs="Calibri"/><w:kern w:val="1"/><w:sz w:val="22"/><w:szCs w:val="22"/></w:rPr>)"
    R"(</w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:before="0" w:after="0" w:line="240" )"
    R"(w:lineRule="auto"/></w:pPr></w:pPrDefault></w:docDefaults>)";

namespace {

// Values carry their lengths, so no content can imitate the separators.
void canonicalInto(pugi::xml_node n, bool style, std::string& out) {
    // The w:rsid attributes are skipped at every depth. The listed attributes and children are
    // skipped only on the style element itself, since the recursion passes `style` as false.
    static const std::unordered_set<std::string_view> SkippedAttributes = {"w:styleId", "w:default",
                                                                           "w:customStyle"};
    static const std::unordered_set<std::string_view> SkippedChildren = {"w:name",
                                                                         "w:aliases",
                                                                         "w:next",
                                                                         "w:link",
                                                                         "w:autoRedefine",
                                                                         "w:hidden",
                                                                         "w:uiPriority",
                                                                         "w:semiHidden",
                                                                         "w:unhideWhenUsed",
                                                                         "w:qFormat",
                                                                         "w:locked",
                                                                         "w:personal",
                                                                         "w:personalCompose",
                                                                         "w:personalReply",
                                                                         "w:rsid"};
    // Example: the value "left" is written 4:left, so a value containing '>' or ' ' cannot pass
    // for markup.
    auto counted = [&](std::string_view text) {
        out += std::to_string(text.size());
        out += ':';
        out += text;
    };
    out += '<';
    out += n.name();
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
        const std::string_view name = a.name();
        if (name.starts_with("w:rsid") || (style && SkippedAttributes.count(name)))
            continue;
        out += ' ';
        out += name;
        out += '=';
        counted(a.value());
    }
    out += '>';
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element) {
            if (!(style && SkippedChildren.count(c.name())))
                canonicalInto(c, false, out);
        } else if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
            out += '#';
            counted(c.value());
        }
    }
    out += "</>";
}

} // namespace

std::string canonical(pugi::xml_node style) {
    std::string out;
    canonicalInto(style, true, out);
    return out;
}

std::string lookKey(const std::string& lowerName, pugi::xml_node style) {
    // The newline keeps the name apart from the definition. Since the base name is used, "heading
    // 1 (2)" and "heading 1" with one definition get one key.
    const std::string key = baseName(lowerName) + "\n" + canonical(style);
    // 120 bits: a short string, held without an allocation of its own.
    return QCryptographicHash::hash(QByteArrayView(key.data(), qsizetype(key.size())),
                                    QCryptographicHash::Sha256)
        .left(15)
        .toStdString();
}

std::string baseName(const std::string& lowerName) {
    const auto open = lowerName.rfind(" (");
    // The name must end in ")" with at least one character after " (", and those characters must
    // all be digits. Example: "quote (12)" gives "quote"; "quote ()" and "quote (a)" stay as they
    // are.
    if (open == std::string::npos || lowerName.size() < open + 4 || lowerName.back() != ')')
        return lowerName;
    for (std::size_t i = open + 2; i + 1 < lowerName.size(); ++i)
        if (lowerName[i] < '0' || lowerName[i] > '9')
            return lowerName;
    return lowerName.substr(0, open);
}

std::map<std::string, std::string> themeFonts(const Document::Impl& d) {
    std::map<std::string, std::string> fonts;
    const std::string theme = d.related(d.main, opc::reltype::Theme);
    // Without a theme relationship, the map is empty.
    if (theme.empty())
        return fonts;
    const auto doc = d.sharedXml(theme);
    const pugi::xml_node scheme =
        doc->document_element().child("a:themeElements").child("a:fontScheme");
    for (const char* kind : {"major", "minor"}) {
        const pugi::xml_node font =
            scheme.child(kind == std::string("major") ? "a:majorFont" : "a:minorFont");
        const std::string k = kind;
        // Keys are the kind plus the slot, such as majorAscii; the Latin typeface serves both
        // Ascii and HAnsi. A missing element gives an empty value.
        fonts[k + "Ascii"] = fonts[k + "HAnsi"] =
            font.child("a:latin").attribute("typeface").value();
        fonts[k + "EastAsia"] = font.child("a:ea").attribute("typeface").value();
        fonts[k + "Bidi"] = font.child("a:cs").attribute("typeface").value();
    }
    return fonts;
}

pugi::xml_node completeDefaults(pugi::xml_node parent, pugi::xml_node docDefaults,
                                const char* fallback) {
    pugi::xml_document base;
    opc::xml::parse(base, fallback, "document defaults");
    // The new element always gets both w:rPrDefault and w:pPrDefault, even when `docDefaults` is
    // null and everything comes from `fallback`.
    pugi::xml_node out = parent.append_child("w:docDefaults");
    for (const char* kind : {"w:rPrDefault", "w:pPrDefault"}) {
        const char* props = kind == std::string("w:rPrDefault") ? "w:rPr" : "w:pPr";
        pugi::xml_node into = out.append_child(kind).append_child(props);
        // The document's own properties are copied first, so the merge adds only what they leave
        // out, in schema order.
        if (pugi::xml_node own = docDefaults.child(kind).child(props))
            for (pugi::xml_node c = own.first_child(); c; c = c.next_sibling())
                into.append_copy(c);
        mergeProperties(into, base.document_element().child(kind).child(props),
                        props == std::string("w:rPr") ? schema::RPrOrder : schema::PPrOrder);
    }
    return out;
}

std::unordered_set<std::string> stylesClaimedByLists(pugi::xml_node numbering) {
    std::unordered_set<std::string> claimed;
    // Ids from every level's w:pStyle and the abstract definition's two link elements are
    // gathered; a set keeps each id once.
    for (pugi::xml_node a : numbering.children("w:abstractNum")) {
        for (pugi::xml_node lvl : a.children("w:lvl"))
            if (pugi::xml_node style = lvl.child("w:pStyle"))
                claimed.insert(style.attribute("w:val").value());
        for (const char* link : {"w:styleLink", "w:numStyleLink"})
            if (pugi::xml_node l = a.child(link))
                claimed.insert(l.attribute("w:val").value());
    }
    return claimed;
}

} // namespace engine::wml::definitions
