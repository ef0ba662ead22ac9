#pragma once

// The paste: one document's main story, with everything it relies on, into another.

#include "engine/wml/parts/Staging.h"

#include <functional>
#include <map>
#include <optional>

namespace engine::wml {

// Moves the blocks of `holder` (a scratch element of the target's main part) to the insertion
// point; the caller removes the empty `holder`.
void insertBlocks(Document::Impl& target, pugi::xml_node holder);

namespace story {
// `c` ends its page: a page break, or a column break in a section of one column.
bool endsPage(pugi::xml_node c, pugi::xml_node sectPr);
// The story, whose end paragraph is `end`, ends on a page nothing follows yet: its last character
// ends a page, or `end` is empty after a paragraph that does or after a section break before a
// last section that starts a page of its own.
bool endsOnNewPage(Document::Impl& t, pugi::xml_node end);
// Removes a character, with its run when nothing else is left in it.
void removeCharacter(pugi::xml_node c);
} // namespace story

class Paste {
public:
    // `adopt`: the target is a blank document nothing was put into; it takes the source's styles,
    // lists, theme and fonts as its own instead of keeping its template's.
    Paste(Document::Impl& target, const Document::Impl& source, bool adopt, PasteRules rules);
    void run();

private:
    struct Note {
        std::string sourcePart, targetPart;
        std::unordered_map<std::string, pugi::xml_node> byId;
        std::unordered_map<std::string, std::string> mapped;
        const char* element;
        const std::string* relType;
        const std::string* contentType;
    };

    void adoptDefinitions();
    void startSections(pugi::xml_node holder);
    struct Walk;
    // Maps what pasted content names (styles, lists, parts, notes, bookmarks, ids) into the
    // result. Without a source part it is a definition (a style, a list), not a story.
    void processContent(pugi::xml_node root, const std::string& sourcePart,
                        const std::string& targetPart);
    void startStoryWalk(pugi::xml_node root, Walk& walk);
    bool mapFormatting(pugi::xml_node n, std::string_view tag, Walk& walk);
    bool mapBookmarksAndFields(pugi::xml_node n, std::string_view tag);
    bool gatherForLater(pugi::xml_node n, std::string_view tag, Walk& walk);
    void mapIds(pugi::xml_node n, std::string_view tag);
    void mapAttributes(pugi::xml_node n, Walk& walk);
    void finishWalk(Walk& walk);
    std::string mapStyle(const std::string& id);
    std::string mapNum(const std::string& id);
    // The result's first list of each definition, as the paste begins.
    void indexResultLists();
    // The result's list that a source list of the same definition goes on with; empty for none.
    std::string continuedList(pugi::xml_node num) const;
    std::string mapAbstract(const std::string& id);
    std::string mapRel(const std::string& id, const std::string& sourcePart,
                       const std::string& targetPart);
    std::string copyPart(const std::string& sourceName);
    std::string mapNote(Note& note, const std::string& id);
    void resolveThemeFonts(pugi::xml_node rFonts) const;
    void mergeNamespaces(pugi::xml_node from, pugi::xml_node into) const;
    // The root of a result part that takes copies from the source part rooted at `sourceRoot`,
    // declaring the source's namespaces.
    pugi::xml_node grownRoot(const std::string& targetPart, pugi::xml_node sourceRoot);
    void addFonts();
    std::string rewriteInstruction(const std::string& instruction) const;
    void renameBookmarks(pugi::xml_node root);
    std::string ensureNumbering();
    pugi::xml_node notesRoot(Note& note);
    std::string mapParaId(const std::string& id);
    void carryCommentData();
    void carryNoteProperties(pugi::xml_node holder, bool ownSections) const;
    static bool pastedAny(const Note& note);
    static void restartNumbering(pugi::xml_node sect, const char* kind,
                                 const std::string& inherited);
    void keepTableStyleRank(pugi::xml_node holder);
    bool atStoryStart() const;
    void keepOpeningSpacing(pugi::xml_node holder);
    static void holdFloatingTable(pugi::xml_node holder);
    void showDefaultsOnEvenPages(pugi::xml_node holder);
    // The roots of the source's and the result's settings, null where a document has none.
    struct Settings {
        std::shared_ptr<const pugi::xml_document> sourceDocument; // keeps `source` alive
        pugi::xml_node source, result;
    };
    Settings settings() const;
    // Fields kept to their own document's meaning (PasteOwnFields.cpp).
    void keepOwnFields(pugi::xml_node root, bool mainStory);
    void markOwnRange(pugi::xml_node holder);
    std::optional<std::string> ownProperty(const QString& name) const;
    std::string ownBookmark(std::string& name, const char* wanted);

    Document::Impl& t;
    const Document::Impl& s;
    Bookkeeping* book = nullptr;
    bool adopt_;
    PastedPageSetup setup_;
    PasteRules rules_;
    // The result's first list of each definition, by its key.
    std::unordered_map<std::string, std::string> resultLists_;

    // Source indexes, built once per paste.
    std::shared_ptr<const pugi::xml_document> sStylesDoc, sNumberingDoc;
    // Keyed by views into the source's parts, which outlive the paste.
    std::unordered_map<std::string_view, pugi::xml_node> sStyles;
    std::unordered_map<std::string, pugi::xml_node> sNums, sAbstracts;
    std::unordered_set<std::string> sClaimed; // styles the source's lists name
    std::string sDefaultParagraph, sDefaultTable;
    pugi::xml_document scratch;        // candidates and resolved defaults
    pugi::xml_document implicitStyles; // a source without a styles part
    pugi::xml_node sDefaults;
    bool defaultsDiffer = false;
    pugi::xml_node sMovedDefaults; // those of sDefaults the result's defaults would change
    std::map<std::string, std::string> sTheme;
    bool resolveTheme = false;

    std::unordered_map<std::string, std::string> styleMap, numMap, abstractMap, relMap, partMap,
        bookmarkIds, bookmarkNames, paraIds;
    std::unordered_set<std::string> startedBookmarks, mergedInto;
    std::unordered_map<long long, long long> controlIds, revisionIds;
    std::unordered_set<std::string> inProgress;
    Note footnotes, endnotes, comments;
    StagedSection stagedSection_;
    bool restarts_ = false; // the document's page numbers start at 1
    std::string ownRange_, ownEnd_;
    std::unordered_set<std::string> ownSequences_;
};

} // namespace engine::wml
