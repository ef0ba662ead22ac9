// What a document keeps of its ids and names for the pastes into it.

#include "engine/wml/parts/Definitions.h"
#include "engine/wml/parts/DocumentImpl.h"
#include "engine/wml/parts/Schema.h"

namespace engine::wml {

// Built on the first call and cached in `book`, so later calls return the same record without
// scanning again; everything below reads the document as it stands at that first call.
Bookkeeping& Document::Impl::bookkeeping() {
    if (book)
        return *book;
    // `book` is set before the scan, so the freshName call below already goes through the record's
    // per-stem counter rather than a throwaway one.
    book = std::make_unique<Bookkeeping>();
    Bookkeeping& b = *book;
    b.stylesPart = related(main, opc::reltype::Styles);
    // A package without a styles relationship gets a new styles part holding the application
    // defaults, related from the main part, so every later paste has a styles part to add to.
    if (b.stylesPart.empty()) {
        b.stylesPart = freshName("word/", "styles", "xml");
        // The application's defaults, which showed the document's text until now, made explicit.
        auto doc = opc::xml::parsed(std::string("<w:styles xmlns:w=\"") + WNs + "\"/>", "new part");
        definitions::completeDefaults(doc->document_element(), {},
                                      definitions::ApplicationDefaults);
        addXmlPart(b.stylesPart, std::move(doc), ct::Styles);
        relsOf(main).add(opc::reltype::Styles, opc::partname::relative(main, b.stylesPart), false);
    }
    // The styles part is read whether it was found or just made above.
    const pugi::xml_node styles = xml(b.stylesPart).document_element();
    b.numberingPart = related(main, opc::reltype::Numbering);
    {
        // The defaults are printed after the format defaults have filled in what they leave out,
        // so two documents that state different amounts but show the same text print the same
        // string.
        pugi::xml_document complete;
        b.defaultsCanon = opc::xml::print(definitions::completeDefaults(
            complete, styles.child("w:docDefaults"), definitions::FormatDefaults));
    }
    for (pugi::xml_node st : styles.children("w:style")) {
        const std::string id = st.attribute("w:styleId").value();
        const std::string name =
            opc::partname::lower(st.child("w:name").attribute("w:val").value());
        const std::string key = definitions::lookKey(name, st);
        b.styles.add(id, name, &key, st.child("w:link").attribute("w:val").value(), false, true);
        const std::string_view type = st.attribute("w:type").value();
        // Only the first style marked default of each type is kept, for paragraph and table styles
        // alike.
        if (st.attribute("w:default").as_bool()) {
            if (type == "paragraph" && b.defaultParagraph.empty())
                b.defaultParagraph = id;
            if (type == "table" && b.defaultTable.empty())
                b.defaultTable = id;
        }
    }
    // Styles that a list names are marked after every style is in the table, since `setList` works
    // on ids already added.
    if (!b.numberingPart.empty())
        for (const std::string& id :
             definitions::stylesClaimedByLists(xml(b.numberingPart).document_element()))
            b.styles.setList(id);
    b.theme = definitions::themeFonts(*this);
    if (!b.numberingPart.empty()) {
        const pugi::xml_node numbering = xml(b.numberingPart).document_element();
        // Each counter ends one above the highest id found, so new ids never collide. Example:
        // abstractNumIds 0 and 3 leave `nextAbstract` at 4; `nextNum` keeps its floor of 1 when
        // there are no w:num.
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
        // The branches are tried in order and the first match wins, so an element is counted for
        // one kind of id only. A missing id attribute reads as 0, which raises no counter above
        // its start.
        opc::xml::forEachElement(xml(name).document_element(), [&](pugi::xml_node n) {
            const std::string_view tag = n.name();
            if (tag.ends_with(":docPr") || tag.ends_with(":cNvPr"))
                b.nextDrawing = std::max(b.nextDrawing, n.attribute("id").as_llong() + 1);
            else if (tag == "w:bookmarkStart") {
                b.nextBookmark = std::max(b.nextBookmark, n.attribute("w:id").as_llong() + 1);
                b.bookmarkNames.insert(opc::partname::lower(n.attribute("w:name").value()));
            } else if (tag == "w:id" && opc::xml::is(n.parent(), "w:sdtPr"))
                b.controls.used.insert(n.attribute("w:val").as_llong());
            else if (pugi::xml_attribute para = n.attribute("w14:paraId"))
                b.paraIds.insert(para.value());
            else if (schema::isRevision(tag) && n.attribute("w:id"))
                b.revisions.used.insert(n.attribute("w:id").as_llong());
        });
    }
    return b;
}

// The wanted id is kept when it is free; otherwise the lowest free id from `next` up is taken.
// `next` is left on the id it returned, and the next call steps past it. Example: used {1,2}, next
// 1, take(2) gives 3.
long long Bookkeeping::IdSpace::take(long long wanted) {
    if (used.insert(wanted).second)
        return wanted;
    while (used.count(next))
        ++next;
    used.insert(next);
    return next;
}

// The plain name is tried first, then stem1, stem2 and so on. Once bookkeeping exists the counter
// lives there per folder and stem, so later calls start after the last number tried. Example:
// word/styles.xml taken, counter 1, gives word/styles1.xml and leaves the counter at 2.
std::string Document::Impl::freshName(const std::string& folder, const std::string& stem,
                                      const std::string& ext) {
    long long local = 1;
    long long& counter = book ? book->freshCounter[folder + stem] : local;
    // A counter just made in the map starts at 0; numbering starts at 1.
    if (counter < 1)
        counter = 1;
    const std::string dotExt = ext.empty() ? "" : "." + ext;
    std::string name = folder + stem + dotExt;
    while (has(name))
        name = folder + stem + std::to_string(counter++) + dotExt;
    return name;
}

} // namespace engine::wml
