// Joins in memory: what a paste carries over, and what a save writes.

#include "engine/opc/Error.h"
#include "EngineTestSupport.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace enginetest;

class TestPaste : public QObject {
    Q_OBJECT
private slots:
    void roundTripKeepsEveryPart() {
        // Each fixture is serialized, read back and serialized again, and the second pass must
        // give the same bytes.
        for (const char* name :
             {"numbered_list.docx", "image_inline.docx", "style_normal_heading_differ.docx"}) {
            const engine::wml::Document doc = fixture(name);
            const QByteArray once = doc.serialize();
            const engine::wml::Document again =
                engine::wml::Document::fromPackage(once, QStringLiteral("again"));
            QCOMPARE(again.serialize(), once);
            // The fixture's own bytes, read by a lambda that is called at once; the result of
            // `open` is not checked.
            const Parts original = unzip([&] {
                QFile f(fixturePath(name));
                f.open(QIODevice::ReadOnly);
                return f.readAll();
            }());
            const Parts written = unzip(once);
            // Every original part must appear in the written package; parts that the writer adds
            // are allowed.
            for (const auto& [part, data] : original)
                QVERIFY2(written.count(part), part.c_str());
            QCOMPARE(again.plainText(), doc.plainText());
        }
    }

    void blankDocumentIsOneEmptyParagraph() {
        const engine::wml::Document doc =
            engine::wml::Document::blank(engine::wml::PageSize::Letter);
        const Written w(doc);
        QCOMPARE(w.count("/w:document/w:body/w:p"), 1);
        // Letter is 12240 twips wide (8.5 inches at 1440 per inch), and the left margin of 1440 is
        // one inch.
        QCOMPARE(w.body().child("w:sectPr").child("w:pgSz").attribute("w:w").as_int(), 12240);
        QCOMPARE(w.body().child("w:sectPr").child("w:pgMar").attribute("w:left").as_int(), 1440);
        // A single empty paragraph gives empty plain text.
        QCOMPARE(doc.plainText(), QString());
    }

    // A list definition that carries an extension attribute brings its namespace along, even into
    // a part that was saved before without it.
    void extensionAttributesStayDeclared() {
        const engine::wml::Document first = load(OutlineHeadings("first", "decimal"));
        Parts extended = OutlineHeadings("second", "decimal");
        std::string& numbering = extended["word/numbering.xml"];
        const std::string w15 = "http://schemas.microsoft.com/office/word/2012/wordml";
        // 15 is the length of "<w:abstractNum ", so the first list definition gets the attribute
        // in place of that opening.
        numbering.replace(numbering.find("<w:abstractNum "), 15,
                          "<w:abstractNum w15:restartNumberingAfterBreak=\"0\" ");
        // The prefix is declared at the first space in the part's text.
        numbering.insert(numbering.find(' '), " xmlns:w15=\"" + w15 + "\"");
        const engine::wml::Document second = load(extended);
        const Written w(Join({&first, &second}, true));
        int marked = 0;
        for (pugi::xpath_node a : w.numbering.select_nodes("//w:abstractNum")) {
            // Only definitions that carry the attribute are checked.
            if (!a.node().attribute("w15:restartNumberingAfterBreak"))
                continue;
            ++marked;
            pugi::xml_node scope = a.node();
            // Walks up the ancestors to the nearest one that declares the prefix; a null scope
            // means it is declared nowhere above.
            while (scope && !scope.attribute("xmlns:w15"))
                scope = scope.parent();
            QVERIFY(scope);
            QCOMPARE(std::string(scope.attribute("xmlns:w15").value()), w15);
        }
        // Only the second document's definition carries the attribute.
        QCOMPARE(marked, 1);
    }

    void imageSurvivesWithItsRelationship() {
        const engine::wml::Document image = fixture("image_inline.docx");
        // The same image document is joined twice.
        const Written w(Join({&image, &image}, true));
        const auto blips = w.main.select_nodes("//a:blip");
        QCOMPARE(blips.size(), std::size_t(2));
        std::set<std::string> targets;
        for (pugi::xpath_node blip : blips) {
            const char* id = blip.node().attribute("r:embed").value();
            // Each blip's embed id must resolve to a relationship of the main part.
            const pugi::xml_node rel =
                w.rels.document_element().find_child_by_attribute("Relationship", "Id", id);
            QVERIFY2(rel, id);
            // Targets are relative to the main part's folder, word/.
            const std::string target = std::string("word/") + rel.attribute("Target").value();
            QVERIFY2(w.parts.count(target), target.c_str());
            targets.insert(target);
        }
        QCOMPARE(targets.size(), std::size_t(1)); // identical media stored once
        QVERIFY(w.parts.at("[Content_Types].xml").find("image/png") != std::string::npos);
        std::set<std::string> ids;
        // Drawing ids must stay unique across both copies, so the second copy's id is renumbered.
        for (pugi::xpath_node d : w.main.select_nodes("//wp:docPr"))
            QVERIFY(ids.insert(d.node().attribute("id").value()).second);
        QCOMPARE(ids.size(), std::size_t(2));
    }

    // A diagram is five parts, the shapes drawn for it reached only through its data part; each
    // document's copy keeps all of them, each under its own name.
    void diagramsComeWithEveryPart() {
        // Plain literals: moc misreads raw strings holding quotes and parentheses.
        const std::string dgm = "http://schemas.openxmlformats.org/drawingml/2006/diagram";
        // A single inline diagram whose relIds name four relationships, rId1 to rId4: data,
        // layout, quick style and colors.
        const std::string body =
            "<w:p><w:r><w:drawing><wp:inline><wp:extent cx=\"1\" cy=\"1\"/><wp:docPr id=\"1\" "
            "name=\"d\"/><a:graphic><a:graphicData uri=\"" +
            dgm + "\"><dgm:relIds xmlns:dgm=\"" + dgm +
            "\" r:dm=\"rId1\" r:lo=\"rId2\" r:qs=\"rId3\" "
            "r:cs=\"rId4\"/></a:graphicData></a:graphic>"
            "</wp:inline></w:drawing></w:r></w:p>";
        const std::string officeRel = "http://schemas.microsoft.com/office/2007/relationships/";
        Parts extra;
        std::string rels, overrides;
        // The relationship type and part name of each of the four, in rId order.
        const std::vector<std::pair<std::string, std::string>> kinds = {
            {"data", "diagramData"},
            {"layout", "diagramLayout"},
            {"quickStyle", "diagramQuickStyle"},
            {"colors", "diagramColors"}};
        for (int i = 0; i < 4; ++i) {
            const std::string name = std::string(kinds[i].first) + "1.xml";
            extra["word/diagrams/" + name] = "<x xmlns=\"" + dgm + "\"/>";
            // The rId is i+1, matching the order of the relIds attributes.
            rels += "<Relationship Id=\"rId" + std::to_string(i + 1) + "\" Type=\"" + Rel +
                    kinds[i].second + "\" Target=\"diagrams/" + name + "\"/>";
            overrides += "<Override PartName=\"/word/diagrams/" + name +
                         "\" ContentType=\"application/vnd.openxmlformats-officedocument."
                         "drawingml." +
                         kinds[i].second + "+xml\"/>";
        }
        // The drawing part is reachable only through the data part's own relationship, rId9.
        extra["word/diagrams/drawing1.xml"] = "<dsp:drawing xmlns:dsp=\"x\"/>";
        extra["word/diagrams/_rels/data1.xml.rels"] =
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rId9\" Type=\"" +
            officeRel + "diagramDrawing\" Target=\"drawing1.xml\"/></Relationships>";
        overrides += "<Override PartName=\"/word/diagrams/drawing1.xml\" "
                     "ContentType=\"application/vnd.ms-office.drawingml.diagramDrawing+xml\"/>";
        const engine::wml::Document source = load(package(body, extra, rels, overrides));
        // The same diagram document is joined twice, and each copy must keep its parts under
        // distinct names.
        const Written w(Join({&source, &source}, true));
        std::set<std::string> targets;
        // Each `r:` attribute of relIds must resolve to a part; a failed `insert` would mean two
        // attributes share a part.
        for (pugi::xpath_node ids : w.main.select_nodes("//dgm:relIds"))
            for (pugi::xml_attribute a = ids.node().first_attribute(); a; a = a.next_attribute()) {
                if (!std::string_view(a.name()).starts_with("r:"))
                    continue;
                const pugi::xml_node rel = w.rels.document_element().find_child_by_attribute(
                    "Relationship", "Id", a.value());
                const std::string target = std::string("word/") + rel.attribute("Target").value();
                QVERIFY2(w.parts.count(target), target.c_str());
                QVERIFY(targets.insert(target).second);
            }
        // Four parts for each of the two copies.
        QCOMPARE(targets.size(), std::size_t(8));
        int drawings = 0;
        for (const std::string& target : targets) {
            // Only the data parts have the relationship that leads to the drawing.
            if (target.find("/data") == std::string::npos)
                continue;
            // For example, word/diagrams/data1.xml maps to word/diagrams/_rels/data1.xml.rels.
            const std::string rels =
                "word/diagrams/_rels/" + target.substr(target.rfind('/') + 1) + ".rels";
            QVERIFY2(w.parts.count(rels), rels.c_str());
            pugi::xml_document r;
            r.load_string(w.parts.at(rels).c_str());
            const std::string drawing =
                r.document_element().child("Relationship").attribute("Target").value();
            // The drawing that each copy's data part points to must exist and must have its
            // content-type override.
            QVERIFY2(w.parts.count("word/diagrams/" + drawing), drawing.c_str());
            const std::string& types = w.parts.at("[Content_Types].xml");
            QVERIFY(types.find("/word/diagrams/" + drawing) != std::string::npos);
            ++drawings;
        }
        QCOMPARE(drawings, 2);
    }

    void editingAtTheEndOfTheStory() {
        // Two characters in one paragraph, with the caret placed at the end.
        engine::wml::Document doc = engine::wml::Document::fromText(QStringLiteral("ab"));
        doc.endKey();
        doc.insertPageBreak();
        doc.backspace(); // the break
        doc.backspace(); // "b"
        QCOMPARE(doc.plainText(), QStringLiteral("a"));
        // After the backspaces, no break remains in the written document.
        QCOMPARE(Written(doc).count("//w:br"), 0);
        // The CRLF becomes one paragraph break and the tab stays; plainText joins paragraphs with
        // "\n".
        doc.pasteText(QStringLiteral("x\ty\r\nz"));
        QCOMPARE(doc.plainText(), QStringLiteral("a\nx\ty\nz"));
        // Pasting the document into itself at the end repeats its whole content once.
        doc.paste(doc);
        QCOMPARE(doc.plainText(), QStringLiteral("a\nx\ty\nz\na\nx\ty\nz"));
    }

    // Word repairs or refuses a part whose children are out of the schema's sequence: what the
    // join adds goes to its place, not to the end.
    void addedElementsKeepTheSchemasSequence() {
        Parts parts = ListAndLink();
        const std::string margins = R"(<w:pgMar w:top="720" w:right="720" w:bottom="720" )"
                                    R"(w:left="720" w:header="0" w:footer="0" w:gutter="0"/>)";
        std::string& main = parts["word/document.xml"];
        // Everything from the first `<w:sectPr>` onward is replaced. A paragraph now holds a
        // section with margins only, then comes a closing section with a type, margins and a
        // recorded former section, and none of them has a page size.
        main.replace(main.find("<w:sectPr>"), std::string::npos,
                     R"(<w:p><w:pPr><w:sectPr>)" + margins +
                         R"(</w:sectPr></w:pPr></w:p><w:sectPr><w:type w:val="nextPage"/>)" +
                         margins + R"(<w:sectPrChange w:id="7" w:author="A"><w:sectPr>)" + margins +
                         "</w:sectPr></w:sectPrChange></w:sectPr></w:body></w:document>");
        std::string& numbering = parts["word/numbering.xml"];
        // The schema places this element after every num, so a num that the join adds must go
        // before it.
        numbering.insert(numbering.rfind("</w:numbering>"), R"(<w:numIdMacAtCleanup w:val="1"/>)");
        const engine::wml::Document source = load(parts);
        const Written w(Join({&source, &source}, true, 1));
        const auto sections = w.main.select_nodes("//w:sectPr");
        // Three sections per copy: the paragraph's, the closing one, and the one inside
        // sectPrChange.
        QCOMPARE(sections.size(), std::size_t(6));
        for (pugi::xpath_node s : sections) {
            std::vector<std::string> names;
            for (pugi::xml_node c : s.node().children())
                names.push_back(c.name());
            const auto pgSz = std::find(names.begin(), names.end(), "w:pgSz");
            // A section a document defines inside itself (and a section's recorded former
            // properties) keeps its own page setup: nothing is added there. Each document's last
            // one takes the join's orientation.
            if (pgSz == names.end() && s.parent().name() != std::string("w:body"))
                continue;
            // Each remaining section must have exactly one page size, no margins before it and no
            // type after it, and any sectPrChange must come last, as the schema's sequence
            // requires.
            QVERIFY(pgSz != names.end());
            QCOMPARE(std::count(names.begin(), names.end(), "w:pgSz"), 1);
            QVERIFY(std::find(names.begin(), pgSz, "w:pgMar") == pgSz);
            QVERIFY(std::find(pgSz, names.end(), "w:type") == names.end());
            QVERIFY(std::find(names.begin(), names.end(), "w:sectPrChange") >= names.end() - 1);
        }
        // One num per copy, and both must come before numIdMacAtCleanup.
        QCOMPARE(w.numbering.select_nodes("//w:num").size(), std::size_t(2));
        QCOMPARE(w.numbering.select_nodes("//w:numIdMacAtCleanup/following-sibling::w:num").size(),
                 std::size_t(0));
    }

    void brokenSourcePartStopsThePasteCleanly() {
        Parts broken = NotesAndComments();
        // A footnotes part that cannot be parsed.
        broken["word/footnotes.xml"] = "<w:footnotes";
        const engine::wml::Document source = load(broken); // parts are read when a paste needs them
        engine::wml::Document result = engine::wml::Document::fromText(QStringLiteral("kept"));
        result.endKey();
        // The failing paste throws this library's error.
        QVERIFY_THROWS_EXCEPTION(engine::opc::Error, result.paste(source));
        // Reading the saved result back shows it still holds "kept" in a single body.
        const engine::wml::Document reread =
            engine::wml::Document::fromPackage(result.serialize(), QStringLiteral("result"));
        QCOMPARE(reread.plainText(), QStringLiteral("kept"));
        QCOMPARE(Written(reread).count("/w:document/w:body"), 1);
    }

    void saveReplacesAtomically() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Joined.doc"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old content");
        old.close();
        engine::wml::Document doc = engine::wml::Document::fromText(QStringLiteral("new"));
        // Saving over an existing file replaces its content.
        doc.save(path);
        QCOMPARE(engine::wml::Document::open(path).plainText(), QStringLiteral("new"));
        // Only the saved file remains in the folder; no temporary or backup file is left behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
                 QStringList{QStringLiteral("Joined.doc")});
        try {
            // Saving into a folder that does not exist throws, and the description contains the
            // path.
            doc.save(dir.filePath(QStringLiteral("missing/Joined.doc")));
            QFAIL("saved");
        } catch (const engine::opc::Error& e) {
            QVERIFY(e.description().contains(QStringLiteral("missing/Joined.doc")));
        }
    }

    void rendersInOrder() {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        // The test is skipped when either tool is missing.
        if (soffice.isEmpty() || pdftotext.isEmpty())
            QSKIP("soffice or pdftotext is not installed");
        const engine::wml::Document mono = fixture("style_normal_heading_differ.docx");
        const engine::wml::Document list = fixture("numbered_list.docx");
        const engine::wml::Document image = fixture("image_inline.docx");
        const engine::wml::Document report = fixture("header_footer.docx");
        QTemporaryDir dir;
        const QString docPath = dir.filePath(QStringLiteral("Joined.doc"));
        Join({&mono, &list, &image, &report, &list}, true).save(docPath);
        QProcess convert;
        // A profile inside the temporary folder keeps the conversion apart from any user profile.
        // The PDF is written next to the document under the same base name.
        convert.start(soffice,
                      {QStringLiteral("-env:UserInstallation=file://") +
                           dir.filePath(QStringLiteral("profile")),
                       QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                       QStringLiteral("pdf"), QStringLiteral("--outdir"), dir.path(), docPath});
        // Allows up to three minutes for the conversion and one minute for the text extraction.
        QVERIFY(convert.waitForFinished(180000));
        const QString pdf = dir.filePath(QStringLiteral("Joined.pdf"));
        QVERIFY2(QFile::exists(pdf), convert.readAll().constData());
        QProcess text;
        text.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(60000));
        const QString out = QString::fromUtf8(text.readAllStandardOutput());
        // pdftotext ends each page with a form feed. Empty parts are dropped, so the trailing one
        // does not count as a page.
        const QStringList pages = out.split(QChar('\f'), Qt::SkipEmptyParts);
        // Five documents give five pages, because each document starts a page.
        QCOMPARE(pages.size(), 5);
        QVERIFY(pages[0].contains(QStringLiteral("Mono Heading")));
        QVERIFY(pages[1].contains(QStringLiteral("Steps")));
        QVERIFY(pages[2].contains(QStringLiteral("Picture follows")));
        QVERIFY(pages[3].contains(QStringLiteral("Report body")));
        // The header and footer must appear on the report's page, but not on the page before it or
        // on the list's second copy after it.
        QVERIFY(pages[3].contains(QStringLiteral("Header of the report")));
        QVERIFY(pages[3].contains(QStringLiteral("Footer of the report")));
        QVERIFY(pages[4].contains(QStringLiteral("Gamma")));
        QVERIFY(!pages[4].contains(QStringLiteral("of the report")));
        QVERIFY(!pages[2].contains(QStringLiteral("of the report")));
        // Each copy of the list must start at 1.
        const QRegularExpression firstItem(QStringLiteral("1\\.\\s+Alpha"));
        QVERIFY2(firstItem.match(pages[1]).hasMatch(), qPrintable(pages[1]));
        QVERIFY2(firstItem.match(pages[4]).hasMatch(), qPrintable(pages[4]));
    }
};

QTEST_GUILESS_MAIN(TestPaste)
#include "tst_paste.moc"
