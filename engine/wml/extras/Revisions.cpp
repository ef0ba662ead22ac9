// Tracked changes accepted: the text as it reads with every change made, and no mark left.

#include "engine/wml/parts/Staging.h"

namespace engine::wml {

namespace {

// Calls `visit` on every element below `root` in document order, without recursion; below an
// element it answers false for, it does not look.
template <typename F> void forEachElementPruned(pugi::xml_node root, F&& visit) {
    pugi::xml_node node = root.first_child();
    while (node) {
        const bool descend = node.type() == pugi::node_element && visit(node);
        if (descend && node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node != root && !node.next_sibling())
            node = node.parent();
        if (node == root)
            break;
        node = node.next_sibling();
    }
}

// Marks that only record a change: the content they mark, if any, stays as it is now.
bool isChangeRecord(std::string_view tag) {
    const bool range = tag.ends_with("RangeStart") || tag.ends_with("RangeEnd");
    return (tag.starts_with("w:") && tag.ends_with("PrChange")) || tag == "w:tblGridChange" ||
           tag == "w:numberingChange" || tag == "w:cellIns" || tag == "w:cellMerge" ||
           (range && (tag.starts_with("w:move") || tag.starts_with("w:customXml")));
}

struct Changes {
    std::vector<pugi::xml_node> records, removed, unwrapped, joinedParagraphs;
};

// Sorts one element: true when what is below it may hold changes of its own.
bool classify(pugi::xml_node n, Changes& changes) {
    const std::string_view tag = n.name();
    const bool inserted = tag == "w:ins" || tag == "w:moveTo";
    const bool deleted = tag == "w:del" || tag == "w:moveFrom";
    if (isChangeRecord(tag)) {
        changes.records.push_back(n);
        return false;
    }
    if (!inserted && !deleted)
        return true;
    const pugi::xml_node parent = n.parent();
    const pugi::xml_node owner = parent.parent();
    if (opc::xml::is(parent, "w:rPr") && opc::xml::is(owner, "w:pPr")) {
        // A paragraph mark: an inserted one stays, a deleted one joins its paragraph to the next.
        changes.records.push_back(n);
        if (deleted)
            changes.joinedParagraphs.push_back(owner.parent());
    } else if (opc::xml::is(parent, "w:rPr") || opc::xml::is(parent, "w:trPr")) {
        // A run of an equation, or a table row, inserted or deleted whole.
        changes.records.push_back(n);
        if (deleted)
            changes.removed.push_back(owner);
    } else {
        (deleted ? changes.removed : changes.unwrapped).push_back(n);
    }
    return inserted;
}

bool isElement(pugi::xml_node n) {
    return n.type() == pugi::node_element;
}

pugi::xml_node nextElement(pugi::xml_node n) {
    for (n = n.next_sibling(); n && !isElement(n);)
        n = n.next_sibling();
    return n;
}

// The paragraph's content opens the next paragraph, whose mark (and properties) it now ends in.
void joinWithNext(pugi::xml_node p) {
    pugi::xml_node next = nextElement(p);
    if (!opc::xml::is(next, "w:p") || p.child("w:pPr").child("w:sectPr"))
        return;
    pugi::xml_node anchor = next.child("w:pPr");
    while (pugi::xml_node c = p.last_child()) {
        if (opc::xml::is(c, "w:pPr")) {
            p.remove_child(c);
            continue;
        }
        anchor ? next.insert_move_after(c, anchor) : next.prepend_move(c);
    }
    p.parent().remove_child(p);
}

// Containers that must keep one element of a kind: a cell its paragraph, a table its row.
void keepContainersWhole(pugi::xml_node root) {
    std::vector<pugi::xml_node> emptyTables, emptyCells;
    opc::xml::forEachElement(root, [&](pugi::xml_node n) {
        if (opc::xml::is(n, "w:tbl") && !n.child("w:tr"))
            emptyTables.push_back(n);
        else if (opc::xml::is(n, "w:tc") && !n.child("w:p") && !n.child("w:tbl"))
            emptyCells.push_back(n);
    });
    for (pugi::xml_node cell : emptyCells)
        cell.append_child("w:p");
    for (pugi::xml_node table : emptyTables)
        table.parent().remove_child(table);
}

Changes changesIn(pugi::xml_node root) {
    Changes changes;
    forEachElementPruned(root, [&](pugi::xml_node n) { return classify(n, changes); });
    return changes;
}

bool any(const Changes& changes) {
    return !changes.records.empty() || !changes.removed.empty() || !changes.unwrapped.empty();
}

void accept(const Changes& changes, pugi::xml_node root) {
    // Marks first, then joins, then what is kept or dropped whole, innermost first: no step frees
    // a node a later one holds.
    for (pugi::xml_node n : changes.records)
        n.parent().remove_child(n);
    for (pugi::xml_node p : changes.joinedParagraphs)
        joinWithNext(p);
    for (auto it = changes.unwrapped.rbegin(); it != changes.unwrapped.rend(); ++it) {
        pugi::xml_node n = *it;
        while (pugi::xml_node c = n.first_child())
            n.parent().insert_move_before(c, n);
        n.parent().remove_child(n);
    }
    for (auto it = changes.removed.rbegin(); it != changes.removed.rend(); ++it)
        it->parent().remove_child(*it);
    keepContainersWhole(root);
}

} // namespace

std::vector<std::string> storyParts(const Document::Impl& d) {
    std::vector<std::string> parts = {d.main};
    for (const std::string& name : d.order) {
        const std::string type = d.types.typeOf(name);
        if (name != d.main && (type == ct::Header || type == ct::Footer || type == ct::Footnotes ||
                               type == ct::Endnotes || type == ct::Comments))
            parts.push_back(name);
    }
    return parts;
}

void Document::acceptAllRevisions() {
    for (const std::string& part : storyParts(*d)) {
        const Impl& reader = *d; // a part only read stays as it was read
        const pugi::xml_node root = reader.xml(part).document_element();
        const Changes changes = changesIn(root);
        if (!any(changes))
            continue;
        d->xml(part); // changed now
        accept(changes, root);
        d->touch();
        ++d->storyEdits;
    }
}

} // namespace engine::wml
