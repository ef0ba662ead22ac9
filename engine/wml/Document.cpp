#include "engine/wml/Document.h"

#include "engine/opc/Error.h"
#include "engine/opc/PartCache.h"
#include "engine/wml/DocumentImpl.h"
#include "engine/wml/Paste.h"
#include "engine/wml/Staging.h"

#include <QFileInfo>
#include <unordered_map>

namespace engine {

// ---- parts layer

Document::Impl::Impl() = default;
Document::Impl::~Impl() = default;

bool Document::Impl::has(const std::string& name) const {
    return !find(name).empty();
}

std::string Document::Impl::find(const std::string& name) const {
    if (parts.count(name))
        return name;
    auto it = byLowerName.find(partname::lower(name));
    return it == byLowerName.end() ? std::string() : it->second;
}

const pugi::xml_document& Document::Impl::xml(const std::string& name) const {
    auto it = parts.find(name);
    if (it == parts.end())
        throw Error(QStringLiteral("its part \"%1\" is missing").arg(QString::fromStdString(name)));
    Part& part = const_cast<Part&>(it->second); // parsed on first use
    if (!part.xml) {
        auto doc = std::make_unique<pugi::xml_document>();
        xml::parse(*doc, part.data, name);
        part.xml = std::move(doc);
        part.data.clear();
    }
    return *part.xml;
}

std::shared_ptr<const pugi::xml_document> Document::Impl::sharedXml(const std::string& name) const {
    auto it = parts.find(name);
    if (it != parts.end() && !it->second.xml) {
        const PartData& data = it->second.data;
        if (std::string identity = data.identity(); !identity.empty())
            return partcache::shared(identity, data.size(), [&] {
                auto doc = std::make_unique<pugi::xml_document>();
                xml::parse(*doc, data.read(), name);
                return doc;
            });
    }
    // The document keeps it: shared without ownership.
    return std::shared_ptr<const pugi::xml_document>(std::shared_ptr<void>(), &xml(name));
}

pugi::xml_document& Document::Impl::xml(const std::string& name) {
    dirty.insert(name); // whoever asks for a part to change may change it
    return const_cast<pugi::xml_document&>(static_cast<const Impl*>(this)->xml(name));
}

const Relationships* Document::Impl::relsOfConst(const std::string& source) const {
    auto it = rels.find(source);
    return it == rels.end() ? nullptr : &it->second;
}

std::string Document::Impl::related(const std::string& source, const std::string& type) const {
    const Relationships* r = relsOfConst(source);
    const Relationship* rel = r ? r->firstOfType(type) : nullptr;
    if (!rel || rel->external)
        return {};
    return find(partname::resolve(source, rel->target));
}

void Document::Impl::addPart(const std::string& name, std::string data, const std::string& type) {
    if (!parts.count(name))
        order.push_back(name);
    dirty.insert(name);
    byLowerName[partname::lower(name)] = name;
    parts[name] = Part{PartData(std::move(data)), nullptr};
    if (!type.empty())
        types.set(name, type);
}

void Document::Impl::addXmlPart(const std::string& name, std::unique_ptr<pugi::xml_document> doc,
                                const std::string& type) {
    addPart(name, {}, type);
    parts[name].xml = std::move(doc);
}

pugi::xml_node Document::Impl::body() const {
    return xml(main).document_element().child("w:body");
}

pugi::xml_node Document::Impl::finalSectPr() const {
    pugi::xml_node last = body().last_child();
    while (last && last.type() != pugi::node_element)
        last = last.previous_sibling();
    return xml::is(last, "w:sectPr") ? last : pugi::xml_node();
}

// ---- loading

namespace {

const std::unordered_set<std::string> MainTypes = {
    ct::Main,
    "application/vnd.ms-word.document.macroEnabled.main+xml",
    "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml",
    "application/vnd.ms-word.template.macroEnabledTemplate.main+xml",
};

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

std::unique_ptr<Document::Impl> loadEntries(ZipEntries zip) {
    auto impl = std::make_unique<Document::Impl>();
    std::string typesXml;
    bool haveTypes = false;
    std::vector<std::pair<std::string, std::string>> relsParts;
    for (auto& [name, data] : zip.entries) {
        std::string source;
        if (name == "[Content_Types].xml") {
            typesXml = data.get();
            haveTypes = true;
        } else if (partname::sourceOfRels(name, source))
            relsParts.emplace_back(std::move(source), data.get());
        else {
            impl->order.push_back(name);
            impl->byLowerName[partname::lower(name)] = name;
            impl->parts[name] = Part{std::move(data), nullptr};
        }
    }
    if (!haveTypes)
        throw Error(QStringLiteral("it is a zip archive, not a word-processing document"));
    impl->types = ContentTypes::parse(typesXml);
    for (auto& [source, data] : relsParts)
        impl->rels[source] = Relationships::parse(data, partname::relsOf(source));

    const Relationships* packageRels = impl->relsOfConst("");
    const Relationship* office =
        packageRels ? packageRels->firstOfType(reltype::OfficeDocument) : nullptr;
    if (!office && packageRels)
        for (const auto& rel : packageRels->items())
            if (rel.type.find("purl.oclc.org") != std::string::npos && rel.type.size() > 15 &&
                rel.type.ends_with("/officeDocument"))
                throw Error(QStringLiteral("it is written in the strict form of Office Open XML, "
                                           "which Quillary does not read"));
    if (!office || office->external)
        throw Error(QStringLiteral("it holds no main document part"));
    impl->main = impl->find(partname::resolve("", office->target));
    if (impl->main.empty())
        throw Error(QStringLiteral("its main document part is missing"));
    if (!MainTypes.count(impl->types.typeOf(impl->main)))
        throw Error(QStringLiteral("it is not a word-processing document"));

    // Every part the main document relies on must lie inside the package.
    for (const auto& [source, rels] : impl->rels) {
        if (!source.empty() && !impl->has(source))
            continue; // relationships of a part that is gone are ignored, as word processors do
        for (const auto& rel : rels.items()) {
            if (rel.external)
                continue;
            const std::string target = partname::resolve(source, rel.target);
            if (target.empty())
                throw Error(
                    QStringLiteral("it refers to \"%1\", outside the document").arg(q(rel.target)));
            if (source == impl->main && !impl->has(target))
                throw Error(QStringLiteral("it refers to the part \"%1\", which is missing")
                                .arg(q(target)));
        }
    }
    pugi::xml_node root = impl->xml(impl->main).document_element();
    if (!xml::is(root, "w:document") || std::string_view(root.attribute("xmlns:w").value()) != WNs)
        throw Error(QStringLiteral("its main part is not a word-processing document"));
    pugi::xml_node body = root.child("w:body");
    if (!body)
        body = root.append_child("w:body");
    // A story always ends with a paragraph, then the section properties.
    pugi::xml_node sect = impl->finalSectPr();
    if (!sect)
        sect = body.append_child("w:sectPr");
    pugi::xml_node last = sect.previous_sibling();
    while (last && last.type() != pugi::node_element)
        last = last.previous_sibling();
    if (!xml::is(last, "w:p"))
        body.insert_child_before("w:p", sect);
    return impl;
}

std::unique_ptr<Document::Impl> loadPackage(const QByteArray& bytes, const Limits& limits,
                                            const QString& label) {
    return loadEntries(readZip(bytes, limits, label));
}

// ---- document

Document::Document(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
Document::~Document() = default;
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;

Document Document::blank(PageSize size) {
    return Document(blankImpl(size));
}

Document Document::fromPackage(const QByteArray& bytes, const QString& label,
                               const Limits& limits) {
    try {
        auto impl = loadPackage(bytes, limits, label);
        impl->label = label;
        impl->original = bytes;
        impl->originalRevision = impl->revision;
        Document doc(std::move(impl));
        doc.homeKey();
        return doc;
    } catch (const Error& e) {
        throw Error(QStringLiteral("The document \"%1\" cannot be opened: %2.")
                        .arg(label, e.description()));
    }
}

Document Document::fromText(const QString& text) {
    Document doc = blank();
    doc.pasteText(text);
    doc.homeKey();
    return doc;
}

Document Document::clone() const {
    auto impl = std::make_unique<Impl>();
    impl->order = d->order;
    impl->byLowerName = d->byLowerName;
    impl->types = d->types;
    impl->rels = d->rels;
    impl->main = d->main;
    impl->label = d->label;
    impl->pristine = d->pristine;
    for (const auto& [name, part] : d->parts) {
        Part copy{part.data, nullptr};
        if (part.xml) {
            copy.xml = std::make_unique<pugi::xml_document>();
            copy.xml->reset(*part.xml);
        }
        impl->parts[name] = std::move(copy);
    }
    if (d->caretBefore) // the caret keeps its block by position
        for (pugi::xml_node a = d->body().first_child(), b = impl->body().first_child(); a && b;
             a = a.next_sibling(), b = b.next_sibling())
            if (a == d->caretBefore) {
                impl->caretBefore = b;
                break;
            }
    return Document(std::move(impl));
}

QByteArray Document::serialize() const {
    std::vector<std::pair<std::string, std::string>> generated; // content types and rels
    generated.emplace_back("[Content_Types].xml", d->types.serialize());
    for (const auto& [source, rels] : d->rels)
        if ((source.empty() || d->has(source)) && source != d->main)
            generated.emplace_back(partname::relsOf(source), rels.serialize());
    if (const Relationships* mainRels = d->relsOfConst(d->main))
        generated.emplace_back(partname::relsOf(d->main), mainRels->serialize());
    std::vector<std::string> serialized(d->order.size());
    std::vector<std::pair<const std::string*, const std::string*>> entries;
    std::vector<bool> stored;
    auto add = [&](const std::string& name, const std::string& data, bool isStored) {
        entries.emplace_back(&name, &data);
        stored.push_back(isStored);
    };
    for (std::size_t i = 0; i + 1 < generated.size(); ++i)
        add(generated[i].first, generated[i].second, false);
    // The main part goes last, after its relationships, so an append touches the tail of the file.
    for (std::size_t i = 0; i < d->order.size(); ++i) {
        const std::string& name = d->order[i];
        if (name == d->main)
            continue;
        const Part& part = d->parts.at(name);
        if (part.xml)
            serialized[i] = xml::serialize(*part.xml);
        add(name, part.xml ? serialized[i] : part.data.get(), partname::compressedAlready(name));
    }
    if (d->relsOfConst(d->main))
        add(generated.back().first, generated.back().second, false);
    const Part& mainPart = d->parts.at(d->main);
    std::string mainXml = mainPart.xml ? xml::serialize(*mainPart.xml) : mainPart.data.get();
    add(d->main, mainXml, false);
    if (!d->relsOfConst(d->main))
        add(generated.back().first, generated.back().second, false);
    return writeZip(entries, stored);
}

QByteArray Document::package() const {
    if (!d->original.isEmpty() && d->revision == d->originalRevision)
        return d->original;
    return serialize();
}

// ---- the story

namespace story {

namespace {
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

bool isPageBreak(pugi::xml_node node) {
    return xml::is(node, "w:br") && std::string_view(node.attribute("w:type").value()) == "page";
}

pugi::xml_node lastCharacter(pugi::xml_node p) {
    pugi::xml_node last;
    xml::forEachElement(p, [&](pugi::xml_node n) {
        if (Characters.count(n.name()) && !(xml::is(n, "w:t") && !*n.child_value()))
            last = n;
    });
    return last;
}

bool isEmptyParagraph(pugi::xml_node p) {
    if (!xml::is(p, "w:p") || p.child("w:pPr").child("w:sectPr"))
        return false;
    bool empty = true;
    xml::forEachElement(p, [&](pugi::xml_node n) {
        if (xml::is(n, "w:r") || xml::is(n, "m:oMath") || xml::is(n, "m:oMathPara") ||
            xml::is(n, "w:fldSimple"))
            empty = false;
    });
    return empty;
}

pugi::xml_node pageBreakRun(pugi::xml_node parent, pugi::xml_node before) {
    pugi::xml_node run =
        before ? parent.insert_child_before("w:r", before) : parent.append_child("w:r");
    run.append_child("w:br").append_attribute("w:type") = "page";
    return run;
}

pugi::xml_node ensureChildFirst(pugi::xml_node parent, const char* name) {
    pugi::xml_node child = parent.child(name);
    return child ? child : parent.prepend_child(name);
}

void conformOrientation(pugi::xml_node sectPr, int orientation) {
    pugi::xml_node pgSz = sectPr.child("w:pgSz");
    if (!pgSz) {
        pgSz = sectPr.append_child("w:pgSz");
        pgSz.append_attribute("w:w") = 11906;
        pgSz.append_attribute("w:h") = 16838;
    }
    const long w = pgSz.attribute("w:w").as_llong(11906), h = pgSz.attribute("w:h").as_llong(16838);
    if ((orientation == 1) != (w > h)) {
        (pgSz.attribute("w:w") ? pgSz.attribute("w:w") : pgSz.append_attribute("w:w")) = h;
        (pgSz.attribute("w:h") ? pgSz.attribute("w:h") : pgSz.append_attribute("w:h")) = w;
    }
    pgSz.remove_attribute("w:orient");
    if (orientation == 1)
        pgSz.append_attribute("w:orient") = "landscape";
}

} // namespace story

namespace {

pugi::xml_node previousElement(pugi::xml_node n) {
    n = n.previous_sibling();
    while (n && n.type() != pugi::node_element)
        n = n.previous_sibling();
    return n;
}

// The paragraph holding the end of the story.
pugi::xml_node endParagraph(Document::Impl& d) {
    pugi::xml_node sect = d.finalSectPr();
    pugi::xml_node last = previousElement(sect);
    if (!xml::is(last, "w:p"))
        last = d.body().insert_child_before("w:p", sect);
    return last;
}

void removeCharacter(pugi::xml_node c) {
    pugi::xml_node run = c.parent();
    if (xml::is(c, "w:t")) {
        QString text = QString::fromUtf8(c.child_value());
        text.chop(text.size() >= 2 && text.at(text.size() - 1).isLowSurrogate() ? 2 : 1);
        if (!text.isEmpty()) {
            c.text().set(text.toUtf8().constData());
            c.remove_attribute("xml:space");
            c.append_attribute("xml:space") = "preserve";
            return;
        }
    }
    run.remove_child(c);
    bool left = false;
    for (pugi::xml_node n = run.first_child(); n; n = n.next_sibling())
        left = left || (n.type() == pugi::node_element && !xml::is(n, "w:rPr"));
    if (xml::is(run, "w:r") && !left)
        run.parent().remove_child(run);
}

} // namespace

void Document::homeKey() {
    pugi::xml_node first = d->body().first_child();
    while (first && first.type() != pugi::node_element)
        first = first.next_sibling();
    // At the start of a story that is one empty paragraph, start and end are one place.
    const bool onlyEnd =
        first && story::isEmptyParagraph(first) && xml::is(first.next_sibling(), "w:sectPr");
    d->caretBefore = xml::is(first, "w:sectPr") || onlyEnd ? pugi::xml_node() : first;
    d->staged.reset();
}

void Document::endKey() {
    d->caretBefore = pugi::xml_node();
    d->staged.reset();
}

void Document::insertPageBreak() {
    d->touch();
    if (d->caretBefore) {
        ++d->storyEdits;
        pugi::xml_node p = d->body().insert_child_before("w:p", d->caretBefore);
        story::pageBreakRun(p, {});
        return;
    }
    story::pageBreakRun(endParagraph(*d), {});
}

void Document::backspace() {
    d->touch();
    pugi::xml_node p = d->caretBefore ? previousElement(d->caretBefore) : endParagraph(*d);
    if (d->caretBefore) {
        ++d->storyEdits;
        // The paragraph mark before the insertion point: only an empty paragraph goes whole.
        if (story::isEmptyParagraph(p))
            d->body().remove_child(p);
        return;
    }
    if (pugi::xml_node c = story::lastCharacter(p)) {
        removeCharacter(c);
        return;
    }
    pugi::xml_node previous = previousElement(p);
    if (xml::is(previous, "w:p") && !p.child("w:pPr").child("w:sectPr")) {
        ++d->storyEdits; // the paragraph before becomes the end of the story
        d->body().remove_child(p);
    }
}

void Document::paste(const Document& source) {
    if (source.d == d) { // a document pasted into itself pastes what it held before
        const Document copy = source.clone();
        return paste(copy);
    }
    const bool pristine = d->pristine;
    d->touch();
    if (pristine || d->caretBefore)
        ++d->storyEdits;
    Paste(*d, *source.d, pristine).run();
}

void Document::pasteText(const QString& text) {
    d->touch();
    if (d->caretBefore)
        ++d->storyEdits;
    pugi::xml_node holder = d->xml(d->main).append_child("w:body");
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QChar('\r'), QChar('\n'));
    if (normalized.endsWith(QChar('\n')))
        normalized.chop(1);
    for (const QString& line : normalized.split(QChar('\n'))) {
        pugi::xml_node p = holder.append_child("w:p");
        const QStringList pieces = line.split(QChar('\t'));
        if (line.isEmpty())
            continue;
        pugi::xml_node r = p.append_child("w:r");
        for (int i = 0; i < pieces.size(); ++i) {
            if (i > 0)
                r.append_child("w:tab");
            if (pieces[i].isEmpty())
                continue;
            pugi::xml_node t = r.append_child("w:t");
            t.append_attribute("xml:space") = "preserve";
            // Characters XML cannot carry are dropped.
            QString clean;
            for (QChar c : pieces[i])
                if (c.unicode() >= 0x20 || c == QChar('\t'))
                    clean += c;
            t.text().set(clean.toUtf8().constData());
        }
    }
    if (d->staged)
        openWithStaged(*d, d->bookkeeping(), holder);
    insertBlocks(*d, holder);
    holder.parent().remove_child(holder);
}

int Document::orientation() const {
    const pugi::xml_node pgSz = d->finalSectPr().child("w:pgSz");
    if (std::string_view(pgSz.attribute("w:orient").value()) == "landscape")
        return 1;
    return pgSz.attribute("w:w").as_llong() > pgSz.attribute("w:h").as_llong() ? 1 : 0;
}

void Document::setOrientation(int orientation) {
    // Page setup only: a blank document stays ready to take its first document's definitions.
    ++d->revision;
    ++d->storyEdits;
    xml::forEachElement(d->body(), [&](pugi::xml_node n) {
        if (xml::is(n, "w:sectPr"))
            story::conformOrientation(n, orientation);
    });
}

quint64 Document::revision() const {
    return d->revision;
}

// ---- text of the main story

namespace {

struct Paragraph {
    pugi::xml_node node;
    QString text;
    QString html;
    int heading = 0;
};

std::vector<Paragraph> paragraphs(const Document::Impl& d) {
    std::vector<Paragraph> out;
    std::unordered_map<std::string, int> headingOfStyle;
    if (const std::string styles = d.related(d.main, reltype::Styles); !styles.empty())
        for (pugi::xml_node s : d.xml(styles).document_element().children("w:style")) {
            const QString name =
                QString::fromUtf8(s.child("w:name").attribute("w:val").value()).toLower();
            if (name.startsWith(QStringLiteral("heading ")))
                headingOfStyle[s.attribute("w:styleId").value()] =
                    qBound(1, name.mid(8).toInt(), 6);
        }
    std::unordered_map<const void*, std::size_t> index;
    auto paragraphOf = [&](pugi::xml_node n) -> Paragraph* {
        while (n && !xml::is(n, "w:p"))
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
    xml::forEachElement(d.body(), [&](pugi::xml_node n) {
        if (xml::is(n, "w:p")) {
            paragraphOf(n);
            return;
        }
        QString piece;
        if (xml::is(n, "w:t"))
            piece = QString::fromUtf8(n.child_value());
        else if (xml::is(n, "w:tab"))
            piece = QStringLiteral("\t");
        else if ((xml::is(n, "w:br") && !story::isPageBreak(n)) || xml::is(n, "w:cr"))
            piece = QStringLiteral("\n");
        else
            return;
        Paragraph* p = paragraphOf(n);
        if (!p)
            return;
        p->text += piece;
        const pugi::xml_node rPr = n.parent().child("w:rPr");
        auto on = [&](const char* name) {
            const pugi::xml_node b = rPr.child(name);
            const std::string_view v = b.attribute("w:val").value();
            return b && v != "0" && v != "false";
        };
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

QString Document::plainText() const {
    QStringList lines;
    for (const auto& p : paragraphs(*d))
        lines << p.text;
    return lines.join(QChar('\n'));
}

QString Document::html() const {
    QString out = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>\n");
    for (const auto& p : paragraphs(*d)) {
        const QString tag = p.heading ? QStringLiteral("h%1").arg(p.heading) : QStringLiteral("p");
        out += QStringLiteral("<%1>%2</%1>\n").arg(tag, p.html);
    }
    return out + QStringLiteral("</body></html>\n");
}

} // namespace engine
