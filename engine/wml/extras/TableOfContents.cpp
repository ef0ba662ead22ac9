// A table of contents over the paragraphs of one style, written out as a word processor would,
// the page numbers left to its update.

#include "engine/wml/paste/Paste.h"

#include <QString>

namespace engine::wml {

namespace {

struct Entry {
    // The paragraph's w:t text joined together, and the name of its first bookmark, which the
    // entry's hyperlink and PAGEREF both point to.
    std::string text;
    std::string bookmark;
};

std::vector<Entry> entriesOfStyle(const Document::Impl& d, const std::string& styleId) {
    std::vector<Entry> entries;
    // Only paragraphs that are direct children of the body are looked at, so paragraphs inside
    // tables never become entries.
    for (pugi::xml_node p = d.body().child("w:p"); p; p = p.next_sibling("w:p")) {
        // Compared with the style id, not its display name.
        if (styleId != p.child("w:pPr").child("w:pStyle").attribute("w:val").value())
            continue;
        Entry entry;
        // Text is taken from every w:t below the paragraph, hyperlinks included; later bookmarks
        // after the first are ignored.
        opc::xml::forEachElement(p, [&](pugi::xml_node n) {
            if (opc::xml::is(n, "w:t"))
                entry.text += n.child_value();
            else if (opc::xml::is(n, "w:bookmarkStart") && entry.bookmark.empty())
                entry.bookmark = n.attribute("w:name").value();
        });
        entries.push_back(std::move(entry));
    }
    return entries;
}

pugi::xml_node run(pugi::xml_node parent) {
    return parent.append_child("w:r");
}

// Each field character gets a run of its own, as does each instruction.
void fieldChar(pugi::xml_node parent, const char* type) {
    run(parent).append_child("w:fldChar").append_attribute("w:fldCharType") = type;
}

void instruction(pugi::xml_node parent, const std::string& text) {
    pugi::xml_node instr = run(parent).append_child("w:instrText");
    // The instruction is padded with one space on each side, e.g. " PAGEREF x \h ", and preserve
    // keeps that padding.
    instr.append_attribute("xml:space") = "preserve";
    instr.text().set((" " + text + " ").c_str());
}

// The width between the margins of the section, where the page numbers align.
long long textWidth(pugi::xml_node sectPr) {
    // Missing values fall back to 11906 for the page and 1440 for each margin, giving 11906 - 1440
    // - 1440 = 9026. The result never drops below 1440, even when the margins exceed the page.
    const long long page = sectPr.child("w:pgSz").attribute("w:w").as_llong(11906);
    const pugi::xml_node margins = sectPr.child("w:pgMar");
    return std::max(1440LL, page - margins.attribute("w:left").as_llong(1440) -
                                margins.attribute("w:right").as_llong(1440));
}

void entryParagraph(pugi::xml_node p, const std::string& style, long long tabAt) {
    pugi::xml_node pPr = p.append_child("w:pPr");
    if (!style.empty())
        pPr.append_child("w:pStyle").append_attribute("w:val") = style.c_str();
    // A right tab with a dot leader at the text width puts each page number at the right margin,
    // after a row of dots.
    pugi::xml_node tab = pPr.append_child("w:tabs").append_child("w:tab");
    tab.append_attribute("w:val") = "right";
    tab.append_attribute("w:leader") = "dot";
    tab.append_attribute("w:pos") = tabAt;
}

void entry(pugi::xml_node p, const Entry& e) {
    pugi::xml_node link = p.append_child("w:hyperlink");
    link.append_attribute("w:anchor") = e.bookmark.c_str();
    link.append_attribute("w:history") = "1";
    pugi::xml_node t = run(link).append_child("w:t");
    t.append_attribute("xml:space") = "preserve";
    t.text().set(e.text.c_str());
    // The tab separates the text from the PAGEREF field. Nothing is written between separate and
    // end, so the page number appears only once the field is updated.
    run(link).append_child("w:tab");
    fieldChar(link, "begin");
    instruction(link, "PAGEREF " + e.bookmark + " \\h");
    fieldChar(link, "separate");
    fieldChar(link, "end");
}

// Word processors lay fields out anew on opening when the settings ask for it.
void askToUpdateFields(Document::Impl& d) {
    const std::string part = d.related(d.main, opc::reltype::Settings);
    if (part.empty())
        return;
    pugi::xml_node settings = d.xml(part).document_element();
    // An existing w:updateFields is set to true in place, and no second one is added.
    if (settings.child("w:updateFields"))
        return settings.child("w:updateFields").attribute("w:val").set_value("true"), void();
    // The local names of settings children that must come after w:updateFields. The new element
    // goes before the first of them found; if none is present it is appended. Prefixes are
    // stripped before the lookup.
    static const std::unordered_set<std::string_view> After = {"hdrShapeDefaults",
                                                               "footnotePr",
                                                               "endnotePr",
                                                               "compat",
                                                               "docVars",
                                                               "rsids",
                                                               "mathPr",
                                                               "attachedSchema",
                                                               "themeFontLang",
                                                               "clrSchemeMapping",
                                                               "doNotIncludeSubdocsInStats",
                                                               "doNotAutoCompressPictures",
                                                               "forceUpgrade",
                                                               "captions",
                                                               "readModeInkLockDown",
                                                               "smartTagType",
                                                               "schemaLibrary",
                                                               "shapeDefaults",
                                                               "doNotEmbedSmartTags",
                                                               "decimalSymbol",
                                                               "listSeparator"};
    pugi::xml_node before;
    for (pugi::xml_node c = settings.first_child(); c && !before; c = c.next_sibling()) {
        const std::string_view name = c.name();
        const auto colon = name.find(':');
        if (c.type() == pugi::node_element &&
            After.count(colon == std::string_view::npos ? name : name.substr(colon + 1)))
            before = c;
    }
    pugi::xml_node update = before ? settings.insert_child_before("w:updateFields", before)
                                   : settings.append_child("w:updateFields");
    update.append_attribute("w:val") = "true";
}

// A section that holds nothing but what is inserted at its start, the story's first, shows no
// header or footer: those belong to the documents after it.
void clearOwnSectionOfHeaders(Document::Impl& d) {
    const pugi::xml_node at = d.caretBefore;
    pugi::xml_node sectPr = at.child("w:pPr").child("w:sectPr");
    // Applies only when the caret paragraph carries its own section properties, holds no run and
    // is the first element of its parent.
    if (!opc::xml::is(at, "w:p") || !sectPr || at.child("w:r") || opc::xml::previousElement(at))
        return;
    for (const char* name : {"w:headerReference", "w:footerReference", "w:titlePg"})
        while (pugi::xml_node n = sectPr.child(name))
            sectPr.remove_child(n);
}

// The tables of contents of the story, each by the field characters and instructions that
// make it one: its entries stay between them.
std::vector<pugi::xml_node> contentsFieldMarks(pugi::xml_node body) {
    // One open field on a stack, so nested fields pair up. It holds its marks so far, its
    // instruction text and whether separate has been seen.
    struct Field {
        std::vector<pugi::xml_node> marks;
        std::string code;
        bool separated = false;
    };
    std::vector<Field> open;
    std::vector<pugi::xml_node> marks;
    opc::xml::forEachElement(body, [&](pugi::xml_node n) {
        // Instruction text counts only for the innermost open field, and only before its separate.
        if (opc::xml::is(n, "w:instrText") && !open.empty() && !open.back().separated) {
            open.back().code += n.child_value();
            open.back().marks.push_back(n);
        }
        if (!opc::xml::is(n, "w:fldChar"))
            return;
        const std::string_view type = n.attribute("w:fldCharType").value();
        if (type == "begin") {
            open.push_back({{n}, {}, false});
        } else if (type == "separate" && !open.empty()) {
            open.back().separated = true;
            open.back().marks.push_back(n);
        } else if (type == "end" && !open.empty()) {
            Field field = std::move(open.back());
            open.pop_back();
            // The first word of the trimmed code is compared without regard to case, e.g. " toc \h
            // \z " gives "toc", which matches. Only matching fields give their marks, the end
            // included. A field with no end is never returned.
            const QString code = QString::fromStdString(field.code).trimmed();
            if (code.section(QLatin1Char(' '), 0, 0)
                    .compare(QLatin1String("TOC"), Qt::CaseInsensitive) == 0) {
                field.marks.push_back(n);
                marks.insert(marks.end(), field.marks.begin(), field.marks.end());
            }
        }
    });
    return marks;
}

} // namespace

QByteArray Document::packageWithContentsAsEntries() const {
    // With no contents field the package is returned unchanged. Otherwise the work is done on a
    // clone, and the marks are looked up again in the clone's own tree.
    if (contentsFieldMarks(d->body()).empty())
        return package();
    Document copy = clone();
    for (pugi::xml_node mark : contentsFieldMarks(copy.d->body())) {
        pugi::xml_node run = mark.parent();
        run.remove_child(mark);
        // A run that is left with nothing, or with only its properties, is removed as well.
        pugi::xml_node rest = opc::xml::firstElement(run);
        if (opc::xml::is(run, "w:r") &&
            (!rest || (opc::xml::is(rest, "w:rPr") && !opc::xml::nextElement(rest))))
            run.parent().remove_child(run);
    }
    copy.d->touch();
    return copy.serialize();
}

void Document::insertTableOfContents(const QString& styleName) {
    Bookkeeping& book = d->bookkeeping();
    // The style is looked up by lowercased name. An unknown style yields no entries, but the field
    // is still inserted.
    const auto id = book.styles.idByName(styleName.toLower().toStdString());
    const std::vector<Entry> entries =
        id ? entriesOfStyle(*d, std::string(*id)) : std::vector<Entry>();
    // Entry paragraphs use the "toc 1" style when the book has one, and no style otherwise.
    const std::string style(book.styles.idByName("toc 1").value_or(""));
    d->touch();
    if (d->caretBefore)
        ++d->storyEdits;

    // The paragraphs are built in a temporary w:body under the main part's root; insertBlocks
    // takes them from there, and the holder is removed afterwards.
    pugi::xml_node holder = d->heldXml(d->main).document_element().append_child("w:body");
    // The tab position comes from the final section, not from the section at the caret.
    const long long tabAt = textWidth(d->finalSectPr());
    pugi::xml_node p = holder.append_child("w:p");
    entryParagraph(p, style, tabAt);
    fieldChar(p, "begin");
    instruction(p, "TOC \\h \\z \\t \"" + styleName.toStdString() + ",1\"");
    fieldChar(p, "separate");
    // The first entry shares the paragraph that opens the field, and each later entry gets one of
    // its own. With three entries: p1 holds begin, instruction, separate and entry 1; p2 holds
    // entry 2; p3 holds entry 3 and end. With no entries, a single paragraph holds begin through
    // end.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) {
            p = holder.append_child("w:p");
            entryParagraph(p, style, tabAt);
        }
        entry(p, entries[i]);
    }
    fieldChar(p, "end");
    // Called before insertBlocks, while caretBefore still marks the paragraph the blocks will go
    // in front of.
    if (d->caretBefore)
        clearOwnSectionOfHeaders(*d);
    insertBlocks(*d, holder);
    holder.parent().remove_child(holder);
    askToUpdateFields(*d);
}

} // namespace engine::wml
