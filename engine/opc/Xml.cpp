/*
 * Checks, parses and writes back the XML parts of a package using pugixml. parse rejects text that
 * is not UTF-8 (unless it starts with a UTF-16 byte order mark), has too many start tags, is not
 * well-formed, carries a document type declaration or nests too deeply, and then passes the tree
 * to normalise. normalise leaves a part alone when its declarations already use the canonical
 * prefixes. Otherwise Normaliser walks the tree once, gives each namespace a single prefix across
 * the part, renames elements, attributes and markup-compatibility values to it, and moves every
 * declaration to the root. serialize and print turn trees back into UTF-8 text, and the four
 * element helpers skip siblings that are not elements.
 */
#include "engine/opc/Xml.h"

#include "engine/opc/Error.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <QLocale>

#include <sstream>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine::opc::xml {

// Accepts only shortest-form sequences of two to four bytes that encode scalar values up to
// U+10FFFF outside the surrogate range. A lone continuation byte, or a lead byte such as 0xF8,
// fails the lead-byte tests.
bool validUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            // Markup is mostly ASCII: eight bytes at a time while no high bit is set.
            std::uint64_t word;
            // An eight-byte word with no high bit set holds only ASCII, so it is skipped whole.
            // The single-byte step below handles the tail, or the ASCII bytes that come just
            // before a non-ASCII byte inside a word.
            while (end - p >= 8 && (std::memcpy(&word, p, 8), (word & 0x8080808080808080u) == 0))
                p += 8;
            if (p < end && *p < 0x80)
                ++p;
            continue;
        }
        int extra;
        unsigned min;
        unsigned code;
        if ((c & 0xE0) == 0xC0) {
            extra = 1, min = 0x80, code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, min = 0x800, code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, min = 0x10000, code = c & 0x07;
        } else
            return false;
        // The lead byte needs `extra` bytes after it. With two bytes left, a three-byte lead
        // (extra 2) gives 2 <= 2 and fails.
        if (end - p <= extra)
            return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (p[i] & 0x3F);
        }
        // Rejects overlong forms. For example, C0 80 decodes to 0, which is below min 0x80. Values
        // past U+10FFFF and UTF-16 surrogate halves are rejected too.
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        p += extra + 1;
    }
    return true;
}

namespace {

// The prefixes the engine names elements by, and the ones word processors write for the
// extension namespaces. An empty prefix is the default namespace.
const std::unordered_map<std::string_view, std::string_view>& canonicalPrefixes() {
    // Keys are namespace URIs and values are prefixes. Two URIs map to the empty prefix, so
    // canonicalUris, which skips empty prefixes, inverts only the prefixed entries.
    static const std::unordered_map<std::string_view, std::string_view> Prefixes = {
        {"http://schemas.openxmlformats.org/package/2006/relationships", ""},
        {"http://schemas.openxmlformats.org/package/2006/content-types", ""},
        {"http://schemas.openxmlformats.org/wordprocessingml/2006/main", "w"},
        {"http://schemas.openxmlformats.org/officeDocument/2006/relationships", "r"},
        {"http://schemas.openxmlformats.org/officeDocument/2006/math", "m"},
        {"http://schemas.openxmlformats.org/markup-compatibility/2006", "mc"},
        {"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing", "wp"},
        {"http://schemas.openxmlformats.org/drawingml/2006/main", "a"},
        {"http://schemas.openxmlformats.org/drawingml/2006/picture", "pic"},
        {"http://schemas.openxmlformats.org/drawingml/2006/chart", "c"},
        {"http://schemas.openxmlformats.org/drawingml/2006/diagram", "dgm"},
        {"http://schemas.openxmlformats.org/drawingml/2006/lockedCanvas", "lc"},
        {"http://schemas.openxmlformats.org/schemaLibrary/2006/main", "sl"},
        {"urn:schemas-microsoft-com:vml", "v"},
        {"urn:schemas-microsoft-com:office:office", "o"},
        {"urn:schemas-microsoft-com:office:word", "w10"},
        {"urn:schemas-microsoft-com:office:excel", "x"},
        {"http://schemas.microsoft.com/office/word/2006/wordml", "wne"},
        {"http://schemas.microsoft.com/office/word/2010/wordml", "w14"},
        {"http://schemas.microsoft.com/office/word/2012/wordml", "w15"},
        {"http://schemas.microsoft.com/office/word/2015/wordml/symex", "w16se"},
        {"http://schemas.microsoft.com/office/word/2016/wordml/cid", "w16cid"},
        {"http://schemas.microsoft.com/office/word/2018/wordml", "w16"},
        {"http://schemas.microsoft.com/office/word/2018/wordml/cex", "w16cex"},
        {"http://schemas.microsoft.com/office/word/2020/wordml/sdtdatahash", "w16sdtdh"},
        {"http://schemas.microsoft.com/office/word/2010/wordprocessingDrawing", "wp14"},
        {"http://schemas.microsoft.com/office/word/2010/wordprocessingCanvas", "wpc"},
        {"http://schemas.microsoft.com/office/word/2010/wordprocessingGroup", "wpg"},
        {"http://schemas.microsoft.com/office/word/2010/wordprocessingInk", "wpi"},
        {"http://schemas.microsoft.com/office/word/2010/wordprocessingShape", "wps"},
        {"http://schemas.microsoft.com/office/drawing/2014/chartex", "cx"},
        {"http://schemas.microsoft.com/office/drawing/2010/main", "a14"},
        {"http://schemas.microsoft.com/office/drawing/2016/ink", "aink"},
        {"http://schemas.microsoft.com/office/drawing/2017/model3d", "am3d"},
    };
    return Prefixes;
}

const std::unordered_map<std::string_view, std::string_view>& canonicalUris() {
    // Built once, on first use, from the table above. It is used to keep a non-canonical namespace
    // from taking a prefix that a canonical one owns.
    static const auto Uris = [] {
        std::unordered_map<std::string_view, std::string_view> byPrefix;
        for (const auto& [uri, prefix] : canonicalPrefixes())
            if (!prefix.empty())
                byPrefix.emplace(prefix, uri);
        return byPrefix;
    }();
    return Uris;
}

// A name without a colon has an empty prefix, and its local part is the whole name.
std::string_view prefixOf(std::string_view qname) {
    const auto colon = qname.find(':');
    return colon == std::string_view::npos ? std::string_view() : qname.substr(0, colon);
}

std::string_view localOf(std::string_view qname) {
    const auto colon = qname.find(':');
    return colon == std::string_view::npos ? qname : qname.substr(colon + 1);
}

// Whether a declaration below the root, at `at` in the text, binds a namespace to its canonical
// prefix, as word processors declare drawing namespaces on the drawings themselves.
bool canonicalDeclarationAt(std::string_view text, std::size_t at) {
    // `at` points at "xmlns", so `rest` starts just after it. Only "xmlns:p=" forms pass, so a
    // default "xmlns=" below the root always counts as non-canonical.
    const std::string_view rest = text.substr(at + 5);
    if (rest.empty() || rest[0] != ':')
        return false;
    const std::size_t equals = rest.find('=');
    if (equals == std::string_view::npos || equals + 1 >= rest.size() ||
        (rest[equals + 1] != '"' && rest[equals + 1] != '\''))
        return false;
    // The value runs to the next matching quote. The declaration passes only when that URI is in
    // the table and the text between the colon and '=' is exactly its canonical prefix.
    const std::size_t end = rest.find(rest[equals + 1], equals + 2);
    if (end == std::string_view::npos)
        return false;
    auto canonical = canonicalPrefixes().find(rest.substr(equals + 2, end - equals - 2));
    return canonical != canonicalPrefixes().end() &&
           canonical->second == rest.substr(1, equals - 1);
}

// Whether the part needs no renaming: every namespace is declared under its canonical prefix,
// on the root or deep enough to travel with what a paste copies (never on the root's children,
// such as the body, whose children are copied one by one). What word processors write. Any other
// "xmlns" past the root's start tag, even in text, takes the careful way.
bool declaredCanonically(pugi::xml_node root, std::string_view text) {
    // Skips "<?" and "<!" openings (the XML declaration, comments) to find the root's start tag.
    // Its closing '>' marks where the scan for stray declarations begins.
    std::size_t open = 0;
    while ((open = text.find('<', open)) != std::string_view::npos && open + 1 < text.size() &&
           (text[open + 1] == '?' || text[open + 1] == '!'))
        ++open;
    const std::size_t close = open == std::string_view::npos ? open : text.find('>', open);
    // A UTF-16 part is passed with empty text, so this test fails and such a part always goes
    // through the Normaliser.
    if (close == std::string_view::npos)
        return false;
    // A plain text search, so an "xmlns" inside character data also has to look like a canonical
    // declaration or the check fails.
    for (std::size_t at = text.find("xmlns", close); at != std::string_view::npos;
         at = text.find("xmlns", at + 5))
        if (!canonicalDeclarationAt(text, at))
            return false;
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling())
        for (pugi::xml_attribute a = child.first_attribute(); a; a = a.next_attribute())
            if (std::string_view(a.name()).starts_with("xmlns"))
                return false;
    const auto& prefixes = canonicalPrefixes();
    for (pugi::xml_attribute a = root.first_attribute(); a; a = a.next_attribute()) {
        const std::string_view name = a.name();
        if (!name.starts_with("xmlns"))
            continue;
        // "xmlns:w" gives "w" and a bare "xmlns" gives the empty prefix.
        const std::string_view declared = name.size() > 6 ? name.substr(6) : std::string_view();
        auto canonical = prefixes.find(a.value());
        // A canonical URI must carry its own prefix. Any other URI needs a non-empty prefix that
        // no canonical namespace owns. For example, xmlns:w bound to an unknown URI returns false.
        if (canonical != prefixes.end() ? canonical->second != declared
                                        : declared.empty() || canonicalUris().count(declared))
            return false;
    }
    return true;
}

// Renames every prefix of a part to its canonical one and declares them all on the root.
class Normaliser {
public:
    // Iterative pre-order walk. Each open element is stored with the size of declared_ before it
    // was entered, so leave() drops exactly the declarations made inside it once its subtree is
    // done, and scoping stays right at any depth without recursion.
    void run(pugi::xml_node root) {
        std::vector<std::pair<pugi::xml_node, std::size_t>> open; // element, scope depth
        pugi::xml_node node = root;
        for (;;) {
            const std::size_t depth = declared_.size();
            enter(node);
            if (pugi::xml_node child = firstElement(node)) {
                open.emplace_back(node, depth);
                node = child;
                continue;
            }
            leave(depth);
            pugi::xml_node next;
            // Climbs back through finished ancestors, closing their scopes, until one has a next
            // element sibling or the root is reached.
            while (node != root && !(next = nextElement(node))) {
                node = open.back().first;
                leave(open.back().second);
                open.pop_back();
            }
            if (node == root)
                break;
            node = next;
        }
        // Once some namespace owns the empty prefix as the root's default, unprefixed elements
        // that had no default in scope would fall into it. An explicit xmlns="" keeps them in no
        // namespace.
        if (defaultTaken_)
            for (pugi::xml_node n : unqualified_)
                if (n != root)
                    n.prepend_attribute("xmlns") = "";
        // Each prepend goes in front of the last one, so walking order_ backwards leaves the
        // root's declarations in first-seen order, ahead of its other attributes.
        for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
            const std::string& prefix = prefixByUri_.at(*it);
            const std::string name = prefix.empty() ? "xmlns" : "xmlns:" + prefix;
            root.prepend_attribute(name.c_str()) = it->c_str();
        }
    }

private:
    void enter(pugi::xml_node node) {
        // The next attribute is read before the current one may be removed, so removal does not
        // cut the walk short. Each declaration is recorded in scope and then removed from the
        // element.
        for (pugi::xml_attribute a = node.first_attribute(); a;) {
            const pugi::xml_attribute next = a.next_attribute();
            const std::string_view name = a.name();
            if (name == "xmlns" || name.starts_with("xmlns:")) {
                const std::string prefix(name.size() > 6 ? name.substr(6) : std::string_view());
                // The reserved "xml" prefix is neither scoped nor assigned, but its declaration is
                // still removed.
                if (prefix != "xml") {
                    declare(prefix, a.value());
                    // An empty value (xmlns="") undeclares the default namespace. It is pushed
                    // onto the scope so uriOf returns null, but no prefix is assigned for it.
                    if (*a.value())
                        assign(a.value(), prefix);
                }
                node.remove_attribute(a);
            }
            a = next;
        }
        const std::string_view name = node.name();
        const std::string* uri = uriOf(prefixOf(name));
        if (uri)
            rename(node, name, *uri);
        else if (prefixOf(name).empty())
            unqualified_.push_back(node); // in no namespace, whatever default the root gets
        for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
            const std::string_view attr = a.name();
            const std::string_view prefix = prefixOf(attr);
            // Unprefixed attributes belong to no namespace and are left as they are.
            if (prefix.empty() || prefix == "xml" || attr == "xmlns")
                continue;
            if (const std::string* attrUri = uriOf(prefix)) {
                const std::string& to = prefixByUri_.at(*attrUri);
                // An attribute keeps its prefix when its namespace maps to the empty prefix,
                // because an unprefixed attribute would lose its namespace.
                if (!to.empty() && to != prefix)
                    a.set_name((to + ":" + std::string(localOf(attr))).c_str());
            }
        }
        renameInValues(node);
    }

    void rename(pugi::xml_node node, std::string_view name, const std::string& uri) {
        const std::string& to = prefixByUri_.at(uri);
        if (to == prefixOf(name))
            return;
        const std::string local(localOf(name));
        node.set_name(to.empty() ? local.c_str() : (to + ":" + local).c_str());
    }

    // Attributes of markup compatibility name prefixes in their values.
    void renameInValues(pugi::xml_node node) {
        for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
            const std::string_view name = a.name();
            const bool listsPrefixes =
                name == "mc:Ignorable" || name == "mc:ProcessContent" ||
                name == "mc:MustUnderstand" || name == "mc:PreserveElements" ||
                name == "mc:PreserveAttributes" ||
                (name == "Requires" && std::string_view(node.name()) == "mc:Choice");
            if (!listsPrefixes)
                continue;
            std::string out;
            const std::string value = a.value();
            for (std::size_t start = 0; start < value.size();) {
                // Values are whitespace-separated lists. A bare token such as "w14" is a prefix,
                // and a qualified token such as "w14:foo" has its prefix part replaced.
                std::size_t end = value.find_first_of(" \t\r\n", start);
                if (end == std::string::npos)
                    end = value.size();
                if (end > start) {
                    const std::string_view token(value.data() + start, end - start);
                    const std::string_view prefix =
                        token.find(':') == std::string_view::npos ? token : prefixOf(token);
                    const std::string* uri = uriOf(prefix);
                    std::string renamed(token);
                    // If "x14" was bound to the w14 namespace, "x14 wp" becomes "w14 wp". Tokens
                    // whose prefix has no namespace in scope are kept, and runs of whitespace
                    // collapse to single spaces.
                    if (uri && !prefixByUri_.at(*uri).empty())
                        renamed = prefixByUri_.at(*uri) + std::string(token.substr(prefix.size()));
                    out += (out.empty() ? "" : " ") + renamed;
                }
                start = end + 1;
            }
            a = out.c_str();
        }
    }

    void declare(const std::string& prefix, const std::string& uri) {
        // scopes_ keeps a stack of URIs per prefix. declared_ logs every push in order so leave()
        // can undo them newest first.
        auto& stack = scopes_[prefix];
        stack.push_back(uri);
        declared_.push_back(prefix);
    }

    void leave(std::size_t depth) {
        while (declared_.size() > depth) {
            scopes_[declared_.back()].pop_back();
            declared_.pop_back();
        }
    }

    const std::string* uriOf(std::string_view prefix) {
        auto it = scopes_.find(std::string(prefix));
        // Null both for a prefix never declared and for one whose innermost binding is empty, as
        // after xmlns="".
        if (it == scopes_.end() || it->second.empty() || it->second.back().empty())
            return nullptr;
        return &it->second.back();
    }

    // The prefix a namespace gets in the whole part: its canonical one, else the one it was
    // declared with while that is free, else a fresh one.
    void assign(const std::string& uri, const std::string& suggested) {
        // The first prefix given to a URI holds for the whole part, since every declaration ends
        // up on the root.
        if (prefixByUri_.count(uri))
            return;
        std::string prefix;
        const auto& canonical = canonicalPrefixes();
        if (auto it = canonical.find(uri); it != canonical.end())
            prefix = std::string(it->second);
        else {
            prefix = suggested;
            // A suggestion that is empty, already used, or owned by a canonical namespace is
            // replaced by ns1, ns2 and so on, up to the first free name. Only a canonical URI can
            // end up with the empty prefix.
            for (unsigned k = 1;
                 prefix.empty() || taken_.count(prefix) || canonicalUris().count(prefix); ++k)
                prefix = "ns" + std::to_string(k);
        }
        taken_.insert(prefix);
        defaultTaken_ = defaultTaken_ || prefix.empty();
        prefixByUri_.emplace(uri, prefix);
        order_.push_back(uri);
    }

    std::unordered_map<std::string, std::vector<std::string>> scopes_;
    std::vector<std::string> declared_;
    std::unordered_map<std::string, std::string> prefixByUri_;
    std::unordered_set<std::string> taken_;
    std::vector<std::string> order_;
    std::vector<pugi::xml_node> unqualified_;
    bool defaultTaken_ = false;
};

} // namespace

void normalise(pugi::xml_document& doc, std::string_view text) {
    const pugi::xml_node root = doc.document_element();
    // A part without a root element is left untouched.
    if (!root || declaredCanonically(root, text))
        return;
    Normaliser().run(root);
}

namespace {

// Far deeper than any document's content goes, far shallower than what the parser's own
// recursion (copying, removing, writing a part) takes to exhaust a thread's stack.
constexpr int MaxDepth = 1000;

// Far more elements than a word processor writes into one part (a thousand pages of text hold
// a few hundred thousand), few enough that the join of such a part stays within about a gigabyte:
// an element takes some 400 bytes by the time it is parsed, pasted and saved.
constexpr std::size_t MaxElements = 2'000'000;

// Start tags, counted before the tree is built.
std::size_t elementsIn(std::string_view text) {
    std::size_t count = 0;
    // Counts each '<' that is not followed by '/', '?' or '!', as an upper bound checked cheaply
    // before pugixml allocates any nodes.
    for (std::size_t at = text.find('<'); at != std::string_view::npos && at + 1 < text.size();
         at = text.find('<', at + 1))
        if (text[at + 1] != '/' && text[at + 1] != '?' && text[at + 1] != '!')
            ++count;
    return count;
}

int depthOf(const pugi::xml_document& doc) {
    // Iterative, so measuring a deeply nested tree does not itself recurse. Top-level nodes,
    // including the root element, are at depth 0.
    int depth = 0, deepest = 0;
    pugi::xml_node node = doc.first_child();
    while (node) {
        deepest = std::max(deepest, depth);
        if (node.first_child()) {
            node = node.first_child();
            ++depth;
            continue;
        }
        // Climbs until a node with a next sibling is found. Above the top level the document node
        // has no parent, so node becomes null and the walk ends.
        while (node && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (node)
            node = node.next_sibling();
    }
    return deepest;
}

} // namespace

void parse(pugi::xml_document& doc, const std::string& text, const std::string& where) {
    const QString part = QString::fromStdString(where);
    // A leading FF FE or FE FF byte order mark marks UTF-16. That text skips the UTF-8 check and
    // lets pugixml detect the encoding.
    const bool utf16 = text.size() >= 2 && ((uchar(text[0]) == 0xFF && uchar(text[1]) == 0xFE) ||
                                            (uchar(text[0]) == 0xFE && uchar(text[1]) == 0xFF));
    if (!utf16 && !validUtf8(text))
        throw Error(ErrorKind::CannotRead,
                    QStringLiteral("its part \"%1\" is not valid UTF-8 text").arg(part));
    // Text in UTF-16 is counted in bytes: each '<' of it is one byte of the two.
    if (elementsIn(text) > MaxElements)
        throw Error(ErrorKind::TooLarge,
                    QStringLiteral("its part \"%1\" holds more than %2 elements, more than word "
                                   "processors write into a part, and would take more memory than "
                                   "Quillary gives a document")
                        .arg(part)
                        .arg(QLocale::c().toString(qulonglong(MaxElements))));
    // The declaration and doctype are parsed so they can be inspected below.
    // parse_ws_pcdata_single keeps text that is only whitespace when it is an element's only
    // child, so a run holding just a space keeps it.
    const unsigned options = pugi::parse_default | pugi::parse_declaration | pugi::parse_doctype |
                             pugi::parse_ws_pcdata_single;
    const pugi::xml_parse_result result = doc.load_buffer(
        text.data(), text.size(), options, utf16 ? pugi::encoding_auto : pugi::encoding_utf8);
    if (!result)
        throw Error(ErrorKind::CannotRead,
                    QStringLiteral("its part \"%1\" is not well-formed XML (%2 at byte %3)")
                        .arg(part, QString::fromUtf8(result.description()))
                        .arg(result.offset));
    // Only top-level nodes are checked, which is where a declaration or document type can appear.
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_declaration && n.attribute("encoding"))
            n.attribute("encoding") = "UTF-8"; // written back as UTF-8 whatever it was
        if (n.type() == pugi::node_doctype)
            throw Error(ErrorKind::CannotRead,
                        QStringLiteral("its part \"%1\" carries a document type declaration, which "
                                       "documents never do")
                            .arg(part));
    }
    if (!doc.document_element())
        throw Error(ErrorKind::CannotRead,
                    QStringLiteral("its part \"%1\" holds no XML element").arg(part));
    if (depthOf(doc) > MaxDepth)
        throw Error(ErrorKind::NestedTooDeeply,
                    QStringLiteral("its part \"%1\" is nested too deeply (more than %2 levels)")
                        .arg(part)
                        .arg(MaxDepth));
    // UTF-16 text is not searched as bytes: the empty view makes declaredCanonically fail, so the
    // tree is always renamed.
    normalise(doc, utf16 ? std::string_view() : std::string_view(text));
}

namespace {
// Collects pugixml's output chunks into one string.
struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override {
        out.append(static_cast<const char*>(data), size);
    }
};
} // namespace

std::unique_ptr<pugi::xml_document> parsed(const std::string& text, const std::string& where) {
    auto doc = std::make_unique<pugi::xml_document>();
    parse(*doc, text, where);
    return doc;
}

std::string serialize(const pugi::xml_document& doc) {
    StringWriter writer;
    bool declared = false;
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling())
        declared = declared || n.type() == pugi::node_declaration;
    // When the tree has no declaration node, a standalone UTF-8 declaration is written ahead,
    // followed by CR LF. Otherwise pugixml writes the parsed one, with its encoding already set to
    // UTF-8 by parse.
    if (!declared)
        writer.out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
    // format_no_declaration stops pugixml from adding its own declaration, and format_raw writes
    // no indentation or newlines.
    doc.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return std::move(writer.out);
}

std::string print(pugi::xml_node node) {
    StringWriter writer;
    // Writes the node and its subtree only, with no declaration and no added whitespace.
    node.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
    return std::move(writer.out);
}

pugi::xml_node firstElement(pugi::xml_node parent) {
    pugi::xml_node n = parent.first_child();
    while (n && n.type() != pugi::node_element)
        n = n.next_sibling();
    return n;
}

pugi::xml_node lastElement(pugi::xml_node parent) {
    pugi::xml_node n = parent.last_child();
    // When the last child is not an element, the search steps back from it. A parent with no
    // element children gives a null node.
    return n && n.type() != pugi::node_element ? previousElement(n) : n;
}

pugi::xml_node nextElement(pugi::xml_node node) {
    pugi::xml_node n = node.next_sibling();
    while (n && n.type() != pugi::node_element)
        n = n.next_sibling();
    return n;
}

pugi::xml_node previousElement(pugi::xml_node node) {
    pugi::xml_node n = node.previous_sibling();
    while (n && n.type() != pugi::node_element)
        n = n.previous_sibling();
    return n;
}

} // namespace engine::opc::xml
