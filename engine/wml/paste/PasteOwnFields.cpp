// Fields that, once updated in the result, would read the whole result instead of the document
// they came from: its own contents, page total, properties and caption numbers.

#include "engine/wml/parts/Staging.h"
#include "engine/wml/paste/Paste.h"

#include <QString>
#include <QStringList>

namespace engine::wml {

namespace {

const std::string CoreRel =
    "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties";
const std::string AppRel = opc::reltype::Base + "extended-properties";
const std::string CustomRel = opc::reltype::Base + "custom-properties";

// One field of a story: a complex one from its begin to its end mark, or a simple one.
struct Field {
    pugi::xml_node begin, separate, end; // fldChar marks; begin alone: a w:fldSimple
    std::vector<pugi::xml_node> instructions;
    std::string code;
};

std::vector<Field> fieldsOf(pugi::xml_node root) {
    std::vector<Field> done, open;
    opc::xml::forEachElement(root, [&](pugi::xml_node n) {
        if (opc::xml::is(n, "w:fldSimple")) {
            done.push_back({n, {}, {}, {}, n.attribute("w:instr").value()});
        } else if (opc::xml::is(n, "w:instrText") && !open.empty() && !open.back().separate) {
            open.back().instructions.push_back(n);
            open.back().code += n.child_value();
        } else if (opc::xml::is(n, "w:fldChar")) {
            const std::string_view type = n.attribute("w:fldCharType").value();
            if (type == "begin") {
                open.push_back({n, {}, {}, {}, {}});
            } else if (type == "separate" && !open.empty()) {
                open.back().separate = n;
            } else if (type == "end" && !open.empty()) {
                open.back().end = n;
                done.push_back(std::move(open.back()));
                open.pop_back();
            }
        }
    });
    return done;
}

// Words of an instruction; a quoted one keeps its quotes.
QStringList wordsOf(const std::string& code) {
    QStringList words;
    const QString text = QString::fromStdString(code);
    QString word;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (c.isSpace() && !quoted) {
            if (!word.isEmpty())
                words << word;
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.isEmpty())
        words << word;
    return words;
}

QString unquoted(QString word) {
    if (word.size() >= 2 && word.startsWith(QLatin1Char('"')) && word.endsWith(QLatin1Char('"')))
        word = word.mid(1, word.size() - 2);
    return word;
}

bool hasSwitch(const QStringList& words, const char* name) {
    for (const QString& w : words)
        if (w.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A field's instruction changed in place: the first instruction node takes the whole text.
void setCode(Field& field, const std::string& code) {
    if (opc::xml::is(field.begin, "w:fldSimple")) {
        field.begin.attribute("w:instr") = code.c_str();
    } else if (!field.instructions.empty()) {
        field.instructions.front().text().set(code.c_str());
        for (std::size_t i = 1; i < field.instructions.size(); ++i)
            field.instructions[i].text().set("");
    }
    field.code = code;
}

// The text a field shows now, its last update's result.
std::string shownText(const Field& field) {
    std::string text;
    if (opc::xml::is(field.begin, "w:fldSimple")) {
        opc::xml::forEachElement(field.begin, [&](pugi::xml_node n) {
            if (opc::xml::is(n, "w:t"))
                text += n.child_value();
        });
        return text;
    }
    if (!field.separate)
        return text;
    const pugi::xml_node from = field.separate.parent(), to = field.end.parent();
    for (pugi::xml_node r = from.next_sibling(); r && r != to; r = r.next_sibling())
        opc::xml::forEachElement(r, [&](pugi::xml_node n) {
            if (opc::xml::is(n, "w:t"))
                text += n.child_value();
        });
    return text;
}

// A field within one run container, replaced by one run of `text` in the look of its result.
bool replaceByText(const Field& field, const std::string& text) {
    pugi::xml_node container, rPr;
    std::vector<pugi::xml_node> gone;
    if (opc::xml::is(field.begin, "w:fldSimple")) {
        container = field.begin.parent();
        rPr = field.begin.child("w:r").child("w:rPr");
        gone.push_back(field.begin);
    } else {
        const pugi::xml_node first = field.begin.parent(), last = field.end.parent();
        if (!opc::xml::is(first, "w:r") || first.parent() != last.parent())
            return false;
        container = first.parent();
        const pugi::xml_node shown =
            field.separate ? field.separate.parent().next_sibling("w:r") : pugi::xml_node();
        rPr = (shown && shown != last ? shown : first).child("w:rPr");
        for (pugi::xml_node r = first; r; r = r.next_sibling()) {
            gone.push_back(r);
            if (r == last)
                break;
        }
        if (gone.back() != last)
            return false;
    }
    pugi::xml_node run = container.insert_child_before("w:r", gone.front());
    if (rPr)
        run.append_copy(rPr);
    pugi::xml_node t = run.append_child("w:t");
    t.append_attribute("xml:space") = "preserve";
    t.text().set(text.c_str());
    for (pugi::xml_node n : gone)
        container.remove_child(n);
    return true;
}

std::string childText(pugi::xml_node root, std::string_view localName) {
    for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling()) {
        std::string_view name = c.name();
        if (const auto colon = name.find(':'); colon != std::string_view::npos)
            name.remove_prefix(colon + 1);
        if (c.type() == pugi::node_element && name == localName)
            return c.text().get();
    }
    return {};
}

// Built-in properties by the names DOCPROPERTY and the property fields use: the core
// element's local name, or the extended properties' element.
const std::pair<const char*, const char*> CoreNames[] = {
    {"TITLE", "title"},
    {"SUBJECT", "subject"},
    {"AUTHOR", "creator"},
    {"KEYWORDS", "keywords"},
    {"COMMENTS", "description"},
    {"CATEGORY", "category"},
    {"LASTSAVEDBY", "lastModifiedBy"},
    {"LASTMODIFIEDBY", "lastModifiedBy"},
};

} // namespace

// The source's own value of a property, empty when it has none of that name.
std::optional<std::string> Paste::ownProperty(const QString& name) const {
    const std::string upper = name.toUpper().toStdString();
    auto partRoot = [&](const std::string& rel) {
        const std::string part = s.related("", rel);
        return part.empty() ? std::shared_ptr<const pugi::xml_document>() : s.sharedXml(part);
    };
    for (const auto& [field, element] : CoreNames)
        if (upper == field) {
            if (const auto core = partRoot(CoreRel))
                return childText(core->document_element(), element);
            return std::nullopt;
        }
    if (const auto app = partRoot(AppRel)) {
        for (pugi::xml_node c = app->document_element().first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element &&
                QString::fromUtf8(c.name()).section(QLatin1Char(':'), -1).toUpper() ==
                    QString::fromStdString(upper) &&
                !c.first_child().first_child())
                return std::string(c.text().get());
    }
    if (const auto custom = partRoot(CustomRel))
        for (pugi::xml_node p = custom->document_element().first_child(); p; p = p.next_sibling())
            if (QString::fromUtf8(p.attribute("name").value()).compare(name, Qt::CaseInsensitive) ==
                0) {
                std::string value;
                opc::xml::forEachElement(p, [&](pugi::xml_node n) {
                    if (n != p && !n.first_child().first_child())
                        value += n.text().get();
                });
                return value;
            }
    return std::nullopt;
}

std::string Paste::ownBookmark(std::string& name, const char* wanted) {
    if (name.empty())
        name = uniqueBookmarkName(*book, wanted);
    return name;
}

void Paste::keepOwnFields(pugi::xml_node root, bool mainStory) {
    std::vector<Field> fields = fieldsOf(root);
    if (fields.empty())
        return; // most parts of most documents
    // Document order by begin mark: a field ends after the fields nested in it.
    std::vector<Field*> ordered;
    for (Field& f : fields)
        ordered.push_back(&f);
    std::unordered_map<const void*, std::size_t> position;
    std::size_t next = 0;
    opc::xml::forEachElement(
        root, [&](pugi::xml_node n) { position.emplace(n.internal_object(), next++); });
    std::ranges::sort(ordered, {},
                      [&](const Field* f) { return position[f->begin.internal_object()]; });

    std::vector<std::pair<const Field*, std::string>> asText;
    for (Field* field : ordered) {
        QStringList words = wordsOf(field->code);
        if (words.isEmpty())
            continue;
        const QString kind = words.front().toUpper();
        if (kind == QLatin1String("TOC") && mainStory) {
            // Its entries come from its own document, which the bookmark holds.
            qsizetype b = -1;
            for (qsizetype i = 1; i < words.size() && b < 0; ++i)
                if (words[i].compare(QLatin1String("\\b"), Qt::CaseInsensitive) == 0)
                    b = i;
            if (b < 0) {
                words << QStringLiteral("\\b")
                      << QString::fromStdString(ownBookmark(ownRange_, "_JoinedDocument"));
            } else if (b + 1 < words.size()) {
                const auto renamed = bookmarkNames.find(words[b + 1].toStdString());
                if (renamed != bookmarkNames.end())
                    words[b + 1] = QString::fromStdString(renamed->second);
            }
            setCode(*field, " " + words.join(QLatin1Char(' ')).toStdString() + " ");
        } else if (kind == QLatin1String("NUMPAGES") && restarts_) {
            // Its pages are numbered from 1, so the page of its last paragraph is its total.
            words[0] = QStringLiteral("PAGEREF ") +
                       QString::fromStdString(ownBookmark(ownEnd_, "_JoinedDocumentEnd"));
            setCode(*field, " " + words.join(QLatin1Char(' ')).toStdString() + " ");
        } else if (kind == QLatin1String("SEQ") && restarts_ && mainStory && words.size() > 1) {
            const std::string list = words[1].toUpper().toStdString();
            if (!ownSequences_.insert(list).second || hasSwitch(words, "\\r") ||
                hasSwitch(words, "\\c"))
                continue;
            words << QStringLiteral("\\r") << QStringLiteral("1");
            setCode(*field, " " + words.join(QLatin1Char(' ')).toStdString() + " ");
        } else if (kind == QLatin1String("DOCPROPERTY") || kind == QLatin1String("FILENAME") ||
                   std::ranges::any_of(CoreNames, [&](const auto& entry) {
                       return kind == QLatin1String(entry.first);
                   })) {
            // The result's properties are not the document's: its own value stays as text.
            std::optional<std::string> value;
            if (kind == QLatin1String("DOCPROPERTY")) {
                if (words.size() > 1)
                    value = ownProperty(unquoted(words[1]));
            } else if (kind != QLatin1String("FILENAME") &&
                       (words.size() == 1 || words[1].startsWith(QLatin1Char('\\')))) {
                value = ownProperty(kind);
            }
            asText.emplace_back(field, value.value_or(shownText(*field)));
        }
    }
    // Innermost first, so an outer field's marks are still there when its turn comes.
    for (auto it = asText.rbegin(); it != asText.rend(); ++it)
        replaceByText(*it->first, it->second);
}

// The bookmarks that the document's rewritten fields name: one around its content, one on its
// last paragraph with text, whose page is its last.
void Paste::markOwnRange(pugi::xml_node holder) {
    if (ownRange_.empty() && ownEnd_.empty())
        return;
    pugi::xml_node first, last, lastWithText;
    opc::xml::forEachElement(holder, [&](pugi::xml_node n) {
        if (!opc::xml::is(n, "w:p"))
            return;
        if (!first)
            first = n;
        last = n;
        if (!story::isEmptyParagraph(n))
            lastWithText = n;
    });
    if (!first)
        return;
    if (!lastWithText)
        lastWithText = last;
    const std::string rangeId =
        ownRange_.empty() ? std::string() : std::to_string(book->nextBookmark++);
    if (!ownRange_.empty()) {
        const pugi::xml_node pPr = first.child("w:pPr");
        pugi::xml_node b = pPr ? first.insert_child_after("w:bookmarkStart", pPr)
                               : first.prepend_child("w:bookmarkStart");
        b.append_attribute("w:id") = rangeId.c_str();
        b.append_attribute("w:name") = ownRange_.c_str();
    }
    // Before a closing page break, which would carry it to the page after the document.
    pugi::xml_node closing = story::lastCharacter(lastWithText);
    closing = story::isPageBreak(closing) && opc::xml::is(closing.parent().parent(), "w:p")
                  ? closing.parent()
                  : pugi::xml_node();
    auto put = [&](const char* name) {
        return closing ? closing.parent().insert_child_before(name, closing)
                       : lastWithText.append_child(name);
    };
    if (!ownEnd_.empty()) {
        const std::string id = std::to_string(book->nextBookmark++);
        pugi::xml_node b = put("w:bookmarkStart");
        b.append_attribute("w:id") = id.c_str();
        b.append_attribute("w:name") = ownEnd_.c_str();
        put("w:bookmarkEnd").append_attribute("w:id") = id.c_str();
    }
    if (!ownRange_.empty())
        put("w:bookmarkEnd").append_attribute("w:id") = rangeId.c_str();
}

} // namespace engine::wml
