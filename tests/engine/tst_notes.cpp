// Footnotes and endnotes: placement, format and numbering per document.

#include "EngineTestSupport.h"

#include <QtTest>

using namespace enginetest;

namespace {

// The setting `property` of the notes of `kind` in `settings` (a settings or section element).
std::string NoteSetting(pugi::xml_node settings, const char* kind, const char* property) {
    // Returns the `w:val` of `property` under `kind`. pugixml gives an empty string when the
    // element or the attribute is missing, so an absent setting compares unequal to any expected
    // value instead of failing here.
    return settings.child(kind).child(property).attribute("w:val").value();
}

// A document whose notes of `kind` ("footnote" or "endnote") stand in sections of `perSection`
// notes each, one to a paragraph; `settingsPr` and `sectionPr` are the content of the
// document-wide and of every section's note properties.
Parts NotesInSections(const std::string& kind, const std::vector<int>& perSection,
                      const std::string& settingsPr, const std::string& sectionPr) {
    // For example, kind "footnote" gives "w:footnotePr", which is used both in the settings and in
    // each section.
    const std::string pr = "w:" + kind + "Pr";
    // An empty `sectionPr` adds no note-properties element to the sections at all, rather than an
    // empty one, so each section then falls back to the document-wide settings.
    const std::string sectionNotes =
        sectionPr.empty() ? "" : "<" + pr + ">" + sectionPr + "</" + pr + ">";
    std::string body, notes = "<w:" + kind + "s" + Ns + ">";
    // Ids run on through all sections and start at 1. With perSection {2, 1} the references and
    // notes are 1, 2 and 3, and "note 3" stands alone in the second section.
    int id = 0;
    for (std::size_t section = 0; section < perSection.size(); ++section) {
        for (int n = 0; n < perSection[section]; ++n) {
            const std::string number = std::to_string(++id);
            // Each note gets a paragraph of its own: a text run followed by a run that holds only
            // the reference.
            body += "<w:p><w:r><w:t>text</w:t></w:r><w:r><w:" + kind + "Reference w:id=\"" +
                    number + "\"/></w:r></w:p>";
            notes += "<w:" + kind + " w:id=\"" + number + "\"><w:p><w:r><w:t>note " + number +
                     "</w:t></w:r></w:p></w:" + kind + ">";
        }
        // A section-break paragraph follows every section but the last, whose properties are the
        // body's closing section. So {1, 2} makes one note paragraph, one break, then two note
        // paragraphs, and a section of 0 notes still gets its break.
        if (section + 1 < perSection.size())
            body += "<w:p><w:pPr><w:sectPr>" + sectionNotes +
                    R"(<w:type w:val="nextPage"/></w:sectPr></w:pPr></w:p>)";
    }
    notes += "</w:" + kind + "s>";
    const std::string type = "application/vnd.openxmlformats-officedocument.wordprocessingml.";
    // Adds the notes part and the settings part to the package, together with the relationship ids
    // and content-type overrides that point at them.
    Parts parts =
        package(body,
                {{"word/" + kind + "s.xml", notes},
                 {"word/settings.xml", "<w:settings" + Ns + "><" + pr + ">" + settingsPr + "</" +
                                           pr + "></w:settings>"}},
                R"(<Relationship Id="rId1" Type=")" + Rel + kind + R"(s" Target=")" + kind +
                    R"(s.xml"/><Relationship Id="rId2" Type=")" + Rel +
                    R"(settings" Target="settings.xml"/>)",
                R"(<Override PartName="/word/)" + kind + R"(s.xml" ContentType=")" + type + kind +
                    R"(s+xml"/><Override PartName="/word/settings.xml" ContentType=")" + type +
                    R"(settings+xml"/>)");
    std::string& main = parts["word/document.xml"];
    // Inserts the section note properties right after the opening tag of the last `<w:sectPr>`; 10
    // is that tag's length, and replacing 0 characters inserts. Being last in the text, this is
    // the body's closing section and not one of the break paragraphs.
    main.replace(main.rfind("<w:sectPr>") + 10, 0, sectionNotes);
    return parts;
}

// The marks of the notes of `kind` in the order of their references, as "format number", worked
// out from the note properties of the settings and the sections: numbering starts at the start
// value and restarts at each section that says so.
QStringList NoteMarks(const Written& w, const std::string& kind) {
    pugi::xml_document settings;
    // The settings are read from the written output, so the marks reflect what the join wrote, not
    // what the sources held.
    settings.load_string(w.parts.at("word/settings.xml").c_str());
    const std::string pr = "w:" + kind + "Pr";
    // Looks a property up in the section's own note properties first, then in the document-wide
    // ones, and otherwise uses `fallback`. A section without note properties gives a null node
    // whose children are null too, so the lookup just passes on to the settings.
    auto property = [&](pugi::xml_node sect, const char* name, const char* fallback) {
        for (pugi::xml_node props :
             {sect.child(pr.c_str()), settings.document_element().child(pr.c_str())})
            if (pugi::xml_node n = props.child(name))
                return std::string(n.attribute("w:val").value());
        return std::string(fallback);
    };
    // Each section's references, closed by its properties.
    std::vector<std::pair<pugi::xml_node, int>> sections;
    // Counts the references seen since the last section properties; only a block that carries
    // section properties hands the count over.
    int pending = 0;
    // Only the body's direct children are walked. A paragraph whose properties hold a section
    // break closes the section it ends, and the body's own closing section closes the rest.
    for (pugi::xml_node block : w.body().children()) {
        // The count searches the whole block, so references inside the paragraph that also carries
        // the break belong to the section it closes.
        pending += int(block.select_nodes((".//w:" + kind + "Reference").c_str()).size());
        const pugi::xml_node sect = std::string_view(block.name()) == "w:sectPr"
                                        ? block
                                        : block.child("w:pPr").child("w:sectPr");
        if (sect) {
            sections.emplace_back(sect, pending);
            pending = 0;
        }
    }
    QStringList marks;
    int number = 0;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const auto [sect, notes] = sections[i];
        // The first section always takes its start value; later ones continue from the previous
        // number unless they restart. Sections of 2 and 1 notes, the second with eachSect and
        // start 5, give "decimal 1", "decimal 2", "decimal 5".
        if (i == 0 || property(sect, "w:numRestart", "continuous") == "eachSect")
            number = std::stoi(property(sect, "w:numStart", "1"));
        const std::string format =
            property(sect, "w:numFmt", kind == "footnote" ? "decimal" : "lowerRoman");
        for (int n = 0; n < notes; ++n)
            marks << QString::fromStdString(format + " " + std::to_string(number++));
    }
    return marks;
}

} // namespace

class TestNotes : public QObject {
    Q_OBJECT
private slots:
    // The first document's note settings lay out the result; a later document whose differ keeps
    // its own on its sections.
    void notesKeepTheirPlacementAndFormat() {
        // Settings content that differs from the defaults: footnotes beneath the text in
        // lowerLetter with a footnote child of id -1, endnotes in decimal, followed by compat.
        const std::string lettered = R"(<w:footnotePr><w:pos w:val="beneathText"/>)"
                                     R"(<w:numFmt w:val="lowerLetter"/><w:footnote w:id="-1"/>)"
                                     R"(</w:footnotePr><w:endnotePr><w:numFmt w:val="decimal"/>)"
                                     R"(</w:endnotePr><w:compat/>)";
        const engine::wml::Document special = load(OutlineHeadings("special", "decimal", lettered));
        const engine::wml::Document plain =
            load(OutlineHeadings("plain", "decimal", "<w:compat/>"));
        pugi::xml_document settings;
        {
            // With the lettered document first, its note settings become the joined settings.
            const Written w(Join({&special, &plain}, true));
            settings.load_string(w.parts.at("word/settings.xml").c_str());
            const pugi::xml_node root = settings.document_element();
            QCOMPARE(NoteSetting(root, "w:footnotePr", "w:numFmt"), std::string("lowerLetter"));
            QCOMPARE(NoteSetting(root, "w:footnotePr", "w:pos"), std::string("beneathText"));
            // The footnote child with id -1 is not carried over into the joined settings.
            QVERIFY(!root.child("w:footnotePr").child("w:footnote"));
            // The footnote properties are immediately followed by the endnote properties, so their
            // order is kept.
            QCOMPARE(std::string(root.child("w:footnotePr").next_sibling().name()),
                     std::string("w:endnotePr"));
            // The plain document's closing section states its values explicitly (decimal,
            // pageBottom, lowerRoman), so the lettered settings do not change how its notes look.
            const pugi::xml_node last = w.body().child("w:sectPr");
            QCOMPARE(NoteSetting(last, "w:footnotePr", "w:numFmt"), std::string("decimal"));
            QCOMPARE(NoteSetting(last, "w:footnotePr", "w:pos"), std::string("pageBottom"));
            QCOMPARE(NoteSetting(last, "w:endnotePr", "w:numFmt"), std::string("lowerRoman"));
            // Neither document sets an endnote position, so none is written on the section.
            QVERIFY(!last.child("w:endnotePr").child("w:pos"));
        }
        // Reversed: the plain settings lead, so the lettered document's closing section carries
        // its own values.
        const Written w(Join({&plain, &special}, true));
        const pugi::xml_node last = w.body().child("w:sectPr");
        QCOMPARE(NoteSetting(last, "w:footnotePr", "w:numFmt"), std::string("lowerLetter"));
        QCOMPARE(NoteSetting(last, "w:footnotePr", "w:pos"), std::string("beneathText"));
        QCOMPARE(NoteSetting(last, "w:endnotePr", "w:numFmt"), std::string("decimal"));
        // Those values sit on the body's closing section only; no section-break paragraph gets
        // footnote properties.
        QCOMPARE(w.count("//w:p/w:pPr/w:sectPr/w:footnotePr"), 0);
    }

    void notesNumberAsEachDocumentAlone_data() {
        QTest::addColumn<QString>("kind");
        // Per document: its document-wide note properties | each section's | notes per section.
        QTest::addColumn<QStringList>("documents");
        QTest::addColumn<QStringList>("marks");
        // A start value of 5, reused across the rows both as a document-wide setting and as a
        // section setting.
        const QString start5 = QStringLiteral(R"(<w:numStart w:val="5"/>)");
        QTest::newRow("each from 1")
            << "footnote" << QStringList{"||2", "||2", "||1"}
            << QStringList{"decimal 1", "decimal 2", "decimal 1", "decimal 2", "decimal 1"};
        // Only the second document sets start 5, so only its notes shift to 5 and 6, and the third
        // starts over at 1.
        QTest::newRow("own start value")
            << "footnote" << QStringList{"||2", start5 + "||2", "||1"}
            << QStringList{"decimal 1", "decimal 2", "decimal 5", "decimal 6", "decimal 1"};
        // The first document's start value of 5 does not carry into the second document, which
        // counts from 1.
        QTest::newRow("first starts elsewhere")
            << "footnote" << QStringList{start5 + "||1", "||2"}
            << QStringList{"decimal 5", "decimal 1", "decimal 2"};
        // The second document's two sections (1 and 2 notes) continue from each other: 1, then 1,
        // 2, 3.
        QTest::newRow("continuous over its own sections")
            << "footnote" << QStringList{"||1", "||1,2"}
            << QStringList{"decimal 1", "decimal 1", "decimal 2", "decimal 3"};
        // A restart in the second document's settings resets each of its sections, while the third
        // document, continuous by default, counts 1, 2 over its two sections.
        QTest::newRow("restart in each of its sections")
            << "footnote" << QStringList{"||1", R"(<w:numRestart w:val="eachSect"/>||1,2)", "||1,1"}
            << QStringList{"decimal 1", "decimal 1", "decimal 1",
                           "decimal 2", "decimal 1", "decimal 2"};
        // Here the restart stands in the second field, on each section, instead of in the
        // settings.
        QTest::newRow("restart set on its sections")
            << "footnote" << QStringList{"||2", R"(|<w:numRestart w:val="eachSect"/>|1,1)"}
            << QStringList{"decimal 1", "decimal 2", "decimal 1", "decimal 1"};
        QTest::newRow("own format")
            << "footnote" << QStringList{"||1", R"(<w:numFmt w:val="upperLetter"/>||2)"}
            << QStringList{"decimal 1", "upperLetter 1", "upperLetter 2"};
        // "0" makes one section with no notes; it takes no marks and leaves the third document's
        // numbering at 1.
        QTest::newRow("a document without notes between")
            << "footnote" << QStringList{"||2", "||0", "||1"}
            << QStringList{"decimal 1", "decimal 2", "decimal 1"};
        // Endnotes default to lowerRoman, and the second document's start of 5 applies to its only
        // note.
        QTest::newRow("endnotes") << "endnote" << QStringList{"||2", start5 + "||1"}
                                  << QStringList{"lowerRoman 1", "lowerRoman 2", "lowerRoman 5"};
    }

    // Each document's notes number as they did alone, whatever came before; the documents before
    // it keep theirs.
    void notesNumberAsEachDocumentAlone() {
        QFETCH(QString, kind);
        QFETCH(QStringList, documents);
        QFETCH(QStringList, marks);
        std::vector<engine::wml::Document> sources;
        for (const QString& described : documents) {
            // Each entry reads "settings|sections|counts", and an empty field leaves that element
            // empty; for example, "||2" means defaults and one section of two notes.
            const QStringList fields = described.split('|');
            std::vector<int> perSection;
            // Comma-separated counts give one section each, so "1,2" makes two sections.
            for (const QString& n : fields[2].split(','))
                perSection.push_back(n.toInt());
            sources.push_back(load(NotesInSections(
                kind.toStdString(), perSection, fields[0].toStdString(), fields[1].toStdString())));
        }
        // The pointers into `sources` stay valid because the vector is complete and is not resized
        // after this.
        std::vector<const engine::wml::Document*> order;
        for (const engine::wml::Document& d : sources)
            order.push_back(&d);
        const QStringList joined = NoteMarks(Written(Join(order, true)), kind.toStdString());
        QCOMPARE(joined, marks);
        // Joining only the first k documents must give a prefix of the full join's marks, so later
        // documents never renumber earlier ones. k starts at 1 to avoid an empty join.
        for (std::size_t k = 1; k < order.size(); ++k) {
            const std::vector<const engine::wml::Document*> before(order.begin(),
                                                                   order.begin() + k);
            const QStringList alone = NoteMarks(Written(Join(before, true)), kind.toStdString());
            QCOMPARE(joined.mid(0, alone.size()), alone);
        }
    }
};

QTEST_GUILESS_MAIN(TestNotes)
#include "tst_notes.moc"
