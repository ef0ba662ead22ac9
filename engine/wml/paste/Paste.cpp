#include "engine/wml/paste/Paste.h"

#include "engine/wml/parts/Definitions.h"
#include "engine/wml/parts/Staging.h"

namespace engine::wml {

namespace {

const std::string RelsNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

} // namespace

// ---- insertion

void insertBlocks(Document::Impl& t, pugi::xml_node holder) {
    pugi::xml_node body = t.heldBody();
    pugi::xml_node first = opc::xml::firstElement(holder);
    if (t.caretBefore) {
        while (pugi::xml_node c = holder.first_child())
            body.insert_move_before(c, t.caretBefore);
    } else {
        pugi::xml_node sect = t.finalSectPr();
        pugi::xml_node end = t.previousBlock(sect);
        if (!opc::xml::is(end, "w:p"))
            end = body.insert_child_before("w:p", sect);
        bool taken = story::isEmptyParagraph(end);
        if (pugi::xml_node c = story::lastCharacter(end);
            !taken && story::isPageBreak(c) && opc::xml::is(first, "w:p")) {
            // The break opens the next document's first paragraph, so no empty line leads its
            // page; a document that ended on a new page already needs it no more.
            story::removeCharacter(c);
            taken = story::endsOnNewPage(t, end);
            if (!taken) {
                const pugi::xml_node pPr = first.child("w:pPr");
                story::pageBreakRun(first, pPr ? pPr.next_sibling() : first.first_child());
            }
            taken = taken && story::isEmptyParagraph(end);
        }
        if (taken) {
            // An empty paragraph takes the pasted text, as typing into it would.
            while (pugi::xml_node c = holder.first_child())
                body.insert_move_before(c, end);
            body.remove_child(end);
        } else {
            pugi::xml_node anchor = end;
            while (pugi::xml_node next = holder.first_child())
                anchor = body.insert_move_after(next, anchor);
        }
        if (!opc::xml::is(opc::xml::previousElement(t.finalSectPr()), "w:p"))
            body.insert_child_before("w:p", t.finalSectPr());
    }
}

// ---- the paste

Paste::Paste(Document::Impl& target, const Document::Impl& source, bool adopt, PasteRules rules)
    : t(target), s(source), adopt_(adopt), setup_(rules.setup), rules_(rules) {
    footnotes = {{}, {}, {}, {}, "w:footnote", &opc::reltype::Footnotes, &ct::Footnotes};
    endnotes = {{}, {}, {}, {}, "w:endnote", &opc::reltype::Endnotes, &ct::Endnotes};
    comments = {{}, {}, {}, {}, "w:comment", &opc::reltype::Comments, &ct::Comments};
}

void Paste::adoptDefinitions() {
    // The blank template's definitions give way to the first document's.
    auto replace = [&](const std::string& relType, const std::string& folder,
                       const std::string& stem) {
        const std::string from = s.related(s.main, relType);
        if (from.empty())
            return std::string();
        std::string to = t.related(t.main, relType);
        if (to.empty()) {
            to = t.freshName(folder, stem, "xml");
            t.relsOf(t.main).add(relType, opc::partname::relative(t.main, to), false);
        }
        auto doc = std::make_unique<pugi::xml_document>();
        doc->reset(*s.sharedXml(from));
        t.addXmlPart(to, std::move(doc), s.types.typeOf(from));
        return to;
    };
    // The first document's compatibility options and tab stops lay out the whole result, as the
    // word processor would lay out that document; the rest of its settings stay behind (they may
    // point at parts and data the result does not have).
    const std::string sSettings = s.related(s.main, opc::reltype::Settings);
    const std::string tSettings = t.related(t.main, opc::reltype::Settings);
    if (!sSettings.empty() && !tSettings.empty()) {
        const auto settings = s.sharedXml(sSettings);
        const pugi::xml_node from = settings->document_element();
        pugi::xml_node into = grownRoot(tSettings, from);
        for (const char* name : {"w:defaultTabStop", "w:compat"}) {
            into.remove_child(name);
            if (pugi::xml_node own = from.child(name)) {
                pugi::xml_node copy = into.append_copy(own);
                if (name == std::string("w:defaultTabStop"))
                    into.prepend_move(copy);
            }
        }
        // Its even pages show its even headers, as they did alone.
        into.remove_child("w:evenAndOddHeaders");
        if (pugi::xml_node own = from.child("w:evenAndOddHeaders")) {
            const pugi::xml_node tabs = into.child("w:defaultTabStop");
            tabs ? into.insert_copy_after(own, tabs) : into.prepend_copy(own);
        }
        // Where and how its notes are numbered, too; the separators they name are the source's
        // notes, which the result numbers anew.
        for (const char* name : {"w:footnotePr", "w:endnotePr"}) {
            into.remove_child(name);
            pugi::xml_node own = from.child(name);
            if (!own)
                continue;
            pugi::xml_node compat = into.child("w:compat");
            pugi::xml_node copy =
                compat ? into.insert_copy_before(own, compat) : into.append_copy(own);
            for (const char* separator : {"w:footnote", "w:endnote"})
                while (pugi::xml_node n = copy.child(separator))
                    copy.remove_child(n);
        }
    }
    if (s.related(s.main, opc::reltype::Styles).empty())
        return;
    const pugi::xml_document own = takeOwnStyles(t);
    replace(opc::reltype::Styles, "word/", "styles");
    restoreOwnStyles(t, own);
    replace(opc::reltype::Theme, "word/theme/", "theme");
    replace(opc::reltype::FontTable, "word/", "fontTable");
    if (const std::string numbering = replace(opc::reltype::Numbering, "word/", "numbering");
        !numbering.empty()) {
        // Later documents' lists go at the end, where this mark of the word processor's last
        // cleanup would have to stay behind them; it is only a hint, rebuilt on the next cleanup.
        t.heldXml(numbering).document_element().remove_child("w:numIdMacAtCleanup");
        // Lists keep their ids: the source's numbering now is the result's.
        for (const auto& [id, node] : sNums)
            numMap[id] = id;
        for (const auto& [id, node] : sAbstracts)
            abstractMap[id] = id;
    }
    t.book.reset();
}

void Paste::run() {
    const std::string sStylesPart = s.related(s.main, opc::reltype::Styles);
    if (!sStylesPart.empty())
        sStylesDoc = s.sharedXml(sStylesPart);
    pugi::xml_node sStylesRoot = sStylesDoc ? sStylesDoc->document_element() : pugi::xml_node();
    if (!sStylesRoot) {
        // Its text shows in the application's defaults: a default paragraph style of those keeps
        // that look in the result.
        sStylesRoot = implicitStyles.append_child("w:styles");
        pugi::xml_node normal = sStylesRoot.append_child("w:style");
        normal.append_attribute("w:type") = "paragraph";
        normal.append_attribute("w:default") = "1";
        normal.append_attribute("w:styleId") = "Normal";
        normal.append_child("w:name").append_attribute("w:val") = "Normal";
    }
    sStyles.reserve(512);
    for (pugi::xml_node st : sStylesRoot.children("w:style")) {
        sStyles.emplace(st.attribute("w:styleId").value(), st);
        if (st.attribute("w:default").as_bool()) {
            const std::string_view type = st.attribute("w:type").value();
            if (type == "paragraph" && sDefaultParagraph.empty())
                sDefaultParagraph = st.attribute("w:styleId").value();
            if (type == "table" && sDefaultTable.empty())
                sDefaultTable = st.attribute("w:styleId").value();
        }
    }
    const std::string sNumberingPart = s.related(s.main, opc::reltype::Numbering);
    if (!sNumberingPart.empty()) {
        sNumberingDoc = s.sharedXml(sNumberingPart);
        const pugi::xml_node root = sNumberingDoc->document_element();
        for (pugi::xml_node n : root.children("w:num"))
            sNums.emplace(n.attribute("w:numId").value(), n);
        for (pugi::xml_node a : root.children("w:abstractNum"))
            sAbstracts.emplace(a.attribute("w:abstractNumId").value(), a);
        sClaimed = definitions::stylesClaimedByLists(root);
    }
    if (adopt_)
        adoptDefinitions();
    book = &t.bookkeeping();
    reserveStagedNames(t, *book);
    if (rules_.continueLists && !adopt_)
        indexResultLists();

    sTheme = definitions::themeFonts(s);
    // Under the result's styles its theme holds, as its defaults do.
    const bool ownLook = adopt_ || !rules_.destinationStyles;
    resolveTheme = ownLook && !sTheme.empty() && sTheme != book->theme;
    sDefaults = definitions::completeDefaults(scratch, sStylesRoot.child("w:docDefaults"),
                                              sStylesPart.empty() ? definitions::ApplicationDefaults
                                                                  : definitions::FormatDefaults);
    if (resolveTheme)
        opc::xml::forEachElement(sDefaults, [&](pugi::xml_node n) {
            if (opc::xml::is(n, "w:rFonts"))
                resolveThemeFonts(n);
        });
    defaultsDiffer = ownLook && opc::xml::print(sDefaults) != book->defaultsCanon;
    if (defaultsDiffer) {
        // The result's defaults as the bookkeeping saw them: its styles part may be let go of.
        pugi::xml_document resultDefaults;
        opc::xml::parse(resultDefaults, book->defaultsCanon, "document defaults");
        sMovedDefaults = scratch.append_copy(sDefaults);
        for (const auto& [kind, props] :
             {std::pair{"w:pPrDefault", "w:pPr"}, std::pair{"w:rPrDefault", "w:rPr"}})
            definitions::dropAlike(sMovedDefaults.child(kind).child(props),
                                   resultDefaults.document_element().child(kind).child(props));
    }

    mergeNamespaces(s.xml(s.main).document_element(), t.heldXml(t.main).document_element());
    addFonts();

    pugi::xml_node holder = t.heldXml(t.main).append_child("w:body");
    // A source part that turns out broken stops the paste; the result keeps a single story.
    struct Discard {
        pugi::xml_node holder;
        ~Discard() {
            if (holder.parent())
                holder.parent().remove_child(holder);
        }
    } discard{holder};
    const pugi::xml_node sSect = s.finalSectPr();
    for (pugi::xml_node c = s.body().first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && c != sSect)
            holder.append_copy(c);
    // At the end of the story the document comes as sections of its own, with its page setup,
    // headers and footers; elsewhere it takes the sections it lands in.
    const bool sections = !t.caretBefore && sSect;
    if (sections) {
        // Only its last section lands in the result's own and takes its orientation; the
        // sections it defines inside itself keep their page setup.
        pugi::xml_node last = holder.append_copy(sSect);
        if (setup_ == PastedPageSetup::Destination)
            story::conformOrientation(last, story::orientationOf(t.finalSectPr()));
    }
    keepOpeningSpacing(holder);
    if (defaultsDiffer && !adopt_)
        keepTableStyleRank(holder);
    restarts_ = t.staged && t.staged->restartAt > 0;
    processContent(holder, s.main, t.main);
    markOwnRange(holder);
    if (!adopt_)
        carryNoteProperties(holder, sections);
    carryCommentData();
    showDefaultsOnEvenPages(holder);
    stagedSection_ = openWithStaged(t, *book, holder);
    if (sections)
        startSections(holder);
    insertBlocks(t, holder);
}

// ---- content

// A walk over pasted content maps what it names in place and gathers what must wait for the
// walk's end: notes (a walk of their own), defaults and removals.
struct Paste::Walk {
    Walk(const std::string& source, const std::string& target)
        : sourcePart(source), targetPart(target), story(!source.empty()) {}

    const std::string& sourcePart;
    const std::string& targetPart;
    const bool story; // a story of the source, not a definition copied from it
    std::unordered_set<std::string> relPrefixes = {"r:"};
    // The source's default styles, where they differ from the result's.
    std::string paragraphStyle, tableStyle;
    std::vector<pugi::xml_node> removals, unstyledParagraphs, unstyledTables;
    std::vector<std::pair<pugi::xml_node, Note*>> noteRefs;
};

void Paste::processContent(pugi::xml_node root, const std::string& sourcePart,
                           const std::string& targetPart) {
    Walk walk(sourcePart, targetPart);
    if (walk.story)
        startStoryWalk(root, walk);
    opc::xml::forEachElement(root, [&](pugi::xml_node n) {
        const std::string_view tag = n.name();
        if (!mapFormatting(n, tag, walk) && !mapBookmarksAndFields(n, tag) &&
            !gatherForLater(n, tag, walk))
            mapIds(n, tag);
        if (walk.story)
            mapAttributes(n, walk);
    });
    finishWalk(walk);
    if (walk.story)
        keepOwnFields(root, walk.sourcePart == s.main);
}

void Paste::startStoryWalk(pugi::xml_node root, Walk& walk) {
    for (pugi::xml_attribute a = s.xml(walk.sourcePart).document_element().first_attribute(); a;
         a = a.next_attribute())
        if (std::string_view(a.name()).starts_with("xmlns:") && a.value() == RelsNs)
            walk.relPrefixes.insert(std::string(a.name() + 6) + ":");
    renameBookmarks(root);
    const std::string paragraphStyle =
        sDefaultParagraph.empty() ? std::string() : mapStyle(sDefaultParagraph);
    const std::string tableStyle = sDefaultTable.empty() ? std::string() : mapStyle(sDefaultTable);
    if (paragraphStyle != book->defaultParagraph)
        walk.paragraphStyle = paragraphStyle;
    if (tableStyle != book->defaultTable)
        walk.tableStyle = tableStyle;
}

// Styles, lists and fonts; false when `tag` names none of them.
bool Paste::mapFormatting(pugi::xml_node n, std::string_view tag, Walk& walk) {
    if (tag == "w:pStyle" || tag == "w:rStyle" || tag == "w:tblStyle") {
        const std::string mapped = mapStyle(n.attribute("w:val").value());
        if (mapped.empty())
            walk.removals.push_back(n);
        else
            n.attribute("w:val") = mapped.c_str();
    } else if (tag == "w:p") {
        if (!walk.paragraphStyle.empty() && !n.child("w:pPr").child("w:pStyle"))
            walk.unstyledParagraphs.push_back(n);
    } else if (tag == "w:tbl") {
        if (!walk.tableStyle.empty() && !n.child("w:tblPr").child("w:tblStyle"))
            walk.unstyledTables.push_back(n);
    } else if (tag == "w:numId") {
        n.attribute("w:val") = mapNum(n.attribute("w:val").value()).c_str();
    } else if (tag == "w:rFonts") {
        if (resolveTheme)
            resolveThemeFonts(n);
    } else {
        return false;
    }
    return true;
}

// Note and comment references; false when `tag` names none of them.
bool Paste::gatherForLater(pugi::xml_node n, std::string_view tag, Walk& walk) {
    if (tag == "w:footnoteReference")
        walk.noteRefs.emplace_back(n, &footnotes);
    else if (tag == "w:endnoteReference")
        walk.noteRefs.emplace_back(n, &endnotes);
    else if (tag == "w:commentRangeStart" || tag == "w:commentRangeEnd" ||
             tag == "w:commentReference")
        walk.noteRefs.emplace_back(n, &comments);
    else
        return false;
    return true;
}

// Relationship ids re-created in the result, paragraph ids kept unique.
void Paste::mapAttributes(pugi::xml_node n, Walk& walk) {
    for (pugi::xml_attribute a = n.first_attribute(); a;) {
        pugi::xml_attribute next = a.next_attribute();
        const std::string_view name = a.name();
        const auto colon = name.find(':');
        if ((colon != std::string_view::npos &&
             walk.relPrefixes.count(std::string(name.substr(0, colon + 1)))) ||
            name == "o:relid") {
            const std::string mapped = mapRel(a.value(), walk.sourcePart, walk.targetPart);
            if (mapped.empty())
                n.remove_attribute(a);
            else
                a = mapped.c_str();
        } else if (name == "w14:paraId" && !comments.targetPart.empty() &&
                   walk.targetPart == comments.targetPart) {
            a = mapParaId(a.value()).c_str();
        } else if (name == "w14:paraId" || name == "w14:textId") {
            n.remove_attribute(a); // optional, and they must stay unique
        }
        a = next;
    }
}

void Paste::finishWalk(Walk& walk) {
    // Notes are pasted after the walk: their content is a walk of its own.
    for (auto& [ref, note] : walk.noteRefs) {
        const std::string mapped = mapNote(*note, ref.attribute("w:id").value());
        if (mapped.empty())
            walk.removals.push_back(
                opc::xml::is(ref, "w:commentReference") || note != &comments ? ref.parent() : ref);
        else
            ref.attribute("w:id") = mapped.c_str();
    }
    for (pugi::xml_node p : walk.unstyledParagraphs) {
        pugi::xml_node pPr = story::ensureChildFirst(p, "w:pPr");
        pPr.prepend_child("w:pStyle").append_attribute("w:val") = walk.paragraphStyle.c_str();
    }
    for (pugi::xml_node tbl : walk.unstyledTables) {
        pugi::xml_node tblPr = story::ensureChildFirst(tbl, "w:tblPr");
        tblPr.prepend_child("w:tblStyle").append_attribute("w:val") = walk.tableStyle.c_str();
    }
    for (pugi::xml_node n : walk.removals)
        if (n.parent())
            n.parent().remove_child(n);
}

} // namespace engine::wml
