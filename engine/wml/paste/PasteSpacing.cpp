// Space before the pasted document's first paragraph.

#include "engine/wml/parts/Schema.h"
#include "engine/wml/paste/Paste.h"

namespace engine::wml {

namespace {

bool isOn(pugi::xml_attribute a) {
    const std::string_view v = a.value();
    return a && v != "0" && v != "false" && v != "off";
}

} // namespace

bool Paste::atStoryStart() const {
    if (t.caretBefore)
        return !opc::xml::previousElement(t.caretBefore);
    const pugi::xml_node end = t.previousBlock(t.finalSectPr());
    // Blocks let go of were saved, so the story holds more than `end`.
    return !t.released &&
           (!end || (story::isEmptyParagraph(end) && !opc::xml::previousElement(end)));
}

// Automatic space before a paragraph is none at the very start of a file and about 14 points
// anywhere else: a document's first paragraph keeps the none it had alone.
void Paste::keepOpeningSpacing(pugi::xml_node holder) {
    const pugi::xml_node p = opc::xml::firstElement(holder);
    if (!opc::xml::is(p, "w:p") || atStoryStart())
        return;
    pugi::xml_attribute automatic =
        p.child("w:pPr").child("w:spacing").attribute("w:beforeAutospacing");
    std::string style = p.child("w:pPr").child("w:pStyle").attribute("w:val").value();
    if (style.empty())
        style = sDefaultParagraph;
    std::unordered_set<std::string> seen;
    for (auto st = sStyles.find(style);
         !automatic && st != sStyles.end() && seen.insert(std::string(st->first)).second;
         st = sStyles.find(st->second.child("w:basedOn").attribute("w:val").value()))
        automatic = st->second.child("w:pPr").child("w:spacing").attribute("w:beforeAutospacing");
    if (!automatic)
        automatic = sDefaults.child("w:pPrDefault")
                        .child("w:pPr")
                        .child("w:spacing")
                        .attribute("w:beforeAutospacing");
    if (!isOn(automatic))
        return;
    pugi::xml_node pPr = story::ensureChildFirst(p, "w:pPr");
    pugi::xml_node spacing = schema::childInOrder(pPr, "w:spacing", schema::PPrOrder);
    for (const char* name : {"w:before", "w:beforeLines", "w:beforeAutospacing"})
        spacing.remove_attribute(name);
    spacing.append_attribute("w:before") = "0";
    spacing.append_attribute("w:beforeAutospacing") = "0";
}

} // namespace engine::wml
