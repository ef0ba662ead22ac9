#pragma once

// What was typed ahead of a paste, and the section settings a join gives each document.

#include "engine/wml/parts/DocumentImpl.h"

namespace engine::wml {

struct StagedSection {
    std::string start; // a w:type value; empty: the paste decides
    int restartAt = 0; // 0: page numbers run on
};

// Names the bookmarks typed before the paste, before the pasted document's own are named.
void reserveStagedNames(Document::Impl& t, Bookkeeping& book);
// Moves what was typed before the paste to the front of the pasted blocks in `holder`, with
// styles and bookmarks resolved against the result; an empty last paragraph gives its bookmarks
// to the first pasted paragraph. Tells how the paste's first section starts.
StagedSection openWithStaged(Document::Impl& t, Bookkeeping& book, pugi::xml_node holder);

// The section starts so (w:type); a start on a new page makes a page break before it needless.
void setSectionStart(pugi::xml_node sectPr, const std::string& start);
void setPageNumberStart(pugi::xml_node sectPr, int start);

// The free bookmark name `wanted` or, when the result has it, `wanted` with a number, at most
// 40 characters; reserved in `book`.
std::string uniqueBookmarkName(Bookkeeping& book, const std::string& wanted);

// The main part and every part holding a story of its own: headers, footers, notes, comments.
std::vector<std::string> storyParts(const Document::Impl& d);

// Styles added to a blank document, kept while its first paste replaces its definitions.
pugi::xml_document takeOwnStyles(const Document::Impl& t);
void restoreOwnStyles(Document::Impl& t, const pugi::xml_document& own);

} // namespace engine::wml
