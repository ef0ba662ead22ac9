/*
 * Provides part-name arithmetic and the two XML parts a package generates, relationships and
 * content types, on a serialization cached by GeneratedText. Relationships and ContentTypes keep
 * their entries in vectors with a lookup by key beside them. An edit that only appends calls
 * grew(), which splices the new element before the root's closing tag in the held text; any other
 * edit calls changed(), which drops the text so the next serialize() rebuilds it through build().
 * A rebuild after a change draws a new epoch while appends keep it, and release() acts only for
 * the current epoch. SharedText interns type strings behind one process-wide mutex.
 */
#include "engine/opc/Package.h"

#include "engine/opc/Error.h"
#include "engine/opc/Xml.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_set>

namespace engine::opc {

namespace {

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

// ---- part names

namespace partname {

// ASCII only: other bytes, including each byte of a UTF-8 sequence, pass unchanged, so only ASCII
// letters compare case-insensitively.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return text;
}

// "word/media/Image1.PNG" gives "png"; "a.b/c" and a name without a dot give "", since a dot
// before the last slash belongs to a folder.
std::string extension(const std::string& name) {
    const auto slash = name.rfind('/');
    const auto dot = name.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    return lower(name.substr(dot + 1));
}

bool compressedAlready(const std::string& name) {
    static const std::unordered_set<std::string> Compressed = {"png", "jpg", "jpeg", "gif",
                                                               "wdp", "mp3", "mp4"};
    return Compressed.count(extension(name)) > 0;
}

// Example: source "word/document.xml" with target "../customXml/item1.xml" builds
// "word/../customXml/item1.xml"; its ".." pops "word", giving "customXml/item1.xml".
std::string resolve(const std::string& source, const std::string& target) {
    std::string path;
    if (!target.empty() && target[0] == '/')
        path = target.substr(1);
    else {
        const auto slash = source.rfind('/');
        path = (slash == std::string::npos ? std::string() : source.substr(0, slash + 1)) + target;
    }
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (start <= path.size()) {
        auto end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string segment = path.substr(start, end - start);
        // A ".." with nothing to pop would leave the package, so the whole target resolves to "".
        if (segment == "..") {
            if (segments.empty())
                return {}; // above the package's root
            segments.pop_back();
        } else if (!segment.empty() && segment != ".")
            segments.push_back(segment);
        start = end + 1;
    }
    std::string out;
    for (const auto& s : segments)
        out += (out.empty() ? "" : "/") + s;
    // A colon or backslash, as in a URL or a drive path, also yields "" rather than a part name.
    if (out.find(':') != std::string::npos || out.find('\\') != std::string::npos)
        return {};
    return out;
}

std::string relsOf(const std::string& source) {
    const auto slash = source.rfind('/');
    if (slash == std::string::npos)
        return "_rels/" + source + ".rels";
    return source.substr(0, slash + 1) + "_rels/" + source.substr(slash + 1) + ".rels";
}

// The inverse of relsOf, checked without ASCII case: "word/_rels/document.xml.rels" sets `source`
// to "word/document.xml" and "_rels/.rels" sets it to ""; on false `source` is untouched.
bool sourceOfRels(const std::string& name, std::string& source) {
    const std::string lowered = lower(name);
    if (lowered.size() < 5 || lowered.compare(lowered.size() - 5, 5, ".rels") != 0)
        return false;
    const auto slash = name.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
    const std::string file = name.substr(slash == std::string::npos ? 0 : slash + 1);
    if (folder.size() < 6 || lower(folder.substr(folder.size() - 6)) != "_rels/")
        return false;
    source = folder.substr(0, folder.size() - 6) + file.substr(0, file.size() - 5);
    return true;
}

// The folder prefix must match exactly, case included: from "word/document.xml",
// "word/media/a.png" becomes "media/a.png" while "customXml/item1.xml" comes back as
// "/customXml/item1.xml", read from the root.
std::string relative(const std::string& source, const std::string& target) {
    const auto slash = source.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : source.substr(0, slash + 1);
    if (!folder.empty() && target.compare(0, folder.size(), folder) == 0)
        return target.substr(folder.size());
    return "/" + target;
}

} // namespace partname

// ---- relationships

Relationships Relationships::parse(const std::string& xml, const std::string& where) {
    // Ids must be non-empty and unique; TargetMode counts as external only when exactly
    // "External". next_ stays 1, so add() steps past ids already used.
    Relationships rels;
    pugi::xml_document doc;
    xml::parse(doc, xml, where);
    const pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "Relationships")
        throw Error(
            ErrorKind::CannotRead,
            QStringLiteral("its part \"%1\" is not a list of relationships").arg(text(where)));
    for (pugi::xml_node r = root.child("Relationship"); r; r = r.next_sibling("Relationship")) {
        Relationship rel{r.attribute("Id").value(), r.attribute("Type").value(),
                         r.attribute("Target").value(),
                         std::string_view(r.attribute("TargetMode").value()) == "External"};
        if (rel.id.empty() || rels.positionOf(rel.id))
            throw Error(
                ErrorKind::CannotRead,
                QStringLiteral("its part \"%1\" holds a missing or repeated relationship id")
                    .arg(text(where)));
        rels.index_.add(rel.id, rels.items_.size());
        rels.items_.push_back(std::move(rel));
    }
    return rels;
}

namespace {

// Puts `element`, printed as a whole serialization prints it, before the closing tag of
// `serialized`; false when the root has no closing tag to grow before.
bool appendBeforeClosing(std::string& serialized, pugi::xml_node element) {
    // Only the last '<' is examined: a self-closing root, or a held tail that has lost its closing
    // tag's '<', gives no closing tag and so false.
    const auto at = serialized.rfind('<');
    if (at == std::string::npos || at + 1 >= serialized.size() || serialized[at + 1] != '/')
        return false;
    const std::string closing = serialized.substr(at);
    serialized.resize(at);
    serialized += xml::print(element);
    serialized += closing;
    return true;
}

void writeRelationship(pugi::xml_node parent, const Relationship& rel) {
    pugi::xml_node r = parent.append_child("Relationship");
    r.append_attribute("Id") = rel.id.c_str();
    r.append_attribute("Type") = rel.type.str().c_str();
    r.append_attribute("Target") = rel.target.c_str();
    if (rel.external)
        r.append_attribute("TargetMode") = "External";
}

void writeOverride(pugi::xml_node parent, const std::string& name, const std::string& type) {
    pugi::xml_node o = parent.append_child("Override");
    o.append_attribute("PartName") = ("/" + name).c_str();
    o.append_attribute("ContentType") = type.c_str();
}

} // namespace

// The counter is process-wide and starts at 1, so a drawn value is never 0 and two texts never
// share one; 0 means none drawn since the last reset.
std::uint64_t TextEpoch::current() {
    static std::atomic<std::uint64_t> next{1};
    if (value == 0)
        value = next++;
    return value;
}

SharedText::SharedText() : SharedText(std::string_view()) {}

SharedText::SharedText(std::string_view text) {
    // The values seen first are kept for the process: the few dozen types documents use. A
    // document with types of its own beyond those keeps its own, and leaves nothing behind.
    static constexpr std::size_t Kept = 1024;
    // Keys view the strings that the map's own shared pointers keep alive, so no key outlives its
    // text.
    static std::unordered_map<std::string_view, std::shared_ptr<const std::string>> values;
    static std::mutex guard;
    const std::lock_guard<std::mutex> lock(guard);
    if (auto found = values.find(text); found != values.end()) {
        text_ = found->second;
        return;
    }
    text_ = std::make_shared<const std::string>(text);
    if (values.size() < Kept)
        values.emplace(*text_, text_);
}

// After release() the held text is only a tail, so it is rebuilt whole; from_ is nonzero then, so
// the epoch stays, since the bytes are the same text.
const std::string& GeneratedText::serialize() const {
    if (!text_.empty() && from_ == 0)
        return text_;
    if (from_ == 0) // not asked for since it changed: a new text
        epoch_.value = 0;
    text_ = whole();
    from_ = 0;
    return text_;
}

std::string GeneratedText::whole() const {
    if (!text_.empty() && from_ == 0)
        return text_;
    pugi::xml_document doc;
    build(doc);
    return xml::serialize(doc);
}

const std::string& GeneratedText::held() const {
    return text_.empty() ? serialize() : text_;
}

std::uint64_t GeneratedText::epoch() const {
    held();
    return epoch_.current();
}

void GeneratedText::release(std::uint64_t upTo, std::uint64_t epoch) {
    // Ignored when the epoch is stale, when upTo is not past what is already dropped, or when
    // nothing would be left. Example: 100 bytes held from 0, release(60, e) keeps 40 and sets
    // from_ to 60.
    if (text_.empty() || epoch_.value != epoch || upTo <= from_ || upTo - from_ >= text_.size())
        return;
    text_ = text_.substr(std::size_t(upTo - from_)); // a copy: the old room goes with it
    from_ = upTo;
}

void GeneratedText::grew(pugi::xml_node element) {
    // A text never built has nothing to grow; the next serialize() builds it with the element
    // included.
    if (text_.empty() || !appendBeforeClosing(text_, element))
        changed();
}

void Relationships::build(pugi::xml_document& doc) const {
    pugi::xml_node root = doc.append_child("Relationships");
    root.append_attribute("xmlns") = ns::Relationships;
    for (const auto& rel : items_)
        writeRelationship(root, rel);
}

// index_ maps ids to positions in items_; the lambda reads back the id stored at a position.
std::optional<std::size_t> Relationships::positionOf(const std::string& id) const {
    return index_.find(id, [&](std::size_t at) -> const std::string& { return items_[at].id; });
}

const Relationship* Relationships::byId(const std::string& id) const {
    const auto at = positionOf(id);
    return at ? &items_[*at] : nullptr;
}

const Relationship* Relationships::firstOfType(const std::string& type) const {
    for (const auto& rel : items_)
        if (rel.type.str() == type)
            return &rel;
    return nullptr;
}

std::string Relationships::add(const std::string& type, const std::string& target, bool external) {
    std::string id;
    // Counts on from next_, skipping ids in use: after parsing rId1 to rId3 the first add tries
    // rId1, rId2, rId3, takes rId4, and leaves next_ at 5.
    do
        id = "rId" + std::to_string(next_++);
    while (positionOf(id));
    index_.add(id, items_.size());
    items_.push_back({id, type, target, external});
    pugi::xml_document element;
    writeRelationship(element, items_.back());
    grew(element.first_child());
    return id;
}

// An unknown id is ignored; a new target is not an append, so the text is rebuilt.
void Relationships::retarget(const std::string& id, const std::string& target) {
    if (const auto at = positionOf(id)) {
        items_[*at].target = target;
        changed();
    }
}

void Relationships::remove(const std::string& id) {
    const auto at = positionOf(id);
    if (!at)
        return;
    items_.erase(items_.begin() + std::ptrdiff_t(*at));
    changed();
    // Erasing shifts later positions, so the index is rebuilt from items_.
    index_.clear();
    for (std::size_t i = 0; i < items_.size(); ++i)
        index_.add(items_[i].id, i);
}

// ---- content types

ContentTypes ContentTypes::parse(const std::string& xmlText) {
    // A later Default for an extension replaces an earlier one; overrides go through setOverride,
    // so they lose the leading slash and a name repeated in any case replaces its entry in place.
    ContentTypes types;
    pugi::xml_document doc;
    xml::parse(doc, xmlText, "[Content_Types].xml");
    const pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "Types")
        throw Error(ErrorKind::CannotRead, QStringLiteral("its list of content types is damaged"));
    for (pugi::xml_node d = root.child("Default"); d; d = d.next_sibling("Default"))
        types.defaults_[partname::lower(d.attribute("Extension").value())] =
            d.attribute("ContentType").value();
    for (pugi::xml_node o = root.child("Override"); o; o = o.next_sibling("Override")) {
        std::string name = o.attribute("PartName").value();
        if (!name.empty() && name[0] == '/')
            name.erase(0, 1);
        types.setOverride(name, o.attribute("ContentType").value());
    }
    return types;
}

void ContentTypes::build(pugi::xml_document& doc) const {
    pugi::xml_node root = doc.append_child("Types");
    root.append_attribute("xmlns") = ns::ContentTypes;
    for (const auto& [ext, type] : defaults_) {
        pugi::xml_node d = root.append_child("Default");
        d.append_attribute("Extension") = ext.c_str();
        d.append_attribute("ContentType") = type.c_str();
    }
    for (const Override& o : overrides_)
        writeOverride(root, o.name, o.type);
}

void ContentTypes::setOverride(const std::string& name, const std::string& type) {
    // Keyed by lower-case name but stored as spelled, so "Word/A.xml" and "word/a.xml" share one
    // override.
    auto [at, added] = overrideAt_.try_emplace(partname::lower(name), overrides_.size());
    if (!added) {
        Override& current = overrides_[at->second];
        // Only a different type or spelling rewrites it, and a rewrite is not an append, so the
        // text is rebuilt.
        if (!(current.type == type) || current.name != name) {
            current = {name, type};
            changed();
        }
        return;
    }
    overrides_.push_back({name, type});
    pugi::xml_document element;
    writeOverride(element, name, type);
    grew(element.first_child());
}

std::string ContentTypes::typeOf(const std::string& partName) const {
    auto o = overrideAt_.find(partname::lower(partName));
    if (o != overrideAt_.end())
        return overrides_[o->second].type;
    auto d = defaults_.find(partname::extension(partName));
    return d == defaults_.end() ? std::string() : d->second;
}

void ContentTypes::set(const std::string& partName, const std::string& type) {
    const std::string ext = partname::extension(partName);
    auto d = defaults_.find(ext);
    // A new extension gets a default, which then types every part with it that lacks an override;
    // xml, rels and names with no extension get overrides instead. "word/media/image1.png" adds a
    // png default.
    if (d == defaults_.end() && !ext.empty() && ext != "xml" && ext != "rels") {
        defaults_[ext] = type;
        changed();
        return;
    }
    // When the default already gives this type the override is redundant and is dropped; otherwise
    // the part gets one.
    if (d != defaults_.end() && d->second == type)
        return remove(partName);
    setOverride(partName, type);
}

void ContentTypes::remove(const std::string& partName) {
    auto at = overrideAt_.find(partname::lower(partName));
    if (at == overrideAt_.end())
        return;
    overrides_.erase(overrides_.begin() + std::ptrdiff_t(at->second));
    overrideAt_.clear();
    for (std::size_t i = 0; i < overrides_.size(); ++i)
        overrideAt_[partname::lower(overrides_[i].name)] = i;
    changed();
}

} // namespace engine::opc
