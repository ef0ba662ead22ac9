// The built-in template of a blank document.

#include "engine/wml/parts/DocumentImpl.h"

#include <QLocale>

namespace engine::wml {

namespace {

// Namespaces declared on the document part's root. The mc:Ignorable value names w14 and wp14, and
// both are declared here. The other parts declare only the namespace they use.
const char* const RootNamespaces =
    R"( xmlns:wpc="http://schemas.microsoft.com/office/word/2010/wordprocessingCanvas")"
    R"( xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006")"
    R"( xmlns:o="urn:schemas-microsoft-com:office:office")"
    R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")"
    R"( xmlns:m="http://schemas.openxmlformats.org/officeDocument/2006/math")"
    R"( xmlns:v="urn:schemas-microsoft-com:vml")"
    R"( xmlns:wp14="http://schemas.microsoft.com/office/word/2010/wordprocessingDrawing")"
    R"( xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing")"
    R"( xmlns:w10="urn:schemas-microsoft-com:office:word")"
    R"( xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")"
    R"( xmlns:w14="http://schemas.microsoft.com/office/word/2010/wordml")"
    R"( xmlns:wpg="http://schemas.microsoft.com/office/word/2010/wordprocessingGroup")"
    R"( xmlns:wps="http://schemas.microsoft.com/office/word/2010/wordprocessingShape")"
    R"( xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main")"
    R"( xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture")"
    R"( mc:Ignorable="w14 wp14")";

// The declaration ends in CRLF. It is put in front of six of the nine parts that blankImpl builds:
// document, styles, core, app, settings and font table.
const char* const Declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";

// Builds the paragraph style Heading<level>. Sizes are in half-points, and the outline level
// counts from zero. For example, heading(2, 28) gives styleId "Heading2", name "heading 2",
// outlineLvl 1 and sz 28, which is 14 point. Each heading is based on Normal, and the next
// paragraph goes back to Normal.
std::string heading(int level, int size) {
    // The same digit string forms both the style id and the lowercase display name, so the two
    // always agree.
    const std::string n = std::to_string(level);
    return R"(<w:style w:type="paragraph" w:styleId="Heading)" + n +
           R"("><w:name w:val="heading )" + n +
           R"("/><w:basedOn w:val="Normal"/><w:next w:val="Normal"/><w:uiPriority w:val="9"/>)"
           R"(<w:qFormat/><w:pPr><w:keepNext/><w:keepLines/><w:spacing w:before="240" w:after="120"/>)"
           R"(<w:outlineLvl w:val=")" +
           std::to_string(level - 1) + R"("/></w:pPr><w:rPr><w:b/><w:bCs/><w:sz w:val=")" +
           std::to_string(size) + R"("/><w:szCs w:val=")" + std::to_string(size) +
           R"("/></w:rPr></w:style>)";
}

// Builds the whole styles part each time it is called. Later styles refer back through basedOn to
// Normal, DefaultParagraphFont or TableNormal. Those three defaults must stay in the part, or the
// chains would point at nothing.
std::string styles() {
    // The run defaults set the font for all four scripts and a size of 24 half-points, which is 12
    // point. That is the size every style inherits unless it sets its own.
    std::string s = Declaration;
    s +=
        R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
        R"(<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii="Liberation Serif" )"
        R"(w:hAnsi="Liberation Serif" w:eastAsia="Liberation Serif" w:cs="Liberation Serif"/>)"
        R"(<w:sz w:val="24"/><w:szCs w:val="24"/><w:lang w:val="en-US" w:eastAsia="en-US" )"
        R"(w:bidi="ar-SA"/></w:rPr></w:rPrDefault><w:pPrDefault><w:pPr/></w:pPrDefault></w:docDefaults>)"
        R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/>)"
        R"(<w:qFormat/></w:style>)";
    // The three headings step down from 32 to 28 to 26 half-points, which is 16, 14 and 13 point.
    // All are bold through w:b and w:bCs.
    s += heading(1, 32) + heading(2, 28) + heading(3, 26);
    // Title is centred at 48 half-points, which is 24 point. List Paragraph indents 720 twentieths
    // of a point, half an inch. The table cell margins of 108 and the grid borders of sz 4 are in
    // the units WordprocessingML uses for those attributes.
    s +=
        R"(<w:style w:type="paragraph" w:styleId="Title"><w:name w:val="Title"/>)"
        R"(<w:basedOn w:val="Normal"/><w:next w:val="Normal"/><w:qFormat/><w:pPr><w:jc w:val="center"/>)"
        R"(</w:pPr><w:rPr><w:b/><w:sz w:val="48"/><w:szCs w:val="48"/></w:rPr></w:style>)"
        R"(<w:style w:type="paragraph" w:styleId="ListParagraph"><w:name w:val="List Paragraph"/>)"
        R"(<w:basedOn w:val="Normal"/><w:qFormat/><w:pPr><w:ind w:left="720"/></w:pPr></w:style>)"
        R"(<w:style w:type="character" w:default="1" w:styleId="DefaultParagraphFont">)"
        R"(<w:name w:val="Default Paragraph Font"/><w:uiPriority w:val="1"/><w:semiHidden/>)"
        R"(<w:unhideWhenUsed/></w:style>)"
        R"(<w:style w:type="character" w:styleId="Hyperlink"><w:name w:val="Hyperlink"/>)"
        R"(<w:basedOn w:val="DefaultParagraphFont"/><w:rPr><w:color w:val="0563C1"/>)"
        R"(<w:u w:val="single"/></w:rPr></w:style>)"
        R"(<w:style w:type="table" w:default="1" w:styleId="TableNormal"><w:name w:val="Normal Table"/>)"
        R"(<w:uiPriority w:val="99"/><w:semiHidden/><w:unhideWhenUsed/><w:tblPr><w:tblInd w:w="0" )"
        R"(w:type="dxa"/><w:tblCellMar><w:top w:w="0" w:type="dxa"/><w:left w:w="108" w:type="dxa"/>)"
        R"(<w:bottom w:w="0" w:type="dxa"/><w:right w:w="108" w:type="dxa"/></w:tblCellMar></w:tblPr>)"
        R"(</w:style>)"
        R"(<w:style w:type="table" w:styleId="TableGrid"><w:name w:val="Table Grid"/>)"
        R"(<w:basedOn w:val="TableNormal"/><w:uiPriority w:val="39"/><w:tblPr><w:tblBorders>)"
        R"(<w:top w:val="single" w:sz="4" w:space="0" w:color="auto"/>)"
        R"(<w:left w:val="single" w:sz="4" w:space="0" w:color="auto"/>)"
        R"(<w:bottom w:val="single" w:sz="4" w:space="0" w:color="auto"/>)"
        R"(<w:right w:val="single" w:sz="4" w:space="0" w:color="auto"/>)"
        R"(<w:insideH w:val="single" w:sz="4" w:space="0" w:color="auto"/>)"
        R"(<w:insideV w:val="single" w:sz="4" w:space="0" w:color="auto"/></w:tblBorders></w:tblPr>)"
        R"(</w:style>)"
        R"(<w:style w:type="numbering" w:default="1" w:styleId="NoList"><w:name w:val="No List"/>)"
        R"(<w:uiPriority w:val="99"/><w:semiHidden/><w:unhideWhenUsed/></w:style></w:styles>)";
    return s;
}

// Builds the main part: a body with one empty paragraph followed by the final section properties,
// whose page size depends on `size`.
std::string document(PageSize size) {
    // PageSize::Locale is settled here from the system's measurement system. Only ImperialUSSystem
    // picks Letter; every other system picks A4.
    if (size == PageSize::Locale)
        size = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? PageSize::Letter
                                                                                  : PageSize::A4;
    // The page size is in twentieths of a point. 12240 by 15840 is 8.5 by 11 inches, and 11906 by
    // 16838 is about 210 by 297 millimetres.
    const char* pgSz = size == PageSize::Letter ? R"(<w:pgSz w:w="12240" w:h="15840"/>)"
                                                : R"(<w:pgSz w:w="11906" w:h="16838"/>)";
    // The margins of 1440 are one inch on every side, and the header and footer sit 720, half an
    // inch, from the edge. The empty w:p comes before sectPr, so the body always holds a paragraph
    // to type into.
    return std::string(Declaration) + "<w:document" + RootNamespaces + "><w:body><w:p/><w:sectPr>" +
           pgSz +
           R"(<w:pgMar w:top="1440" w:right="1440" w:bottom="1440" w:left="1440" w:header="720" )"
           R"(w:footer="720" w:gutter="0"/><w:cols w:space="720"/></w:sectPr></w:body></w:document>)";
}

// The default tab stop of 720 is every half inch.
const char* const Settings =
    R"(<w:settings xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
    R"(<w:defaultTabStop w:val="720"/><w:characterSpacingControl w:val="doNotCompress"/><w:compat>)"
    R"(<w:compatSetting w:name="compatibilityMode" w:uri="http://schemas.microsoft.com/office/word" )"
    R"(w:val="15"/></w:compat></w:settings>)";

// Lists the single font named by the run defaults in styles(), so the font table and styles agree.
const char* const FontTable =
    R"(<w:fonts xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
    R"(<w:font w:name="Liberation Serif"><w:panose1 w:val="02020603050405020304"/><w:charset w:val="00"/>)"
    R"(<w:family w:val="roman"/><w:pitch w:val="variable"/></w:font></w:fonts>)";

// Package relationships. Their targets resolve from the package root. The core-properties and
// extended-properties types end with endings that Salvage.cpp's OptionalKinds lists as optional.
const char* const PackageRels =
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties" Target="docProps/core.xml"/>)"
    R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties" Target="docProps/app.xml"/>)"
    R"(</Relationships>)";

// The main part's relationships. Their targets resolve against word/, so "styles.xml" names
// word/styles.xml. The ids only need to be unique within this one relationships part.
const char* const MainRels =
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings" Target="settings.xml"/>)"
    R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/fontTable" Target="fontTable.xml"/>)"
    R"(</Relationships>)";

// The rels and xml extensions get default types. Every part that needs a more specific type gets
// an Override, named by its part name with a leading slash.
const char* const ContentTypesXml =
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
    R"(<Override PartName="/word/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>)"
    R"(<Override PartName="/word/settings.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml"/>)"
    R"(<Override PartName="/word/fontTable.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.fontTable+xml"/>)"
    R"(<Override PartName="/docProps/core.xml" ContentType="application/vnd.openxmlformats-package.core-properties+xml"/>)"
    R"(<Override PartName="/docProps/app.xml" ContentType="application/vnd.openxmlformats-officedocument.extended-properties+xml"/>)"
    R"(</Types>)";

// Core properties with an empty title.
const char* const Core =
    R"(<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" )"
    R"(xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:dcterms="http://purl.org/dc/terms/" )"
    R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><dc:title></dc:title></cp:coreProperties>)";

// Extended properties that record the application name.
const char* const App =
    R"(<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/extended-properties">)"
    R"(<Application>Quillary</Application></Properties>)";

} // namespace

// Builds a blank document in memory: the nine parts become zip entries and go through loadEntries,
// the same loader a package read from disk uses.
std::unique_ptr<Document::Impl> blankImpl(PageSize size) {
    // The names are zip entry names without a leading slash. They match the Override part names in
    // ContentTypesXml and the targets of PackageRels and MainRels once resolved.
    const std::pair<std::string, std::string> parts[] = {
        {"[Content_Types].xml", ContentTypesXml},
        {"_rels/.rels", PackageRels},
        {"docProps/core.xml", std::string(Declaration) + Core},
        {"docProps/app.xml", std::string(Declaration) + App},
        {"word/_rels/document.xml.rels", MainRels},
        {"word/styles.xml", styles()},
        {"word/settings.xml", std::string(Declaration) + Settings},
        {"word/fontTable.xml", std::string(Declaration) + FontTable},
        {"word/document.xml", document(size)},
    };
    // The entries are collected in the order of `parts`.
    opc::ZipEntries zip;
    // Each part's text becomes the data of its entry.
    for (const auto& [name, data] : parts)
        zip.entries.emplace_back(name, opc::PartData(data));
    // The entries are moved into the loader, which returns the loaded Impl.
    auto impl = loadEntries(std::move(zip));
    impl->pristine = true;
    return impl;
}

} // namespace engine::wml
