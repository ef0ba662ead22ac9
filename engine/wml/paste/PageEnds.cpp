// Where the story already ends on a new page, so a break of the join's would add an empty one.

#include "engine/wml/paste/Paste.h"

namespace engine::wml::story {

namespace {

std::string_view sectionStart(pugi::xml_node sectPr) {
    const pugi::xml_node type = sectPr.child("w:type");
    return type ? std::string_view(type.attribute("w:val").value()) : "nextPage";
}

} // namespace

bool endsPage(pugi::xml_node c, pugi::xml_node sectPr) {
    if (isPageBreak(c))
        return true;
    // A column break in a section of one column goes on to the next page.
    return opc::xml::is(c, "w:br") && std::string_view(c.attribute("w:type").value()) == "column" &&
           sectPr.child("w:cols").attribute("w:num").as_int(1) <= 1;
}

bool endsOnNewPage(Document::Impl& t, pugi::xml_node end) {
    const pugi::xml_node sectPr = t.finalSectPr();
    if (endsPage(lastCharacter(end), sectPr))
        return true;
    if (!isEmptyParagraph(end))
        return false;
    const pugi::xml_node before = t.previousBlock(end);
    if (!opc::xml::is(before, "w:p"))
        return false;
    // A section break before the last, empty section, which starts on a page of its own.
    if (before.child("w:pPr").child("w:sectPr"))
        return sectionStart(sectPr) != "continuous" && sectionStart(sectPr) != "nextColumn";
    return endsPage(lastCharacter(before), sectPr);
}

void removeCharacter(pugi::xml_node c) {
    pugi::xml_node run = c.parent();
    run.remove_child(c);
    const pugi::xml_node rest = opc::xml::firstElement(run);
    if (opc::xml::is(run, "w:r") &&
        (!rest || (opc::xml::is(rest, "w:rPr") && !opc::xml::nextElement(rest))))
        run.parent().remove_child(run);
}

} // namespace engine::wml::story
