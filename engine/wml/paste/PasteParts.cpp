// Parts and relationships the pasted content points at, and the namespaces it carries.

#include "engine/wml/paste/Paste.h"

#include <string_view>
#include <unordered_set>

namespace engine::wml {

// Adds to `into` each xmlns declaration of `from` whose name it lacks, then rewrites `into`'s
// mc:Ignorable so it lists only prefixes declared on it; a name already present keeps the value
// `into` gives it.
void Paste::mergeNamespaces(pugi::xml_node from, pugi::xml_node into) const {
    // Parts are read with every namespace declared on their root under one prefix, so the
    // source root's declarations cover whatever is copied from it.
    // Looked up in a set, not along the attribute list: a part may declare many thousands.
    std::unordered_set<std::string_view> declared;
    // Seeded with every attribute name of the target, but only xmlns names are ever looked up in
    // it.
    for (pugi::xml_attribute a = into.first_attribute(); a; a = a.next_attribute())
        declared.insert(a.name());
    bool added = false;
    for (pugi::xml_attribute a = from.first_attribute(); a; a = a.next_attribute())
        if (std::string_view(a.name()).starts_with("xmlns") && !declared.count(a.name())) {
            pugi::xml_attribute copy = into.append_attribute(a.name());
            copy = a.value();
            declared.insert(copy.name());
            added = true;
        }
    const std::string theirs = from.attribute("mc:Ignorable").value();
    // With nothing newly declared and no source list, the target's mc:Ignorable cannot change, so
    // it is left untouched.
    if (!added && theirs.empty())
        return;
    // Ignorable names only prefixes declared here: theirs that are, and ours that still are.
    const std::string ours = into.attribute("mc:Ignorable").value();
    std::string mine;
    std::unordered_set<std::string> listed;
    // Ours first, then theirs, keeping order and dropping repeats. Example: ours "w14", theirs
    // "w14 w15" with xmlns:w15 just copied gives "w14 w15"; a prefix with no declaration here is
    // dropped.
    for (const std::string* list : {&ours, &theirs}) {
        std::size_t start = 0;
        while (start < list->size()) {
            std::size_t end = list->find(' ', start);
            if (end == std::string::npos)
                end = list->size();
            std::string prefix = list->substr(start, end - start);
            if (!prefix.empty() && declared.count("xmlns:" + prefix) &&
                listed.insert(prefix).second)
                mine += (mine.empty() ? "" : " ") + prefix;
            // Repeated spaces yield empty prefixes, which the check above skips.
            start = end + 1;
        }
    }
    // Also covers both lists being empty, so an absent attribute is never removed or created.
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
    pugi::xml_node root = t.heldXml(targetPart).document_element();
    // `mergedInto` makes the namespace merge happen once per target part, on the first call that
    // passes a source root; later calls only return the root.
    if (sourceRoot && mergedInto.insert(targetPart).second)
        mergeNamespaces(sourceRoot, root);
    return root;
}

// Copies into the result's font table each source font whose w:name it lacks, compared exactly;
// nothing happens unless both documents have a font table.
void Paste::addFonts() {
    const std::string from = s.related(s.main, opc::reltype::FontTable);
    const std::string to = t.related(t.main, opc::reltype::FontTable);
    if (from.empty() || to.empty())
        return;
    // Read first: asking for the result's table to change marks it for the next save.
    const Document::Impl& reader = t;
    std::unordered_set<std::string> have;
    for (pugi::xml_node f : reader.xml(to).document_element().children("w:font"))
        have.insert(f.attribute("w:name").value());
    const auto fonts = s.sharedXml(from);
    for (pugi::xml_node f : fonts->document_element().children("w:font"))
        if (have.insert(f.attribute("w:name").value()).second) {
            pugi::xml_node copy = grownRoot(to, fonts->document_element()).append_copy(f);
            // Embedded font data would need its relationships; the name is what matters here.
            for (const char* e :
                 {"w:embedRegular", "w:embedBold", "w:embedItalic", "w:embedBoldItalic"})
                copy.remove_child(e);
        }
}

// Maps a source relationship id to one in the target part, cached per source part, target part and
// id, so repeated references share one relationship. Unknown ids and unresolvable targets cache an
// empty result.
std::string Paste::mapRel(const std::string& id, const std::string& sourcePart,
                          const std::string& targetPart) {
    const std::string key = sourcePart + '\n' + targetPart + '\n' + id;
    if (auto it = relMap.find(key); it != relMap.end())
        return it->second;
    const opc::Relationships* rels = s.relsOfConst(sourcePart);
    const opc::Relationship* rel = rels ? rels->byId(id) : nullptr;
    if (!rel)
        return relMap[key] = {};
    // External targets are added as external with the same target; no part is copied.
    if (rel->external)
        return relMap[key] = t.relsOf(targetPart).add(rel->type, rel->target, true);
    const std::string sourceTarget = s.find(opc::partname::resolve(sourcePart, rel->target));
    if (sourceTarget.empty())
        return relMap[key] = {};
    const std::string copied = copyPart(sourceTarget);
    return relMap[key] = t.relsOf(targetPart)
                             .add(rel->type, opc::partname::relative(targetPart, copied), false);
}

// Copies a source part into the result once, cached by source name, and returns its new name.
std::string Paste::copyPart(const std::string& sourceName) {
    if (auto it = partMap.find(sourceName); it != partMap.end())
        return it->second;
    const std::string type = s.types.typeOf(sourceName);
    const auto slash = sourceName.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : sourceName.substr(0, slash + 1);
    const std::string file = sourceName.substr(folder.size());
    const std::string ext = opc::partname::extension(file);
    // Example: "word/media/image12.png" gives folder "word/media/", extension "png" and stem
    // "image", which goes to freshName.
    std::string stem = file.substr(0, file.size() - (ext.empty() ? 0 : ext.size() + 1));
    while (!stem.empty() && std::isdigit(static_cast<unsigned char>(stem.back())))
        stem.pop_back();
    const Part& part = s.parts.at(sourceName);

    if (type == ct::Header || type == ct::Footer) {
        // A story of its own: its content is pasted like the body's.
        const std::string name = t.freshName(folder, stem, ext);
        // Recorded before its content is processed, so references that lead back to this part find
        // it instead of copying it again.
        partMap[sourceName] = name;
        auto doc = std::make_unique<pugi::xml_document>();
        doc->reset(s.xml(sourceName));
        pugi::xml_node root = doc->document_element();
        t.addXmlPart(name, std::move(doc), type);
        processContent(root, sourceName, name);
        return name;
    }
    // A part held parsed is serialized, so its current tree is what gets copied.
    const std::string bytes = part.xml ? opc::xml::serialize(*part.xml) : part.data;
    const bool isXml = ext == "xml" || type.ends_with("+xml") || type.ends_with("/xml");
    if (!isXml) {
        // Identical media are stored once.
        if (!book->mediaIndexed) {
            // Built once, on first need, from the result's parts that are neither parsed nor named
            // .xml.
            for (const auto& name : t.order) {
                const Part& p = t.parts.at(name);
                if (!p.xml && opc::partname::extension(name) != "xml")
                    book->mediaByHash.emplace(std::hash<std::string>{}(p.data), name);
            }
            book->mediaIndexed = true;
        }
        const std::size_t hash = std::hash<std::string>{}(bytes);
        auto [from, to] = book->mediaByHash.equal_range(hash);
        // The hash only narrows the search: bytes and content type must match, and a source part
        // with relationships of its own is always copied.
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
    // The bytes are copied unchanged, so the relationship ids inside stay valid; only the targets
    // are pointed at the copied parts.
    t.addPart(name, bytes, type);
    if (const opc::Relationships* rels = s.relsOfConst(sourceName)) {
        opc::Relationships copy = *rels;
        for (const auto& rel : rels->items()) {
            if (rel.external)
                continue;
            const std::string target = s.find(opc::partname::resolve(sourceName, rel.target));
            // Internal targets that resolve to a source part are copied recursively; external ones
            // and unresolved targets keep their original target.
            if (!target.empty())
                copy.retarget(rel.id, opc::partname::relative(name, copyPart(target)));
        }
        t.rels[name] = std::move(copy);
    }
    return name;
}

} // namespace engine::wml
