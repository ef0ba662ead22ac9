/*
 * Loads a word-processing package from its zip entries into a Document::Impl, keeps it as parts,
 * and writes it back as a zip. Impl holds each part by name, in archive order, together with the
 * content types and the relationships keyed by their source part. Each part stays as raw PartData
 * until it is first asked for as XML; it is then parsed once and its raw bytes are dropped.
 * Non-const access marks a part dirty, and lookups fall back to a lowered-name index. serialize()
 * and clone() first bring back whatever a save let go of, and package() returns the original bytes
 * while the revision is unchanged.
 */
#include "engine/wml/Document.h"

#include "engine/opc/Error.h"
#include "engine/opc/PartCache.h"
#include "engine/wml/parts/DocumentImpl.h"

#include <QFileInfo>
#include <unordered_map>

namespace engine::wml {

// ---- parts layer

Document::Impl::Impl() = default;
Document::Impl::~Impl() = default;

// True exactly when find() resolves the name, so it accepts the same case variants that find()
// does.
bool Document::Impl::has(const std::string& name) const {
    return !find(name).empty();
}

// Tries the exact name, then its lowered form, then byLowerName, which maps a lowered name to the
// name the part really has. For example, asking for "WORD/document.xml" when the part is
// "word/Document.xml" misses both direct lookups, and the map returns "word/Document.xml". Returns
// an empty string when nothing matches.
std::string Document::Impl::find(const std::string& name) const {
    if (parts.count(name))
        return name;
    std::string lowered = opc::partname::lower(name);
    if (parts.count(lowered))
        return lowered;
    auto it = byLowerName.find(lowered);
    return it == byLowerName.end() ? std::string() : it->second;
}

// Restores the part before it is parsed, because a saved part may have been let go of. The main
// part is restored through restoreStory() and every other part through restorePart().
const pugi::xml_document& Document::Impl::xml(const std::string& name) const {
    // Reading back what a save let go of changes what is held, not what the document is.
    auto& self = const_cast<Impl&>(*this);
    if (name == main)
        self.restoreStory();
    else
        self.restorePart(name);
    return heldXml(name);
}

// Returns the part as it is held now, without restoring it. The first call parses the raw data and
// then clears it, so from then on only the XML tree holds the content. Throws CannotRead when no
// part has this exact name.
const pugi::xml_document& Document::Impl::heldXml(const std::string& name) const {
    auto it = parts.find(name);
    if (it == parts.end())
        throw opc::Error(
            opc::ErrorKind::CannotRead,
            QStringLiteral("its part \"%1\" is missing").arg(QString::fromStdString(name)));
    // The cast is needed because parsing fills the part in place, even from a const accessor.
    Part& part = const_cast<Part&>(it->second); // parsed on first use
    if (!part.xml) {
        auto doc = std::make_unique<pugi::xml_document>();
        opc::xml::parse(*doc, part.data, name);
        part.xml = std::move(doc);
        part.data.clear();
    }
    return *part.xml;
}

// While a part is still untouched archive data and has a non-empty identity, its parse goes
// through partcache keyed by that identity, with data.size() given as its size. Entries whose
// method, CRC, size and stored bytes match can therefore share one parsed tree. read() is used
// rather than get(), so this part keeps no copy of the text.
std::shared_ptr<const pugi::xml_document> Document::Impl::sharedXml(const std::string& name) const {
    auto it = parts.find(name);
    if (it != parts.end() && !it->second.xml) {
        const opc::PartData& data = it->second.data;
        if (std::string identity = data.identity(); !identity.empty())
            return opc::partcache::shared(identity, data.size(), [&] {
                auto doc = std::make_unique<pugi::xml_document>();
                opc::xml::parse(*doc, data.read(), name);
                return doc;
            });
    }
    // The document keeps it: shared without ownership.
    return std::shared_ptr<const pugi::xml_document>(std::shared_ptr<void>(), &xml(name));
}

// Marks the part dirty before returning it, because the caller may change the tree.
pugi::xml_document& Document::Impl::xml(const std::string& name) {
    dirty.insert(name); // whoever asks for a part to change may change it
    return const_cast<pugi::xml_document&>(static_cast<const Impl*>(this)->xml(name));
}

// The writable form of heldXml(): it also marks the part dirty, but does not restore it first.
pugi::xml_document& Document::Impl::heldXml(const std::string& name) {
    dirty.insert(name);
    return const_cast<pugi::xml_document&>(static_cast<const Impl*>(this)->heldXml(name));
}

void Document::Impl::restoreAll() const {
    auto& self = const_cast<Impl&>(*this);
    self.restoreStory();
    self.restoreParts();
}

const opc::Relationships* Document::Impl::relsOfConst(const std::string& source) const {
    auto it = rels.find(source);
    return it == rels.end() ? nullptr : &it->second;
}

// Uses only the first relationship of the given type. An external target, or a missing one, gives
// an empty string. The target is resolved against the source part and then looked up through
// find(), so case variants still match.
std::string Document::Impl::related(const std::string& source, const std::string& type) const {
    const opc::Relationships* r = relsOfConst(source);
    const opc::Relationship* rel = r ? r->firstOfType(type) : nullptr;
    if (!rel || rel->external)
        return {};
    return find(opc::partname::resolve(source, rel->target));
}

// Records only names that differ from their lowered form, so byLowerName stays empty for packages
// whose part names are all lowercase.
void Document::Impl::noteCase(const std::string& name) {
    if (std::string lowered = opc::partname::lower(name); lowered != name)
        byLowerName[std::move(lowered)] = name;
}

// A new name is appended to order, while a replaced part keeps its place. The part is reset to raw
// data with no XML tree. The content type is set only when one is given.
void Document::Impl::addPart(const std::string& name, std::string data, const std::string& type) {
    if (!parts.count(name))
        order.push_back(name);
    dirty.insert(name);
    noteCase(name);
    parts[name] = Part{opc::PartData(std::move(data)), nullptr};
    if (!type.empty())
        types.set(name, type);
}

void Document::Impl::addXmlPart(const std::string& name, std::unique_ptr<pugi::xml_document> doc,
                                const std::string& type) {
    addPart(name, {}, type);
    parts[name].xml = std::move(doc);
}

pugi::xml_node Document::Impl::body() const {
    return xml(main).document_element().child("w:body");
}

pugi::xml_node Document::Impl::heldBody() const {
    return heldXml(main).document_element().child("w:body");
}

// Looks at the held body without restoring it; this is possible because a save lets go only of
// blocks before the last paragraph. Returns the body's last element child when it is w:sectPr, and
// a null node otherwise.
pugi::xml_node Document::Impl::finalSectPr() const {
    // A save lets go of blocks before the last paragraph only.
    pugi::xml_node last = heldBody().last_child();
    while (last && last.type() != pugi::node_element)
        last = last.previous_sibling();
    return opc::xml::is(last, "w:sectPr") ? last : pugi::xml_node();
}

// ---- loading

namespace {

// The main part's content type must be one of these: the document type itself, or its
// macro-enabled or template forms.
const std::unordered_set<std::string> MainTypes = {
    ct::Main,
    "application/vnd.ms-word.document.macroEnabled.main+xml",
    "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml",
    "application/vnd.ms-word.template.macroEnabledTemplate.main+xml",
};

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

// Sorts the entries three ways: [Content_Types].xml, relationship parts keyed by the part they
// describe (with "" for the package), and ordinary parts. Then it checks, in order, the content
// types, the package relationships, the main part, its type and its references. A damaged
// package-level relationship part is fatal at once. Other damaged ones are held in badRels: they
// are fatal only when they belong to the main part, and otherwise go to leaveOutDamagedParts.
std::unique_ptr<Document::Impl> loadEntries(opc::ZipEntries zip) {
    auto impl = std::make_unique<Document::Impl>();
    std::string typesXml;
    bool haveTypes = false;
    std::vector<std::pair<std::string, opc::PartData>> relsParts;
    for (auto& [name, data] : zip.entries) {
        std::string source;
        if (name == "[Content_Types].xml") {
            typesXml = data.get();
            haveTypes = true;
        } else if (opc::partname::sourceOfRels(name, source))
            relsParts.emplace_back(std::move(source), std::move(data));
        else {
            impl->order.push_back(name);
            impl->noteCase(name);
            impl->parts[name] = Part{std::move(data), nullptr};
        }
    }
    if (!haveTypes)
        throw opc::Error(opc::ErrorKind::CannotRead,
                         QStringLiteral("it is a zip archive that has no content types "
                                        "([Content_Types].xml): not a word-processing document"));
    impl->types = opc::ContentTypes::parse(typesXml);
    std::map<std::string, opc::Error> badRels;
    for (auto& [source, data] : relsParts)
        try {
            impl->rels[source] =
                opc::Relationships::parse(data.get(), opc::partname::relsOf(source));
        } catch (const opc::Error& e) {
            if (source.empty())
                throw;
            badRels.emplace(source, e);
        }

    const opc::Relationships* packageRels = impl->relsOfConst("");
    const opc::Relationship* office =
        packageRels ? packageRels->firstOfType(opc::reltype::OfficeDocument) : nullptr;
    // When there is no transitional officeDocument relationship, a relationship type under
    // purl.oclc.org ending in /officeDocument marks the strict form, which is rejected with its
    // own message.
    if (!office && packageRels)
        for (const auto& rel : packageRels->items())
            if (const std::string& type = rel.type;
                type.find("purl.oclc.org") != std::string::npos && type.size() > 15 &&
                type.ends_with("/officeDocument"))
                throw opc::Error(
                    opc::ErrorKind::CannotRead,
                    QStringLiteral("it is written in the strict form of Office Open XML, "
                                   "which Quillary does not read"));
    if (!office || office->external)
        throw opc::Error(opc::ErrorKind::CannotRead,
                         QStringLiteral("it holds no main document part"));
    // The officeDocument target is resolved relative to the package root, which is the empty
    // source.
    impl->main = impl->find(opc::partname::resolve("", office->target));
    if (impl->main.empty())
        throw opc::Error(opc::ErrorKind::CannotRead,
                         QStringLiteral("its main document part is missing"));
    if (!MainTypes.count(impl->types.typeOf(impl->main)))
        throw opc::Error(opc::ErrorKind::CannotRead,
                         QStringLiteral("it is not a word-processing document"));
    if (auto bad = badRels.find(impl->main); bad != badRels.end())
        throw bad->second;
    leaveOutDamagedParts(*impl, badRels);

    // Every part the main document relies on must lie inside the package.
    for (const auto& [source, rels] : impl->rels) {
        if (!source.empty() && !impl->has(source))
            continue; // relationships of a part that is gone are ignored, as word processors do
        for (const auto& rel : rels.items()) {
            if (rel.external)
                continue;
            const std::string target = opc::partname::resolve(source, rel.target);
            if (target.empty())
                throw opc::Error(
                    opc::ErrorKind::CannotRead,
                    QStringLiteral("it refers to \"%1\", outside the document").arg(q(rel.target)));
            if (source == impl->main && !impl->has(target))
                throw opc::Error(opc::ErrorKind::CannotRead,
                                 QStringLiteral("it refers to the part \"%1\", which is missing")
                                     .arg(q(target)));
        }
    }
    // Parsing gives each known namespace its usual prefix, so the literal "w:document" and
    // "xmlns:w" checks work whatever prefix the file itself used.
    pugi::xml_node root = impl->xml(impl->main).document_element();
    if (!opc::xml::is(root, "w:document") ||
        std::string_view(root.attribute("xmlns:w").value()) != WNs)
        throw opc::Error(opc::ErrorKind::CannotRead,
                         QStringLiteral("its main part is not a word-processing document"));
    joinBodies(*impl);
    pugi::xml_node body = root.child("w:body");
    if (!body)
        body = root.append_child("w:body");
    // A story always ends with a paragraph, then the section properties.
    pugi::xml_node sect = impl->finalSectPr();
    if (!sect)
        sect = body.append_child("w:sectPr");
    pugi::xml_node last = sect.previous_sibling();
    while (last && last.type() != pugi::node_element)
        last = last.previous_sibling();
    if (!opc::xml::is(last, "w:p"))
        body.insert_child_before("w:p", sect);
    return impl;
}

std::unique_ptr<Document::Impl> loadPackage(const QByteArray& bytes, const opc::Limits& limits,
                                            const QString& label) {
    return loadEntries(opc::readZip(bytes, limits, label));
}

// ---- document

Document::Document(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
Document::~Document() = default;
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;

Document Document::blank(PageSize size) {
    return Document(blankImpl(size));
}

// Keeps the original bytes only when no part was left out and nothing was repaired, so that
// package() can hand them back unchanged. originalRevision records the revision at load time, and
// package() compares against it. Every opc::Error is retold with the label as the document's name.
Document Document::fromPackage(const QByteArray& bytes, const QString& label,
                               const opc::Limits& limits) {
    try {
        auto impl = loadPackage(bytes, limits, label);
        impl->label = label;
        if (impl->partsLeftOut.isEmpty() && !impl->repaired)
            impl->original = bytes;
        impl->originalRevision = impl->revision;
        Document doc(std::move(impl));
        doc.homeKey();
        return doc;
    } catch (const opc::Error& e) {
        throw e.retold(QStringLiteral("The document \"%1\" cannot be opened: %2.")
                           .arg(label, e.description()));
    }
}

Document Document::fromText(const QString& text) {
    Document doc = blank();
    doc.pasteText(text);
    doc.homeKey();
    return doc;
}

// restoreAll() runs first, so that every part is complete before it is copied. XML trees are
// deep-copied with reset(). The original bytes are not carried over, so the clone's package()
// always serializes.
Document Document::clone() const {
    d->restoreAll();
    auto impl = std::make_unique<Impl>();
    impl->order = d->order;
    impl->byLowerName = d->byLowerName;
    impl->types = d->types;
    impl->rels = d->rels;
    impl->main = d->main;
    impl->label = d->label;
    impl->pristine = d->pristine;
    for (const auto& [name, part] : d->parts) {
        Part copy{part.data, nullptr};
        if (part.xml) {
            copy.xml = std::make_unique<pugi::xml_document>();
            copy.xml->reset(*part.xml);
        }
        impl->parts[name] = std::move(copy);
    }
    // pugi nodes belong to their own tree, so the caret is mapped to the block at the same
    // position among the copied body's children.
    if (d->caretBefore) // the caret keeps its block by position
        for (pugi::xml_node a = d->body().first_child(), b = impl->body().first_child(); a && b;
             a = a.next_sibling(), b = b.next_sibling())
            if (a == d->caretBefore) {
                impl->caretBefore = b;
                break;
            }
    return Document(std::move(impl));
}

// Writes the content types first, then the relationships of the other sources, then every part
// except the main one, in archive order. When the main part has relationships, they go next and
// the main part goes last. Otherwise the last generated entry follows the main part; for example,
// with only [Content_Types].xml it is written after the main part.
QByteArray Document::serialize() const {
    d->restoreAll();
    std::vector<std::pair<std::string, std::string>> generated; // content types and rels
    generated.emplace_back("[Content_Types].xml", d->types.whole());
    for (const auto& [source, rels] : d->rels)
        if ((source.empty() || d->has(source)) && source != d->main)
            generated.emplace_back(opc::partname::relsOf(source), rels.whole());
    if (const opc::Relationships* mainRels = d->relsOfConst(d->main))
        generated.emplace_back(opc::partname::relsOf(d->main), mainRels->whole());
    // Sized once and never resized, so the serialized strings keep their addresses while entries
    // points at them until writeZip returns.
    std::vector<std::string> serialized(d->order.size());
    std::vector<std::pair<const std::string*, const std::string*>> entries;
    std::vector<bool> stored;
    auto add = [&](const std::string& name, const std::string& data, bool isStored) {
        entries.emplace_back(&name, &data);
        stored.push_back(isStored);
    };
    for (std::size_t i = 0; i + 1 < generated.size(); ++i)
        add(generated[i].first, generated[i].second, false);
    // The main part goes last, after its relationships, so an append touches the tail of the file.
    for (std::size_t i = 0; i < d->order.size(); ++i) {
        const std::string& name = d->order[i];
        if (name == d->main)
            continue;
        const Part& part = d->parts.at(name);
        if (part.xml)
            serialized[i] = opc::xml::serialize(*part.xml);
        // Parts with a parsed tree are written from it; untouched parts are written from their raw
        // data. compressedAlready() chooses storing without compression.
        add(name, part.xml ? serialized[i] : part.data.get(),
            opc::partname::compressedAlready(name));
    }
    if (d->relsOfConst(d->main))
        add(generated.back().first, generated.back().second, false);
    const Part& mainPart = d->parts.at(d->main);
    std::string mainXml = mainPart.xml ? opc::xml::serialize(*mainPart.xml) : mainPart.data.get();
    add(d->main, mainXml, false);
    if (!d->relsOfConst(d->main))
        add(generated.back().first, generated.back().second, false);
    return opc::writeZip(entries, stored);
}

// Returns the original archive unchanged when one was kept and the revision has not moved since
// loading; otherwise it builds a new package.
QByteArray Document::package() const {
    if (!d->original.isEmpty() && d->revision == d->originalRevision)
        return d->original;
    return serialize();
}

} // namespace engine::wml
