/*
 * Keeps, for style definitions, paragraph properties, run properties and section properties, the
 * order their child elements must follow, with each name's index in its vector serving as its
 * rank. It also recognises tracked-change markup by its qualified name. childInOrder uses one of
 * these lists to place a missing child: it is put before the first element sibling that ranks
 * later, or at the end when none does. A name absent from the list it is given ranks after every
 * listed name. The list passed must therefore be the one that matches the parent, because the same
 * name can sit at different ranks in different lists.
 */
#include "engine/wml/Schema.h"

#include <unordered_set>

namespace engine::wml::schema {

// Children of w:style, in sequence. Anything not listed ranks after w:tblStylePr, so childInOrder
// puts a listed child before any unlisted element it meets.
const std::vector<std::string_view> StyleOrder = {"w:name",          "w:aliases",
                                                  "w:basedOn",       "w:next",
                                                  "w:link",          "w:autoRedefine",
                                                  "w:hidden",        "w:uiPriority",
                                                  "w:semiHidden",    "w:unhideWhenUsed",
                                                  "w:qFormat",       "w:locked",
                                                  "w:personal",      "w:personalCompose",
                                                  "w:personalReply", "w:rsid",
                                                  "w:pPr",           "w:rPr",
                                                  "w:tblPr",         "w:trPr",
                                                  "w:tcPr",          "w:tblStylePr"};
// Children of w:pPr. w:rPr, w:sectPr and w:pPrChange close the list, so a w:sectPr added with this
// order lands after every ordinary paragraph property and before a w:pPrChange.
const std::vector<std::string_view> PPrOrder = {"w:pStyle",
                                                "w:keepNext",
                                                "w:keepLines",
                                                "w:pageBreakBefore",
                                                "w:framePr",
                                                "w:widowControl",
                                                "w:numPr",
                                                "w:suppressLineNumbers",
                                                "w:pBdr",
                                                "w:shd",
                                                "w:tabs",
                                                "w:suppressAutoHyphens",
                                                "w:kinsoku",
                                                "w:wordWrap",
                                                "w:overflowPunct",
                                                "w:topLinePunct",
                                                "w:autoSpaceDE",
                                                "w:autoSpaceDN",
                                                "w:bidi",
                                                "w:adjustRightInd",
                                                "w:snapToGrid",
                                                "w:spacing",
                                                "w:ind",
                                                "w:contextualSpacing",
                                                "w:mirrorIndents",
                                                "w:suppressOverlap",
                                                "w:jc",
                                                "w:textDirection",
                                                "w:textAlignment",
                                                "w:textboxTightWrap",
                                                "w:outlineLvl",
                                                "w:divId",
                                                "w:cnfStyle",
                                                "w:rPr",
                                                "w:sectPr",
                                                "w:pPrChange"};
// Children of w:rPr. w:spacing and w:snapToGrid also appear in PPrOrder at other ranks, so the
// list handed to childInOrder decides where they go.
const std::vector<std::string_view> RPrOrder = {"w:rStyle",
                                                "w:rFonts",
                                                "w:b",
                                                "w:bCs",
                                                "w:i",
                                                "w:iCs",
                                                "w:caps",
                                                "w:smallCaps",
                                                "w:strike",
                                                "w:dstrike",
                                                "w:outline",
                                                "w:shadow",
                                                "w:emboss",
                                                "w:imprint",
                                                "w:noProof",
                                                "w:snapToGrid",
                                                "w:vanish",
                                                "w:webHidden",
                                                "w:color",
                                                "w:spacing",
                                                "w:w",
                                                "w:kern",
                                                "w:position",
                                                "w:sz",
                                                "w:szCs",
                                                "w:highlight",
                                                "w:u",
                                                "w:effect",
                                                "w:bdr",
                                                "w:shd",
                                                "w:fitText",
                                                "w:vertAlign",
                                                "w:rtl",
                                                "w:cs",
                                                "w:em",
                                                "w:lang",
                                                "w:eastAsianLayout",
                                                "w:specVanish",
                                                "w:oMath"};

// Children of w:sectPr. Example: a w:pgSz added to a w:sectPr holding w:headerReference, w:type
// and w:pgMar goes after w:type (rank 4) and before w:pgMar (rank 6).
const std::vector<std::string_view> SectOrder = {"w:headerReference",
                                                 "w:footerReference",
                                                 "w:footnotePr",
                                                 "w:endnotePr",
                                                 "w:type",
                                                 "w:pgSz",
                                                 "w:pgMar",
                                                 "w:paperSrc",
                                                 "w:pgBorders",
                                                 "w:lnNumType",
                                                 "w:pgNumType",
                                                 "w:cols",
                                                 "w:formProt",
                                                 "w:vAlign",
                                                 "w:noEndnote",
                                                 "w:titlePg",
                                                 "w:textDirection",
                                                 "w:bidi",
                                                 "w:rtlGutter",
                                                 "w:docGrid",
                                                 "w:printerSettings",
                                                 "w:sectPrChange"};

// True for tracked-change markup: insertions, deletions, moves, property-change records, table
// cell changes and the start and end markers of move and custom-XML ranges. The match is exact on
// the prefixed name, so the same element written with another prefix is not recognised.
bool isRevision(std::string_view tag) {
    // A function-local static is built once, on the first call, and C++ makes that initialisation
    // thread-safe. Its string_view keys refer to string literals, so they stay valid for the whole
    // program.
    static const std::unordered_set<std::string_view> Tags = {"w:ins",
                                                              "w:del",
                                                              "w:moveFrom",
                                                              "w:moveTo",
                                                              "w:rPrChange",
                                                              "w:pPrChange",
                                                              "w:sectPrChange",
                                                              "w:tblPrChange",
                                                              "w:trPrChange",
                                                              "w:tcPrChange",
                                                              "w:tblGridChange",
                                                              "w:numberingChange",
                                                              "w:cellIns",
                                                              "w:cellDel",
                                                              "w:cellMerge",
                                                              "w:moveFromRangeStart",
                                                              "w:moveFromRangeEnd",
                                                              "w:moveToRangeStart",
                                                              "w:moveToRangeEnd",
                                                              "w:customXmlInsRangeStart",
                                                              "w:customXmlInsRangeEnd",
                                                              "w:customXmlDelRangeStart",
                                                              "w:customXmlDelRangeEnd",
                                                              "w:customXmlMoveFromRangeStart",
                                                              "w:customXmlMoveFromRangeEnd",
                                                              "w:customXmlMoveToRangeStart",
                                                              "w:customXmlMoveToRangeEnd"};
    // An unordered_set holds each key once, so count is either 0 or 1.
    return Tags.count(tag) > 0;
}

// The child `name` of `parent`, created at its place in the schema's sequence when missing.
pugi::xml_node childInOrder(pugi::xml_node parent, const char* name,
                            const std::vector<std::string_view>& order) {
    // An existing child is returned where it stands, even if it is out of sequence; nothing is
    // moved. Only the first child with that name is considered.
    if (pugi::xml_node existing = parent.child(name))
        return existing;
    // A name's rank is its index in the list. A name that is not in the list gets order.size(),
    // which ranks it after every listed name.
    auto rank = [&](std::string_view n) {
        for (std::size_t i = 0; i < order.size(); ++i)
            if (order[i] == n)
                return i;
        return order.size();
    };
    // When name itself is not listed, mine equals order.size(). No sibling can then rank strictly
    // higher, so the new child is always appended.
    const std::size_t mine = rank(name);
    // Text, comment and other non-element nodes are skipped. The child goes before the first
    // element that ranks strictly later. Example with PPrOrder: in a w:pPr holding w:pStyle (0),
    // w:jc (26) and w:rPr (33), a new w:spacing (21) passes w:pStyle and is inserted before w:jc.
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && rank(c.name()) > mine)
            return parent.insert_child_before(name, c);
    // No later-ranked sibling exists, which includes an empty parent, so the child goes at the
    // end.
    return parent.append_child(name);
}

} // namespace engine::wml::schema
