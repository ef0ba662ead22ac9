/*
 * Copies the whole main story of one document into another. Paste::run first indexes the source's
 * styles, numbering and defaults. It copies the body blocks into a holder w:body kept apart from
 * the story, and rewrites every reference in them through processContent: styles, lists,
 * relationships, notes, comments, bookmarks, and drawing, control and revision ids, each into the
 * result's own id spaces. It then moves the blocks to the insertion point. Counters and indexes
 * for the whole result live in Bookkeeping, which Document::Impl::bookkeeping builds once and
 * later pastes reuse. The per-paste maps (styleMap, numMap, relMap, partMap, the note maps) make
 * each source item come across once, however often it is referenced.
 */
#include "engine/wml/Paste.h"

#include "engine/opc/Error.h"
#include "engine/wml/Staging.h"

#include <cstdint>
#include <cstdio>
#include <set>
#include <utility>

namespace engine {

namespace {

// The relationships namespace; processContent treats every attribute whose prefix the source story
// binds to it, besides r:, as a relationship id to map into the result's part.
const std::string RelsNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The schema's order of a style's children. childInOrder ranks a new child by its position in such
// a list, so that it lands before the first existing sibling that ranks later.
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
// The schema's order of paragraph properties, used for the pPr of styles, of document defaults and
// of paragraphs. It also places a paragraph's w:rPr and the w:sectPr that closes a section.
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
// The schema's order of run properties, used wherever properties are merged into an rPr of a
// style, a default, a paragraph mark or a run.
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

// The schema's order of section properties, used to place w:type, w:footnotePr and w:endnotePr
// when a pasted section gains them.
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

// Tracked changes and their ranges: their w:id must stay unique in the document.
bool isRevision(std::string_view tag) {
    // Every element whose w:id is drawn from one revision id space: bookkeeping records the ids
    // found in the result, and processContent moves pasted ones into that space through
    // book->revisions.take.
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
    return Tags.count(tag) > 0;
}

// The child `name` of `parent`, created at its place in the schema's sequence when missing.
pugi::xml_node childInOrder(pugi::xml_node parent, const char* name,
                            const std::vector<std::string_view>& order) {
    // An existing child is returned where it stands, even out of order; only a newly made child is
    // placed by rank.
    if (pugi::xml_node existing = parent.child(name))
        return existing;
    // A name missing from `order` ranks after every listed one. A new unknown child is therefore
    // appended, and a new known child goes before any unknown sibling.
    auto rank = [&](std::string_view n) {
        for (std::size_t i = 0; i < order.size(); ++i)
            if (order[i] == n)
                return i;
        return order.size();
    };
    const std::size_t mine = rank(name);
    // Example in a pPr holding w:pStyle, w:spacing and w:rPr: a new w:jc ranks 26, and the first
    // sibling ranking higher is w:rPr at 33, so w:jc goes between w:spacing and w:rPr.
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && rank(c.name()) > mine)
            return parent.insert_child_before(name, c);
    return parent.append_child(name);
}

// Properties of `defaults` that `into` lacks, element by element and attribute by attribute.
void mergeProperties(pugi::xml_node into, pugi::xml_node defaults,
                     const std::vector<std::string_view>& order) {
    // A defaults' nested w:rPr or w:sectPr is never merged, so a paragraph's run or section
    // properties stay its own. For an element both sides have, only the missing attributes are
    // added and `into` keeps its values. Example: into w:spacing w:after="200", defaults
    // before="0" after="0" line="240" gives before="0" after="200" line="240".
    for (pugi::xml_node c = defaults.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element || xml::is(c, "w:rPr") || xml::is(c, "w:sectPr"))
            continue;
        if (pugi::xml_node mine = into.child(c.name())) {
            for (pugi::xml_attribute a = c.first_attribute(); a; a = a.next_attribute())
                if (!mine.attribute(a.name()))
                    mine.append_attribute(a.name()) = a.value();
            continue;
        }
        // A missing element gets an empty placeholder at its place in the sequence. The copy, with
        // its attributes and children, goes right after it, and the placeholder is removed, so the
        // copy holds the ordered slot.
        pugi::xml_node slot = childInOrder(into, c.name(), order);
        pugi::xml_node parent = slot.parent();
        parent.insert_copy_after(c, slot);
        parent.remove_child(slot);
    }
}

// Drops from `props` what `other` sets, attribute by attribute; an element left with nothing it
// sets goes.
void subtractProperties(pugi::xml_node props, pugi::xml_node other) {
    // Only elements of `other` that `props` also has are looked at. Nested run properties are left
    // alone, so a paragraph's w:rPr never loses what another pPr's w:rPr sets.
    for (pugi::xml_node c = other.first_child(); c; c = c.next_sibling()) {
        pugi::xml_node mine = props.child(c.name());
        if (!mine || xml::is(c, "w:rPr"))
            continue;
        // An attribute goes whenever `other` sets it, whatever the value.
        for (pugi::xml_attribute a = c.first_attribute(); a; a = a.next_attribute())
            mine.remove_attribute(a.name());
        // An element of `other` without attributes (a toggle such as w:b) removes the whole
        // element. Example: props w:ind left="720" hanging="360" less w:ind left="0" keeps w:ind
        // hanging="360"; less w:ind right="0" nothing is removed, because props has no right
        // attribute.
        if (!c.first_attribute() || !mine.first_attribute())
            props.remove_child(mine);
    }
}

// What a word processor shows where a document states no default: the values the file format
// gives for properties a styles part leaves out, and, for a package without a styles part, the
// application's own defaults.
const char* const FormatDefaults =
    R"(<w:docDefaults xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
    R"(<w:rPrDefault><w:rPr><w:rFonts w:ascii="Times New Roman" w:hAnsi="Times New Roman" )"
    R"(w:eastAsia="Times New Roman" w:cs="Times New Roman"/><w:sz w:val="20"/><w:szCs w:val="20"/>)"
    R"(</w:rPr></w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:before="0" w:after="0" )"
    R"(w:line="240" w:lineRule="auto"/></w:pPr></w:pPrDefault></w:docDefaults>)";
// The values a document's text showed when its package had no styles part. They are used when
// bookkeeping creates a styles part for such a result, and as the fallback for a source that has
// none.
const char* const ApplicationDefaults =
    R"(<w:docDefaults xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
    R"(<w:rPrDefault><w:rPr><w:rFonts w:ascii="Calibri" w:hAnsi="Calibri" w:eastAsia="Calibri" )"
    R"(w:cs="Calibri"/><w:kern w:val="1"/><w:sz w:val="22"/><w:szCs w:val="22"/></w:rPr>)"
    R"(</w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:before="0" w:after="0" w:line="240" )"
    R"(w:lineRule="auto"/></w:pPr></w:pPrDefault></w:docDefaults>)";

// Collects what pugixml prints into one string.
struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override {
        out.append(static_cast<const char*>(data), size);
    }
};

std::string print(pugi::xml_node node) {
    StringWriter w;
    // Raw format: no indentation or line breaks, so two trees that are equal print as identical
    // strings. run compares the completed defaults this way against defaultsCanon.
    node.print(w, "", pugi::format_raw);
    return std::move(w.out);
}

// A style's definition as it bears on the look, without its names and bookkeeping: a key that
// tells definitions apart, not XML. Values carry their lengths, so no content can imitate the
// separators.
void canonicalInto(pugi::xml_node n, bool style, std::string& out) {
    // The skipped attributes apply only at the style's own element (the recursion passes false);
    // rsid attributes are skipped at every depth, since they change nothing in the look.
    static const std::unordered_set<std::string_view> SkippedAttributes = {"w:styleId", "w:default",
                                                                           "w:customStyle"};
    // These are dropped from the key. The name enters the key separately, through baseName, and
    // w:next and w:link are removed from a candidate before it is compared.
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
    // Each value is prefixed by its length and a colon: "center" becomes "6:center". A value that
    // holds "</>" or a quote therefore cannot end its element early in the key.
    auto counted = [&](std::string_view text) {
        out += std::to_string(text.size());
        out += ':';
        out += text;
    };
    out += '<';
    out += n.name();
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
        const std::string_view name = a.name();
        // Example key: <w:style w:type="paragraph" w:styleId="X"><w:name/><w:pPr><w:jc
        // w:val="center"/></w:pPr></w:style> gives "<w:style w:type=9:paragraph><w:pPr><w:jc
        // w:val=6:center></></></>".
        if (name.starts_with("w:rsid") || (style && SkippedAttributes.count(name)))
            continue;
        out += ' ';
        out += name;
        out += '=';
        counted(a.value());
    }
    out += '>';
    // Element children recurse with style=false. Text and CDATA are marked with '#' and counted.
    // Comments and processing instructions add nothing.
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

// A style's key for bookkeeping and mapStyle, always starting at the style element so its id,
// default mark and names are left out.
std::string canonical(pugi::xml_node style) {
    std::string out;
    canonicalInto(style, true, out);
    return out;
}

// A name without the " (N)" a clash gave it.
std::string baseName(const std::string& lowerName) {
    // Needs at least one digit between " (" and the closing ")". "heading 1 (2)" gives "heading
    // 1"; "note (2a)" and "a ()" come back unchanged. A style renamed on a clash therefore still
    // matches its look-alike in a later paste.
    const auto open = lowerName.rfind(" (");
    if (open == std::string::npos || lowerName.size() < open + 4 || lowerName.back() != ')')
        return lowerName;
    for (std::size_t i = open + 2; i + 1 < lowerName.size(); ++i)
        if (lowerName[i] < '0' || lowerName[i] > '9')
            return lowerName;
    return lowerName.substr(0, open);
}

// Lower-cases through partname::lower, so style and bookmark names compare without regard to case.
std::string lower(const char* s) {
    return partname::lower(s);
}

// Keys are built as "major" or "minor" plus Ascii, HAnsi, EastAsia or Bidi, the values the theme
// attributes of w:rFonts take, so resolveThemeFonts can look a value up directly. With no theme
// part the map is empty. A theme without a typeface for a script yields an empty string for it.
std::map<std::string, std::string> themeFonts(const Document::Impl& d) {
    std::map<std::string, std::string> fonts;
    const std::string theme = d.related(d.main, reltype::Theme);
    if (theme.empty())
        return fonts;
    const auto doc = d.sharedXml(theme);
    const pugi::xml_node scheme =
        doc->document_element().child("a:themeElements").child("a:fontScheme");
    for (const char* kind : {"major", "minor"}) {
        const pugi::xml_node font =
            scheme.child(kind == std::string("major") ? "a:majorFont" : "a:minorFont");
        const std::string k = kind;
        fonts[k + "Ascii"] = fonts[k + "HAnsi"] =
            font.child("a:latin").attribute("typeface").value();
        fonts[k + "EastAsia"] = font.child("a:ea").attribute("typeface").value();
        fonts[k + "Bidi"] = font.child("a:cs").attribute("typeface").value();
    }
    return fonts;
}

// Skips text, whitespace and comment nodes; returns a null node when no element precedes.
pugi::xml_node previousElement(pugi::xml_node n) {
    n = n.previous_sibling();
    while (n && n.type() != pugi::node_element)
        n = n.previous_sibling();
    return n;
}

// The first element child or a null node, skipping text and comments.
pugi::xml_node firstElement(pugi::xml_node n) {
    n = n.first_child();
    while (n && n.type() != pugi::node_element)
        n = n.next_sibling();
    return n;
}

// `docDefaults` (which may be null) copied under `parent`, every property it leaves out filled
// from `fallback`, so two documents compare by what they show.
pugi::xml_node completeDefaults(pugi::xml_node parent, pugi::xml_node docDefaults,
                                const char* fallback) {
    // The fallback is parsed anew on each call into a local document, which lives only until this
    // function returns; its properties are copied, never referenced.
    pugi::xml_document base;
    xml::parse(base, fallback, "document defaults");
    pugi::xml_node out = parent.append_child("w:docDefaults");
    // rPrDefault is always written before pPrDefault, whatever order the source used, so the
    // printed result depends only on the values.
    for (const char* kind : {"w:rPrDefault", "w:pPrDefault"}) {
        const char* props = kind == std::string("w:rPrDefault") ? "w:rPr" : "w:pPr";
        pugi::xml_node into = out.append_child(kind).append_child(props);
        // The document's own properties are copied first, so mergeProperties fills only what it
        // leaves out. A null docDefaults yields null children here, leaving pure fallback.
        // Example: a source setting only w:sz 24 keeps 24 and takes w:rFonts and w:szCs from the
        // fallback.
        if (pugi::xml_node own = docDefaults.child(kind).child(props))
            for (pugi::xml_node c = own.first_child(); c; c = c.next_sibling())
                into.append_copy(c);
        mergeProperties(into, base.document_element().child(kind).child(props),
                        props == std::string("w:rPr") ? RPrOrder : PPrOrder);
    }
    return out;
}

// Paragraph styles a list names (a level's pStyle, a style link): such a style carries that list,
// so another document's look-alike style must not become it.
std::unordered_set<std::string> stylesClaimedByLists(pugi::xml_node numbering) {
    // Ids a level's w:pStyle names and ids named by w:styleLink or w:numStyleLink; mapStyle never
    // merges such a style with a look-alike, unless adopting.
    std::unordered_set<std::string> claimed;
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

// A link runs both ways: a partner already in the result that links to another style (a shared
// one) takes no second link.
bool linksBack(pugi::xml_node stylesRoot, const std::string& partnerId, const std::string& id) {
    // True when the partner is not in the result, or its w:link already names `id`. Example: the
    // result's "Heading1Char" links to "Heading1"; a new "Heading12" whose link maps to
    // "Heading1Char" gets no w:link.
    const pugi::xml_node partner =
        stylesRoot.find_child_by_attribute("w:style", "w:styleId", partnerId.c_str());
    return !partner || partner.child("w:link").attribute("w:val").value() == id;
}

// Declares on `copy` each prefix it uses that `root` (of the part it went into) does not, as
// `from` declares it: a save may write only what a part gained, never its root again.
std::unique_ptr<pugi::xml_document> newXml(const std::string& text) {
    // Parses literal XML into a new document that the caller hands to addXmlPart; "new part"
    // labels parse errors.
    auto doc = std::make_unique<pugi::xml_document>();
    xml::parse(*doc, text, "new part");
    return doc;
}

} // namespace

// Built on first use and cached in `book`; adoptDefinitions resets it so that it is rebuilt from
// the adopted parts. Every counter starts one past the highest id found, so pasted ids never meet
// existing ones.
Bookkeeping& Document::Impl::bookkeeping() {
    if (book)
        return *book;
    book = std::make_unique<Bookkeeping>();
    Bookkeeping& b = *book;
    b.stylesPart = related(main, reltype::Styles);
    // A result without a styles part gets one. Its document defaults are the application values
    // the text showed until now, so later pastes compare against a definite look.
    if (b.stylesPart.empty()) {
        b.stylesPart = freshName("word/", "styles", "xml");
        // The application's defaults, which showed the document's text until now, made explicit.
        auto doc = newXml(std::string("<w:styles xmlns:w=\"") + WNs + "\"/>");
        completeDefaults(doc->document_element(), {}, ApplicationDefaults);
        addXmlPart(b.stylesPart, std::move(doc), ct::Styles);
        relsOf(main).add(reltype::Styles, partname::relative(main, b.stylesPart), false);
    }
    const pugi::xml_node styles = xml(b.stylesPart).document_element();
    // listStyles starts as the result's own list-claimed styles; mapStyle adds the new ones that a
    // source list claims.
    b.numberingPart = related(main, reltype::Numbering);
    if (!b.numberingPart.empty())
        b.listStyles = stylesClaimedByLists(xml(b.numberingPart).document_element());
    {
        // The result's defaults, completed with the format's values and printed raw. run compares
        // each source's completed defaults against this string to set defaultsDiffer.
        pugi::xml_document complete;
        b.defaultsCanon =
            print(completeDefaults(complete, styles.child("w:docDefaults"), FormatDefaults));
    }
    // emplace keeps the first entry, so a name or key that several styles share maps to the first
    // such style in the part. The first style marked default of each type is the default.
    for (pugi::xml_node st : styles.children("w:style")) {
        const std::string id = st.attribute("w:styleId").value();
        const std::string name = lower(st.child("w:name").attribute("w:val").value());
        b.styleIds.insert(id);
        b.styleIdByName.emplace(name, id);
        b.styleByKey.emplace(baseName(name) + "\n" + canonical(st), id);
        const std::string_view type = st.attribute("w:type").value();
        if (st.attribute("w:default").as_bool()) {
            if (type == "paragraph" && b.defaultParagraph.empty())
                b.defaultParagraph = id;
            if (type == "table" && b.defaultTable.empty())
                b.defaultTable = id;
        }
    }
    b.theme = themeFonts(*this);
    // nextAbstract and nextNum start one past the highest ids. firstNum is the first w:num, so
    // that mapAbstract can insert new abstract definitions before every w:num.
    if (!b.numberingPart.empty()) {
        const pugi::xml_node numbering = xml(b.numberingPart).document_element();
        for (pugi::xml_node a : numbering.children("w:abstractNum"))
            b.nextAbstract =
                std::max(b.nextAbstract, a.attribute("w:abstractNumId").as_llong() + 1);
        for (pugi::xml_node n : numbering.children("w:num"))
            b.nextNum = std::max(b.nextNum, n.attribute("w:numId").as_llong() + 1);
        b.firstNum = numbering.child("w:num");
    }
    // Drawing and bookmark ids are unique across every story of the document.
    for (const std::string& name : order) {
        const std::string type = types.typeOf(name);
        if (name != main && type != ct::Header && type != ct::Footer && type != ct::Footnotes &&
            type != ct::Endnotes && type != ct::Comments)
            continue;
        xml::forEachElement(xml(name).document_element(), [&](pugi::xml_node n) {
            const std::string_view tag = n.name();
            if (tag.ends_with(":docPr") || tag.ends_with(":cNvPr"))
                b.nextDrawing = std::max(b.nextDrawing, n.attribute("id").as_llong() + 1);
            else if (tag == "w:bookmarkStart") {
                b.nextBookmark = std::max(b.nextBookmark, n.attribute("w:id").as_llong() + 1);
                b.bookmarkNames.insert(lower(n.attribute("w:name").value()));
            } else if (tag == "w:id" && xml::is(n.parent(), "w:sdtPr"))
                b.controls.used.insert(n.attribute("w:val").as_llong());
            else if (pugi::xml_attribute para = n.attribute("w14:paraId"))
                b.paraIds.insert(para.value());
            else if (isRevision(tag) && n.attribute("w:id"))
                b.revisions.used.insert(n.attribute("w:id").as_llong());
        });
    }
    return b;
}

// The wanted id is kept when free. Otherwise the search starts at `next` and returns the first
// unused id. Example: used {3, 4}, next 3, take(3) returns 5. `next` stays at 5, which is now
// used, so the next search skips it.
long long Bookkeeping::IdSpace::take(long long wanted) {
    if (used.insert(wanted).second)
        return wanted;
    while (used.count(next))
        ++next;
    used.insert(next);
    return next;
}

// The plain name is tried first. The numbered ones count from a counter kept in the bookkeeping
// per folder and stem, or from 1 when no bookkeeping exists yet. Example: "word/header.xml" taken,
// counter 1, gives "word/header1.xml" and leaves the counter at 2.
std::string Document::Impl::freshName(const std::string& folder, const std::string& stem,
                                      const std::string& ext) {
    long long local = 1;
    long long& counter = book ? book->freshCounter[folder + stem] : local;
    if (counter < 1)
        counter = 1;
    const std::string dotExt = ext.empty() ? "" : "." + ext;
    std::string name = folder + stem + dotExt;
    while (has(name))
        name = folder + stem + std::to_string(counter++) + dotExt;
    return name;
}

// ---- insertion

void insertBlocks(Document::Impl& t, pugi::xml_node holder) {
    // With the insertion point at a block, everything in the holder goes before that block, in
    // order, and no paragraph is merged or removed.
    pugi::xml_node body = t.body();
    pugi::xml_node first = firstElement(holder);
    if (t.caretBefore) {
        while (pugi::xml_node c = holder.first_child())
            body.insert_move_before(c, t.caretBefore);
    } else {
        // At the end of the story the last element before the final w:sectPr is the anchor. When
        // that is not a paragraph (a table, or nothing at all), an empty paragraph is made to act
        // as the anchor.
        pugi::xml_node sect = t.finalSectPr();
        pugi::xml_node end = previousElement(sect);
        if (!xml::is(end, "w:p"))
            end = body.insert_child_before("w:p", sect);
        // The empty paragraph goes only after the pasted blocks are placed before it, so the body
        // never lacks its anchor mid-move.
        if (story::isEmptyParagraph(end)) {
            // An empty paragraph takes the pasted text, as typing into it would.
            while (pugi::xml_node c = holder.first_child())
                body.insert_move_before(c, end);
            body.remove_child(end);
        } else {
            // When the last paragraph ends in a page break and the pasted content starts with a
            // paragraph, the break run is moved into that paragraph.
            pugi::xml_node c = story::lastCharacter(end);
            if (story::isPageBreak(c) && xml::is(first, "w:p")) {
                // The break opens the next document's first paragraph, so no empty line leads its
                // page.
                pugi::xml_node run = c.parent();
                run.remove_child(c);
                // The break's run goes too when only nothing or a w:rPr is left in it.
                if (!firstElement(run) ||
                    (xml::is(firstElement(run), "w:rPr") && !firstElement(run).next_sibling()))
                    run.parent().remove_child(run);
                const pugi::xml_node pPr = first.child("w:pPr");
                // The new break run goes right after the paragraph's w:pPr, or at its very start
                // when it has none.
                story::pageBreakRun(first, pPr ? pPr.next_sibling() : first.first_child());
            }
            // Each moved node becomes the new anchor, so the holder's blocks keep their order
            // after `end`.
            pugi::xml_node anchor = end;
            while (pugi::xml_node next = holder.first_child())
                anchor = body.insert_move_after(next, anchor);
        }
        // When the pasted content ends in a table, an empty paragraph follows it, so the story
        // always ends in a paragraph before its final section.
        if (!xml::is(previousElement(t.finalSectPr()), "w:p"))
            body.insert_child_before("w:p", t.finalSectPr());
    }
}

// ---- the paste

Paste::Paste(Document::Impl& target, const Document::Impl& source, bool adopt)
    : t(target), s(source), adopt_(adopt) {
    // Each note kind starts with its parts and maps empty; notesRoot and mapNote fill them on the
    // first reference of that kind.
    footnotes = {{}, {}, {}, {}, "w:footnote", &reltype::Footnotes, &ct::Footnotes};
    endnotes = {{}, {}, {}, {}, "w:endnote", &reltype::Endnotes, &ct::Endnotes};
    comments = {{}, {}, {}, {}, "w:comment", &reltype::Comments, &ct::Comments};
}

// Only for the first document of a join: its settings that bear on layout, styles, theme, font
// table and numbering replace the result's, so the whole result looks as that document does.
void Paste::adoptDefinitions() {
    // The blank template's definitions give way to the first document's.
    auto replace = [&](const std::string& relType, const std::string& folder,
                       const std::string& stem) {
        // Returns the target part name, or an empty string when the source lacks that part. When
        // the result lacks one, a fresh part and its relationship from the main part are made. The
        // whole source XML is copied into it.
        const std::string from = s.related(s.main, relType);
        if (from.empty())
            return std::string();
        std::string to = t.related(t.main, relType);
        if (to.empty()) {
            to = t.freshName(folder, stem, "xml");
            t.relsOf(t.main).add(relType, partname::relative(t.main, to), false);
        }
        auto doc = std::make_unique<pugi::xml_document>();
        doc->reset(*s.sharedXml(from));
        t.addXmlPart(to, std::move(doc), s.types.typeOf(from));
        return to;
    };
    // The first document's compatibility options and tab stops lay out the whole result, as the
    // word processor would lay out that document; the rest of its settings stay behind (they may
    // point at parts and data the result does not have).
    const std::string sSettings = s.related(s.main, reltype::Settings);
    const std::string tSettings = t.related(t.main, reltype::Settings);
    // Settings are touched only when both documents have a settings part.
    if (!sSettings.empty() && !tSettings.empty()) {
        const auto settings = s.sharedXml(sSettings);
        const pugi::xml_node from = settings->document_element();
        // grownRoot declares the source's namespaces on the result's settings root, once per
        // paste, since copied elements may use prefixes it lacks.
        pugi::xml_node into = grownRoot(tSettings, from);
        // The result's value is always removed first; a source without the element therefore
        // leaves the result without it. w:defaultTabStop is moved to the front of the settings
        // children.
        for (const char* name : {"w:defaultTabStop", "w:compat"}) {
            into.remove_child(name);
            if (pugi::xml_node own = from.child(name)) {
                pugi::xml_node copy = into.append_copy(own);
                if (name == std::string("w:defaultTabStop"))
                    into.prepend_move(copy);
            }
        }
        // Where and how its notes are numbered, too; the separators they name are the source's
        // notes, which the result numbers anew.
        for (const char* name : {"w:footnotePr", "w:endnotePr"}) {
            into.remove_child(name);
            pugi::xml_node own = from.child(name);
            if (!own)
                continue;
            // Note properties go before w:compat when there is one; their separator references are
            // removed, since those name the source's own separator notes.
            pugi::xml_node compat = into.child("w:compat");
            pugi::xml_node copy =
                compat ? into.insert_copy_before(own, compat) : into.append_copy(own);
            for (const char* separator : {"w:footnote", "w:endnote"})
                while (pugi::xml_node n = copy.child(separator))
                    copy.remove_child(n);
        }
    }
    // A source without styles leaves styles, theme, font table and numbering as the template had
    // them, and leaves the bookkeeping alone.
    if (s.related(s.main, reltype::Styles).empty())
        return;
    // What takeOwnStyles returns is handed back to restoreOwnStyles once the styles part has been
    // replaced.
    const pugi::xml_document own = takeOwnStyles(t);
    replace(reltype::Styles, "word/", "styles");
    restoreOwnStyles(t, own);
    replace(reltype::Theme, "word/theme/", "theme");
    replace(reltype::FontTable, "word/", "fontTable");
    // With the source's numbering now the result's, identity maps make mapNum and mapAbstract
    // return ids unchanged instead of copying definitions.
    if (!replace(reltype::Numbering, "word/", "numbering").empty()) {
        // Lists keep their ids: the source's numbering now is the result's.
        for (const auto& [id, node] : sNums)
            numMap[id] = id;
        for (const auto& [id, node] : sAbstracts)
            abstractMap[id] = id;
    }
    // Dropped so that run's next call to bookkeeping rebuilds it from the adopted styles and
    // numbering.
    t.book.reset();
}

// The order matters. Source indexes come first, then adoption, then the bookkeeping, then the
// comparison of defaults that mapStyle relies on, then the copy and rewrite of content, and last
// the sections and insertion.
void Paste::run() {
    const std::string sStylesPart = s.related(s.main, reltype::Styles);
    if (!sStylesPart.empty())
        sStylesDoc = s.sharedXml(sStylesPart);
    pugi::xml_node sStylesRoot = sStylesDoc ? sStylesDoc->document_element() : pugi::xml_node();
    // A source without a styles part gets one implicit default paragraph style "Normal". Mapped as
    // a root style with differing defaults, it carries the application's values into the result.
    if (!sStylesRoot) {
        // Its text shows in the application's defaults: a default paragraph style of those keeps
        // that look in the result.
        sStylesRoot = implicitStyles.append_child("w:styles");
        pugi::xml_node normal = sStylesRoot.append_child("w:style");
        normal.append_attribute("w:type") = "paragraph";
        normal.append_attribute("w:default") = "1";
        normal.append_attribute("w:styleId") = "Normal";
        normal.append_child("w:name").append_attribute("w:val") = "Normal";
    }
    sStyles.reserve(512);
    // The first style marked default of each type is the source's default; processContent gives
    // its mapped id to paragraphs and tables that name no style.
    for (pugi::xml_node st : sStylesRoot.children("w:style")) {
        sStyles.emplace(st.attribute("w:styleId").value(), st);
        if (st.attribute("w:default").as_bool()) {
            const std::string_view type = st.attribute("w:type").value();
            if (type == "paragraph" && sDefaultParagraph.empty())
                sDefaultParagraph = st.attribute("w:styleId").value();
            if (type == "table" && sDefaultTable.empty())
                sDefaultTable = st.attribute("w:styleId").value();
        }
    }
    const std::string sNumberingPart = s.related(s.main, reltype::Numbering);
    if (!sNumberingPart.empty()) {
        sNumberingDoc = s.sharedXml(sNumberingPart);
        const pugi::xml_node root = sNumberingDoc->document_element();
        for (pugi::xml_node n : root.children("w:num"))
            sNums.emplace(n.attribute("w:numId").value(), n);
        for (pugi::xml_node a : root.children("w:abstractNum"))
            sAbstracts.emplace(a.attribute("w:abstractNumId").value(), a);
        sClaimed = stylesClaimedByLists(root);
    }
    // Adoption runs before the bookkeeping is read, because it resets the bookkeeping.
    if (adopt_)
        adoptDefinitions();
    book = &t.bookkeeping();
    reserveStagedNames(t, *book);

    sTheme = themeFonts(s);
    // A theme reference would resolve to the result's theme after the paste. When the themes
    // differ, theme font references in the defaults and the content are replaced by the source
    // theme's font names.
    resolveTheme = !sTheme.empty() && sTheme != book->theme;
    // A source with a styles part falls back to the format's values, one without to the
    // application's. The result's canon was completed with the format's values, so equal looks
    // print equally.
    sDefaults = completeDefaults(scratch, sStylesRoot.child("w:docDefaults"),
                                 sStylesPart.empty() ? ApplicationDefaults : FormatDefaults);
    if (resolveTheme)
        xml::forEachElement(sDefaults, [&](pugi::xml_node n) {
            if (xml::is(n, "w:rFonts"))
                resolveThemeFonts(n);
        });
    defaultsDiffer = print(sDefaults) != book->defaultsCanon;

    // The main part's root gains the source's namespace declarations before any content is copied
    // under it.
    mergeNamespaces(s.xml(s.main).document_element(), t.xml(t.main).document_element());
    addFonts();

    // The holder is a second w:body appended to the result's XML document, not to its body, so it
    // stays outside the story while its content is rewritten.
    pugi::xml_node holder = t.xml(t.main).append_child("w:body");
    // A source part that turns out broken stops the paste; the result keeps a single story.
    struct Discard {
        pugi::xml_node holder;
        // The holder is removed when run ends, whether it returns or throws. On success
        // insertBlocks has already moved its children into the body.
        ~Discard() {
            if (holder.parent())
                holder.parent().remove_child(holder);
        }
    } discard{holder};
    // Copies, not moves: the source document is never changed. Its final w:sectPr is left out here
    // and added only when sections come along.
    const pugi::xml_node sSect = s.finalSectPr();
    for (pugi::xml_node c = s.body().first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && c != sSect)
            holder.append_copy(c);
    // At the end of the story the document comes as sections of its own, with its page setup,
    // headers and footers; elsewhere it takes the sections it lands in.
    const bool sections = !t.caretBefore && sSect;
    if (sections)
        holder.append_copy(sSect);
    // mapStyle folds differing source defaults into root paragraph styles. Table styles would then
    // lose rank to those, and keepTableStyleRank restores it. Adopted defaults become the
    // result's, so nothing is folded.
    if (defaultsDiffer && !adopt_)
        keepTableStyleRank(holder);
    processContent(holder, s.main, t.main);
    // On adoption the note properties came with the settings, so they need not be set on sections.
    if (!adopt_)
        carryNoteProperties(holder);
    // Runs after the content was processed, since it copies only entries whose comment paragraphs
    // received ids in mapParaId.
    carryCommentData();
    // The staged section start and page restart it returns are applied by startSections to the
    // first pasted section.
    stagedSection_ = openWithStaged(t, *book, holder);
    if (sections)
        startSections(holder);
    insertBlocks(t, holder);
}

// `sect` is the source's final section properties, appended last by run. `first` is the first
// other w:sectPr the walk meets, or `sect` itself when the pasted document has one section. Its
// w:type decides how the pasted document starts after the result's content.
void Paste::startSections(pugi::xml_node holder) {
    pugi::xml_node sect = holder.last_child();
    pugi::xml_node first = sect;
    xml::forEachElement(holder, [&](pugi::xml_node n) {
        if (xml::is(n, "w:sectPr") && first == sect && n != sect)
            first = n;
    });
    pugi::xml_node body = t.body();
    pugi::xml_node tSect = t.finalSectPr();
    pugi::xml_node end = previousElement(tSect);
    // When the result's story is one empty paragraph, the result's final section is dropped and
    // the pasted document's sections stand alone.
    const bool emptyStory = story::isEmptyParagraph(end) && !previousElement(end);
    if (!emptyStory) {
        // What came before the section of our own keeps its own, and the join's page break
        // becomes the section's start on a new page.
        bool onNewPage = false;
        if (!xml::is(end, "w:p"))
            end = body.insert_child_before("w:p", tSect);
        // A trailing page break is removed, and the section then starts on a new page instead, so
        // no empty page or line appears.
        if (pugi::xml_node c = story::lastCharacter(end); story::isPageBreak(c)) {
            pugi::xml_node run = c.parent();
            run.remove_child(c);
            if (!firstElement(run) ||
                (xml::is(firstElement(run), "w:rPr") && !firstElement(run).next_sibling()))
                run.parent().remove_child(run);
            onNewPage = true;
        }
        // Inherited headers and footers are made explicit, so this document never shows the last
        // one's.
        for (const char* kind : {"w:headerReference", "w:footerReference"})
            for (const char* type : {"default", "first", "even"})
                if (tSect.find_child_by_attribute(kind, "w:type", type) &&
                    !first.find_child_by_attribute(kind, "w:type", type)) {
                    // A section without a header or footer reference of a type shows the previous
                    // section's. Where the result's section has a reference the pasted first
                    // section lacks, one shared empty part (made once and kept in the bookkeeping)
                    // is referenced instead.
                    const bool header = kind == std::string("w:headerReference");
                    std::string& part = header ? book->emptyHeader : book->emptyFooter;
                    if (part.empty()) {
                        part = t.freshName("word/", header ? "header" : "footer", "xml");
                        const std::string root = header ? "w:hdr" : "w:ftr";
                        t.addXmlPart(
                            part,
                            newXml("<" + root + " xmlns:w=\"" + WNs + "\"><w:p/></" + root + ">"),
                            header ? ct::Header : ct::Footer);
                    }
                    const std::string id =
                        t.relsOf(t.main).add(header ? reltype::Header : reltype::Footer,
                                             partname::relative(t.main, part), false);
                    pugi::xml_node ref = first.prepend_child(kind);
                    ref.append_attribute("w:type") = type;
                    ref.append_attribute("r:id") = id.c_str();
                }
        // Header references first, then footer references.
        std::vector<pugi::xml_node> footers;
        // The schema puts header references before footer references; the prepends above may have
        // put a footer reference first, so the footers are moved after the last header reference.
        for (pugi::xml_node f = first.child("w:footerReference"); f;
             f = f.next_sibling("w:footerReference"))
            footers.push_back(f);
        pugi::xml_node anchor;
        for (pugi::xml_node h = first.child("w:headerReference"); h;
             h = h.next_sibling("w:headerReference"))
            anchor = h;
        for (pugi::xml_node f : footers)
            anchor = anchor ? first.insert_move_after(f, anchor) : first.prepend_move(f);
        // Any existing w:type attributes are removed first, so the new value is the only one.
        pugi::xml_node type = childInOrder(first, "w:type", SectOrder);
        type.remove_attributes();
        type.append_attribute("w:val") = onNewPage ? "nextPage" : "continuous";
        if (!stagedSection_.start.empty())
            setSectionStart(first, stagedSection_.start);

        holdFloatingTable(holder);
        // The result's final w:sectPr moves into its last paragraph's pPr and closes the result's
        // last section. When that paragraph already closes a section, a new empty paragraph takes
        // it.
        pugi::xml_node pPr = story::ensureChildFirst(end, "w:pPr");
        if (pPr.child("w:sectPr")) {
            end = body.insert_child_before("w:p", tSect);
            pPr = end.append_child("w:pPr");
        }
        // The same placeholder pattern as mergeProperties: an ordered empty slot is made, the
        // section moves in right after it, and the slot goes.
        pugi::xml_node slot = childInOrder(pPr, "w:sectPr", PPrOrder);
        pPr.insert_move_after(tSect, slot);
        pPr.remove_child(slot);
    } else {
        body.remove_child(tSect);
    }
    if (stagedSection_.restartAt > 0)
        setPageNumberStart(first, stagedSection_.restartAt);
    // The source's final section becomes the body's last child, so finalSectPr returns it, and
    // insertBlocks then inserts the holder's remaining blocks before it.
    body.append_move(sect);
}

// A table floating at the start of a section would anchor on the page before it; a paragraph
// one point high opens the section and holds it there.
void Paste::holdFloatingTable(pugi::xml_node holder) {
    // Only a table that is the first block and has floating position properties (w:tblpPr) needs
    // the holding paragraph.
    const pugi::xml_node opening = firstElement(holder);
    if (!xml::is(opening, "w:tbl") || !opening.child("w:tblPr").child("w:tblpPr"))
        return;
    // Line height exact 20 twentieths of a point and a mark font of 2 half-points: both one point.
    pugi::xml_node pPr = holder.prepend_child("w:p").append_child("w:pPr");
    pugi::xml_node spacing = pPr.append_child("w:spacing");
    for (const auto& [name, value] : {std::pair{"w:before", "0"}, std::pair{"w:after", "0"},
                                      std::pair{"w:line", "20"}, std::pair{"w:lineRule", "exact"}})
        spacing.append_attribute(name) = value;
    pugi::xml_node rPr = pPr.append_child("w:rPr");
    for (const char* size : {"w:sz", "w:szCs"})
        rPr.append_child(size).append_attribute("w:val") = 2;
}

void Paste::mergeNamespaces(pugi::xml_node from, pugi::xml_node into) const {
    // Parts are read with every namespace declared on their root under one prefix, so the
    // source root's declarations cover whatever is copied from it.
    bool added = false;
    // Declarations are copied only for prefixes `into` does not declare; a prefix it declares
    // keeps its own namespace.
    for (pugi::xml_attribute a = from.first_attribute(); a; a = a.next_attribute())
        if (std::string_view(a.name()).starts_with("xmlns") && !into.attribute(a.name())) {
            into.append_attribute(a.name()) = a.value();
            added = true;
        }
    const std::string theirs = from.attribute("mc:Ignorable").value();
    // With nothing newly declared and no ignorable list in the source, the list cannot change.
    if (!added && theirs.empty())
        return;
    // Ignorable names only prefixes declared here: theirs that are, and ours that still are.
    const std::string ours = into.attribute("mc:Ignorable").value();
    // Ours first, then theirs. A prefix is kept once and only while `into` declares it. Example:
    // ours "w14 w15", theirs "w15 w16se", all three declared, gives "w14 w15 w16se".
    std::string mine;
    for (const std::string* list : {&ours, &theirs}) {
        std::size_t start = 0;
        while (start < list->size()) {
            std::size_t end = list->find(' ', start);
            if (end == std::string::npos)
                end = list->size();
            const std::string prefix = list->substr(start, end - start);
            const std::string padded = " " + mine + " ";
            if (!prefix.empty() && padded.find(" " + prefix + " ") == std::string::npos &&
                into.attribute(("xmlns:" + prefix).c_str()))
                mine += (mine.empty() ? "" : " ") + prefix;
            start = end + 1;
        }
    }
    // An unchanged list is not written back. An empty one removes the attribute, since it would
    // name nothing.
    if (mine == ours)
        return;
    if (mine.empty()) {
        into.remove_attribute("mc:Ignorable");
        return;
    }
    if (!into.attribute("mc:Ignorable"))
        into.append_attribute("mc:Ignorable");
    into.attribute("mc:Ignorable") = mine.c_str();
}

pugi::xml_node Paste::grownRoot(const std::string& targetPart, pugi::xml_node sourceRoot) {
    pugi::xml_node root = t.xml(targetPart).document_element();
    // The source root's namespaces are merged into each target part once per paste; mergedInto
    // remembers which parts are done.
    if (sourceRoot && mergedInto.insert(targetPart).second)
        mergeNamespaces(sourceRoot, root);
    return root;
}

void Paste::addFonts() {
    const std::string from = s.related(s.main, reltype::FontTable);
    const std::string to = t.related(t.main, reltype::FontTable);
    // Fonts are added only when both documents have a font table.
    if (from.empty() || to.empty())
        return;
    // Read first: asking for the result's table to change marks it for the next save.
    const Document::Impl& reader = t;
    std::unordered_set<std::string> have;
    for (pugi::xml_node f : reader.xml(to).document_element().children("w:font"))
        have.insert(f.attribute("w:name").value());
    const auto fonts = s.sharedXml(from);
    // A name already present, or already added earlier in this loop, is skipped. The table's root
    // is asked for through grownRoot only when a font is really added.
    for (pugi::xml_node f : fonts->document_element().children("w:font"))
        if (have.insert(f.attribute("w:name").value()).second) {
            pugi::xml_node copy = grownRoot(to, fonts->document_element()).append_copy(f);
            // Embedded font data would need its relationships; the name is what matters here.
            for (const char* e :
                 {"w:embedRegular", "w:embedBold", "w:embedItalic", "w:embedBoldItalic"})
                copy.remove_child(e);
        }
}

void Paste::resolveThemeFonts(pugi::xml_node rFonts) const {
    // Each theme attribute with the explicit font attribute it stands for; w:cstheme is spelled as
    // the schema spells it.
    static const std::pair<const char*, const char*> Pairs[] = {{"w:asciiTheme", "w:ascii"},
                                                                {"w:hAnsiTheme", "w:hAnsi"},
                                                                {"w:eastAsiaTheme", "w:eastAsia"},
                                                                {"w:cstheme", "w:cs"}};
    for (const auto& [themeAttr, fontAttr] : Pairs) {
        pugi::xml_attribute a = rFonts.attribute(themeAttr);
        if (!a)
            continue;
        auto it = sTheme.find(a.value());
        // A theme value the source theme has no typeface for stays a theme reference.
        if (it == sTheme.end() || it->second.empty())
            continue;
        // The explicit font replaces any existing value, and the theme attribute goes, since a
        // theme attribute outranks the explicit font.
        rFonts.remove_attribute(fontAttr);
        rFonts.append_attribute(fontAttr) = it->second.c_str();
        rFonts.remove_attribute(a);
    }
}

// ---- styles

std::string Paste::mapStyle(const std::string& id) {
    // Memoized per paste. An id the source lacks, or one met again while it is still being mapped
    // (a basedOn cycle), yields an empty string, and the caller removes the reference.
    if (auto it = styleMap.find(id); it != styleMap.end())
        return it->second;
    auto found = sStyles.find(id);
    if (found == sStyles.end() || inProgress.count(id))
        return {};
    inProgress.insert(id);
    const pugi::xml_node style = found->second;
    const std::string basedOn = style.child("w:basedOn").attribute("w:val").value();
    // The base is mapped first, so it already stands in the result before this style is compared
    // and written; the recursion writes a chain from the root down.
    const std::string mappedBase = basedOn.empty() ? std::string() : mapStyle(basedOn);

    // The style as it would stand in the result.
    pugi::xml_node candidate = scratch.append_copy(style);
    // A pasted style never becomes the result's default.
    candidate.remove_attribute("w:default");
    if (mappedBase.empty())
        candidate.remove_child("w:basedOn");
    else
        candidate.child("w:basedOn").attribute("w:val") = mappedBase.c_str();
    // A root paragraph style absorbs the source's document defaults when they differ from the
    // result's, so text in it keeps its look under the result's defaults; its own values still win
    // over those defaults.
    const bool root = mappedBase.empty();
    if (root && defaultsDiffer &&
        std::string_view(style.attribute("w:type").value()) == "paragraph") {
        // Nothing above it: the source's document defaults become its own properties.
        if (pugi::xml_node pPr = sDefaults.child("w:pPrDefault").child("w:pPr"); firstElement(pPr))
            mergeProperties(childInOrder(candidate, "w:pPr", StyleOrder), pPr, PPrOrder);
        if (pugi::xml_node rPr = sDefaults.child("w:rPrDefault").child("w:rPr"); firstElement(rPr))
            mergeProperties(childInOrder(candidate, "w:rPr", StyleOrder), rPr, RPrOrder);
    }
    // w:link and w:next are kept aside and left out of the comparison. They may name styles that
    // lead back here, so they are mapped only once this style has its id.
    const std::string link = candidate.child("w:link").attribute("w:val").value();
    const std::string next = candidate.child("w:next").attribute("w:val").value();
    candidate.remove_child("w:link");
    candidate.remove_child("w:next");
    // Called without parts, so only ids, nested style references, lists and theme fonts inside the
    // definition are rewritten; no relationship or bookmark is touched.
    processContent(candidate, {}, {});

    const std::string name = style.child("w:name").attribute("w:val").value();
    // The key pairs the base name with the look. A style matches only one of the same name
    // (ignoring a clash number) that shows the same.
    const std::string key = baseName(partname::lower(name)) + "\n" + canonical(candidate);
    // A style a list names is that list's: a later document's look-alike comes as its own.
    const bool claimed = sClaimed.count(id) > 0;
    // An equal key reuses the result's style. When not adopting, neither side may be claimed by a
    // list, so numbering never moves onto another document's look-alike.
    if (auto same = book->styleByKey.find(key);
        same != book->styleByKey.end() &&
        (adopt_ || (!claimed && !book->listStyles.count(same->second)))) {
        scratch.remove_child(candidate);
        inProgress.erase(id);
        return styleMap[id] = same->second;
    }

    // A new style; a name or id the result already uses gets a number.
    // The numbers count on per name, so many variants of one style cost no search.
    const std::string base = name.empty() ? id : name;
    // The suffix counter is kept per lower-cased name across pastes. Example: "Heading 1" taken
    // and counter 0 gives "Heading 1 (2)"; when that is taken too, "Heading 1 (3)". The next paste
    // starts its search from the counter's last value.
    std::string newName = base;
    for (long long& k = book->styleSuffix["name\n" + partname::lower(base)];
         book->styleIdByName.count(partname::lower(newName));)
        newName = base + " (" + std::to_string(k = std::max(k + 1, 2LL)) + ")";
    // The id takes a bare number: "Heading1" taken gives "Heading12", then "Heading13". An empty
    // id always gets a number.
    std::string newId = id;
    for (long long& k = book->styleSuffix["id\n" + id];
         newId.empty() || book->styleIds.count(newId);)
        newId = id + std::to_string(k = std::max(k + 1, 2LL));
    if (!candidate.attribute("w:styleId"))
        candidate.append_attribute("w:styleId");
    candidate.attribute("w:styleId") = newId.c_str();
    // Any existing w:name attributes are cleared, and the name is set to the new value.
    childInOrder(candidate, "w:name", StyleOrder).remove_attributes();
    candidate.child("w:name").append_attribute("w:val") = newName.c_str();
    // Registering the new style lets later pastes, and later styles of this paste, match it.
    book->styleIds.insert(newId);
    book->styleIdByName.emplace(partname::lower(newName), newId);
    book->styleByKey.emplace(key, newId);
    if (claimed)
        book->listStyles.insert(newId);
    // Mapped before next and link are resolved, so a link back to this style finds newId instead
    // of stopping at the cycle guard.
    styleMap[id] = newId;

    pugi::xml_node stylesRoot = t.xml(book->stylesPart).document_element();
    // Each kept reference is mapped and written only when it maps; a link is also written only
    // when its partner links back.
    for (const auto& [attr, value] : {std::pair{"w:next", next}, std::pair{"w:link", link}}) {
        const std::string mapped = value.empty() ? std::string() : mapStyle(value);
        if (mapped.empty())
            continue;
        if (attr == std::string("w:link") && !linksBack(stylesRoot, mapped, newId))
            continue;
        childInOrder(candidate, attr, StyleOrder).append_attribute("w:val") = mapped.c_str();
    }
    // grownRoot also merges the source's namespaces into the styles root on first use.
    stylesRoot =
        grownRoot(book->stylesPart, sStylesDoc ? sStylesDoc->document_element() : pugi::xml_node());
    stylesRoot.append_copy(candidate);
    scratch.remove_child(candidate);
    inProgress.erase(id);
    return newId;
}

// The source's defaults live in its root paragraph style now, which outranks a table style, so
// what a table style sets over them goes onto its cells' paragraphs and runs, below what their
// own styles and formatting set.
void Paste::keepTableStyleRank(pugi::xml_node holder) {
    // Every style here is a source style, since this runs on the holder before processContent maps
    // any style id.
    pugi::xml_document work;
    std::unordered_map<std::string, pugi::xml_node> looks;
    // A style's paragraph and run properties with those of the styles it is based on; for a
    // table style, less what its conditional formats set, which must keep outranking them.
    auto look = [&](const std::string& id) {
        // Cached per style id. Walking basedOn, each nearer style's values win, since
        // mergeProperties only fills gaps. Each style's conditional formats are then taken away.
        // `seen` ends a basedOn cycle.
        auto [it, fresh] = looks.emplace(id, pugi::xml_node());
        if (!fresh)
            return it->second;
        pugi::xml_node out = it->second = work.append_child("look");
        pugi::xml_node pPr = out.append_child("w:pPr"), rPr = out.append_child("w:rPr");
        std::unordered_set<std::string> seen;
        for (auto st = sStyles.find(id);
             st != sStyles.end() && seen.insert(std::string(st->first)).second;) {
            mergeProperties(pPr, st->second.child("w:pPr"), PPrOrder);
            mergeProperties(rPr, st->second.child("w:rPr"), RPrOrder);
            for (pugi::xml_node conditional : st->second.children("w:tblStylePr")) {
                subtractProperties(pPr, conditional.child("w:pPr"));
                subtractProperties(rPr, conditional.child("w:rPr"));
            }
            st = sStyles.find(st->second.child("w:basedOn").attribute("w:val").value());
        }
        return out;
    };
    // A property's named style, or the source's default when the property is absent.
    auto styleOf = [](pugi::xml_node pr, const char* tag, const std::string& fallback) {
        const pugi::xml_node n = pr.child(tag);
        return n ? std::string(n.attribute("w:val").value()) : fallback;
    };
    // What `props` sets that the style `by` does not, once per pair.
    std::unordered_map<std::string, pugi::xml_node> owns;
    // The node's address keys the cache, so each pair of properties and style is computed once.
    auto own = [&](pugi::xml_node props, const char* part, const std::string& by) {
        const std::string key =
            std::to_string(reinterpret_cast<std::uintptr_t>(props.internal_object())) + part + by;
        auto [it, fresh] = owns.emplace(key, pugi::xml_node());
        if (fresh) {
            it->second = work.append_copy(props);
            subtractProperties(it->second, look(by).child(part));
        }
        return it->second;
    };
    // The paragraphs are collected first, because the loop below adds and removes elements.
    std::vector<pugi::xml_node> paragraphs;
    xml::forEachElement(holder, [&](pugi::xml_node n) {
        if (xml::is(n, "w:p") && xml::is(n.parent(), "w:tc"))
            paragraphs.push_back(n);
    });
    for (pugi::xml_node p : paragraphs) {
        // Only a paragraph directly in a cell (tc, tr, tbl) is handled; one nested further, in a
        // content control for example, is skipped.
        const pugi::xml_node tbl = p.parent().parent().parent();
        if (!xml::is(tbl, "w:tbl"))
            continue;
        const std::string tableStyle = styleOf(tbl.child("w:tblPr"), "w:tblStyle", sDefaultTable);
        const pugi::xml_node table = look(tableStyle);
        // A table style that sets nothing outside its conditional formats needs nothing carried.
        if (!firstElement(table.child("w:pPr")) && !firstElement(table.child("w:rPr")))
            continue;
        const std::string paragraph = styleOf(p.child("w:pPr"), "w:pStyle", sDefaultParagraph);
        pugi::xml_node pPr = story::ensureChildFirst(p, "w:pPr");
        const pugi::xml_node needed = own(table.child("w:pPr"), "w:pPr", paragraph);
        // A list paragraph keeps its level's indent, so the table's w:ind is left out.
        if (pPr.child("w:numPr") && needed.child("w:ind")) {
            pugi::xml_node unindented = work.append_copy(needed);
            unindented.remove_child("w:ind"); // a list level's indents outrank the table's
            mergeProperties(pPr, unindented, PPrOrder);
        } else {
            mergeProperties(pPr, needed, PPrOrder);
        }
        // The run properties the table style adds go onto the paragraph mark, and below onto each
        // run less what the run's own style sets.
        const pugi::xml_node runNeeded = own(table.child("w:rPr"), "w:rPr", paragraph);
        mergeProperties(childInOrder(pPr, "w:rPr", PPrOrder), runNeeded, RPrOrder);
        xml::forEachElement(p, [&](pugi::xml_node r) {
            if (!xml::is(r, "w:r") || !firstElement(runNeeded))
                return;
            pugi::xml_node rPr = story::ensureChildFirst(r, "w:rPr");
            const std::string runStyle = styleOf(rPr, "w:rStyle", {});
            const pugi::xml_node mine =
                runStyle.empty() ? runNeeded : own(runNeeded, "w:rPr", runStyle);
            mergeProperties(rPr, mine, RPrOrder);
            // A run, mark or paragraph left with empty properties loses them, so nothing empty is
            // written.
            if (!firstElement(rPr))
                r.remove_child(rPr);
        });
        if (!firstElement(pPr.child("w:rPr")))
            pPr.remove_child("w:rPr");
        if (!firstElement(pPr))
            p.remove_child(pPr);
    }
}

// ---- numbering

std::string Paste::ensureNumbering() {
    // Created on the first list a paste needs, with its relationship from the main part.
    if (book->numberingPart.empty()) {
        book->numberingPart = t.freshName("word/", "numbering", "xml");
        t.addXmlPart(book->numberingPart,
                     newXml(std::string("<w:numbering xmlns:w=\"") + WNs + "\"/>"), ct::Numbering);
        t.relsOf(t.main).add(reltype::Numbering, partname::relative(t.main, book->numberingPart),
                             false);
    }
    return book->numberingPart;
}

std::string Paste::mapAbstract(const std::string& id) {
    // Memoized per paste, an unknown id too, which yields an empty string, and mapNum then maps
    // the list to "0".
    if (auto it = abstractMap.find(id); it != abstractMap.end())
        return it->second;
    auto found = sAbstracts.find(id);
    if (found == sAbstracts.end())
        return abstractMap[id] = {};
    pugi::xml_node root = grownRoot(ensureNumbering(), sNumberingDoc->document_element());
    // Abstract definitions go before the first w:num, since the schema puts every abstractNum
    // before any num.
    pugi::xml_node copy = book->firstNum ? root.insert_copy_before(found->second, book->firstNum)
                                         : root.append_copy(found->second);
    const std::string newId = std::to_string(book->nextAbstract++);
    copy.attribute("w:abstractNumId") = newId.c_str();
    abstractMap[id] = newId;
    // A fresh list identity, so word processors never join it to another document's list.
    char nsid[9];
    // Eight upper-case hex digits mixed from a counter that grows with every call and from the
    // next abstract id, so two copies never share a value.
    std::snprintf(nsid, sizeof nsid, "%08X",
                  unsigned(0x5A17C0DEu ^
                           ((++book->nsidCounter + unsigned(book->nextAbstract)) * 2654435761u)));
    pugi::xml_node n = copy.child("w:nsid");
    if (!n)
        n = copy.prepend_child("w:nsid");
    n.remove_attributes();
    n.append_attribute("w:val") = nsid;
    // Style links are mapped into the result's styles; one that maps to nothing is removed.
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
    // Level styles and level run fonts inside the definition are mapped like a style's content.
    processContent(copy, {}, {});
    return newId;
}

std::string Paste::mapNum(const std::string& id) {
    // "0" means no numbering, and stays as it is.
    if (id.empty() || id == "0")
        return id;
    if (auto it = numMap.find(id); it != numMap.end())
        return it->second;
    auto found = sNums.find(id);
    // An unknown num, or one whose abstract definition is unknown, maps to "0", which removes the
    // numbering from the paragraph.
    if (found == sNums.end())
        return numMap[id] = "0";
    const std::string abstractId =
        mapAbstract(found->second.child("w:abstractNumId").attribute("w:val").value());
    if (abstractId.empty())
        return numMap[id] = "0";
    pugi::xml_node root = grownRoot(ensureNumbering(), sNumberingDoc->document_element());
    pugi::xml_node copy = root.append_copy(found->second);
    // The first w:num the result gets becomes firstNum, so later abstract definitions still go
    // before it.
    if (!book->firstNum)
        book->firstNum = copy;
    const std::string newId = std::to_string(book->nextNum++);
    copy.attribute("w:numId") = newId.c_str();
    copy.child("w:abstractNumId").attribute("w:val") = abstractId.c_str();
    return numMap[id] = newId;
}

// ---- relationships and parts

std::string Paste::mapRel(const std::string& id, const std::string& sourcePart,
                          const std::string& targetPart) {
    // Source part, target part and id together form the key, since ids are per part and each
    // target part has its own relationships.
    const std::string key = sourcePart + '\n' + targetPart + '\n' + id;
    if (auto it = relMap.find(key); it != relMap.end())
        return it->second;
    const Relationships* rels = s.relsOfConst(sourcePart);
    const Relationship* rel = rels ? rels->byId(id) : nullptr;
    if (!rel)
        return relMap[key] = {};
    // An external target gets a new relationship with the same target, and no part is copied.
    if (rel->external)
        return relMap[key] = t.relsOf(targetPart).add(rel->type, rel->target, true);
    const std::string sourceTarget = s.find(partname::resolve(sourcePart, rel->target));
    // A target the source package lacks maps to an empty string, and processContent then removes
    // the attribute.
    if (sourceTarget.empty())
        return relMap[key] = {};
    const std::string copied = copyPart(sourceTarget);
    return relMap[key] =
               t.relsOf(targetPart).add(rel->type, partname::relative(targetPart, copied), false);
}

std::string Paste::copyPart(const std::string& sourceName) {
    // Memoized per paste, so a part referenced from many places is copied once.
    if (auto it = partMap.find(sourceName); it != partMap.end())
        return it->second;
    const std::string type = s.types.typeOf(sourceName);
    const auto slash = sourceName.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : sourceName.substr(0, slash + 1);
    const std::string file = sourceName.substr(folder.size());
    const std::string ext = partname::extension(file);
    std::string stem = file.substr(0, file.size() - (ext.empty() ? 0 : ext.size() + 1));
    // Trailing digits are stripped so freshName numbers anew. Example: "word/media/image12.png"
    // gives folder "word/media/", stem "image", ext "png", and the copy is "word/media/image.png"
    // or the next free numbered name.
    while (!stem.empty() && std::isdigit(static_cast<unsigned char>(stem.back())))
        stem.pop_back();
    const Part& part = s.parts.at(sourceName);

    if (type == ct::Header || type == ct::Footer) {
        // A story of its own: its content is pasted like the body's.
        const std::string name = t.freshName(folder, stem, ext);
        // The map entry is set before processContent, so a reference back to this part inside it
        // resolves to the copy instead of copying again.
        partMap[sourceName] = name;
        auto doc = std::make_unique<pugi::xml_document>();
        doc->reset(s.xml(sourceName));
        pugi::xml_node root = doc->document_element();
        t.addXmlPart(name, std::move(doc), type);
        processContent(root, sourceName, name);
        return name;
    }
    const std::string bytes = part.xml ? xml::serialize(*part.xml) : part.data;
    // A part is XML by its extension or its content type.
    const bool isXml = ext == "xml" || type.ends_with("+xml") || type.ends_with("/xml");
    if (!isXml) {
        // Identical media are stored once.
        if (!book->mediaIndexed) {
            for (const auto& name : t.order) {
                const Part& p = t.parts.at(name);
                if (!p.xml && partname::extension(name) != "xml")
                    book->mediaByHash.emplace(std::hash<std::string>{}(p.data), name);
            }
            book->mediaIndexed = true;
        }
        const std::size_t hash = std::hash<std::string>{}(bytes);
        auto [from, to] = book->mediaByHash.equal_range(hash);
        // A match needs equal bytes and the same content type. A source part with relationships of
        // its own is always copied.
        for (auto it = from; it != to; ++it)
            if (t.parts.count(it->second) && t.parts.at(it->second).data == bytes &&
                t.types.typeOf(it->second) == type && !s.relsOfConst(sourceName))
                return partMap[sourceName] = it->second;
        const std::string name = t.freshName(folder, stem, ext);
        book->mediaByHash.emplace(hash, name);
        t.addPart(name, bytes, type);
        return partMap[sourceName] = name;
    }
    // Charts, diagrams, embedded objects: copied with everything they reference, ids kept.
    const std::string name = t.freshName(folder, stem, ext);
    partMap[sourceName] = name;
    t.addPart(name, bytes, type);
    if (const Relationships* rels = s.relsOfConst(sourceName)) {
        Relationships copy = *rels;
        for (const auto& rel : rels->items()) {
            if (rel.external)
                continue;
            const std::string target = s.find(partname::resolve(sourceName, rel.target));
            if (!target.empty())
                copy.retarget(rel.id, partname::relative(name, copyPart(target)));
        }
        t.rels[name] = std::move(copy);
    }
    return name;
}

// ---- notes and comments

// The source's document-wide note placement and numbering, where the result's differs, set on
// each of its sections, so its notes keep their look among the others'.
void Paste::carryNoteProperties(pugi::xml_node holder) const {
    // The schema's order of note properties, used to place a property a section lacks.
    static const std::vector<std::string_view> NoteOrder = {"w:pos", "w:numFmt", "w:numStart",
                                                            "w:numRestart"};
    struct Kind {
        const char* name;
        const char* format;
        bool positioned; // endnotes are placed for the whole document only
    };
    const std::string sSettings = s.related(s.main, reltype::Settings);
    const std::string tSettings = t.related(t.main, reltype::Settings);
    const auto sDoc = sSettings.empty() ? nullptr : s.sharedXml(sSettings);
    // Read through a const reference, so the result's settings are not marked changed.
    const Document::Impl& reader = t; // reading must not mark the result's settings changed
    const pugi::xml_node from = sDoc ? sDoc->document_element() : pugi::xml_node();
    const pugi::xml_node into =
        tSettings.empty() ? pugi::xml_node() : reader.xml(tSettings).document_element();
    std::vector<pugi::xml_node> sections;
    bool found = false; // sought only when a setting differs, which is rare
    // The sections are sought once, on first need.
    auto allSections = [&]() -> const std::vector<pugi::xml_node>& {
        if (!std::exchange(found, true))
            xml::forEachElement(holder, [&](pugi::xml_node n) {
                if (xml::is(n, "w:sectPr") && !xml::is(n.parent(), "w:sectPrChange"))
                    sections.push_back(n);
            });
        return sections;
    };
    for (const Kind kind :
         {Kind{"w:footnotePr", "decimal", true}, Kind{"w:endnotePr", "lowerRoman", false}})
        for (std::string_view property : NoteOrder) {
            if (property == "w:pos" && !kind.positioned)
                continue;
            const std::string prop(property);
            // The format's value for an absent property. Example: the source states no endnote
            // w:numFmt (lowerRoman) and the result states decimal, so each pasted section without
            // its own endnote w:numFmt gets w:val="lowerRoman".
            const char* fallback = property == "w:pos"        ? "pageBottom"
                                   : property == "w:numFmt"   ? kind.format
                                   : property == "w:numStart" ? "1"
                                                              : "continuous";
            auto value = [&](pugi::xml_node settings) {
                const pugi::xml_node n = settings.child(kind.name).child(prop.c_str());
                return std::string(n ? n.attribute("w:val").value() : fallback);
            };
            // A section that sets the property itself keeps its value.
            const std::string theirs = value(from);
            if (theirs == value(into))
                continue;
            for (pugi::xml_node sect : allSections()) {
                pugi::xml_node pr = childInOrder(sect, kind.name, SectOrder);
                if (!pr.child(prop.c_str()))
                    childInOrder(pr, prop.c_str(), NoteOrder).append_attribute("w:val") =
                        theirs.c_str();
            }
        }
}

pugi::xml_node Paste::notesRoot(Note& note) {
    // The source part is resolved and its notes indexed by id once per kind.
    if (note.sourcePart.empty()) {
        note.sourcePart = s.related(s.main, *note.relType);
        if (note.sourcePart.empty())
            return {};
        const pugi::xml_node root = s.xml(note.sourcePart).document_element();
        for (pugi::xml_node n : root.children(note.element))
            note.byId.emplace(n.attribute("w:id").value(), n);
    }
    if (note.targetPart.empty()) {
        note.targetPart = t.related(t.main, *note.relType);
        if (note.targetPart.empty()) {
            // The element name without "w:": "w:footnote" gives "footnote", and the part is
            // "word/footnotes.xml" or the next free name.
            const std::string stem = note.element + 2;
            note.targetPart = t.freshName("word/", stem + "s", "xml");
            std::string text = "<w:" + stem + "s xmlns:w=\"" + WNs + "\">";
            // Footnotes and endnotes parts start with the separator (id -1) and continuation
            // separator (id 0) a word processor draws above notes; a comments part starts empty.
            if (stem != "comment")
                text +=
                    "<w:" + stem +
                    " w:type=\"separator\" w:id=\"-1\"><w:p><w:pPr><w:spacing "
                    "w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/></w:pPr><w:r><w:separator/>"
                    "</w:r></w:p></w:" +
                    stem + "><w:" + stem +
                    " w:type=\"continuationSeparator\" w:id=\"0\"><w:p><w:pPr><w:spacing "
                    "w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/></w:pPr><w:r>"
                    "<w:continuationSeparator/></w:r></w:p></w:" +
                    stem + ">";
            text += "</w:" + stem + "s>";
            t.addXmlPart(note.targetPart, newXml(text), *note.contentType);
            t.relsOf(t.main).add(*note.relType, partname::relative(t.main, note.targetPart), false);
        }
        pugi::xml_node root = t.xml(note.targetPart).document_element();
        mergeNamespaces(s.xml(note.sourcePart).document_element(), root);
        // Counted once per document, not once per paste.
        auto [next, fresh] = book->nextNoteId.try_emplace(note.targetPart, 1);
        if (fresh)
            for (pugi::xml_node n : root.children(note.element))
                next->second = std::max(next->second, n.attribute("w:id").as_llong() + 1);
    }
    return t.xml(note.targetPart).document_element();
}

std::string Paste::mapNote(Note& note, const std::string& id) {
    // Memoized per paste, so several references to one note share a single copy.
    if (auto it = note.mapped.find(id); it != note.mapped.end())
        return it->second;
    pugi::xml_node root = notesRoot(note);
    auto found = note.byId.find(id);
    // A missing notes part or an unknown id maps to an empty string, and processContent removes
    // the reference.
    if (!root || found == note.byId.end())
        return note.mapped[id] = {};
    const std::string newId = std::to_string(book->nextNoteId[note.targetPart]++);
    note.mapped[id] = newId;
    pugi::xml_node copy = root.append_copy(found->second);
    copy.attribute("w:id") = newId.c_str();
    // The copy is processed as a story of the notes part, so its relationships, bookmarks and
    // paragraph ids are mapped too.
    processContent(copy, note.sourcePart, note.targetPart);
    return newId;
}

std::string Paste::mapParaId(const std::string& id) {
    // Memoized per paste, so each source paragraph id maps to one new id.
    if (auto it = paraIds.find(id); it != paraIds.end())
        return it->second;
    char text[9];
    // Counts on from nextParaId, keeps 31 bits and prints eight hex digits, skipping any id the
    // result already holds.
    do
        std::snprintf(text, sizeof text, "%08lX", book->nextParaId++ & 0x7FFFFFFFul);
    while (!book->paraIds.insert(text).second);
    return paraIds[id] = text;
}

// Replies, done marks, durable ids and authors of the pasted comments, named by their paragraphs'
// ids.
void Paste::carryCommentData() {
    // Only comments whose paragraphs received new ids came along; without any, nothing here is
    // needed.
    if (paraIds.empty())
        return;
    static const std::string Office = "http://schemas.microsoft.com/office/";
    struct Kind {
        std::string rel, type, stem;
    };
    static const Kind Kinds[] = {
        {Office + "2011/relationships/commentsExtended",
         "application/vnd.openxmlformats-officedocument.wordprocessingml.commentsExtended+xml",
         "commentsExtended"},
        {Office + "2016/09/relationships/commentsIds",
         "application/vnd.openxmlformats-officedocument.wordprocessingml.commentsIds+xml",
         "commentsIds"},
        {Office + "2011/relationships/people",
         "application/vnd.openxmlformats-officedocument.wordprocessingml.people+xml", "people"}};
    // Matches by the end of the attribute name, so any namespace prefix the part uses is accepted.
    auto attributeEnding = [](pugi::xml_node n, std::string_view suffix) {
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
            if (std::string_view(a.name()).ends_with(suffix))
                return a;
        return pugi::xml_attribute();
    };
    for (const Kind& kind : Kinds) {
        const std::string from = s.related(s.main, kind.rel);
        if (from.empty())
            continue;
        const pugi::xml_node sRoot = s.xml(from).document_element();
        std::string to = t.related(t.main, kind.rel);
        // A new part copies the source root's name and attributes, its namespace declarations
        // among them, without its entries.
        if (to.empty()) {
            to = t.freshName("word/", kind.stem, "xml");
            auto doc = std::make_unique<pugi::xml_document>();
            pugi::xml_node root = doc->append_child(sRoot.name());
            for (pugi::xml_attribute a = sRoot.first_attribute(); a; a = a.next_attribute())
                root.append_attribute(a.name()) = a.value();
            t.addXmlPart(to, std::move(doc), kind.type);
            t.relsOf(t.main).add(kind.rel, partname::relative(t.main, to), false);
        }
        pugi::xml_node tRoot = t.xml(to).document_element();
        mergeNamespaces(sRoot, tRoot);
        // What the result holds already: authors, and durable ids that must stay unique.
        std::unordered_set<std::string> taken;
        // Authors for the people part, durable ids for the others.
        for (pugi::xml_node c = firstElement(tRoot); c; c = c.next_sibling())
            if (pugi::xml_attribute a =
                    attributeEnding(c, kind.stem == "people" ? ":author" : ":durableId"))
                taken.insert(a.value());
        for (pugi::xml_node c = firstElement(sRoot); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element)
                continue;
            if (kind.stem == "people") {
                const pugi::xml_attribute author = attributeEnding(c, ":author");
                // An author the result already has is not added again.
                if (author && taken.insert(author.value()).second)
                    tRoot.append_copy(c);
                continue;
            }
            const pugi::xml_attribute para = attributeEnding(c, ":paraId");
            auto mapped = para ? paraIds.find(para.value()) : paraIds.end();
            if (mapped == paraIds.end())
                continue; // a comment that did not come along
            pugi::xml_node copy = tRoot.append_copy(c);
            attributeEnding(copy, ":paraId") = mapped->second.c_str();
            // The parent reply link is mapped when the parent came too; otherwise it is removed.
            if (pugi::xml_attribute parent = attributeEnding(copy, ":paraIdParent")) {
                auto p = paraIds.find(parent.value());
                if (p == paraIds.end())
                    copy.remove_attribute(parent);
                else
                    parent = p->second.c_str();
            }
            // A durable id the result holds is increased as a hex number until free, masked to 31
            // bits. Example: "0000000A" taken gives "0000000B".
            if (pugi::xml_attribute durable = attributeEnding(copy, ":durableId")) {
                std::string id = durable.value();
                for (unsigned long k = std::strtoul(id.c_str(), nullptr, 16);
                     !taken.insert(id).second;) {
                    char text[9];
                    std::snprintf(text, sizeof text, "%08lX", ++k & 0x7FFFFFFFul);
                    id = text;
                }
                durable = id.c_str();
            }
        }
    }
}

// ---- bookmarks and fields

void Paste::renameBookmarks(pugi::xml_node root) {
    // Each w:bookmarkStart's name is checked against every name in the result, without regard to
    // case. The bookmarkNames map, from source name to new name, serves the references in all
    // stories of this paste.
    xml::forEachElement(root, [&](pugi::xml_node n) {
        if (!xml::is(n, "w:bookmarkStart"))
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
        for (long k = 2; book->bookmarkNames.count(partname::lower(fresh)); ++k) {
            // Example: a name taken becomes name + "_2", then "_3"; a 40-character name is cut to
            // 38 characters before "_2".
            const std::string suffix = "_" + std::to_string(k);
            fresh = name.substr(0, 40 - suffix.size()) + suffix;
        }
        // The new name is reserved, so a later bookmark or paste cannot take it.
        book->bookmarkNames.insert(partname::lower(fresh));
        if (!repeated)
            bookmarkNames[name] = fresh;
        nameAttr = fresh.c_str();
    });
}

std::string Paste::rewriteInstruction(const std::string& instruction) const {
    // Whitespace is copied unchanged; each token is looked at after the previous token.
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
        // The token after REF, PAGEREF, NOTEREF or a \l switch, in any case, is a bookmark name.
        // It is renamed when the map holds it, keeping its quotes. Example: PAGEREF _Toc1 \h with
        // _Toc1 renamed _Toc1_2 gives PAGEREF _Toc1_2 \h.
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

// ---- content

void Paste::processContent(pugi::xml_node root, const std::string& sourcePart,
                           const std::string& targetPart) {
    // A story (main, header, footer or note part) also gets its relationship attributes mapped,
    // its bookmarks renamed, default styles given and its sections conformed. A definition (style
    // or list) gets only ids, styles, lists and fonts.
    const bool story = !sourcePart.empty();
    // Besides "r:", any prefix the source part's root binds to the relationships namespace marks a
    // relationship id.
    std::unordered_set<std::string> relPrefixes = {"r:"};
    if (story) {
        for (pugi::xml_attribute a = s.xml(sourcePart).document_element().first_attribute(); a;
             a = a.next_attribute())
            if (std::string_view(a.name()).starts_with("xmlns:") && a.value() == RelsNs)
                relPrefixes.insert(std::string(a.name() + 6) + ":");
        renameBookmarks(root);
    }
    std::string paragraphStyle, tableStyle;
    // The result's orientation from its final section: landscape when marked so or wider than
    // tall.
    int orientation = 0;
    if (story) {
        paragraphStyle = sDefaultParagraph.empty() ? std::string() : mapStyle(sDefaultParagraph);
        tableStyle = sDefaultTable.empty() ? std::string() : mapStyle(sDefaultTable);
        const pugi::xml_node pgSz = t.finalSectPr().child("w:pgSz");
        orientation = std::string_view(pgSz.attribute("w:orient").value()) == "landscape" ||
                      pgSz.attribute("w:w").as_llong() > pgSz.attribute("w:h").as_llong();
    }
    // Paragraphs and tables naming no style show the source's default. They get its mapped id only
    // when that differs from the result's default, which they would show otherwise.
    const bool styleParagraphs =
        !paragraphStyle.empty() && paragraphStyle != book->defaultParagraph;
    const bool styleTables = !tableStyle.empty() && tableStyle != book->defaultTable;
    std::vector<pugi::xml_node> removals, unstyledParagraphs, unstyledTables, sections;
    std::vector<std::pair<pugi::xml_node, Note*>> noteRefs;
    xml::forEachElement(root, [&](pugi::xml_node n) {
        const std::string_view tag = n.name();
        if (tag == "w:pStyle" || tag == "w:rStyle" || tag == "w:tblStyle") {
            // An unmapped style reference is removed after the walk, so the element falls back to
            // the default.
            const std::string mapped = mapStyle(n.attribute("w:val").value());
            if (mapped.empty())
                removals.push_back(n);
            else
                n.attribute("w:val") = mapped.c_str();
        } else if (tag == "w:p") {
            if (styleParagraphs && !n.child("w:pPr").child("w:pStyle"))
                unstyledParagraphs.push_back(n);
        } else if (tag == "w:tbl") {
            if (styleTables && !n.child("w:tblPr").child("w:tblStyle"))
                unstyledTables.push_back(n);
        } else if (tag == "w:numId") {
            // Every numId goes through mapNum; unknown lists become "0".
            n.attribute("w:val") = mapNum(n.attribute("w:val").value()).c_str();
        } else if (tag == "w:rFonts") {
            if (resolveTheme)
                resolveThemeFonts(n);
        } else if (tag == "w:bookmarkStart" || tag == "w:bookmarkEnd") {
            // A start whose id the source repeats takes a fresh one; an end closes the latest
            // start of its id.
            const std::string id = n.attribute("w:id").value();
            // Every bookmark id is mapped to a new id from the result's counter; the map is kept
            // for the whole paste.
            auto [it, fresh] = bookmarkIds.emplace(id, std::string());
            const bool reopened = tag == "w:bookmarkStart" && !startedBookmarks.insert(id).second;
            if (fresh || reopened)
                it->second = std::to_string(book->nextBookmark++);
            n.attribute("w:id") = it->second.c_str();
        } else if (tag == "w:hyperlink") {
            // An internal link to a renamed bookmark follows the rename.
            if (auto renamed = bookmarkNames.find(n.attribute("w:anchor").value());
                renamed != bookmarkNames.end())
                n.attribute("w:anchor") = renamed->second.c_str();
        } else if (tag == "w:instrText") {
            n.text().set(rewriteInstruction(n.child_value()).c_str());
        } else if (tag == "w:fldSimple") {
            n.attribute("w:instr") = rewriteInstruction(n.attribute("w:instr").value()).c_str();
        } else if (tag == "w:footnoteReference") {
            noteRefs.emplace_back(n, &footnotes);
        } else if (tag == "w:endnoteReference") {
            noteRefs.emplace_back(n, &endnotes);
        } else if (tag == "w:commentRangeStart" || tag == "w:commentRangeEnd" ||
                   tag == "w:commentReference") {
            noteRefs.emplace_back(n, &comments);
        } else if (tag.ends_with(":docPr") || tag.ends_with(":cNvPr")) {
            // Drawing ids are renumbered from the result's counter on every copy, since they must
            // be unique across the document.
            if (n.attribute("id"))
                n.attribute("id") = book->nextDrawing++;
        } else if (tag == "w:sectPr") {
            sections.push_back(n);
        } else if (tag == "w:id" && xml::is(n.parent(), "w:sdtPr")) {
            // A content control id keeps its value when the result has not used it, and the same
            // source id always maps to one id.
            const long long id = n.attribute("w:val").as_llong();
            auto [it, fresh] = controlIds.emplace(id, 0);
            if (fresh)
                it->second = book->controls.take(id);
            n.attribute("w:val") = it->second;
        } else if (isRevision(tag) && n.attribute("w:id")) {
            // A move's ranges and its marks share an id, so the mapping is kept for the paste.
            const long long id = n.attribute("w:id").as_llong();
            auto [it, fresh] = revisionIds.emplace(id, 0);
            if (fresh)
                it->second = book->revisions.take(id);
            n.attribute("w:id") = it->second;
        }
        if (!story)
            return;
        for (pugi::xml_attribute a = n.first_attribute(); a;) {
            // The next attribute is taken before a removal, which would end the walk.
            pugi::xml_attribute next = a.next_attribute();
            const std::string_view name = a.name();
            const auto colon = name.find(':');
            // A relationship attribute, or a VML o:relid, is mapped into the target part; an
            // unresolvable one is removed.
            if ((colon != std::string_view::npos &&
                 relPrefixes.count(std::string(name.substr(0, colon + 1)))) ||
                name == "o:relid") {
                const std::string mapped = mapRel(a.value(), sourcePart, targetPart);
                if (mapped.empty())
                    n.remove_attribute(a);
                else
                    a = mapped.c_str();
            } else if (name == "w14:paraId" && !comments.targetPart.empty() &&
                       targetPart == comments.targetPart) {
                a = mapParaId(a.value()).c_str();
            } else if (name == "w14:paraId" || name == "w14:textId") {
                n.remove_attribute(a); // optional, and they must stay unique
            }
            a = next;
        }
    });
    // Notes are pasted after the walk: their content is a walk of its own.
    for (auto& [ref, note] : noteRefs) {
        const std::string mapped = mapNote(*note, ref.attribute("w:id").value());
        // An unmapped note or comment reference removes its run; a comment range start or end
        // removes only itself.
        if (mapped.empty())
            removals.push_back(
                xml::is(ref, "w:commentReference") || note != &comments ? ref.parent() : ref);
        else
            ref.attribute("w:id") = mapped.c_str();
    }
    // Default styles are added after the walk: added during it, their result ids would be mapped
    // again as source ids.
    for (pugi::xml_node p : unstyledParagraphs) {
        pugi::xml_node pPr = story::ensureChildFirst(p, "w:pPr");
        pPr.prepend_child("w:pStyle").append_attribute("w:val") = paragraphStyle.c_str();
    }
    for (pugi::xml_node tbl : unstyledTables) {
        pugi::xml_node tblPr = story::ensureChildFirst(tbl, "w:tblPr");
        tblPr.prepend_child("w:tblStyle").append_attribute("w:val") = tableStyle.c_str();
    }
    // Each pasted section is brought to the result's orientation, using the value read before the
    // walk.
    for (pugi::xml_node sect : sections)
        story::conformOrientation(sect, orientation);
    // Removals wait until the walk is done, so it never loses its place. A node already removed
    // has no parent and is skipped.
    for (pugi::xml_node n : removals)
        if (n.parent())
            n.parent().remove_child(n);
}

} // namespace engine
