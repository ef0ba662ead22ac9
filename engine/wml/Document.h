#pragma once

// A WordprocessingML document held in memory, with the operations the join needs on its main
// story. The insertion point lives at the start of a block or at the end of the story, which is
// where every operation of the join acts.

#include "engine/opc/Package.h"
#include "engine/opc/SafeFile.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace engine::wml {

enum class PageSize { Locale, Letter, A4 };
enum class PastedPageSetup { Destination, Source };

// How a paste meets what the result already has.
struct PasteRules {
    PastedPageSetup setup = PastedPageSetup::Destination;
    // A style the result has by name keeps the result's definition, and the result's document
    // defaults and theme hold for the pasted text; else the text keeps its own look.
    bool destinationStyles = false;
    // A list whose definition the result has already (the same list style, or the same named
    // numbering) goes on from where the result's left off; else it starts at its own start.
    bool continueLists = false;
};

struct OpenOptions {
    opc::Limits limits;
    // The converter for legacy formats; empty disables conversion.
    QString converter = QStringLiteral("soffice");
    std::chrono::milliseconds conversionTimeout{120000};
    // The join that holds the file, when it is the result being written: opening it, and
    // reading back what its saves let go of, fail once the file is someone else's.
    opc::safefile::ResultWatch result;
    // Asked for the password of a document protected by one, again after a wrong one (`wrong`);
    // nullopt leaves the document out. Unset: such a document is not opened.
    std::function<std::optional<QString>(const QString& path, bool wrong)> password;
};

class Document {
public:
    ~Document();
    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;

    // A blank document from the built-in template: styles, the page size given, 1-inch margins.
    static Document blank(PageSize size = PageSize::Locale);
    // A WordprocessingML package. `label` names the document in error descriptions.
    static Document fromPackage(const QByteArray& bytes, const QString& label,
                                const opc::Limits& limits = {});
    // Plain text, one paragraph per line, on the blank template.
    static Document fromText(const QString& text);
    // A file recognised by its bytes: a package, legacy formats through the converter, plain text.
    static Document open(const QString& path, const OpenOptions& options = {});
    // A new document from the template (or document) at `path`: its content, definitions,
    // headers, footers and page setup, typed as a document without macros, the insertion point
    // at its end.
    static Document fromTemplate(const QString& path, const OpenOptions& options = {});

    Document clone() const;
    QByteArray serialize() const;
    // The package as read when nothing changed since, else serialize().
    QByteArray package() const;
    // Saved again to the file it was last saved as, only what changed is written there, in
    // place; otherwise the whole file is written through a temporary file and a rename.
    // `result`: the join that holds `path`, when one does (see OpenOptions::result).
    void save(const QString& path, const opc::safefile::ResultWatch& result = {}) const;
    // The whole file with every part compressed and no room left to grow in, for a document that
    // is done growing; a later save writes the whole file again.
    void saveCompact(const QString& path, const opc::safefile::ResultWatch& result = {}) const;
    // Lets go of the blocks of the story the last save wrote, which later pastes no longer change,
    // so a document that grows by many saves holds about what one document adds. An operation
    // that needs them again reads them back from that file, and fails when the file no longer
    // holds them.
    void releaseSavedStory();

    // Insertion point to the start or the end of the main story.
    void homeKey();
    void endKey();
    void insertPageBreak();
    void backspace();
    // Inserts the whole main story of `source` with what it needs: styles, lists, media, notes.
    // At the end of the story it comes with its sections; those it defines inside itself keep
    // their page setup, and its last one, which lands in this document's own section, takes
    // that section's orientation unless `setup` keeps the source's.
    void paste(const Document& source, PastedPageSetup setup = PastedPageSetup::Destination);
    void paste(const Document& source, const PasteRules& rules);
    void pasteText(const QString& text);

    // ---- what a join adds beside the documents (Titles, Sections, TableOfContents, Revisions,
    // Comments)
    // Typed paragraphs, bookmarks and a section break at the end of the story wait for the next
    // paste, which they open; moving the insertion point or saving drops them.

    // A collapsed bookmark at the insertion point. A name the result already has gets a number.
    void addBookmark(const QString& name);
    // A paragraph style of that name unless one exists: bold, larger, kept with the next
    // paragraph, at `outlineLevel` (1 to 9) of the outline, under an id no style has.
    void addParagraphStyle(const QString& name, int outlineLevel);
    // The paragraph at the insertion point takes the paragraph style of that name.
    void setParagraphStyle(const QString& name);
    void typeText(const QString& text);
    void typeParagraph();
    enum class SectionStart { Continuous, NextPage, OddPage };
    // A new section starts at the insertion point.
    void insertSectionBreak(SectionStart start);
    // The section at the insertion point numbers its pages from `start`.
    void restartPageNumbering(int start);
    // A table of contents at the insertion point over the paragraphs of the style of that name,
    // each entry a link to the paragraph's bookmark; page numbers are left for the word processor
    // to update, which it is asked to do on opening.
    void insertTableOfContents(const QString& styleName);
    // The package with every table of contents of the story reduced to its entries, whose page
    // numbers are page references: a converter that shows a contents field as it was last
    // updated computes those.
    QByteArray packageWithContentsAsEntries() const;
    // Insertions kept, deletions dropped, property changes kept as they are now, no revision
    // mark left, in every story: body, headers, footers, notes, comments.
    void acceptAllRevisions();
    // Comment ranges, references and the parts that hold comments and their data.
    void deleteAllComments();

    // 0 portrait, 1 landscape, told by the last section.
    int orientation() const;
    // Every section of the document takes this orientation.
    void setOrientation(int orientation);

    // Damaged parts its text does without, left out when it was opened: one line each, naming
    // the part and why.
    QStringList partsLeftOut() const;

    QString plainText() const;
    QString html() const;
    // Increases with every change; a cache compares it.
    quint64 revision() const;

    struct Impl;

private:
    explicit Document(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};

// Starts converting every legacy-format file of `paths` in the background, in list order, on
// one converter per core that other programs leave free (at most four), each started once for a
// share of the list. An open of such a file waits for its conversion and takes the result while
// the file is unchanged; one that failed is converted, and reported, when it is opened. Stops the
// conversions of an earlier list.
void prepareConversions(const QStringList& paths, const OpenOptions& options = {});
// False while the conversion prepareConversions started for `path` waits or runs.
bool conversionReady(const QString& path);
// Stops the conversions still running or waiting.
void stopConversions();

inline const char* const PackageMimeType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document";

} // namespace engine::wml
