#pragma once

// The package layer: zip entries, content types, relationships and part names.

#include "engine/opc/DigestIndex.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::opc {

// Bounds that keep a hostile package from exhausting memory.
struct Limits {
    std::int64_t maxPartSize = std::int64_t(256) << 20;
    std::int64_t maxTotalSize = std::int64_t(1) << 30;
    std::int64_t maxEntries = 50000;
    // Plain text takes many times its size once it is paragraphs of a document.
    std::int64_t maxTextSize = std::int64_t(32) << 20;
};

namespace ns {
inline constexpr const char* Relationships =
    "http://schemas.openxmlformats.org/package/2006/relationships";
inline constexpr const char* ContentTypes =
    "http://schemas.openxmlformats.org/package/2006/content-types";
} // namespace ns

namespace reltype {
inline const std::string Base =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
inline const std::string OfficeDocument = Base + "officeDocument";
inline const std::string Styles = Base + "styles";
inline const std::string Numbering = Base + "numbering";
inline const std::string FontTable = Base + "fontTable";
inline const std::string Settings = Base + "settings";
inline const std::string Theme = Base + "theme";
inline const std::string Image = Base + "image";
inline const std::string Hyperlink = Base + "hyperlink";
inline const std::string Footnotes = Base + "footnotes";
inline const std::string Endnotes = Base + "endnotes";
inline const std::string Comments = Base + "comments";
inline const std::string Header = Base + "header";
inline const std::string Footer = Base + "footer";
} // namespace reltype

// Names one text of a generated part and the additions made to it since; a copy starts a text of
// its own, since it may grow apart from the original.
struct TextEpoch {
    std::uint64_t value = 0;
    TextEpoch() = default;
    TextEpoch(const TextEpoch&) {}
    TextEpoch& operator=(const TextEpoch&) {
        value = 0;
        return *this;
    }
    // The value, drawn fresh the first time it is asked for since the text was written.
    std::uint64_t current();
};

// A text of which packages hold few distinct values (relationship and content types), shared by
// every part that carries it rather than copied into each.
class SharedText {
public:
    SharedText();
    SharedText(std::string_view text);
    SharedText(const std::string& text) : SharedText(std::string_view(text)) {}
    SharedText(const char* text) : SharedText(std::string_view(text)) {}
    const std::string& str() const { return *text_; }
    operator const std::string&() const { return *text_; }
    friend bool operator==(const SharedText& a, const SharedText& b) {
        return a.text_ == b.text_ || *a.text_ == *b.text_;
    }
    friend bool operator==(const SharedText& a, const std::string& b) { return *a.text_ == b; }

private:
    std::shared_ptr<const std::string> text_;
};

// The text of a relationships or content-types part, kept between saves, since saves ask for it
// often, and grown before its closing tag. Once a save wrote it, the bytes the file holds may be
// let go of: only what was added since stays, `heldFrom()` bytes into the text.
class GeneratedText {
public:
    virtual ~GeneratedText() = default;
    // The whole text.
    const std::string& serialize() const;
    // The whole text, not kept: what was let go of is not brought back into memory.
    std::string whole() const;
    // The end of the text that is held, from byte `heldFrom()` on.
    const std::string& held() const;
    std::uint64_t heldFrom() const { return from_; }
    // Changes whenever the text changes other than by growing before its closing tag, so a save
    // in place can write only what was added.
    std::uint64_t epoch() const;
    // Lets go of the first `upTo` bytes of the text, as of `epoch`, which a file now holds.
    void release(std::uint64_t upTo, std::uint64_t epoch);

protected:
    GeneratedText() = default;
    GeneratedText(const GeneratedText&) = default;
    GeneratedText& operator=(const GeneratedText&) = default;
    // The whole part, built from what the object holds.
    virtual void build(pugi::xml_document& doc) const = 0;
    // `element` was added at the end of the root.
    void grew(pugi::xml_node element);
    // Anything else changed.
    void changed() {
        text_.clear();
        from_ = 0;
    }

private:
    // Empty until asked for; an addition grows it, another change empties it.
    mutable std::string text_;
    mutable std::uint64_t from_ = 0;
    mutable TextEpoch epoch_;
};

struct Relationship {
    std::string id;
    SharedText type;
    std::string target;
    bool external = false;
};

// One .rels part.
class Relationships : public GeneratedText {
public:
    // Throws Error naming `where` when the XML is not a relationships part.
    static Relationships parse(const std::string& xml, const std::string& where);

    const Relationship* byId(const std::string& id) const;
    const Relationship* firstOfType(const std::string& type) const;
    // Adds a relationship under a fresh id and returns the id.
    std::string add(const std::string& type, const std::string& target, bool external);
    const std::vector<Relationship>& items() const { return items_; }
    void remove(const std::string& id);
    // Points an existing relationship at another target.
    void retarget(const std::string& id, const std::string& target);

protected:
    void build(pugi::xml_document& doc) const override;

private:
    std::vector<Relationship> items_;
    std::optional<std::size_t> positionOf(const std::string& id) const;
    DigestIndex<std::string> index_;
    long next_ = 1;
};

class ContentTypes : public GeneratedText {
public:
    static ContentTypes parse(const std::string& xml);
    // The type of a part name (no leading '/'), empty when unknown.
    std::string typeOf(const std::string& partName) const;
    // Makes `partName` carry `type`, by its extension's default when that fits.
    void set(const std::string& partName, const std::string& type);
    void remove(const std::string& partName);

protected:
    void build(pugi::xml_document& doc) const override;

private:
    void setOverride(const std::string& name, const std::string& type);

    std::map<std::string, std::string> defaults_; // lower-case extension -> type
    struct Override {
        std::string name; // as the package spells it
        SharedText type;
    };
    // In the order added: a new one goes at the end, so the part grows where a save in place
    // can append to it.
    std::vector<Override> overrides_;
    std::unordered_map<std::string, std::size_t> overrideAt_; // by lower-case part name
};

namespace partname {
// The part a relationship of `source` points at; empty when it leaves the package.
std::string resolve(const std::string& source, const std::string& target);
// The relationships part name of `source` ("" is the package itself).
std::string relsOf(const std::string& source);
// The source of a relationships part, or nullopt-like false when `name` is none.
bool sourceOfRels(const std::string& name, std::string& source);
// `target` written relative to the folder of `source`.
std::string relative(const std::string& source, const std::string& target);
std::string extension(const std::string& name);
// Pictures and media that are compressed already: a package stores them as they are.
bool compressedAlready(const std::string& name);
std::string lower(std::string text);
} // namespace partname

class ZipArchive;

// Where the bytes of a part that were let go of are read again.
class PartSource {
public:
    virtual ~PartSource() = default;
    virtual std::string load() const = 0;
};

// A part's bytes, inflated from its archive on first use: most of a source's parts are never read.
class PartData {
public:
    PartData() = default;
    explicit PartData(std::string bytes) : value_(std::move(bytes)), loaded_(true) {}
    PartData(std::shared_ptr<const ZipArchive> archive, std::uint64_t index)
        : archive_(std::move(archive)), index_(index), loaded_(false) {}
    // Bytes `size` long that `source` reads when they are asked for: a part written to a file.
    PartData(std::shared_ptr<const PartSource> source, std::size_t size)
        : load_(std::move(source)), index_(size), loaded_(false) {}

    // Throws Error when the entry turns out damaged.
    const std::string& get() const;
    // The bytes, without keeping them: a part parsed elsewhere needs no copy of its own.
    std::string read() const;
    // What makes an entry still in its archive the same as another: its compressed bytes, method,
    // checksum and size; equal identities inflate to equal bytes. Empty when the bytes are in
    // memory.
    std::string identity() const;
    std::size_t size() const;
    // Where bytes not yet read come from, when that is not an archive.
    const PartSource* source() const { return loaded_ ? nullptr : load_.get(); }
    operator const std::string&() const { return get(); }
    void clear() {
        std::string().swap(value_);
        archive_.reset();
        load_.reset();
        loaded_ = true;
    }
    friend bool operator==(const PartData& a, const std::string& b) { return a.get() == b; }

private:
    mutable std::string value_;
    mutable std::shared_ptr<const ZipArchive> archive_;
    mutable std::shared_ptr<const PartSource> load_;
    std::uint64_t index_ = 0; // in the archive; the size for `load_`
    mutable bool loaded_ = true;
};

} // namespace engine::opc
