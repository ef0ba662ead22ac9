// Comments taken out of a document: their ranges, their references and the parts that hold them.

#include "engine/wml/parts/Staging.h"

namespace engine::wml {

namespace {

const std::string Office = "http://schemas.microsoft.com/office/";
const std::string CommentsExtended = Office + "2011/relationships/commentsExtended";
const std::string CommentsIds = Office + "2016/09/relationships/commentsIds";
const std::string CommentsExtensible = Office + "2018/08/relationships/commentsExtensible";
const std::string People = Office + "2011/relationships/people";

// A run that holds nothing but the reference goes with it.
pugi::xml_node heldAlone(pugi::xml_node reference) {
    // The reference's parent run goes with it only if every other element child is run properties:
    // <w:r><w:rPr/><w:commentReference/></w:r> is removed whole, but a run that also holds a w:t
    // loses just the reference.
    const pugi::xml_node run = reference.parent();
    for (pugi::xml_node c = run.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && c != reference && !opc::xml::is(c, "w:rPr"))
            return reference;
    // When the parent is not a w:r, only the reference itself is removed.
    return opc::xml::is(run, "w:r") ? run : reference;
}

void removeMarks(pugi::xml_node root) {
    // Nodes are gathered during the walk and removed only afterwards, so the walk never has to
    // step on from a node that is already detached.
    std::vector<pugi::xml_node> marks;
    opc::xml::forEachElement(root, [&](pugi::xml_node n) {
        if (opc::xml::is(n, "w:commentRangeStart") || opc::xml::is(n, "w:commentRangeEnd"))
            marks.push_back(n);
        else if (opc::xml::is(n, "w:commentReference"))
            marks.push_back(heldAlone(n));
    });
    for (pugi::xml_node n : marks)
        n.parent().remove_child(n);
}

// Looks in every story part, the comments part included, for w:ins or w:del; when it finds any,
// deleteAllComments keeps the people part.
bool hasRevisions(const Document::Impl& d) {
    for (const std::string& part : storyParts(d)) {
        bool found = false;
        opc::xml::forEachElement(d.xml(part).document_element(), [&](pugi::xml_node n) {
            found = found || opc::xml::is(n, "w:ins") || opc::xml::is(n, "w:del");
        });
        if (found)
            return true;
    }
    return false;
}

// The part the main part relates to with that type, and the relationship, gone.
void removeRelatedPart(Document::Impl& d, const std::string& type) {
    opc::Relationships& rels = d.relsOf(d.main);
    // Loops until no relationship of this type is left, so every duplicate goes. The target is
    // resolved before its relationship is removed, and an external target names no part to drop.
    while (const opc::Relationship* rel = rels.firstOfType(type)) {
        const std::string part = rel->external ? std::string() : d.related(d.main, type);
        rels.remove(std::string(rel->id));
        if (part.empty())
            continue;
        // The part leaves each index the document keeps (parts, lowercase names, order, content
        // types, its own relationships) and is recorded in dirty.
        d.parts.erase(part);
        d.byLowerName.erase(opc::partname::lower(part));
        std::erase(d.order, part);
        d.types.remove(part);
        d.rels.erase(part);
        d.dirty.insert(part);
    }
}

} // namespace

void Document::deleteAllComments() {
    // Without a comments part nothing is touched and no edit is counted.
    if (d->related(d->main, opc::reltype::Comments).empty())
        return; // marks without comments come to nothing in a paste
    d->touch();
    ++d->storyEdits;
    for (const std::string& part : storyParts(*d))
        if (d->types.typeOf(part) != ct::Comments)
            removeMarks(d->xml(part).document_element());
    // Checked before the parts are removed, since the comments part being searched is one of them.
    const bool peopleElsewhere = hasRevisions(*d);
    for (const std::string* type :
         {&opc::reltype::Comments, &CommentsExtended, &CommentsIds, &CommentsExtensible})
        removeRelatedPart(*d, *type);
    if (!peopleElsewhere)
        removeRelatedPart(*d, People);
}

} // namespace engine::wml
