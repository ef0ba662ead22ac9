#pragma once

// A WordprocessingML document held in memory, with the operations the join needs on its main
// story. The insertion point lives at the start of a block or at the end of the story, which is
// where every operation of the join acts.

#include "engine/opc/Package.h"

#include <chrono>
#include <memory>
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace engine {

enum class PageSize { Locale, Letter, A4 };

struct OpenOptions {
    Limits limits;
    // The converter for legacy formats; empty disables conversion.
    QString converter = QStringLiteral("soffice");
    std::chrono::milliseconds conversionTimeout{120000};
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
                                const Limits& limits = {});
    // Plain text, one paragraph per line, on the blank template.
    static Document fromText(const QString& text);
    // A file recognised by its bytes: a package, legacy formats through the converter, plain text.
    static Document open(const QString& path, const OpenOptions& options = {});

    Document clone() const;
    QByteArray serialize() const;
    // The package as read when nothing changed since, else serialize().
    QByteArray package() const;
    // Saved again to the file it was last saved as, only what changed is written there, in
    // place; otherwise the whole file is written through a temporary file and a rename.
    void save(const QString& path) const;
    // The whole file with every part compressed and no room left to grow in, for a document that
    // is done growing; a later save writes the whole file again.
    void saveCompact(const QString& path) const;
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
    void paste(const Document& source);
    void pasteText(const QString& text);

    // 0 portrait, 1 landscape, told by the last section.
    int orientation() const;
    // Every section of the document, and those pasted later, take this orientation.
    void setOrientation(int orientation);

    QString plainText() const;
    QString html() const;
    // Increases with every change; a cache compares it.
    quint64 revision() const;

    struct Impl;

private:
    explicit Document(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};

// Converts every legacy-format file of `paths` ahead, with one converter start per kind of input,
// so that a later open of such a file takes the kept result while the file is unchanged.
// Files that fail here are converted, and reported, when they are opened.
void prepareConversions(const QStringList& paths, const OpenOptions& options = {});

inline const char* const PackageMimeType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document";

} // namespace engine
