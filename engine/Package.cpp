/*
 * Reads and writes the zip packages behind Open Packaging Conventions documents through libzip,
 * and keeps their part-name, relationship and content-type bookkeeping. readZip opens the archive
 * once and checks every entry against the limits before anything is inflated. It then hands out
 * PartData handles that share one ZipArchive; each handle reads its entry on the first get() and
 * then drops its share, so the archive and its bytes live until the last unread handle is gone.
 * writeZip packs name and data pairs into a fresh in-memory archive. Relationships and
 * ContentTypes parse their XML parts, are edited in memory, and cache their serialized text until
 * the next change.
 */
#include "engine/Package.h"

#include "engine/Error.h"
#include "engine/Xml.h"

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <zip.h>

namespace engine {

namespace {

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

// Lets unique_ptr close an opened entry on every exit path, including the throws in read.
struct FileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

} // namespace

// ---- zip

class ZipArchive {
public:
    ZipArchive(const QByteArray& bytes, const QString& label) : bytes_(bytes), label_(label) {}
    // zip_discard closes the archive without writing anything back, which fits a read-only
    // archive.
    ~ZipArchive() {
        if (zip_)
            zip_discard(zip_);
    }
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // The buffer source is created with freep 0, so it reads bytes_ in place and never frees it.
    // When zip_open_from_source fails, the source still belongs to the caller and is freed here;
    // on success the archive owns it. The code reports ZIP_ER_EXISTS as an entry held twice.
    void open() {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source =
            zip_source_buffer_create(bytes_.constData(), zip_uint64_t(bytes_.size()), 0, &error);
        if (!source)
            throw Error(QStringLiteral("it could not be read as a zip archive"));
        zip_ = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
        if (!zip_) {
            zip_source_free(source);
            if (zip_error_code_zip(&error) == ZIP_ER_EXISTS) {
                zip_error_fini(&error);
                throw Error(QStringLiteral("its zip archive holds an entry twice"));
            }
            const QString why = QString::fromUtf8(zip_error_strerror(&error));
            zip_error_fini(&error);
            throw Error(QStringLiteral("it is a damaged or truncated zip archive (%1)").arg(why));
        }
        zip_error_fini(&error);
    }
    zip_t* zip() const { return zip_; }
    const QString& label() const { return label_; }
    // Indices can arrive with gaps, because readZip skips folder entries. Both vectors grow to
    // index + 1, and the skipped slots keep a zero size and an empty name.
    void declare(std::uint64_t index, std::string name, std::uint64_t size) {
        if (sizes_.size() <= index) {
            sizes_.resize(index + 1);
            names_.resize(index + 1);
        }
        sizes_[index] = size;
        names_[index] = std::move(name);
    }

    // The whole entry; libzip checks its checksum as the stream ends.
    std::string read(std::uint64_t index) const {
        const std::string& name = names_.at(index);
        const std::uint64_t size = sizes_.at(index);
        std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(zip_, index, 0));
        if (!file)
            throw Error(QStringLiteral("its entry \"%1\" cannot be read (%2)")
                            .arg(text(name), QString::fromUtf8(zip_strerror(zip_))));
        std::string data(std::size_t(size), '\0');
        std::uint64_t got = 0;
        while (got < size) {
            const zip_int64_t n = zip_fread(file.get(), data.data() + got, size - got);
            if (n <= 0)
                break;
            got += std::uint64_t(n);
        }
        char extra;
        // A stream longer than its declared size, or shorter, is a damaged or hostile entry.
        if (got != size || zip_fread(file.get(), &extra, 1) != 0)
            throw Error(QStringLiteral("its entry \"%1\" is damaged").arg(text(name)));
        return data;
    }

    std::uint64_t size(std::uint64_t index) const { return sizes_.at(index); }
    // The key is three 8-byte fields (method, checksum, uncompressed size) followed by the raw
    // compressed bytes. If comp_size is 500, the key is 524 bytes. Equal keys mean equal content,
    // so entries can be compared without inflating them. The result is an empty string on any
    // failure.
    std::string identity(std::uint64_t index) const {
        zip_stat_t st;
        zip_stat_init(&st);
        const zip_uint64_t wanted = ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC;
        if (zip_stat_index(zip_, index, 0, &st) != 0 || (st.valid & wanted) != wanted ||
            st.comp_size > std::uint64_t(bytes_.size()))
            return {};
        std::unique_ptr<zip_file_t, FileCloser> file(
            zip_fopen_index(zip_, index, ZIP_FL_COMPRESSED));
        if (!file)
            return {};
        std::string key;
        for (std::uint64_t field : {std::uint64_t(st.comp_method), std::uint64_t(st.crc),
                                    std::uint64_t(sizes_.at(index))})
            key.append(reinterpret_cast<const char*>(&field), sizeof field);
        const std::size_t head = key.size();
        key.resize(head + std::size_t(st.comp_size));
        std::uint64_t got = 0;
        while (got < st.comp_size) {
            const zip_int64_t n =
                zip_fread(file.get(), key.data() + head + got, st.comp_size - got);
            if (n <= 0)
                return {};
            got += std::uint64_t(n);
        }
        return key;
    }

private:
    QByteArray bytes_; // shared, not copied: the zip source reads from it
    QString label_;
    zip_t* zip_ = nullptr;
    std::vector<std::uint64_t> sizes_;
    std::vector<std::string> names_;
};

// The first call reads the entry, caches it and releases this handle's share of the archive; later
// calls return the cache. If read throws, loaded_ stays false and the archive is kept, so a later
// call tries again.
const std::string& PartData::get() const {
    if (!loaded_) {
        value_ = read();
        archive_.reset();
        loaded_ = true;
    }
    return value_;
}

// Unlike get, read leaves the cache empty and returns a fresh copy each time. Errors gain the
// label: with label "a.docx", "its entry "x" is damaged" becomes "The document "a.docx" cannot be
// opened: its entry "x" is damaged.". An empty label rethrows the error unchanged.
std::string PartData::read() const {
    if (loaded_)
        return value_;
    try {
        return archive_->read(index_);
    } catch (const Error& e) {
        if (archive_->label().isEmpty())
            throw;
        throw Error(QStringLiteral("The document \"%1\" cannot be opened: %2.")
                        .arg(archive_->label(), e.description()));
    }
}

// Before loading, this is the declared uncompressed size, which read later enforces.
std::size_t PartData::size() const {
    return loaded_ ? value_.size() : std::size_t(archive_->size(index_));
}

// Once loaded, the archive has been released, so no identity can be built and the result is empty.
std::string PartData::identity() const {
    return loaded_ ? std::string() : archive_->identity(index_);
}

ZipEntries readZip(const QByteArray& bytes, const Limits& limits, const QString& label) {
    auto archive = std::make_shared<ZipArchive>(bytes, label);
    archive->open();
    zip_t* zip = archive->zip();
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    // A negative count is libzip's error result.
    if (count < 0 || count > limits.maxEntries)
        throw Error(QStringLiteral("it holds too many entries"));
    ZipEntries result;
    result.entries.reserve(std::size_t(count));
    std::unordered_set<std::string> seen;
    std::int64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip, zip_uint64_t(i), 0, &st) != 0 || !st.name)
            throw Error(QStringLiteral("it is a damaged zip archive"));
        std::string name = st.name;
        if (!name.empty() && name.back() == '/')
            continue; // folder entries carry nothing
        // Names are compared after ASCII lowercasing, so "Word/Document.xml" and
        // "word/document.xml" count as the same entry.
        if (!seen.insert(partname::lower(name)).second)
            throw Error(
                QStringLiteral("its zip archive holds the entry \"%1\" twice").arg(text(name)));
        // Each entry must declare its size, and that size must not exceed maxPartSize.
        if (!(st.valid & ZIP_STAT_SIZE) || std::int64_t(st.size) > limits.maxPartSize)
            throw Error(QStringLiteral("its entry \"%1\" is too large").arg(text(name)));
        // The running total uses declared sizes only, so an oversized package is refused before
        // any entry is inflated.
        total += std::int64_t(st.size);
        if (total > limits.maxTotalSize)
            throw Error(QStringLiteral("its content is too large when unpacked"));
        archive->declare(zip_uint64_t(i), name, st.size);
        result.entries.emplace_back(std::move(name), PartData(archive, zip_uint64_t(i)));
    }
    return result;
}

// entries and stored run in parallel and must be the same length. zip_source_buffer does not copy,
// so every name and data string must stay alive until zip_close has written them.
QByteArray writeZip(const std::vector<std::pair<const std::string*, const std::string*>>& entries,
                    const std::vector<bool>& stored) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr;
    zip_error_fini(&error);
    if (!archive) {
        if (buffer)
            zip_source_free(buffer);
        throw Error(QStringLiteral("the document could not be packed"));
    }
    // zip_close would otherwise free the buffer; the extra reference keeps it so the written bytes
    // can be read back. For that reason both fail and the end of the function free it once more.
    zip_source_keep(buffer);
    auto fail = [&](const char* what) {
        zip_discard(archive);
        zip_source_free(buffer);
        throw Error(
            QStringLiteral("the document could not be packed (%1)").arg(QString::fromUtf8(what)));
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& name = *entries[i].first;
        const std::string& data = *entries[i].second;
        zip_source_t* src = zip_source_buffer(archive, data.data(), data.size(), 0);
        if (!src)
            fail(zip_strerror(archive));
        const zip_int64_t index = zip_file_add(archive, name.c_str(), src, ZIP_FL_ENC_UTF_8);
        // A source that zip_file_add did not accept is still the caller's to free.
        if (index < 0) {
            zip_source_free(src);
            fail(zip_strerror(archive));
        }
        // A stored entry goes in uncompressed; the others are deflated at level 6.
        zip_set_file_compression(archive, zip_uint64_t(index),
                                 stored[i] ? ZIP_CM_STORE : ZIP_CM_DEFLATE, stored[i] ? 0 : 6);
        // A fixed modification time makes the same entries always pack to the same bytes, whatever
        // the clock says.
        zip_file_set_mtime(archive, zip_uint64_t(index), 315532800 + 86400, 0); // 1980-01-02
    }
    // Entries are compressed and written only here. On failure the archive is still open, so fail
    // discards it.
    if (zip_close(archive) != 0)
        fail(zip_strerror(archive));
    QByteArray out;
    // The buffer is read back from its start after its size is taken by seeking to the end. A
    // failed open or an empty read leaves out empty, which is reported as a packing failure.
    if (zip_source_open(buffer) == 0) {
        zip_source_seek(buffer, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(buffer);
        zip_source_seek(buffer, 0, SEEK_SET);
        out.resize(qsizetype(size));
        zip_int64_t got = 0;
        while (got < size) {
            const zip_int64_t n =
                zip_source_read(buffer, out.data() + got, zip_uint64_t(size - got));
            if (n <= 0)
                break;
            got += n;
        }
        zip_source_close(buffer);
        out.resize(qsizetype(got));
    }
    zip_source_free(buffer);
    if (out.isEmpty())
        throw Error(QStringLiteral("the document could not be packed"));
    return out;
}

// ---- part names

namespace partname {

// Only A to Z are lowered. Bytes from 0x80 up pass unchanged, so UTF-8 names stay valid:
// "Media/Ä.PNG" becomes "media/Ä.png".
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return text;
}

// Only a dot in the last segment counts: "a/b.PNG" gives "png", while "word/media.v2/image" gives
// an empty string.
std::string extension(const std::string& name) {
    const auto slash = name.rfind('/');
    const auto dot = name.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    return lower(name.substr(dot + 1));
}

// A target starting with a slash is taken from the package root; any other target is joined to the
// source's folder. With source "word/document.xml", target "../media/a.png" becomes
// "word/../media/a.png" and then "media/a.png". Rising above the root, or a colon or backslash in
// the result, gives an empty string. The loop runs while start <= size so that the last segment is
// read.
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
    if (out.find(':') != std::string::npos || out.find('\\') != std::string::npos)
        return {};
    return out;
}

// "word/document.xml" gives "word/_rels/document.xml.rels". The package itself, with an empty
// source, gives "_rels/.rels".
std::string relsOf(const std::string& source) {
    const auto slash = source.rfind('/');
    if (slash == std::string::npos)
        return "_rels/" + source + ".rels";
    return source.substr(0, slash + 1) + "_rels/" + source.substr(slash + 1) + ".rels";
}

// This is the inverse of relsOf, and its suffix and folder checks ignore case.
// "word/_rels/document.xml.rels" gives "word/document.xml", and "_rels/.rels" gives an empty
// source with true.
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

// A target in the source's folder or below it becomes folder-relative; any other target becomes
// root-absolute. With source "word/document.xml", "word/media/a.png" gives "media/a.png" and
// "docProps/core.xml" gives "/docProps/core.xml". A top-level source always gets the slash form.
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
    // Targets are kept exactly as written, without resolving. An empty or repeated Id is refused,
    // so index_ maps each id to exactly one position in items_.
    Relationships rels;
    pugi::xml_document doc;
    xml::parse(doc, xml, where);
    const pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "Relationships")
        throw Error(
            QStringLiteral("its part \"%1\" is not a list of relationships").arg(text(where)));
    for (pugi::xml_node r = root.child("Relationship"); r; r = r.next_sibling("Relationship")) {
        Relationship rel{r.attribute("Id").value(), r.attribute("Type").value(),
                         r.attribute("Target").value(),
                         std::string_view(r.attribute("TargetMode").value()) == "External"};
        if (rel.id.empty() || rels.index_.count(rel.id))
            throw Error(
                QStringLiteral("its part \"%1\" holds a missing or repeated relationship id")
                    .arg(text(where)));
        rels.index_[rel.id] = rels.items_.size();
        rels.items_.push_back(std::move(rel));
    }
    return rels;
}

// An empty cache means "not built". After parse the part is therefore rebuilt from items_ rather
// than echoing the parsed text, and every edit clears the cache.
std::string Relationships::serialize() const {
    if (!serialized_.empty())
        return serialized_;
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Relationships");
    root.append_attribute("xmlns") = ns::Relationships;
    for (const auto& rel : items_) {
        pugi::xml_node r = root.append_child("Relationship");
        r.append_attribute("Id") = rel.id.c_str();
        r.append_attribute("Type") = rel.type.c_str();
        r.append_attribute("Target") = rel.target.c_str();
        if (rel.external)
            r.append_attribute("TargetMode") = "External";
    }
    return serialized_ = xml::serialize(doc);
}

// The pointer aims into items_, so a later add or remove can leave it dangling.
const Relationship* Relationships::byId(const std::string& id) const {
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : &items_[it->second];
}

const Relationship* Relationships::firstOfType(const std::string& type) const {
    for (const auto& rel : items_)
        if (rel.type == type)
            return &rel;
    return nullptr;
}

// next_ counts upward, skipping any id already present, so a parsed "rId5" is never handed out
// twice. The returned id is the new entry's.
std::string Relationships::add(const std::string& type, const std::string& target, bool external) {
    std::string id;
    do
        id = "rId" + std::to_string(next_++);
    while (index_.count(id));
    index_[id] = items_.size();
    items_.push_back({id, type, target, external});
    serialized_.clear();
    return id;
}

void Relationships::retarget(const std::string& id, const std::string& target) {
    if (auto it = index_.find(id); it != index_.end()) {
        items_[it->second].target = target;
        serialized_.clear();
    }
}

// Erasing shifts every later entry down one place, so the whole id-to-position index is rebuilt.
// An unknown id changes nothing.
void Relationships::remove(const std::string& id) {
    auto it = index_.find(id);
    if (it == index_.end())
        return;
    items_.erase(items_.begin() + std::ptrdiff_t(it->second));
    serialized_.clear();
    index_.clear();
    for (std::size_t i = 0; i < items_.size(); ++i)
        index_[items_[i].id] = i;
}

// ---- content types

ContentTypes ContentTypes::parse(const std::string& xmlText) {
    // Extensions and part names are stored lowercased, and part names lose their leading slash. A
    // repeated key keeps the last value.
    ContentTypes types;
    pugi::xml_document doc;
    xml::parse(doc, xmlText, "[Content_Types].xml");
    const pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "Types")
        throw Error(QStringLiteral("its list of content types is damaged"));
    for (pugi::xml_node d = root.child("Default"); d; d = d.next_sibling("Default"))
        types.defaults_[partname::lower(d.attribute("Extension").value())] =
            d.attribute("ContentType").value();
    for (pugi::xml_node o = root.child("Override"); o; o = o.next_sibling("Override")) {
        std::string name = o.attribute("PartName").value();
        if (!name.empty() && name[0] == '/')
            name.erase(0, 1);
        types.overrides_[partname::lower(name)] = o.attribute("ContentType").value();
    }
    return types;
}

// The leading slash of each part name is restored on output. The cache works as in Relationships.
std::string ContentTypes::serialize() const {
    if (!serialized_.empty())
        return serialized_;
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Types");
    root.append_attribute("xmlns") = ns::ContentTypes;
    for (const auto& [ext, type] : defaults_) {
        pugi::xml_node d = root.append_child("Default");
        d.append_attribute("Extension") = ext.c_str();
        d.append_attribute("ContentType") = type.c_str();
    }
    for (const auto& [name, type] : overrides_) {
        pugi::xml_node o = root.append_child("Override");
        o.append_attribute("PartName") = ("/" + name).c_str();
        o.append_attribute("ContentType") = type.c_str();
    }
    return serialized_ = xml::serialize(doc);
}

// An override for the exact part wins. Otherwise the default for its extension applies, and an
// empty string is returned when neither exists.
std::string ContentTypes::typeOf(const std::string& partName) const {
    auto o = overrides_.find(partname::lower(partName));
    if (o != overrides_.end())
        return o->second;
    auto d = defaults_.find(partname::extension(partName));
    return d == defaults_.end() ? std::string() : d->second;
}

// A new extension other than xml or rels gets a Default: "word/media/a.png" with no png default
// adds one. If a matching default already exists, any override for the part is dropped. Otherwise
// the part gets an override, so xml and rels parts without a matching default always go by
// override.
void ContentTypes::set(const std::string& partName, const std::string& type) {
    const std::string ext = partname::extension(partName);
    auto d = defaults_.find(ext);
    if (d == defaults_.end() && !ext.empty() && ext != "xml" && ext != "rels") {
        defaults_[ext] = type;
        serialized_.clear();
        return;
    }
    if (d != defaults_.end() && d->second == type)
        return remove(partName);
    std::string& current = overrides_[partname::lower(partName)];
    if (current != type) {
        current = type;
        serialized_.clear();
    }
}

// Only overrides are removed; a default shared by other parts stays.
void ContentTypes::remove(const std::string& partName) {
    if (overrides_.erase(partname::lower(partName)))
        serialized_.clear();
}

} // namespace engine
