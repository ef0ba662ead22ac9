// Editing the main story at the insertion point, and reading its text.

#include "engine/wml/Document.h"
#include "engine/wml/parts/DocumentImpl.h"
#include "engine/wml/parts/Schema.h"
#include "engine/wml/parts/Staging.h"
#include "engine/wml/paste/Paste.h"

#include <unordered_map>

namespace engine::wml {

namespace story {

namespace {
// The elements that count as one character inside a run when backspacing; lastCharacter picks its
// candidates from this set.
const std::unordered_set<std::string_view> Characters = {"w:t",
                                                         "w:br",
                                                         "w:cr",
                                                         "w:tab",
                                                         "w:sym",
                                                         "w:drawing",
                                                         "w:pict",
                                                         "w:object",
                                                         "w:noBreakHyphen",
                                                         "w:softHyphen",
                                                         "w:footnoteReference",
                                                         "w:endnoteReference",
                                                         "w:ptab",
                                                         "w:fldChar",
                                                         "w:commentReference"};
}

// Only a w:br whose w:type is "page" qualifies. A line break with no type, or a column break, is
// not a page break, so paragraphs() still turns those into newlines.
bool isPageBreak(pugi::xml_node node) {
    return opc::xml::is(node, "w:br") &&
           std::string_view(node.attribute("w:type").value()) == "page";
}

// Every matching element the walk visits replaces the previous one, so the result is the last
// visited. A w:t with no text is passed over, so backspace removes visible content rather than an
// empty text element. The result is a null node when nothing matches.
pugi::xml_node lastCharacter(pugi::xml_node p) {
    pugi::xml_node last;
    opc::xml::forEachElement(p, [&](pugi::xml_node n) {
        if (Characters.count(n.name()) && !(opc::xml::is(n, "w:t") && !*n.child_value()))
            last = n;
    });
    return last;
}

// A node that is not a w:p, or a paragraph carrying section properties in its w:pPr, never counts
// as empty, so backspace cannot delete a section break. Any w:r counts as content, even one
// holding only w:rPr, and so do math and simple fields.
bool isEmptyParagraph(pugi::xml_node p) {
    if (!opc::xml::is(p, "w:p") || p.child("w:pPr").child("w:sectPr"))
        return false;
    bool empty = true;
    opc::xml::forEachElement(p, [&](pugi::xml_node n) {
        if (opc::xml::is(n, "w:r") || opc::xml::is(n, "m:oMath") ||
            opc::xml::is(n, "m:oMathPara") || opc::xml::is(n, "w:fldSimple"))
            empty = false;
    });
    return empty;
}

// A null `before` appends the run at the end of parent. The run holds only the page-break element
// and has no run properties.
pugi::xml_node pageBreakRun(pugi::xml_node parent, pugi::xml_node before) {
    pugi::xml_node run =
        before ? parent.insert_child_before("w:r", before) : parent.append_child("w:r");
    run.append_child("w:br").append_attribute("w:type") = "page";
    return run;
}

// A missing child is created as the parent's first child. An existing one is left where it is.
pugi::xml_node ensureChildFirst(pugi::xml_node parent, const char* name) {
    pugi::xml_node child = parent.child(name);
    return child ? child : parent.prepend_child(name);
}

// 1 means landscape and 0 means portrait. w:orient="landscape" decides on its own; otherwise only
// a page wider than it is tall counts. Example: w=16838 and h=11906 give 1. Equal sizes, or a
// missing w:pgSz whose absent values read as 0 and 0, give 0.
int orientationOf(pugi::xml_node sectPr) {
    const pugi::xml_node pgSz = sectPr.child("w:pgSz");
    if (std::string_view(pgSz.attribute("w:orient").value()) == "landscape")
        return 1;
    return pgSz.attribute("w:w").as_llong() > pgSz.attribute("w:h").as_llong() ? 1 : 0;
}

// Makes the page shape and w:orient agree with `orientation`. A missing w:pgSz is created at its
// place in SectOrder at 11906 by 16838. Example: orientation 1 with w=11906 and h=16838: w>h is
// false and differs from the request, so the values swap to w=16838 and h=11906.
void conformOrientation(pugi::xml_node sectPr, int orientation) {
    pugi::xml_node pgSz = sectPr.child("w:pgSz");
    if (!pgSz) {
        pgSz = schema::childInOrder(sectPr, "w:pgSz", schema::SectOrder);
        pgSz.append_attribute("w:w") = 11906;
        pgSz.append_attribute("w:h") = 16838;
    }
    // These defaults stand in for attributes that are absent, and the swap then writes both
    // attributes out.
    const long w = pgSz.attribute("w:w").as_llong(11906), h = pgSz.attribute("w:h").as_llong(16838);
    if ((orientation == 1) != (w > h)) {
        (pgSz.attribute("w:w") ? pgSz.attribute("w:w") : pgSz.append_attribute("w:w")) = h;
        (pgSz.attribute("w:h") ? pgSz.attribute("w:h") : pgSz.append_attribute("w:h")) = w;
    }
    // The attribute is removed first so it never appears twice. Portrait is then left with no
    // w:orient at all.
    pgSz.remove_attribute("w:orient");
    if (orientation == 1)
        pgSz.append_attribute("w:orient") = "landscape";
}

} // namespace story

namespace {

// The paragraph holding the end of the story.
pugi::xml_node endParagraph(Document::Impl& d) {
    // The block just before the final section properties. When that block is not a paragraph, such
    // as a table, an empty paragraph is inserted before the section properties, so callers get a
    // w:p to write into.
    pugi::xml_node sect = d.finalSectPr();
    pugi::xml_node last = d.previousBlock(sect);
    if (!opc::xml::is(last, "w:p"))
        last = d.heldBody().insert_child_before("w:p", sect);
    return last;
}

// Removes one character. For a w:t, the last UTF-16 unit is chopped, or a surrogate pair so a
// character outside the BMP goes whole. Example: "ab😀" has size 4 and ends in a low surrogate, so
// 2 are chopped, leaving "ab". When text remains, the element is kept.
void removeCharacter(pugi::xml_node c) {
    pugi::xml_node run = c.parent();
    if (opc::xml::is(c, "w:t")) {
        QString text = QString::fromUtf8(c.child_value());
        text.chop(text.size() >= 2 && text.at(text.size() - 1).isLowSurrogate() ? 2 : 1);
        if (!text.isEmpty()) {
            c.text().set(text.toUtf8().constData());
            // Removing the attribute before appending it avoids a duplicate. "preserve" keeps
            // leading and trailing spaces that the shortened text may now end with.
            c.remove_attribute("xml:space");
            c.append_attribute("xml:space") = "preserve";
            return;
        }
    }
    run.remove_child(c);
    bool left = false;
    for (pugi::xml_node n = run.first_child(); n; n = n.next_sibling())
        left = left || (n.type() == pugi::node_element && !opc::xml::is(n, "w:rPr"));
    // The run goes too once nothing but its w:rPr is left. A parent that is not a w:r is kept.
    if (opc::xml::is(run, "w:r") && !left)
        run.parent().remove_child(run);
}

} // namespace

// While released holds a value, only the caretHome flag is set and caretBefore stays null.
// Otherwise the caret sits before the story's first block. Any staged formatting is dropped in
// both cases.
void Document::homeKey() {
    // The start among the blocks let go of is found when something is done there.
    d->caretHome = d->released.has_value();
    d->caretBefore = d->caretHome ? pugi::xml_node() : d->storyStart();
    d->staged.reset();
}

// A null caretBefore means the insertion point is the end of the story.
void Document::endKey() {
    d->caretHome = false;
    d->caretBefore = pugi::xml_node();
    d->staged.reset();
}

// With the caret before a block, a new paragraph holding just the break run is inserted ahead of
// that block and counted as a story edit. At the end of the story, the run is appended to the end
// paragraph and storyEdits is left unchanged.
void Document::insertPageBreak() {
    d->settleCaret();
    d->touch();
    if (d->caretBefore) {
        ++d->storyEdits;
        pugi::xml_node p = d->heldBody().insert_child_before("w:p", d->caretBefore);
        story::pageBreakRun(p, {});
        return;
    }
    story::pageBreakRun(endParagraph(*d), {});
}

// With the caret before a block, storyEdits is counted even when nothing is removed, and only an
// empty previous paragraph is deleted. At the end, the last character of the end paragraph goes
// first. When it holds none, the paragraph itself is removed, provided a paragraph precedes it and
// it does not carry the final section properties.
void Document::backspace() {
    d->settleCaret();
    d->touch();
    pugi::xml_node p = d->caretBefore ? d->previousBlock(d->caretBefore) : endParagraph(*d);
    if (d->caretBefore) {
        ++d->storyEdits;
        // The paragraph mark before the insertion point: only an empty paragraph goes whole.
        if (story::isEmptyParagraph(p))
            d->heldBody().remove_child(p);
        return;
    }
    if (pugi::xml_node c = story::lastCharacter(p)) {
        removeCharacter(c);
        return;
    }
    pugi::xml_node previous = d->previousBlock(p);
    if (opc::xml::is(previous, "w:p") && !p.child("w:pPr").child("w:sectPr")) {
        ++d->storyEdits; // the paragraph before becomes the end of the story
        d->heldBody().remove_child(p);
    }
}

// Wraps the page-setup choice in PasteRules, leaving every other rule at its default.
void Document::paste(const Document& source, PastedPageSetup setup) {
    paste(source, PasteRules{.setup = setup});
}

void Document::paste(const Document& source, const PasteRules& rules) {
    // Identity is judged by the shared implementation pointer. The clone is taken before
    // settleCaret and touch, so it holds the content as it was before this edit.
    if (source.d == d) { // a document pasted into itself pastes what it held before
        const Document copy = source.clone();
        return paste(copy, rules);
    }
    d->settleCaret();
    // The pristine state is read before touch() and handed to Paste, so Paste sees the document as
    // it was before this edit.
    const bool pristine = d->pristine;
    d->touch();
    if (pristine || d->caretBefore)
        ++d->storyEdits;
    Paste(*d, *source.d, pristine, rules).run();
}

void Document::pasteText(const QString& text) {
    d->settleCaret();
    d->touch();
    if (d->caretBefore)
        ++d->storyEdits;
    // A scratch w:body under the main part's root collects the new paragraphs. insertBlocks places
    // them, and the scratch body is removed afterwards.
    pugi::xml_node holder = d->heldXml(d->main).append_child("w:body");
    // CRLF and lone CR both become LF. One trailing newline is then dropped, so "a\nb\n" gives two
    // paragraphs, not three.
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QChar('\r'), QChar('\n'));
    if (normalized.endsWith(QChar('\n')))
        normalized.chop(1);
    // Line by line, not as a list of every line first: a text may hold millions.
    for (qsizetype start = 0; start <= normalized.size();) {
        qsizetype end = normalized.indexOf(QChar('\n'), start);
        if (end < 0)
            end = normalized.size();
        const QStringView line = QStringView(normalized).mid(start, end - start);
        start = end + 1;
        pugi::xml_node p = holder.append_child("w:p");
        if (line.isEmpty())
            continue;
        pugi::xml_node r = p.append_child("w:r");
        bool first = true;
        // Empty parts are kept by tokenize, so each tab between pieces is written. Example:
        // "a\t\tb" gives a, a tab, a skipped empty piece, a tab, then b.
        for (const QStringView piece : line.tokenize(QChar('\t'))) {
            if (!first)
                r.append_child("w:tab");
            first = false;
            if (piece.isEmpty())
                continue;
            pugi::xml_node t = r.append_child("w:t");
            // Characters XML cannot carry are dropped.
            QString clean;
            for (QChar c : piece)
                if (c.unicode() >= 0x20)
                    clean += c;
            // Only text with spaces needs them kept: a line costs little without.
            if (clean.contains(QChar(' ')))
                t.append_attribute("xml:space") = "preserve";
            t.text().set(clean.toUtf8().constData());
        }
    }
    // Staged formatting, when present, is applied to the new paragraphs before they are inserted.
    if (d->staged)
        openWithStaged(*d, d->bookkeeping(), holder);
    insertBlocks(*d, holder);
    holder.parent().remove_child(holder);
}

// Only the final section properties decide the document's orientation.
int Document::orientation() const {
    return story::orientationOf(d->finalSectPr());
}

// Every w:sectPr the walk of the body reaches is conformed, including those held in paragraph
// properties, so each section gets the new orientation. Only the counters are raised; touch() is
// not called.
void Document::setOrientation(int orientation) {
    // Page setup only: a blank document stays ready to take its first document's definitions.
    ++d->revision;
    ++d->storyEdits;
    opc::xml::forEachElement(d->body(), [&](pugi::xml_node n) {
        if (opc::xml::is(n, "w:sectPr"))
            story::conformOrientation(n, orientation);
    });
}

quint64 Document::revision() const {
    return d->revision;
}

// ---- text of the main story

namespace {

// One paragraph of the main story: its plain text, an HTML fragment with bold and italic, and a
// heading level from 1 to 6, or 0 for body text.
struct Paragraph {
    pugi::xml_node node;
    QString text;
    QString html;
    int heading = 0;
};

// Heading levels come from the styles part. A style whose name, lowercased, begins "heading " maps
// its styleId to the number after that prefix, clamped to 1–6. Example: "Heading 9" gives 6, and
// "heading x" reads as 0 and so gives 1.
std::vector<Paragraph> paragraphs(const Document::Impl& d) {
    std::vector<Paragraph> out;
    std::unordered_map<std::string, int> headingOfStyle;
    if (const std::string styles = d.related(d.main, opc::reltype::Styles); !styles.empty())
        for (pugi::xml_node s : d.xml(styles).document_element().children("w:style")) {
            const QString name =
                QString::fromUtf8(s.child("w:name").attribute("w:val").value()).toLower();
            if (name.startsWith(QStringLiteral("heading ")))
                headingOfStyle[s.attribute("w:styleId").value()] =
                    qBound(1, name.mid(8).toInt(), 6);
        }
    // Paragraphs are keyed by their internal node pointer, so each w:p gets one entry, kept in the
    // order first seen. paragraphOf climbs to the nearest enclosing w:p. The pointer it returns
    // lasts only until the next call, since push_back can reallocate.
    std::unordered_map<const void*, std::size_t> index;
    auto paragraphOf = [&](pugi::xml_node n) -> Paragraph* {
        while (n && !opc::xml::is(n, "w:p"))
            n = n.parent();
        if (!n)
            return nullptr;
        auto [it, fresh] = index.emplace(n.internal_object(), out.size());
        if (fresh) {
            auto h =
                headingOfStyle.find(n.child("w:pPr").child("w:pStyle").attribute("w:val").value());
            out.push_back({n, {}, {}, h == headingOfStyle.end() ? 0 : h->second});
        }
        return &out[it->second];
    };
    // Each w:p is registered when reached, so empty paragraphs still appear as empty lines.
    opc::xml::forEachElement(d.body(), [&](pugi::xml_node n) {
        if (opc::xml::is(n, "w:p")) {
            paragraphOf(n);
            return;
        }
        QString piece;
        if (opc::xml::is(n, "w:t"))
            piece = QString::fromUtf8(n.child_value());
        else if (opc::xml::is(n, "w:tab"))
            piece = QStringLiteral("\t");
        else if ((opc::xml::is(n, "w:br") && !story::isPageBreak(n)) || opc::xml::is(n, "w:cr"))
            piece = QStringLiteral("\n");
        else
            return;
        Paragraph* p = paragraphOf(n);
        if (!p)
            return;
        p->text += piece;
        // Bold and italic come only from the run's own w:rPr; formatting inherited from styles is
        // not seen. A flag counts as on when present with no w:val, or with any value other than
        // "0" or "false".
        const pugi::xml_node rPr = n.parent().child("w:rPr");
        auto on = [&](const char* name) {
            const pugi::xml_node b = rPr.child(name);
            const std::string_view v = b.attribute("w:val").value();
            return b && v != "0" && v != "false";
        };
        // Text is escaped before any tags are added. Italic wraps outside bold, giving
        // <i><b>x</b></i>.
        QString html = piece.toHtmlEscaped().replace(QChar('\n'), QStringLiteral("<br>"));
        if (on("w:b"))
            html = QStringLiteral("<b>") + html + QStringLiteral("</b>");
        if (on("w:i"))
            html = QStringLiteral("<i>") + html + QStringLiteral("</i>");
        p->html += html;
    });
    return out;
}

} // namespace

// Paragraph texts are joined with newlines, with no newline after the last.
QString Document::plainText() const {
    QStringList lines;
    for (const auto& p : paragraphs(*d))
        lines << p.text;
    return lines.join(QChar('\n'));
}

// Heading paragraphs become h1–h6 and all others become p, one element per line.
QString Document::html() const {
    QString out = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>\n");
    for (const auto& p : paragraphs(*d)) {
        const QString tag = p.heading ? QStringLiteral("h%1").arg(p.heading) : QStringLiteral("p");
        out += QStringLiteral("<%1>%2</%1>\n").arg(tag, p.html);
    }
    return out + QStringLiteral("</body></html>\n");
}
} // namespace engine::wml
