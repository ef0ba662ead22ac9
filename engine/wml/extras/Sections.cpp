// Section breaks at the insertion point and where each section's page numbers start.

#include "engine/wml/parts/Schema.h"
#include "engine/wml/parts/Staging.h"

namespace engine::wml {

namespace {

const char* startValue(Document::SectionStart start) {
    switch (start) {
    case Document::SectionStart::Continuous:
        return "continuous";
    case Document::SectionStart::OddPage:
        return "oddPage";
    default:
        return "nextPage";
    }
}

// The section properties of the section holding `block`: the next ones in the story.
pugi::xml_node sectionOf(Document::Impl& d, pugi::xml_node block) {
    for (pugi::xml_node n = block; n; n = n.next_sibling())
        if (pugi::xml_node own = n.child("w:pPr").child("w:sectPr"); opc::xml::is(n, "w:p") && own)
            return own;
    return d.finalSectPr();
}

} // namespace

void setSectionStart(pugi::xml_node sectPr, const std::string& start) {
    pugi::xml_node type = schema::childInOrder(sectPr, "w:type", schema::SectOrder);
    type.remove_attributes();
    type.append_attribute("w:val") = start.c_str();
}

void setPageNumberStart(pugi::xml_node sectPr, int start) {
    pugi::xml_node pgNum = schema::childInOrder(sectPr, "w:pgNumType", schema::SectOrder);
    pgNum.remove_attribute("w:start");
    pgNum.append_attribute("w:start") = start;
}

void Document::insertSectionBreak(SectionStart start) {
    d->settleCaret();
    if (!d->caretBefore) {
        if (!d->staged) {
            d->staged = std::make_unique<Staged>();
            d->staged->blocks.append_child("w:body");
        }
        d->staged->sectionStart = startValue(start);
        return;
    }
    d->touch();
    ++d->storyEdits;
    // The section before the break keeps the page setup, headers and footers of the one it was
    // part of; the section at the insertion point starts as asked.
    pugi::xml_node sect = sectionOf(*d, d->caretBefore);
    pugi::xml_node ending = d->heldBody().insert_child_before("w:p", d->caretBefore);
    pugi::xml_node copy = ending.append_child("w:pPr").append_copy(sect);
    copy.remove_child("w:type");
    if (pugi::xml_node numbers = copy.child("w:pgNumType")) {
        numbers.remove_attribute("w:start");
        if (!numbers.first_attribute())
            copy.remove_child(numbers);
    }
    copy.remove_child("w:sectPrChange");
    setSectionStart(sect, startValue(start));
}

void Document::restartPageNumbering(int start) {
    d->settleCaret();
    // A blank result's first paste brings the section that numbers from `start`.
    if (!d->caretBefore &&
        ((d->staged && !d->staged->sectionStart.empty()) || (d->pristine && !d->released))) {
        if (!d->staged) {
            d->staged = std::make_unique<Staged>();
            d->staged->blocks.append_child("w:body");
        }
        d->staged->restartAt = start;
        return;
    }
    d->touch();
    ++d->storyEdits;
    setPageNumberStart(d->caretBefore ? sectionOf(*d, d->caretBefore) : d->finalSectPr(), start);
}

} // namespace engine::wml
