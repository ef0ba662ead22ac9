#pragma once

// The package layer: zip entries, content types, relationships and part names.

#include <cstdint>
#include <map>
#include <QByteArray>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Bounds that keep a hostile package from exhausting memory.
struct Limits {
    std::int64_t maxPartSize = std::int64_t(256) << 20;
    std::int64_t maxTotalSize = std::int64_t(1) << 30;
    std::int64_t maxEntries = 50000;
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

struct Relationship {
    std::string id;
    std::string type;
    std::string target;
    bool external = false;
};

// One .rels part.
class Relationships {
public:
    // Throws Error naming `where` when the XML is not a relationships part.
    static Relationships parse(const std::string& xml, const std::string& where);
    std::string serialize() const;

    const Relationship* byId(const std::string& id) const;
    const Relationship* firstOfType(const std::string& type) const;
    // Adds a relationship under a fresh id and returns the id.
    std::string add(const std::string& type, const std::string& target, bool external);
    const std::vector<Relationship>& items() const { return items_; }
    void remove(const std::string& id);

private:
    std::vector<Relationship> items_;
    std::unordered_map<std::string, std::size_t> index_;
    long next_ = 1;
};

class ContentTypes {
public:
    static ContentTypes parse(const std::string& xml);
    std::string serialize() const;
    // The type of a part name (no leading '/'), empty when unknown.
    std::string typeOf(const std::string& partName) const;
    // Makes `partName` carry `type`, by its extension's default when that fits.
    void set(const std::string& partName, const std::string& type);
    void remove(const std::string& partName);

private:
    std::map<std::string, std::string> defaults_;  // lower-case extension -> type
    std::map<std::string, std::string> overrides_; // lower-case part name -> type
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
std::string lower(std::string text);
} // namespace partname

// Zip entries in order. Reading checks the bounds, duplicates and the archive's integrity.
struct ZipEntries {
    std::vector<std::pair<std::string, std::string>> entries;
};
ZipEntries readZip(const QByteArray& bytes, const Limits& limits);
// `stored` lists entries written without compression (media already compressed).
QByteArray writeZip(const std::vector<std::pair<const std::string*, const std::string*>>& entries,
                    const std::vector<bool>& stored);

} // namespace engine
