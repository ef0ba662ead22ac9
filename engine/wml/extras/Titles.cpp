// Paragraphs and bookmarks typed at the insertion point, and the paragraph styles they use.

#include "engine/wml/parts/Staging.h"

#include <QString>

namespace engine::wml {

namespace {

pugi::xml_node stagedBlocks(Document::Impl& d) {
    // Created on first use with an empty w:body root. Typed paragraphs and bookmarks accumulate
    // there until openWithStaged takes them.
    if (!d.staged) {
        d.staged = std::make_unique<Staged>();
        d.staged->blocks.append_child("w:body");
    }
    return d.staged->blocks.document_element();
}

// The paragraph typing goes into: the last one typed, or a new one.
pugi::xml_node typingParagraph(Document::Impl& d) {
    pugi::xml_node blocks = stagedBlocks(d);
    pugi::xml_node last = blocks.last_child();
    return last ? last : blocks.append_child("w:p");
}

std::string lowerName(const QString& name) {
    return name.toLower().toStdString();
}

std::string lowerName(const std::string& name) {
    return lowerName(QString::fromStdString(name));
}

// The first paragraph in document order below `holder`, outside section properties.
pugi::xml_node firstParagraph(pugi::xml_node holder) {
    pugi::xml_node found;
    // Blocks are searched one at a time, and the search stops after the first block that contains
    // a paragraph.
    for (pugi::xml_node block = holder.first_child(); block && !found; block = block.next_sibling())
        opc::xml::forEachElement(block, [&](pugi::xml_node n) {
            if (!found && opc::xml::is(n, "w:p"))
                found = n;
        });
    return found;
}

// Bookmarks named and numbered, before the pasted document's own take their names: the one the
// join gives a document keeps the name it asked for where it can.
void reserveStagedBookmarks(Bookkeeping& book, pugi::xml_node blocks) {
    // Each bookmarkEnd without an id takes the id of the most recent start, which holds for the
    // adjacent pairs addBookmark writes.
    std::string bookmarkId;
    opc::xml::forEachElement(blocks, [&](pugi::xml_node n) {
        if (opc::xml::is(n, "w:bookmarkStart") && !n.attribute("w:id")) {
            // Ids come from the book's shared counter, and names are made unique against the
            // book's names.
            bookmarkId = std::to_string(book.nextBookmark++);
            n.append_attribute("w:id") = bookmarkId.c_str();
            n.attribute("w:name") = uniqueBookmarkName(book, n.attribute("w:name").value()).c_str();
        } else if (opc::xml::is(n, "w:bookmarkEnd") && !n.attribute("w:id")) {
            n.append_attribute("w:id") = bookmarkId.c_str();
        }
    });
}

// Styles named and bookmarks named, as the result has them now.
void resolveStaged(Bookkeeping& book, pugi::xml_node blocks) {
    // Style names are lowercased and resolved to ids. A name the book does not know has its
    // w:pStyle removed after the walk, so that paragraph keeps no style.
    std::vector<pugi::xml_node> unknownStyles;
    opc::xml::forEachElement(blocks, [&](pugi::xml_node n) {
        if (!opc::xml::is(n, "w:pStyle"))
            return;
        auto id = book.styles.idByName(lowerName(std::string(n.attribute("w:val").value())));
        if (!id)
            unknownStyles.push_back(n);
        else
            n.attribute("w:val") = std::string(*id).c_str();
    });
    for (pugi::xml_node n : unknownStyles)
        n.parent().remove_child(n);
    reserveStagedBookmarks(book, blocks);
}

} // namespace

std::string uniqueBookmarkName(Bookkeeping& book, const std::string& wanted) {
    // Names are cut to 40 characters. On a clash that is case-insensitive, _2, _3 and so on
    // replace the tail so the name stays within 40: if "Intro" is taken, the result is "Intro_2".
    const QString name = QString::fromStdString(wanted).left(40);
    QString fresh = name;
    for (int k = 2; book.bookmarkNames.count(lowerName(fresh)); ++k) {
        const QString suffix = QStringLiteral("_%1").arg(k);
        fresh = name.left(40 - suffix.size()) + suffix;
    }
    // Registered at once, so a later call with the same name gets a new suffix.
    book.bookmarkNames.insert(lowerName(fresh));
    return fresh.toStdString();
}

void reserveStagedNames(Document::Impl& t, Bookkeeping& book) {
    // Only bookmarks are reserved here; styles are resolved later, by openWithStaged.
    if (t.staged)
        reserveStagedBookmarks(book, t.staged->blocks.document_element());
}

StagedSection openWithStaged(Document::Impl& t, Bookkeeping& book, pugi::xml_node holder) {
    if (!t.staged)
        return {};
    // Moved out of t, so the staged content is used once and later typing starts afresh.
    const std::unique_ptr<Staged> staged = std::move(t.staged);
    pugi::xml_node blocks = staged->blocks.document_element();
    resolveStaged(book, blocks);
    pugi::xml_node last = blocks.last_child();
    // When the last staged paragraph is empty and the holder has a paragraph, the empty
    // paragraph's children other than w:pPr, such as bookmarks, are copied in order after the
    // first pasted paragraph's properties, and the empty paragraph is dropped.
    if (pugi::xml_node first = firstParagraph(holder);
        last && first && story::isEmptyParagraph(last)) {
        // Typing stopped in an empty paragraph: the pasted text fills it, as it would in a word
        // processor, so its bookmarks open the first pasted paragraph.
        const pugi::xml_node pPr = first.child("w:pPr");
        pugi::xml_node anchor = pPr;
        for (pugi::xml_node c = last.first_child(); c; c = c.next_sibling())
            if (!opc::xml::is(c, "w:pPr"))
                anchor = anchor ? first.insert_copy_after(c, anchor) : first.prepend_copy(c);
        blocks.remove_child(last);
    }
    // Copied: the staged blocks live in a document of their own.
    const pugi::xml_node front = holder.first_child();
    for (pugi::xml_node c = blocks.first_child(); c; c = c.next_sibling())
        front ? holder.insert_copy_before(c, front) : holder.append_copy(c);
    return {staged->sectionStart, staged->restartAt};
}

void Document::addBookmark(const QString& name) {
    pugi::xml_node p = typingParagraph(*d);
    // Only the name is written; the id and a unique name are assigned when the bookmarks are
    // reserved. Start and end are adjacent, so the range marks a point.
    p.append_child("w:bookmarkStart").append_attribute("w:name") = name.toUtf8().constData();
    p.append_child("w:bookmarkEnd");
}

void Document::addParagraphStyle(const QString& name, int outlineLevel) {
    Bookkeeping& book = d->bookkeeping();
    // A style already known by this name, in any case, is kept, and nothing is added.
    if (book.styles.idByName(lowerName(name)))
        return;
    ++d->revision; // a blank document stays ready to take its first document's definitions
    // The id keeps only ASCII letters and digits, so "My Heading" gives "MyHeading", and then
    // "MyHeading2" if that is taken. A name with no such characters starts from "Style".
    QString stem;
    for (QChar c : name)
        if (c.isLetterOrNumber() && c.unicode() < 0x80)
            stem += c;
    if (stem.isEmpty())
        stem = QStringLiteral("Style");
    std::string id = stem.toStdString();
    for (int k = 2; book.styles.hasId(id); ++k)
        id = stem.toStdString() + std::to_string(k);
    pugi::xml_node style = d->heldXml(book.stylesPart).document_element().append_child("w:style");
    style.append_attribute("w:type") = "paragraph";
    style.append_attribute("w:customStyle") = "1";
    style.append_attribute("w:styleId") = id.c_str();
    style.append_child("w:name").append_attribute("w:val") = name.toUtf8().constData();
    style.append_child("w:qFormat");
    pugi::xml_node pPr = style.append_child("w:pPr");
    pPr.append_child("w:keepNext");
    pPr.append_child("w:keepLines");
    pugi::xml_node spacing = pPr.append_child("w:spacing");
    spacing.append_attribute("w:before") = 240;
    spacing.append_attribute("w:after") = 240;
    // The outline level is clamped to 1..9 and stored zero-based: 1 gives 0, and 12 gives 8.
    pPr.append_child("w:outlineLvl").append_attribute("w:val") = std::clamp(outlineLevel, 1, 9) - 1;
    pugi::xml_node rPr = style.append_child("w:rPr");
    rPr.append_child("w:b");
    rPr.append_child("w:bCs");
    // Sizes are in half-points, so 32 gives 16 pt.
    for (const char* size : {"w:sz", "w:szCs"})
        rPr.append_child(size).append_attribute("w:val") = 32;
    // Registered in the book, so that idByName finds it for resolveStaged and for the duplicate
    // check above.
    book.styles.add(id, lowerName(name), nullptr, {}, false, true);
    if (d->pristine)
        d->ownStyles.push_back(id);
}

pugi::xml_document takeOwnStyles(const Document::Impl& t) {
    pugi::xml_document own;
    // Returns an empty document when no styles were recorded or there is no book.
    if (t.ownStyles.empty() || !t.book)
        return own;
    const pugi::xml_node styles = t.xml(t.book->stylesPart).document_element();
    for (const std::string& id : t.ownStyles)
        if (pugi::xml_node style =
                styles.find_child_by_attribute("w:style", "w:styleId", id.c_str()))
            own.append_copy(style);
    return own;
}

void restoreOwnStyles(Document::Impl& t, const pugi::xml_document& own) {
    // The list is cleared even when nothing ends up restored.
    t.ownStyles.clear();
    const std::string part = t.related(t.main, opc::reltype::Styles);
    if (part.empty() || !own.first_child())
        return;
    pugi::xml_node styles = t.xml(part).document_element();
    std::unordered_set<std::string> ids, names;
    for (pugi::xml_node style : styles.children("w:style")) {
        ids.insert(style.attribute("w:styleId").value());
        names.insert(lowerName(std::string(style.child("w:name").attribute("w:val").value())));
    }
    for (pugi::xml_node style : own.children("w:style")) {
        // A style whose name the document already has is not copied. A new style gets its old id,
        // with 2, 3 and so on appended while that id is taken.
        if (names.count(lowerName(std::string(style.child("w:name").attribute("w:val").value()))))
            continue; // typed text names its style, and finds the document's one
        const std::string stem = style.attribute("w:styleId").value();
        std::string id = stem;
        for (int k = 2; ids.count(id); ++k)
            id = stem + std::to_string(k);
        styles.append_copy(style).attribute("w:styleId") = id.c_str();
    }
}

void Document::setParagraphStyle(const QString& name) {
    // Both w:pPr and w:pStyle are kept first among their siblings. The name is stored as given and
    // resolved to an id by resolveStaged.
    pugi::xml_node pPr = story::ensureChildFirst(typingParagraph(*d), "w:pPr");
    pugi::xml_node pStyle = story::ensureChildFirst(pPr, "w:pStyle");
    pStyle.remove_attributes();
    pStyle.append_attribute("w:val") = name.toUtf8().constData();
}

void Document::typeText(const QString& text) {
    QString clean;
    // Characters below 0x20, tabs and line breaks included, are dropped.
    for (QChar c : text)
        if (c.unicode() >= 0x20)
            clean += c;
    pugi::xml_node t = typingParagraph(*d).append_child("w:r").append_child("w:t");
    t.append_attribute("xml:space") = "preserve";
    t.text().set(clean.toUtf8().constData());
}

void Document::typeParagraph() {
    // Makes sure a paragraph exists first, so the first call on empty staging leaves two
    // paragraphs: the one typed into and a new one.
    typingParagraph(*d);
    stagedBlocks(*d).append_child("w:p");
}

} // namespace engine::wml
