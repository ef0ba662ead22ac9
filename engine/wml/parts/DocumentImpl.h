#pragma once

// The parts layer: what a Document holds, shared by the engine's sources.

#include "engine/opc/Error.h"
#include "engine/opc/Package.h"
#include "engine/opc/Xml.h"
#include "engine/opc/Zip.h"
#include "engine/wml/Document.h"
#include "engine/wml/parts/SaveState.h"
#include "engine/wml/parts/StyleTable.h"

#include <map>
#include <memory>
#include <optional>
#include <QSet>
#include <QStringList>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine::wml {

namespace ct {
inline const std::string Main =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
inline const std::string Styles =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml";
inline const std::string Numbering =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml";
inline const std::string Footnotes =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.footnotes+xml";
inline const std::string Endnotes =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.endnotes+xml";
inline const std::string Comments =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.comments+xml";
inline const std::string Header =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml";
inline const std::string Footer =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml";
} // namespace ct

inline constexpr const char* WNs = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

struct Part {
    opc::PartData data; // stale while `xml` is set
    std::unique_ptr<pugi::xml_document> xml;
};

// Names kept as 64-bit digests, which a long join adds one of per document: two names with one
// digest would only make the second take a number it did not need.
class NameDigests {
public:
    std::size_t count(std::string_view name) const { return digests_.contains(digestOf(name)); }
    void insert(std::string_view name) { digests_.insert(digestOf(name)); }

private:
    static quint64 digestOf(std::string_view name) { return std::hash<std::string_view>{}(name); }
    QSet<quint64> digests_; // open addressing: a few bytes a name
};

// Ids and names a paste must keep unique, gathered once per document and kept up to date, so
// a paste costs what the source costs, not what the result has grown to.
struct Bookkeeping {
    std::string stylesPart;
    StyleTable styles; // every style of the result, by id, lower-case name and look key
    std::string defaultsCanon;
    std::string defaultParagraph, defaultTable;
    std::unordered_map<std::string, long long> styleSuffix;
    std::map<std::string, std::string> theme;

    std::string numberingPart;
    long long nextAbstract = 0, nextNum = 1;
    pugi::xml_node firstNum; // definitions go before it; null while there are no lists
    unsigned nsidCounter = 0;

    long long nextDrawing = 1, nextBookmark = 0;
    // Ids of content controls and of tracked changes: a pasted id stays unless it is taken.
    struct IdSpace {
        std::unordered_set<long long> used;
        long long next = 1;
        long long take(long long wanted);
    } controls, revisions;
    // Paragraph ids: pasted ones are dropped, but a comment's are kept (its extended data names
    // the comment by them), renumbered.
    std::unordered_set<std::string> paraIds;
    unsigned long nextParaId = 0x10000000;
    NameDigests bookmarkNames; // lower case

    bool mediaIndexed = false;
    std::unordered_multimap<std::size_t, std::string> mediaByHash;
    std::unordered_map<std::string, long long> freshCounter;
    std::unordered_map<std::string, long long> nextNoteId; // by part
    std::string emptyHeader, emptyFooter;
};

// What was typed at the insertion point, waiting for the paste it opens: paragraphs (a title, a
// bookmark) and how the section of that paste starts.
struct Staged {
    pugi::xml_document blocks; // one w:body of paragraphs, styles named, not yet resolved
    std::string sectionStart;  // a w:type value; empty: the paste decides
    int restartAt = 0;         // page numbering restarts there; 0: it runs on
};

// Where the bytes of a part are in a file, and how.
struct Placed {
    std::uint64_t at = 0, packed = 0;
    bool deflated = false;
};

struct Document::Impl {
    Impl();
    ~Impl();

    std::vector<std::string> order;
    std::unordered_map<std::string, Part> parts;
    // Names not in lower case, by their lower-case form: the others are found as they are.
    std::unordered_map<std::string, std::string> byLowerName;
    opc::ContentTypes types;
    std::map<std::string, opc::Relationships> rels; // by source part; "" the package
    std::string main;
    QString label;
    quint64 revision = 1;
    bool pristine = false;      // a blank document nothing was put into yet
    pugi::xml_node caretBefore; // null: at the end of the story
    std::unique_ptr<Bookkeeping> book;
    QByteArray original; // the package it was read from
    // Damaged parts its text does without, left out when it was read, each told in a line; a
    // document left out of or mended is written anew rather than passed on as read.
    QStringList partsLeftOut;
    bool repaired = false;
    quint64 originalRevision = 0;          // its revision then
    std::unique_ptr<SaveState> saved;      // the file it was last saved as
    opc::safefile::ResultWatch result;     // the join holding that file, if any
    std::unordered_set<std::string> dirty; // parts changed since, or possibly changed
    // Counts edits that may change blocks before the end of the story, which a save otherwise
    // takes as written.
    unsigned long long storyEdits = 0;
    std::unique_ptr<Staged> staged;
    std::vector<std::string> ownStyles; // added while blank: kept when a paste adopts definitions
    // The first blocks of the story, which a save wrote and the document let go of: the main
    // part of the file at `path` holds them in its first `bytes` bytes.
    struct Released {
        QString path;
        std::size_t blocks = 0; // children of the body
        std::uint64_t bytes = 0;
        std::uint32_t crc = 0;
    };
    std::optional<Released> released;
    bool caretHome = false; // at the start of the story, among the blocks let go of
    // The children of a definitions part (styles, lists) that saves wrote and the document let
    // go of: the part in the file at `path` holds them as its first `count` children, in
    // `bytes` bytes; lists in two regions, the second `count2` children in `bytes2` bytes from
    // `start2`.
    struct ReleasedPart {
        QString path;
        std::size_t count = 0, count2 = 0;
        std::uint64_t bytes = 0, start2 = 0, bytes2 = 0;
        std::uint32_t crc = 0, crc2 = 0;
    };
    std::unordered_map<std::string, ReleasedPart> releasedParts;

    bool has(const std::string& name) const;
    // Makes a new part's name found without regard to case.
    void noteCase(const std::string& name);
    // The exact name of a part, matched without regard to case; empty when absent.
    std::string find(const std::string& name) const;
    // A part whole: children a save let go of are read back first, so no reader sees a part cut
    // short. Asking for a part that is not const marks it changed.
    pugi::xml_document& xml(const std::string& name);
    const pugi::xml_document& xml(const std::string& name) const;
    // Only the children held in memory: for work at the end of a part (new definitions, a
    // holder for pasted blocks, the root's declarations), which must not bring back what a save
    // let go of, since letting go is what keeps a long join small.
    pugi::xml_document& heldXml(const std::string& name);
    const pugi::xml_document& heldXml(const std::string& name) const;
    // A part only read: one still in its archive comes from the process-wide cache of parts
    // documents share, so a paste of many documents from one template parses their styles once.
    std::shared_ptr<const pugi::xml_document> sharedXml(const std::string& name) const;
    opc::Relationships& relsOf(const std::string& source) { return rels[source]; }
    const opc::Relationships* relsOfConst(const std::string& source) const;
    // The part a relationship of `source` of this type points at, empty when there is none.
    std::string related(const std::string& source, const std::string& type) const;
    void addPart(const std::string& name, std::string data, const std::string& type);
    void addXmlPart(const std::string& name, std::unique_ptr<pugi::xml_document> doc,
                    const std::string& type);
    // A part name in `folder` not yet taken, like stem1.ext, stem2.ext, ...
    std::string freshName(const std::string& folder, const std::string& stem,
                          const std::string& ext);

    // The whole story, blocks a save let go of read back first.
    pugi::xml_node body() const;
    // Only the blocks held in memory, the last ones of the story: for work at the insertion
    // point or the end of the story.
    pugi::xml_node heldBody() const;
    pugi::xml_node finalSectPr() const;
    // Every part whole, for an operation on all of them (a copy, a whole save).
    void restoreAll() const;
    void touch() {
        ++revision;
        pristine = false;
    }
    Bookkeeping& bookkeeping();
    // Where the caret goes at the start of the story: before its first block, or null at the end.
    pugi::xml_node storyStart() const;
    // Lets go of the blocks the last save wrote, keeping what later pastes need of them.
    void releaseSaved();
    // Parts let go of follow their bytes, which a packing of the file moved (and compressed)
    // from the old offset of their data to another.
    void relocateReleased(const std::unordered_map<std::uint64_t, Placed>& moved);
    // Brings back the blocks let go of, from the file; throws Error when it no longer holds them.
    void restoreStory();
    // The same for the definitions parts, which are then written whole by the next save.
    void restoreParts();
    void restorePart(const std::string& name);
    // Lets go of the children of a definitions part the last save wrote.
    void releasePart(const std::string& name);
    // The caret among blocks let go of brings them back first.
    void settleCaret() {
        if (caretHome)
            restoreStory();
    }
    // The block before `node`, brought back from the file when it is among those let go of.
    pugi::xml_node previousBlock(pugi::xml_node node);
};

// Builds a document from package entries; checks what the package must hold.
std::unique_ptr<Document::Impl> loadPackage(const QByteArray& bytes, const opc::Limits& limits,
                                            const QString& label = {});
std::unique_ptr<Document::Impl> loadEntries(opc::ZipEntries entries);
std::unique_ptr<Document::Impl> blankImpl(PageSize size);
// Leaves out the damaged parts the text does without, naming each in `partsLeftOut`; throws the
// error of `badRels` (relationships parts that could not be read, by source) whose source the
// text needs.
void leaveOutDamagedParts(Document::Impl& impl, const std::map<std::string, opc::Error>& badRels);
// The package a file protected by a password holds, once a password from `options` opens it;
// throws Error naming `path` when none does.
QByteArray unlockedPackage(const QByteArray& bytes, const QString& path,
                           const OpenOptions& options);
// A main part with several bodies, as broken generators write, keeps all their blocks in one.
void joinBodies(Document::Impl& impl);

// Paragraph content helpers shared by editing and pasting.
namespace story {
bool isEmptyParagraph(pugi::xml_node p);
// The last character-like element of a paragraph (text, break, tab, drawing...), or null.
pugi::xml_node lastCharacter(pugi::xml_node p);
bool isPageBreak(pugi::xml_node node);
pugi::xml_node pageBreakRun(pugi::xml_node parent, pugi::xml_node before);
pugi::xml_node ensureChildFirst(pugi::xml_node parent, const char* name);
// 0 portrait, 1 landscape.
int orientationOf(pugi::xml_node sectPr);
void conformOrientation(pugi::xml_node sectPr, int orientation);
} // namespace story

} // namespace engine::wml
