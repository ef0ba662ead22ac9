// The pasted document's own sections at the end of the story.

#include "engine/wml/parts/Schema.h"
#include "engine/wml/parts/Staging.h"
#include "engine/wml/paste/Paste.h"

namespace engine::wml {

namespace {

// A paragraph one point high: it carries a break, a header or an anchor, and costs no line.
void makeOnePointHigh(pugi::xml_node p) {
    pugi::xml_node pPr = story::ensureChildFirst(p, "w:pPr");
    pugi::xml_node spacing = schema::childInOrder(pPr, "w:spacing", schema::PPrOrder);
    spacing.remove_attributes();
    for (const auto& [name, value] : {std::pair{"w:before", "0"}, std::pair{"w:after", "0"},
                                      std::pair{"w:line", "20"}, std::pair{"w:lineRule", "exact"}})
        spacing.append_attribute(name) = value;
    pugi::xml_node rPr = schema::childInOrder(pPr, "w:rPr", schema::PPrOrder);
    for (const char* size : {"w:sz", "w:szCs"}) {
        rPr.remove_child(size);
        rPr.append_child(size).append_attribute("w:val") = 2;
    }
}

// An empty paragraph that opens a page of its own: LibreOffice lays out no such paragraph when it
// carries a section break, and the page goes.
bool emptyOnPageOfItsOwn(pugi::xml_node p) {
    if (!story::isEmptyParagraph(p))
        return false;
    if (const pugi::xml_node before = p.child("w:pPr").child("w:pageBreakBefore");
        before && std::string_view(before.attribute("w:val").value()) != "0" &&
        std::string_view(before.attribute("w:val").value()) != "false")
        return true;
    const pugi::xml_node previous = opc::xml::previousElement(p);
    return opc::xml::is(previous, "w:p") && story::isPageBreak(story::lastCharacter(previous));
}

// A section that shows only headers the join added gets them no further from the edge than its
// top margin: the empty one-point header then moves none of its text.
void holdOffAddedOnes(pugi::xml_node holder, pugi::xml_node first, bool addedHeader,
                      bool addedFooter) {
    bool ownHeader = false, ownFooter = false;
    opc::xml::forEachElement(holder, [&](pugi::xml_node sect) {
        if (!opc::xml::is(sect, "w:sectPr") || opc::xml::is(sect.parent(), "w:sectPrChange"))
            return;
        ownHeader = ownHeader || (sect != first && sect.child("w:headerReference"));
        ownFooter = ownFooter || (sect != first && sect.child("w:footerReference"));
        pugi::xml_node pgMar = sect.child("w:pgMar");
        if (addedHeader && !ownHeader && pgMar.attribute("w:header"))
            pgMar.attribute("w:header") = 0;
        if (addedFooter && !ownFooter && pgMar.attribute("w:footer"))
            pgMar.attribute("w:footer") = 0;
    });
}

} // namespace

void Paste::startSections(pugi::xml_node holder) {
    pugi::xml_node sect = holder.last_child();
    pugi::xml_node first = sect;
    opc::xml::forEachElement(holder, [&](pugi::xml_node n) {
        if (opc::xml::is(n, "w:sectPr") && first == sect && n != sect)
            first = n;
    });
    pugi::xml_node body = t.heldBody();
    pugi::xml_node tSect = t.finalSectPr();
    pugi::xml_node end = t.previousBlock(tSect);
    // Blocks let go of were saved, so the story holds more than `end`.
    const bool emptyStory =
        story::isEmptyParagraph(end) && !opc::xml::previousElement(end) && !t.released;
    if (!emptyStory) {
        // What came before the section of our own keeps its own, and the join's page break
        // becomes the section's start on a new page.
        bool onNewPage = false;
        if (!opc::xml::is(end, "w:p"))
            end = body.insert_child_before("w:p", tSect);
        if (pugi::xml_node c = story::lastCharacter(end); story::isPageBreak(c)) {
            pugi::xml_node run = c.parent();
            run.remove_child(c);
            if (!opc::xml::firstElement(run) ||
                (opc::xml::is(opc::xml::firstElement(run), "w:rPr") &&
                 !opc::xml::firstElement(run).next_sibling()))
                run.parent().remove_child(run);
            onNewPage = true;
        }
        pugi::xml_node previousSect = tSect;
        const bool startsPage =
            onNewPage || (!stagedSection_.start.empty() && stagedSection_.start != "continuous" &&
                          stagedSection_.start != "nextColumn");
        if (startsPage && story::isEmptyParagraph(end) && story::endsOnNewPage(t, end)) {
            // The document ended on a new page of its own: its section break or page break
            // gives way to the one before this document, so no empty page comes between.
            pugi::xml_node before = t.previousBlock(end);
            if (pugi::xml_node own = before.child("w:pPr").child("w:sectPr")) {
                body.remove_child(end);
                body.remove_child(tSect);
                previousSect = own;
                tSect = end = pugi::xml_node();
            } else {
                story::removeCharacter(story::lastCharacter(before));
                if (story::isEmptyParagraph(before)) {
                    body.remove_child(end);
                    end = before;
                }
            }
            onNewPage = true;
        }
        // Inherited headers and footers are made explicit, so this document never shows the last
        // one's.
        const bool ownHeaders = first.child("w:headerReference");
        const bool ownFooters = first.child("w:footerReference");
        bool addedHeader = false, addedFooter = false;
        for (const char* kind : {"w:headerReference", "w:footerReference"})
            for (const char* type : {"default", "first", "even"})
                if (previousSect.find_child_by_attribute(kind, "w:type", type) &&
                    !first.find_child_by_attribute(kind, "w:type", type)) {
                    const bool header = kind == std::string("w:headerReference");
                    (header ? addedHeader : addedFooter) = true;
                    std::string& part = header ? book->emptyHeader : book->emptyFooter;
                    if (part.empty()) {
                        part = t.freshName("word/", header ? "header" : "footer", "xml");
                        const std::string root = header ? "w:hdr" : "w:ftr";
                        auto doc = opc::xml::parsed("<" + root + " xmlns:w=\"" + WNs +
                                                        "\"><w:p/></" + root + ">",
                                                    "new part");
                        makeOnePointHigh(doc->document_element().child("w:p"));
                        t.addXmlPart(part, std::move(doc), header ? ct::Header : ct::Footer);
                    }
                    const std::string id =
                        t.relsOf(t.main).add(header ? opc::reltype::Header : opc::reltype::Footer,
                                             opc::partname::relative(t.main, part), false);
                    pugi::xml_node ref = first.prepend_child(kind);
                    ref.append_attribute("w:type") = type;
                    ref.append_attribute("r:id") = id.c_str();
                }
        // Header references first, then footer references.
        std::vector<pugi::xml_node> footers;
        for (pugi::xml_node f = first.child("w:footerReference"); f;
             f = f.next_sibling("w:footerReference"))
            footers.push_back(f);
        pugi::xml_node anchor;
        for (pugi::xml_node h = first.child("w:headerReference"); h;
             h = h.next_sibling("w:headerReference"))
            anchor = h;
        for (pugi::xml_node f : footers)
            anchor = anchor ? first.insert_move_after(f, anchor) : first.prepend_move(f);
        holdOffAddedOnes(holder, first, addedHeader && !ownHeaders, addedFooter && !ownFooters);
        pugi::xml_node type = schema::childInOrder(first, "w:type", schema::SectOrder);
        type.remove_attributes();
        type.append_attribute("w:val") = onNewPage ? "nextPage" : "continuous";
        if (!stagedSection_.start.empty())
            setSectionStart(first, stagedSection_.start);

        holdFloatingTable(holder);
        if (!tSect) {
            body.append_move(sect);
            if (stagedSection_.restartAt > 0)
                setPageNumberStart(first, stagedSection_.restartAt);
            return;
        }
        if (end.child("w:pPr").child("w:sectPr") || emptyOnPageOfItsOwn(end)) {
            end = body.insert_child_before("w:p", tSect);
            makeOnePointHigh(end);
        }
        pugi::xml_node pPr = story::ensureChildFirst(end, "w:pPr");
        pugi::xml_node slot = schema::childInOrder(pPr, "w:sectPr", schema::PPrOrder);
        pPr.insert_move_after(tSect, slot);
        pPr.remove_child(slot);
    } else {
        body.remove_child(tSect);
    }
    if (stagedSection_.restartAt > 0)
        setPageNumberStart(first, stagedSection_.restartAt);
    body.append_move(sect);
}

namespace {

bool evenAndOddHeaders(pugi::xml_node settings) {
    const pugi::xml_node on = settings.child("w:evenAndOddHeaders");
    const std::string_view value = on.attribute("w:val").value();
    return on && value != "0" && value != "false" && value != "off";
}

} // namespace

namespace {

// Every section under `root` shows its default header and footer on even pages too, where it
// has no even ones.
void evenFromDefaults(pugi::xml_node root) {
    opc::xml::forEachElement(root, [&](pugi::xml_node sect) {
        if (!opc::xml::is(sect, "w:sectPr") || opc::xml::is(sect.parent(), "w:sectPrChange"))
            return;
        for (const char* kind : {"w:headerReference", "w:footerReference"}) {
            pugi::xml_node byDefault;
            bool even = false;
            for (pugi::xml_node ref = sect.child(kind); ref; ref = ref.next_sibling(kind)) {
                const std::string_view type = ref.attribute("w:type").value();
                even = even || type == "even";
                if (type.empty() || type == "default")
                    byDefault = ref;
            }
            if (byDefault && !even) {
                pugi::xml_node copy = sect.insert_copy_after(byDefault, byDefault);
                copy.remove_attribute("w:type");
                copy.prepend_attribute("w:type") = "even";
            }
        }
    });
}

} // namespace

// Where the result gives even pages headers of their own and the pasted document does not, its
// even pages would show none, or the last document's: its default ones serve them too. A
// later document that has even headers turns them on for the result, and the documents before
// it show their default ones on even pages.
void Paste::showDefaultsOnEvenPages(pugi::xml_node holder) {
    const Settings both = settings();
    const bool result = evenAndOddHeaders(both.result), source = evenAndOddHeaders(both.source);
    if (result && !source) {
        evenFromDefaults(holder);
    } else if (source && !result && both.result && !adopt_) {
        t.restoreStory(); // once a join: the setting stays on
        evenFromDefaults(t.body());
        pugi::xml_node settings =
            t.xml(t.related(t.main, opc::reltype::Settings)).document_element();
        pugi::xml_node on =
            schema::childInOrder(settings, "w:evenAndOddHeaders", schema::SettingsOrder);
        on.remove_attribute("w:val");
        ++t.storyEdits;
        t.touch();
    }
}

// A table floating at the start of a section would anchor on the page before it; a paragraph
// one point high opens the section and holds it there.
void Paste::holdFloatingTable(pugi::xml_node holder) {
    const pugi::xml_node opening = opc::xml::firstElement(holder);
    if (!opc::xml::is(opening, "w:tbl") || !opening.child("w:tblPr").child("w:tblpPr"))
        return;
    makeOnePointHigh(holder.prepend_child("w:p"));
}

} // namespace engine::wml
