/*
 * Builds and inspects word-processing packages in memory for the engine's tests. A package is a
 * Parts map from part name to content. package() assembles a minimal one around a body, and the
 * fixture builders pass it extra parts, relationships and content-type overrides. zip() and load()
 * turn such a map into an engine Document. Going the other way, Written serializes a Document,
 * unzips it and parses its main parts with pugixml for XPath queries. Join replays the join's
 * paste sequence, namespaceFault checks prefix declarations and Damaged corrupts one entry's
 * checksums.
 */
#pragma once

// Helpers for the engine's tests: packages built and taken apart in memory.

#include "engine/opc/Zip.h"
#include "engine/wml/Document.h"

#include <functional>
#include <map>
#include <pugixml.hpp>
#include <QFile>
#include <QString>
#include <set>
#include <string>
#include <vector>

namespace enginetest {

using Parts = std::map<std::string, std::string>;

// Each declaration starts with a space so the string can be pasted straight after a root tag name.
// That binds the w, r, wp, a and pic prefixes used by every generated part.
inline const std::string Ns =
    R"( xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")"
    R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")"
    R"( xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing")"
    R"( xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main")"
    R"( xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture")";

// Relationship type prefix; callers append a type name such as styles, numbering or hyperlink.
inline const std::string Rel =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

inline const std::string EmptyRelationships =
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"/>)";

// Copies every archive entry into a name-keyed map. If a name occurs twice, the later entry's data
// wins.
inline Parts unzip(const QByteArray& bytes) {
    Parts parts;
    for (auto& [name, data] : engine::opc::readZip(bytes, {}).entries)
        parts[name] = data;
    return parts;
}

inline QByteArray zip(const Parts& parts) {
    // The entries point into `parts` rather than copying, so the map must stay alive until
    // writeZip returns. Map order writes entries sorted by name.
    std::vector<std::pair<const std::string*, const std::string*>> entries;
    for (const auto& [name, data] : parts)
        entries.emplace_back(&name, &data);
    // One false flag per entry.
    return engine::opc::writeZip(entries, std::vector<bool>(entries.size(), false));
}

// A small package: the body given, the parts given beside it, their relationships from the main
// part.
inline Parts package(const std::string& body, const Parts& extra = {},
                     const std::string& mainRels = {}, const std::string& overrides = {}) {
    Parts p;
    // Content types cover .rels, .xml and .png by extension, and the main part by override.
    // Callers append overrides for other parts before the closing tag.
    p["[Content_Types].xml"] =
        R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
        R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
        R"(<Default Extension="xml" ContentType="application/xml"/><Default Extension="png" ContentType="image/png"/>)"
        R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)" +
        overrides + "</Types>";
    p["_rels/.rels"] =
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>)";
    // The caller's body always comes before a single section-properties element that sets the page
    // size.
    p["word/document.xml"] =
        "<w:document" + Ns + "><w:body>" + body +
        R"(<w:sectPr><w:pgSz w:w="11906" w:h="16838"/></w:sectPr></w:body></w:document>)";
    // The main part gets a relationships part only when some relationships were given.
    if (!mainRels.empty())
        p["word/_rels/document.xml.rels"] =
            R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)" +
            mainRels + "</Relationships>";
    // Extra parts are applied last, so one with the same name replaces any of the defaults built
    // above.
    for (const auto& [name, data] : extra)
        p[name] = data;
    return p;
}

// Bookmarks (the hidden _GoBack among them), a PAGEREF field and links inside and outside.
inline Parts BookmarksAndLinks() {
    // Bookmark 0 is _GoBack and bookmark 1 is Target. The field's PAGEREF instruction sits between
    // its begin and end characters. The inside link names the bookmark by w:anchor; the outside
    // link uses r:id rId7, which the relationship below resolves to an external target.
    const std::string body =
        R"(<w:p><w:bookmarkStart w:id="0" w:name="_GoBack"/><w:bookmarkEnd w:id="0"/>)"
        R"(<w:bookmarkStart w:id="1" w:name="Target"/><w:r><w:t>target</w:t></w:r><w:bookmarkEnd w:id="1"/></w:p>)"
        R"(<w:p><w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText xml:space="preserve"> PAGEREF Target \h </w:instrText></w:r>)"
        R"(<w:r><w:fldChar w:fldCharType="end"/></w:r><w:hyperlink w:anchor="Target"><w:r><w:t>inside</w:t></w:r></w:hyperlink>)"
        R"(<w:hyperlink r:id="rId7"><w:r><w:t>outside</w:t></w:r></w:hyperlink></w:p>)";
    return package(body, {},
                   R"(<Relationship Id="rId7" Type=")" + Rel +
                       R"(hyperlink" Target="https://example.org/" TargetMode="External"/>)");
}

// A paragraph with a footnote and a comment on it.
inline Parts NotesAndComments() {
    const std::string body =
        R"(<w:p><w:commentRangeStart w:id="0"/><w:r><w:t>noted</w:t></w:r><w:r><w:footnoteReference w:id="1"/></w:r>)"
        R"(<w:commentRangeEnd w:id="0"/><w:r><w:commentReference w:id="0"/></w:r></w:p>)";
    // Footnotes -1 and 0 are the separator and continuation separator. Only note 1 has text, and
    // it matches the body's footnoteReference.
    const std::string notes =
        "<w:footnotes" + Ns +
        R"(><w:footnote w:type="separator" w:id="-1"><w:p><w:r><w:separator/></w:r></w:p></w:footnote>)"
        R"(<w:footnote w:type="continuationSeparator" w:id="0"><w:p><w:r><w:continuationSeparator/></w:r></w:p></w:footnote>)"
        R"(<w:footnote w:id="1"><w:p><w:r><w:t>the note</w:t></w:r></w:p></w:footnote></w:footnotes>)";
    const std::string comments =
        "<w:comments" + Ns +
        R"(><w:comment w:id="0" w:author="A"><w:p><w:r><w:t>the comment</w:t></w:r></w:p></w:comment></w:comments>)";
    return package(
        body, {{"word/footnotes.xml", notes}, {"word/comments.xml", comments}},
        R"(<Relationship Id="rId1" Type=")" + Rel +
            R"(footnotes" Target="footnotes.xml"/>)"
            R"(<Relationship Id="rId2" Type=")" +
            Rel + R"(comments" Target="comments.xml"/>)",
        R"(<Override PartName="/word/footnotes.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.footnotes+xml"/>)"
        R"(<Override PartName="/word/comments.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.comments+xml"/>)");
}

// A list item that is a link out: a nine-level list definition, the list and the relationship.
inline Parts ListAndLink() {
    std::string levels;
    // Nine levels, 0 to 8. Each level shows its own counter ("%1." to "%9.") and indents 720 more
    // than the one before: level 0 at 720, level 8 at 6480, each hanging 360.
    for (int l = 0; l < 9; ++l)
        levels += R"(<w:lvl w:ilvl=")" + std::to_string(l) +
                  R"("><w:start w:val="1"/><w:numFmt w:val="decimal"/><w:lvlText w:val="%)" +
                  std::to_string(l + 1) + R"(."/><w:pPr><w:ind w:left=")" +
                  std::to_string(720 * (l + 1)) + R"(" w:hanging="360"/></w:pPr></w:lvl>)";
    return package(
        R"(<w:p><w:pPr><w:numPr><w:ilvl w:val="0"/><w:numId w:val="1"/></w:numPr></w:pPr>)"
        R"(<w:hyperlink r:id="rId2"><w:r><w:t>item</w:t></w:r></w:hyperlink></w:p>)",
        {{"word/numbering.xml", "<w:numbering" + Ns + R"(><w:abstractNum w:abstractNumId="0">)" +
                                    levels +
                                    R"(</w:abstractNum><w:num w:numId="1">)"
                                    R"(<w:abstractNumId w:val="0"/></w:num></w:numbering>)"}},
        R"(<Relationship Id="rId1" Type=")" + Rel +
            R"(numbering" Target="numbering.xml"/><Relationship Id="rId2" Type=")" + Rel +
            R"(hyperlink" Target="https://example.org/" TargetMode="External"/>)",
        R"(<Override PartName="/word/numbering.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml"/>)");
}

// A styles relationship of the main part pointing at `target`.
inline std::string StylesAt(const std::string& target) {
    // Uses rId1, so it can be combined only with relationships that use other ids, as
    // OutlineHeadings does with rId2 and rId3.
    return R"(<Relationship Id="rId1" Type=")" + Rel + R"(styles" Target=")" + target + R"("/>)";
}

// A DOCTYPE for w:document that declares an internal entity.
inline const std::string EntityDeclaration = R"(<!DOCTYPE w:document [<!ENTITY e "boom">]>)";

inline engine::wml::Document load(const Parts& parts) {
    return engine::wml::Document::fromPackage(zip(parts), QStringLiteral("test"));
}

inline QString fixturePath(const char* name) {
    // QUILLARY_TEST_DATA must expand to a string literal, because it is joined to "/" by literal
    // concatenation inside QStringLiteral.
    return QStringLiteral(QUILLARY_TEST_DATA "/") + QString::fromLatin1(name);
}

inline engine::wml::Document fixture(const char* name) {
    return engine::wml::Document::open(fixturePath(name));
}

// What a namespace-aware reader finds wrong with `text`: an undeclared prefix on an element or
// attribute, or in mc:Ignorable. Empty when nothing.
inline std::string namespaceFault(const std::string& text) {
    // pugixml keeps names with their prefixes as written and does not resolve them, so this walk
    // does the scoping itself. Each element opens a scope of the xmlns: prefixes it declares, then
    // checks its own and its attributes' prefixes plus each mc:Ignorable token. After its children
    // the scope is closed again. Text that does not parse gives "not well-formed".
    pugi::xml_document doc;
    if (!doc.load_string(text.c_str()))
        return "not well-formed";
    std::string fault;
    std::vector<std::vector<std::string>> scopes;
    auto declared = [&](const std::string& prefix) {
        // The xml prefix is bound by definition and never needs a declaration.
        if (prefix == "xml")
            return true;
        for (const auto& scope : scopes)
            for (const auto& p : scope)
                if (p == prefix)
                    return true;
        return false;
    };
    auto prefixOf = [](const std::string& name) {
        const auto colon = name.find(':');
        return colon == std::string::npos ? std::string() : name.substr(0, colon);
    };
    std::function<void(pugi::xml_node)> visit = [&](pugi::xml_node n) {
        scopes.emplace_back();
        for (pugi::xml_attribute a : n.attributes())
            if (std::string(a.name()).rfind("xmlns:", 0) == 0)
                scopes.back().push_back(a.name() + 6);
        std::vector<std::string> used = {prefixOf(n.name())};
        for (pugi::xml_attribute a : n.attributes()) {
            const std::string name = a.name();
            // Declarations are not uses; plain xmlns and xmlns:* attributes are left out.
            if (name.rfind("xmlns", 0) != 0)
                used.push_back(prefixOf(name));
            if (name == "mc:Ignorable")
                for (const QString& p : QString::fromUtf8(a.value()).split(' ', Qt::SkipEmptyParts))
                    used.push_back(p.toStdString());
        }
        for (const auto& p : used)
            if (!p.empty() && !declared(p) && fault.empty())
                fault = std::string(n.name()) + " uses the undeclared prefix " + p;
        // Only element children are walked; text, comments and processing instructions carry no
        // prefixes to check.
        for (pugi::xml_node c : n.children())
            if (c.type() == pugi::node_element)
                visit(c);
        scopes.pop_back();
    };
    visit(doc.document_element());
    return fault;
}

// The first XML part of a package with a namespace fault, and the fault; empty when none.
inline std::string namespaceFault(const Parts& parts) {
    // Only names ending in .xml or .rels are checked, in map order. So "first" is by name:
    // [Content_Types].xml before _rels/.rels before word/ parts, as '[' < '_' < 'w'.
    for (const auto& [name, data] : parts) {
        const auto dot = name.rfind('.');
        const std::string ext = dot == std::string::npos ? "" : name.substr(dot);
        if (ext != ".xml" && ext != ".rels")
            continue;
        if (const std::string fault = namespaceFault(data); !fault.empty())
            return name + ": " + fault;
    }
    return {};
}

inline Parts readFile(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives an empty map rather than an error.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return unzip(file.readAll());
}

// The parts of a document as written.
struct Written {
    // parts.at throws if the serialized package has no main part. Any other part that is missing
    // leaves its document empty, and queries on it then return null nodes and empty strings.
    explicit Written(const engine::wml::Document& doc) : parts(unzip(doc.serialize())) {
        main.load_string(parts.at("word/document.xml").c_str());
        if (parts.count("word/styles.xml"))
            styles.load_string(parts.at("word/styles.xml").c_str());
        if (parts.count("word/numbering.xml"))
            numbering.load_string(parts.at("word/numbering.xml").c_str());
        if (parts.count("word/_rels/document.xml.rels"))
            rels.load_string(parts.at("word/_rels/document.xml.rels").c_str());
    }
    pugi::xml_node body() const { return main.document_element().child("w:body"); }
    // The first paragraph whose text is `text`.
    pugi::xml_node paragraph(const std::string& text) const {
        // pugixml's XPath compares qualified names literally, so these queries find elements only
        // under the w prefix.
        for (pugi::xpath_node p : main.select_nodes("//w:p")) {
            std::string all;
            // Joins the text of every w:t in the paragraph, so text split across runs still
            // matches. A null node comes back when no paragraph matches.
            for (pugi::xpath_node t : p.node().select_nodes(".//w:t"))
                all += t.node().child_value();
            if (all == text)
                return p.node();
        }
        return {};
    }
    pugi::xml_node style(const std::string& id) const {
        return styles.document_element().find_child_by_attribute("w:style", "w:styleId",
                                                                 id.c_str());
    }
    // A run property of a paragraph style as a word processor resolves it: the style, the styles it
    // is based on, then the document defaults.
    std::string styleRunProperty(std::string id, const char* property,
                                 const char* attribute) const {
        // Follows w:basedOn at most 20 styles deep, so a cycle cannot loop forever. An unknown id
        // gives a null style with an empty basedOn, which ends the loop and falls through to the
        // defaults. w:link is not followed, so a linked character style's properties are not seen.
        for (int depth = 0; depth < 20 && !id.empty(); ++depth) {
            const pugi::xml_node s = style(id);
            // A property present without the attribute gives an empty string: <w:b/> asked for
            // w:val yields "".
            if (pugi::xml_node p = s.child("w:rPr").child(property))
                return p.attribute(attribute).value();
            id = s.child("w:basedOn").attribute("w:val").value();
        }
        return styles.document_element()
            .child("w:docDefaults")
            .child("w:rPrDefault")
            .child("w:rPr")
            .child(property)
            .attribute(attribute)
            .value();
    }
    std::string paragraphStyle(const std::string& text) const {
        // A paragraph with no pStyle takes the first style marked w:default="1"; a missing
        // paragraph is handled the same way.
        const std::string id =
            paragraph(text).child("w:pPr").child("w:pStyle").attribute("w:val").value();
        if (!id.empty())
            return id;
        return styles.document_element()
            .find_child_by_attribute("w:style", "w:default", "1")
            .attribute("w:styleId")
            .value();
    }
    // Counts matches in the main part only.
    int count(const char* xpath) const { return int(main.select_nodes(xpath).size()); }

    Parts parts;
    pugi::xml_document main, styles, numbering, rels;
};

// The join's sequence on documents in memory: create, appends, the last one; saved and reopened
// between documents as the join does.
// An orientation of -1 leaves the blank result's alone and keeps each source's.
inline engine::wml::Document Join(const std::vector<const engine::wml::Document*>& sources,
                                  bool breaks, int orientation = 0) {
    // Starts from a blank A4 result with the cursor at its end. An orientation of 0 or more is set
    // on the result, and each paste then keeps the result's page setup. With -1, each paste takes
    // its source's page setup instead.
    engine::wml::Document result = engine::wml::Document::blank(engine::wml::PageSize::A4);
    result.endKey();
    if (orientation >= 0)
        result.setOrientation(orientation);
    for (std::size_t i = 0; i < sources.size(); ++i) {
        if (i > 0) {
            // Before every source after the first, the result is saved and reopened, so each paste
            // works on the result as a file would hold it.
            result =
                engine::wml::Document::fromPackage(result.serialize(), QStringLiteral("result"));
            result.endKey();
        }
        result.paste(*sources[i], orientation >= 0 ? engine::wml::PastedPageSetup::Destination
                                                   : engine::wml::PastedPageSetup::Source);
        // True only for the last of two or more sources: with three sources it is true at i = 2,
        // and with one source never. A single source therefore keeps its trailing page break.
        const bool last = i + 1 == sources.size() && i > 0;
        if (breaks)
            result.insertPageBreak();
        if (breaks && last) {
            result.endKey();
            // Moves to the end and backspaces once, after the break inserted for the last source.
            result.backspace();
        }
    }
    // The final save and reopen makes the returned document what a saved join would load as.
    return engine::wml::Document::fromPackage(result.serialize(), QStringLiteral("result"));
}

// The package with both checksums of one entry changed alike: the archive stays consistent, the
// entry does not.
inline QByteArray Damaged(QByteArray bytes, const QByteArray& name) {
    // Uses the ZIP header layouts: a local header is 30 bytes, followed by the name, with the
    // CRC-32 at offset 14; a central directory header is 46 bytes, with the CRC-32 at offset 16.
    // Each place where the name occurs is checked for a signature at that distance. The first CRC
    // byte of both headers gets the same XOR, so they still agree with each other but not with the
    // data.
    for (qsizetype at = bytes.indexOf(name); at >= 0; at = bytes.indexOf(name, at + 1)) {
        if (at >= 30 && bytes.mid(at - 30, 4) == QByteArray("PK\x03\x04"))
            bytes[at - 30 + 14] = char(bytes[at - 30 + 14] ^ 0x5A);
        if (at >= 46 && bytes.mid(at - 46, 4) == QByteArray("PK\x01\x02"))
            bytes[at - 46 + 16] = char(bytes[at - 46 + 16] ^ 0x5A);
    }
    return bytes;
}

// Outline-numbered headings: the list's first level names Heading1 (which names the list and is
// linked to a character style), its second names Heading2 (which does not name the list); both
// headings carry text `mark`. `settings` is the settings part's content, when there is one.
inline Parts OutlineHeadings(const std::string& mark, const std::string& format,
                             const std::string& settings = {}) {
    // Heading1's paragraph carries only its style, whose numPr names list 1 without a level.
    // Heading2's paragraph names level 1 of list 1 directly. `format` sets only the second level's
    // number format.
    const std::string styles =
        "<w:styles" + Ns +
        R"(><w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>)"
        R"(<w:style w:type="paragraph" w:styleId="Heading1"><w:name w:val="heading 1"/><w:basedOn w:val="Normal"/>)"
        R"(<w:link w:val="Heading1Char"/><w:pPr><w:numPr><w:numId w:val="1"/></w:numPr><w:outlineLvl w:val="0"/></w:pPr></w:style>)"
        R"(<w:style w:type="paragraph" w:styleId="Heading2"><w:name w:val="heading 2"/><w:basedOn w:val="Normal"/>)"
        R"(<w:pPr><w:outlineLvl w:val="1"/></w:pPr></w:style>)"
        R"(<w:style w:type="character" w:styleId="Heading1Char"><w:name w:val="Heading 1 Char"/>)"
        R"(<w:link w:val="Heading1"/><w:rPr><w:b/></w:rPr></w:style></w:styles>)";
    const std::string numbering =
        "<w:numbering" + Ns +
        R"(><w:abstractNum w:abstractNumId="0"><w:multiLevelType w:val="multilevel"/>)"
        R"(<w:lvl w:ilvl="0"><w:start w:val="1"/><w:numFmt w:val="decimal"/><w:pStyle w:val="Heading1"/><w:lvlText w:val="%1"/></w:lvl>)"
        R"(<w:lvl w:ilvl="1"><w:start w:val="1"/><w:numFmt w:val=")" +
        format +
        R"("/><w:pStyle w:val="Heading2"/><w:lvlText w:val="%2"/></w:lvl></w:abstractNum>)"
        R"(<w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num></w:numbering>)";
    const std::string type = "application/vnd.openxmlformats-officedocument.wordprocessingml.";
    Parts extra = {{"word/styles.xml", styles}, {"word/numbering.xml", numbering}};
    std::string rels = StylesAt("styles.xml") + R"(<Relationship Id="rId2" Type=")" + Rel +
                       R"(numbering" Target="numbering.xml"/>)";
    std::string overrides =
        R"(<Override PartName="/word/styles.xml" ContentType=")" + type +
        R"(styles+xml"/><Override PartName="/word/numbering.xml" ContentType=")" + type +
        R"(numbering+xml"/>)";
    // The settings part, its rId3 relationship and its override are added only when settings are
    // given.
    if (!settings.empty()) {
        extra["word/settings.xml"] = "<w:settings" + Ns + ">" + settings + "</w:settings>";
        rels += R"(<Relationship Id="rId3" Type=")" + Rel + R"(settings" Target="settings.xml"/>)";
        overrides += R"(<Override PartName="/word/settings.xml" ContentType=")" + type +
                     R"(settings+xml"/>)";
    }
    // The paragraph texts are "<mark> one" and "<mark> two", which Written::paragraph finds by
    // exact text.
    return package(R"(<w:p><w:pPr><w:pStyle w:val="Heading1"/></w:pPr><w:r><w:t>)" + mark +
                       R"( one</w:t></w:r></w:p><w:p><w:pPr><w:pStyle w:val="Heading2"/>)"
                       R"(<w:numPr><w:ilvl w:val="1"/><w:numId w:val="1"/></w:numPr></w:pPr>)"
                       R"(<w:r><w:t>)" +
                       mark + R"( two</w:t></w:r></w:p>)",
                   extra, rels, overrides);
}

} // namespace enginetest
