// What a document can do without when it arrives damaged: word processors open such a document
// (some after offering a repair) and show all its text, so the join takes it too.

#include "engine/opc/Error.h"
#include "engine/opc/PartCache.h"
#include "engine/wml/parts/DocumentImpl.h"

#include <algorithm>
#include <deque>
#include <set>

namespace engine::wml {

namespace {

struct OptionalKind {
    const char* typeEnding; // a relationship type ends so
    const char* what;       // as the user reads it
};

// Parts the text of a document does without; what hangs below them is optional too.
const OptionalKind OptionalKinds[] = {
    {"/theme", "the theme"},
    {"/fontTable", "the font table"},
    {"/settings", "the settings"},
    {"/webSettings", "the web settings"},
    {"/metadata/thumbnail", "the thumbnail"},
    {"/customXml", "custom XML data"},
    {"/customXmlProps", "custom XML properties"},
    {"/glossaryDocument", "the glossary"},
    {"/people", "the list of people"},
    {"/commentsExtended", "the comments' extra data"},
    {"/commentsIds", "the comments' extra data"},
    {"/commentsExtensible", "the comments' extra data"},
    {"/stylesWithEffects", "the styles with effects"},
    {"/metadata/core-properties", "the document properties"},
    {"/extended-properties", "the document properties"},
    {"/custom-properties", "the custom document properties"},
};

const char* optionalKind(const std::string& type) {
    for (const OptionalKind& kind : OptionalKinds)
        if (type.ends_with(kind.typeEnding))
            return kind.what;
    return nullptr;
}

bool isXmlPart(const Document::Impl& impl, const std::string& name) {
    const std::string type = impl.types.typeOf(name);
    return type.ends_with("xml") || opc::partname::extension(name) == "xml";
}

// Why the part cannot be used, or empty text when it can.
QString damageOf(const Document::Impl& impl, const std::string& name) {
    const opc::PartData& data = impl.parts.at(name).data;
    bool readable = false;
    auto check = [&] {
        std::string bytes = data.read();
        readable = true;
        auto doc = std::make_unique<pugi::xml_document>();
        opc::xml::parse(*doc, bytes, name);
        return doc;
    };
    try {
        if (!isXmlPart(impl, name))
            data.read();
        else if (const std::string identity = data.identity(); !identity.empty())
            // A part many documents carry byte for byte (the theme of one template) is checked
            // once, and the paste takes its parse from the cache.
            opc::partcache::shared(identity, data.size(), check);
        else
            check();
    } catch (const opc::Error&) {
        return readable ? QStringLiteral("it is not well-formed XML")
                        : QStringLiteral("its stored data is damaged");
    }
    return {};
}

void dropPart(Document::Impl& impl, const std::string& name) {
    impl.parts.erase(name);
    impl.order.erase(std::remove(impl.order.begin(), impl.order.end(), name), impl.order.end());
    impl.byLowerName.erase(opc::partname::lower(name));
    impl.types.remove(name);
    impl.rels.erase(name);
}

struct Reached {
    std::string source, id, part;
    const char* what;
};

} // namespace

void leaveOutDamagedParts(Document::Impl& impl, const std::map<std::string, opc::Error>& badRels) {
    // Optional parts, from the package's and the main part's relationships down.
    std::deque<Reached> queue;
    auto reach = [&](const std::string& source, const char* inherited) {
        const opc::Relationships* rels = impl.relsOfConst(source);
        if (!rels)
            return;
        for (const opc::Relationship& rel : rels->items()) {
            const char* what = inherited ? inherited : optionalKind(rel.type);
            if (rel.external || !what)
                continue;
            const std::string part = impl.find(opc::partname::resolve(source, rel.target));
            if (!part.empty() && part != impl.main)
                queue.push_back({source, rel.id, part, what});
        }
    };
    reach("", nullptr);
    reach(impl.main, nullptr);
    // What the main part needs itself is never optional, whatever else points at it.
    std::set<std::string> seen = {impl.main};
    if (const opc::Relationships* rels = impl.relsOfConst(impl.main))
        for (const opc::Relationship& rel : rels->items())
            if (!rel.external && !optionalKind(rel.type))
                seen.insert(impl.find(opc::partname::resolve(impl.main, rel.target)));
    while (!queue.empty()) {
        const Reached next = queue.front();
        queue.pop_front();
        if (!impl.has(next.part) || !seen.insert(next.part).second)
            continue;
        QString why = damageOf(impl, next.part);
        if (why.isEmpty() && badRels.count(next.part))
            why = QStringLiteral("its relationships are damaged");
        if (why.isEmpty()) {
            reach(next.part, next.what);
            continue;
        }
        dropPart(impl, next.part);
        impl.partsLeftOut << QStringLiteral("the part \"%1\" (%2) was left out: %3")
                                 .arg(QString::fromStdString(next.part),
                                      QString::fromUtf8(next.what), why);
    }
    // Relationships of any other part that cannot be read are a damage the text cannot do without.
    for (const auto& [source, error] : badRels)
        if (impl.has(source))
            throw error;
    if (impl.partsLeftOut.isEmpty())
        return;
    // The package is written anew, every part read: a damaged part that nothing the text uses
    // reaches is left out as well.
    std::set<std::string> needed = {impl.main};
    std::deque<std::string> pending = {impl.main};
    while (!pending.empty()) {
        const std::string source = pending.front();
        pending.pop_front();
        if (const opc::Relationships* rels = impl.relsOfConst(source))
            for (const opc::Relationship& rel : rels->items()) {
                const std::string part =
                    rel.external ? std::string()
                                 : impl.find(opc::partname::resolve(source, rel.target));
                if (!part.empty() && needed.insert(part).second)
                    pending.push_back(part);
            }
    }
    const std::vector<std::string> names = impl.order;
    for (const std::string& name : names) {
        if (needed.count(name) || seen.count(name))
            continue;
        if (const QString why = damageOf(impl, name); !why.isEmpty()) {
            dropPart(impl, name);
            impl.partsLeftOut << QStringLiteral("the part \"%1\" was left out: %2")
                                     .arg(QString::fromStdString(name), why);
        }
    }
    // No relationship is left pointing at a part that is gone.
    for (auto& [source, rels] : impl.rels) {
        std::vector<std::string> gone;
        for (const opc::Relationship& rel : rels.items())
            if (!rel.external && !impl.has(opc::partname::resolve(source, rel.target)))
                gone.push_back(rel.id);
        for (const std::string& id : gone)
            rels.remove(id);
    }
}

void joinBodies(Document::Impl& impl) {
    pugi::xml_node root = impl.xml(impl.main).document_element();
    pugi::xml_node first = root.child("w:body");
    if (!first || !first.next_sibling("w:body"))
        return;
    pugi::xml_node finalSect = opc::xml::lastElement(first);
    if (!opc::xml::is(finalSect, "w:sectPr"))
        finalSect = pugi::xml_node();
    // Each later body's blocks follow the first's, in order, before its page setup.
    for (pugi::xml_node later = first.next_sibling("w:body"); later;) {
        const pugi::xml_node following = later.next_sibling("w:body");
        for (pugi::xml_node child = later.first_child(); child;) {
            const pugi::xml_node nextChild = child.next_sibling();
            const bool pageSetup = opc::xml::is(child, "w:sectPr") && !opc::xml::nextElement(child);
            if (!pageSetup)
                finalSect ? first.insert_move_before(child, finalSect) : first.append_move(child);
            else if (!finalSect)
                finalSect = first.append_move(child);
            child = nextChild;
        }
        root.remove_child(later);
        later = following;
    }
    impl.repaired = true;
}

} // namespace engine::wml

namespace engine::wml {

QStringList Document::partsLeftOut() const {
    return d->partsLeftOut;
}

} // namespace engine::wml
