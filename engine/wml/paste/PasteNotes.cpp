// Footnotes, endnotes and comments of the pasted document, and where its notes are placed.

#include "engine/wml/parts/Schema.h"
#include "engine/wml/paste/Paste.h"

#include <cstdio>
#include <utility>

namespace engine::wml {

namespace {

// The order these children keep inside w:footnotePr and w:endnotePr; childInOrder uses it to put a
// newly created child among any that are already there, and carryNoteProperties walks the
// properties in this order.
const std::vector<std::string_view> NoteOrder = {"w:pos", "w:numFmt", "w:numStart", "w:numRestart"};

// One entry per kind of note: the settings element to read, the number format to assume when it is
// left out, and whether w:pos is compared at all.
struct NoteKind {
    const char* name;
    const char* format;
    bool positioned; // endnotes are placed for the whole document only
};

// A document-wide note setting, or what the file format gives where it is left out.
std::string noteSetting(pugi::xml_node settings, const NoteKind& kind, std::string_view property) {
    // `settings` may be a null node when a document has no settings part; the child lookups then
    // yield null and the format's default is returned, so two documents without settings never
    // differ.
    const pugi::xml_node n = settings.child(kind.name).child(std::string(property).c_str());
    if (n)
        return n.attribute("w:val").value();
    // The defaults used for a missing property. For example, an endnotePr without w:numFmt reads
    // as "lowerRoman", and any missing w:numRestart reads as "continuous".
    return property == "w:pos"        ? "pageBottom"
           : property == "w:numFmt"   ? kind.format
           : property == "w:numStart" ? "1"
                                      : "continuous";
}

} // namespace

// `source` points into a document that `sourceDocument` shares, so the returned struct must be
// kept alive for as long as `source` is read.
Paste::Settings Paste::settings() const {
    Settings both;
    const std::string sSettings = s.related(s.main, opc::reltype::Settings);
    const std::string tSettings = t.related(t.main, opc::reltype::Settings);
    if (!sSettings.empty()) {
        both.sourceDocument = s.sharedXml(sSettings);
        both.source = both.sourceDocument->document_element();
    }
    const Document::Impl& reader = t; // reading must not mark the result's settings changed
    if (!tSettings.empty())
        both.result = reader.xml(tSettings).document_element();
    return both;
}

// The source's document-wide note placement and numbering, where the result's differs, set on
// each of its sections, so its notes keep their look among the others'. A document that comes
// as sections of its own numbers its notes from its start, as it did alone.
void Paste::carryNoteProperties(pugi::xml_node holder, bool ownSections) const {
    // For each kind and property, the effective values (explicit or default) of source and result
    // are compared. Only where they differ is the source's value written into the pasted sections
    // that lack their own.
    const Settings both = settings();
    const pugi::xml_node from = both.source, into = both.result;
    std::vector<pugi::xml_node> sections;
    bool found = false; // sought only when needed, which is rare
    // Collects the pasted w:sectPr elements on first use only. It skips those inside
    // w:sectPrChange, which hold recorded former properties rather than live ones.
    auto allSections = [&]() -> const std::vector<pugi::xml_node>& {
        if (!std::exchange(found, true))
            opc::xml::forEachElement(holder, [&](pugi::xml_node n) {
                if (opc::xml::is(n, "w:sectPr") && !opc::xml::is(n.parent(), "w:sectPrChange"))
                    sections.push_back(n);
            });
        return sections;
    };
    for (const NoteKind kind : {NoteKind{"w:footnotePr", "decimal", true},
                                NoteKind{"w:endnotePr", "lowerRoman", false}}) {
        for (std::string_view property : NoteOrder) {
            if (property == "w:pos" && !kind.positioned)
                continue;
            // Comparing effective values means that an explicit "decimal" on one side and a
            // missing footnote w:numFmt on the other count as equal and add nothing.
            const std::string theirs = noteSetting(from, kind, property);
            if (theirs == noteSetting(into, kind, property))
                continue;
            const std::string prop(property);
            for (pugi::xml_node sect : allSections()) {
                // childInOrder finds the section's note properties element or creates it in schema
                // order. A value the section already sets is left alone, because it already
                // overrides the document-wide one.
                pugi::xml_node pr = schema::childInOrder(sect, kind.name, schema::SectOrder);
                if (!pr.child(prop.c_str()))
                    schema::childInOrder(pr, prop.c_str(), NoteOrder).append_attribute("w:val") =
                        theirs.c_str();
            }
        }
        // Selects the footnote or endnote book so that numbering is restarted only for the kinds
        // this paste actually copied.
        const Note& note = kind.name == std::string_view("w:footnotePr") ? footnotes : endnotes;
        // The restart goes on the first pasted section only. `inherited` is the result's
        // document-wide rule, which is what that section would follow if it had no rule of its
        // own.
        if (ownSections && pastedAny(note) && !allSections().empty())
            restartNumbering(allSections().front(), kind.name,
                             noteSetting(into, kind, "w:numRestart"));
    }
}

// `mapped` also records references that could not be resolved, as empty strings. Only a non-empty
// target id shows that a note was really copied.
bool Paste::pastedAny(const Note& note) {
    for (const auto& [from, to] : note.mapped)
        if (!to.empty())
            return true;
    return false;
}

// Notes numbered on from the document before restart at the section's start, from the start
// value that section sees; notes that restart on each page already do.
void Paste::restartNumbering(pugi::xml_node sect, const char* kind, const std::string& inherited) {
    // The section's own rule wins over the inherited one. Rules other than "continuous" already
    // restart numbering, so the section is left untouched.
    pugi::xml_node restart = sect.child(kind).child("w:numRestart");
    const std::string rule = restart ? restart.attribute("w:val").value() : inherited;
    if (rule != "continuous")
        return;
    if (!restart)
        restart = schema::childInOrder(schema::childInOrder(sect, kind, schema::SectOrder),
                                       "w:numRestart", NoteOrder);
    // An existing w:numRestart is cleared of its attributes, so it ends up holding only
    // w:val="eachSect".
    restart.remove_attributes();
    restart.append_attribute("w:val") = "eachSect";
}

// On the first call, the source's notes are indexed by w:id. A source without such a part yields a
// null root, which mapNote turns into an empty id, and the reference is then dropped.
pugi::xml_node Paste::notesRoot(Note& note) {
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
            // Skipping the "w:" prefix turns "w:footnote" into "footnote", which gives a part
            // named from "footnotes" and a root element w:footnotes.
            const std::string stem = note.element + 2;
            note.targetPart = t.freshName("word/", stem + "s", "xml");
            std::string text = "<w:" + stem + "s xmlns:w=\"" + WNs + "\">";
            // A new footnotes or endnotes part gets the separator (id -1) and continuation
            // separator (id 0) notes. A new comments part gets none.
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
            t.addXmlPart(note.targetPart, opc::xml::parsed(text, "new part"), *note.contentType);
            t.relsOf(t.main).add(*note.relType, opc::partname::relative(t.main, note.targetPart),
                                 false);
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

// The cache lets repeated references to one source note share a single copy. An unknown id is
// cached as empty, and finishWalk then removes the reference.
std::string Paste::mapNote(Note& note, const std::string& id) {
    if (auto it = note.mapped.find(id); it != note.mapped.end())
        return it->second;
    pugi::xml_node root = notesRoot(note);
    auto found = note.byId.find(id);
    if (!root || found == note.byId.end())
        return note.mapped[id] = {};
    // The mapping is stored before the note's content is walked. A reference to this same note
    // inside its own content therefore resolves from the cache instead of copying the note again.
    const std::string newId = std::to_string(book->nextNoteId[note.targetPart]++);
    note.mapped[id] = newId;
    pugi::xml_node copy = root.append_copy(found->second);
    copy.attribute("w:id") = newId.c_str();
    processContent(copy, note.sourcePart, note.targetPart);
    return newId;
}

// Each source paragraph id maps to one result id: eight hex digits, masked below 0x80000000,
// retried until the bookkeeping's set does not hold it yet. For example, a counter of 0x80000005
// gives "00000005".
std::string Paste::mapParaId(const std::string& id) {
    if (auto it = paraIds.find(id); it != paraIds.end())
        return it->second;
    char text[9];
    do
        std::snprintf(text, sizeof text, "%08lX", book->nextParaId++ & 0x7FFFFFFFul);
    while (!book->paraIds.insert(text).second);
    return paraIds[id] = text;
}

// Replies, done marks, durable ids and authors of the pasted comments, named by their paragraphs'
// ids.
void Paste::carryCommentData() {
    // paraIds is filled only while paragraphs of the comments part are walked. When it is empty,
    // no comment came along and there is nothing to carry.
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
    // Attributes are matched by the end of their name, so any prefix is accepted. ":paraId" does
    // not match ":paraIdParent", because the name must end with the suffix.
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
        // A new part copies only the source root's name and attributes, which carry its namespace
        // declarations; the entries are added below.
        if (to.empty()) {
            to = t.freshName("word/", kind.stem, "xml");
            auto doc = std::make_unique<pugi::xml_document>();
            pugi::xml_node root = doc->append_child(sRoot.name());
            for (pugi::xml_attribute a = sRoot.first_attribute(); a; a = a.next_attribute())
                root.append_attribute(a.name()) = a.value();
            t.addXmlPart(to, std::move(doc), kind.type);
            t.relsOf(t.main).add(kind.rel, opc::partname::relative(t.main, to), false);
        }
        pugi::xml_node tRoot = t.xml(to).document_element();
        mergeNamespaces(sRoot, tRoot);
        // What the result holds already: authors, and durable ids that must stay unique.
        std::unordered_set<std::string> taken;
        // People are kept unique by author name, while the other parts are kept unique by durable
        // id. Both are seeded from what the result holds already.
        for (pugi::xml_node c = opc::xml::firstElement(tRoot); c; c = c.next_sibling())
            if (pugi::xml_attribute a =
                    attributeEnding(c, kind.stem == "people" ? ":author" : ":durableId"))
                taken.insert(a.value());
        for (pugi::xml_node c = opc::xml::firstElement(sRoot); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element)
                continue;
            // Each author is added once, and only when the result does not name that author yet.
            if (kind.stem == "people") {
                const pugi::xml_attribute author = attributeEnding(c, ":author");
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
            // A reply keeps its link only when the parent comment was pasted too; otherwise the
            // link is removed.
            if (pugi::xml_attribute parent = attributeEnding(copy, ":paraIdParent")) {
                auto p = paraIds.find(parent.value());
                if (p == paraIds.end())
                    copy.remove_attribute(parent);
                else
                    parent = p->second.c_str();
            }
            if (pugi::xml_attribute durable = attributeEnding(copy, ":durableId")) {
                std::string id = durable.value();
                // A durable id that is already taken is counted up in hex until it is free; for
                // example, a taken "0000001A" becomes "0000001B". Each id that is used joins
                // `taken`, so later copies avoid it too.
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

} // namespace engine::wml
