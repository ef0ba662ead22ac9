// Reading sources: plain text, legacy formats, damaged and hostile input.

#include "engine/opc/Error.h"
#include "EngineTestSupport.h"
#include "support/ProtectedFiles.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

using namespace enginetest;

namespace {

// Builds fixed-length zero padding around a signature and one stream name in UTF-16 code units.
// `encrypted` only chooses which name is written; legacyFormatsWithoutConverter uses the
// unencrypted form to reach the converter step.
QByteArray Ole(bool encrypted) {
    QByteArray bytes("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    bytes.append(504, '\0');
    const QString name =
        encrypted ? QStringLiteral("EncryptedPackage") : QStringLiteral("WordDocument");
    // utf16() yields 16-bit units, so the byte length is twice the character count, in the host's
    // byte order.
    bytes.append(reinterpret_cast<const char*>(name.utf16()), name.size() * 2);
    bytes.append(1024, '\0');
    return bytes;
}

// The entry's compressed stream cut short: its central record promises half its bytes.
QByteArray Truncated(QByteArray bytes, const QByteArray& name) {
    // Every occurrence of the name is visited, but only one preceded 46 bytes back by a central
    // directory signature is patched. 46 is that record's fixed length, with the name right after
    // it, so the local header's copy of the name fails the check.
    for (qsizetype at = bytes.indexOf(name); at >= 0; at = bytes.indexOf(name, at + 1))
        if (at >= 46 && bytes.mid(at - 46, 4) == QByteArray("PK\x01\x02")) {
            // Offset 20 of the central record holds the entry's compressed size, little-endian.
            auto* size = reinterpret_cast<uchar*>(bytes.data() + at - 46 + 20);
            // The top byte is widened to quint32 before shifting by 24 so the shift cannot
            // overflow a signed int.
            const quint32 packed = size[0] | size[1] << 8 | size[2] << 16 | quint32(size[3]) << 24;
            // Halved, so a recorded 800 becomes 400; a reader going by this record finds the
            // stream ending early.
            qToLittleEndian<quint32>(packed / 2, size);
        }
    return bytes;
}

const std::string Office = "http://schemas.microsoft.com/office/2011/relationships/";

// A document whose text does without every part beside its main one.
Parts WithOptionalParts() {
    // All optional XML parts share one well-formed body, so only the damage a test row applies
    // makes any of them unreadable.
    const std::string xmlPart = "<x:root xmlns:x=\"urn:x\">" + std::string(400, 'a') + "</x:root>";
    // The main text needs none of these parts. Each is reached through the main document's
    // relationships, and customXml/item1.xml has its own relationship file pointing at
    // itemProps1.xml.
    Parts p = package(
        "<w:p><w:r><w:t>first</w:t></w:r></w:p><w:p><w:r><w:t>second</w:t></w:r></w:p>",
        {{"word/theme/theme1.xml", xmlPart},
         {"word/fontTable.xml", xmlPart},
         {"word/settings.xml", "<w:settings" + Ns + "><w:evenAndOddHeaders/></w:settings>"},
         {"word/webSettings.xml", xmlPart},
         {"word/people.xml", xmlPart},
         {"word/commentsExtended.xml", xmlPart},
         {"word/glossary/document.xml", xmlPart},
         {"customXml/item1.xml", xmlPart},
         {"customXml/itemProps1.xml", xmlPart},
         {"customXml/_rels/item1.xml.rels",
          R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
          R"(<Relationship Id="rId1" Type=")" +
              Rel + R"(customXmlProps" Target="itemProps1.xml"/></Relationships>)"},
         {"docProps/thumbnail.png", std::string(300, '\x89')}},
        R"(<Relationship Id="rId1" Type=")" + Rel + R"(theme" Target="theme/theme1.xml"/>)" +
            R"(<Relationship Id="rId2" Type=")" + Rel + R"(fontTable" Target="fontTable.xml"/>)" +
            R"(<Relationship Id="rId3" Type=")" + Rel + R"(settings" Target="settings.xml"/>)" +
            R"(<Relationship Id="rId4" Type=")" + Rel +
            R"(webSettings" Target="webSettings.xml"/>)" + R"(<Relationship Id="rId5" Type=")" +
            Office + R"(people" Target="people.xml"/>)" + R"(<Relationship Id="rId6" Type=")" +
            Office + R"(commentsExtended" Target="commentsExtended.xml"/>)" +
            R"(<Relationship Id="rId7" Type=")" + Rel +
            R"(glossaryDocument" Target="glossary/document.xml"/>)" +
            R"(<Relationship Id="rId8" Type=")" + Rel +
            R"(customXml" Target="../customXml/item1.xml"/>)");
    // The thumbnail is listed in the package's own relationships, not the main document's.
    p["_rels/.rels"].insert(
        p["_rels/.rels"].find("</Relationships>"),
        R"(<Relationship Id="rId9" Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/thumbnail" Target="docProps/thumbnail.png"/>)");
    return p;
}

} // namespace

class TestImport : public QObject {
    Q_OBJECT
private slots:
    // Nesting just inside its bound is read, pasted and written like any other content.
    void nestingInsideItsBoundJoins() {
        // 480 nested content controls, below the depth bound that 600 levels exceed in
        // hostileInputs.
        std::string open, close;
        for (int i = 0; i < 480; ++i) {
            open += "<w:sdt><w:sdtContent>";
            close += "</w:sdtContent></w:sdt>";
        }
        const engine::wml::Document source =
            load(package(open + "<w:p><w:r><w:t>deep</w:t></w:r></w:p>" + close));
        engine::wml::Document result = engine::wml::Document::fromText(QStringLiteral("kept"));
        result.endKey();
        result.paste(source);
        // Reading the serialised result back checks that writing, not only pasting, copes with
        // that depth.
        const engine::wml::Document reread =
            engine::wml::Document::fromPackage(result.serialize(), QStringLiteral("result"));
        QVERIFY(reread.plainText().contains(QStringLiteral("deep")));
    }

    void damagedEntryFailsWhenRead() {
        // Opening this source succeeds; the damaged footnotes entry must fail only when paste
        // reads it.
        const QByteArray bytes = Damaged(zip(NotesAndComments()), "word/footnotes.xml");
        const engine::wml::Document source =
            engine::wml::Document::fromPackage(bytes, QStringLiteral("notes.docx"));
        engine::wml::Document result = engine::wml::Document::fromText(QStringLiteral("kept"));
        result.endKey();
        try {
            result.paste(source);
            QFAIL("pasted");
        } catch (const engine::opc::Error& e) {
            // The description names both the source and the damaged entry, each in quotes.
            QVERIFY2(
                e.description().contains(QStringLiteral("\"notes.docx\"")) &&
                    e.description().contains(QStringLiteral("\"word/footnotes.xml\" is damaged")),
                qPrintable(e.description()));
        }
        // The failed paste must leave the result untouched.
        QCOMPARE(result.plainText(), QStringLiteral("kept"));
    }

    // A damaged part the text does without is left out and named; the text comes whole, and the
    // document so mended pastes and saves like any other.
    void damagedOptionalPartsAreLeftOut_data() {
        QTest::addColumn<QByteArray>("part");
        QTest::addColumn<QString>("damage");
        const char* parts[] = {
            "word/theme/theme1.xml",      "word/fontTable.xml",  "word/settings.xml",
            "word/webSettings.xml",       "word/people.xml",     "word/commentsExtended.xml",
            "word/glossary/document.xml", "customXml/item1.xml", "customXml/itemProps1.xml",
            "docProps/thumbnail.png"};
        // Every optional part gets each damage except 'not XML' on the thumbnail, whose bytes are
        // not XML anyway. Ten parts times three damages, less that one, gives 29 rows, plus the
        // relationship-file row.
        for (const char* part : parts)
            for (const char* damage : {"bad checksum", "truncated stream", "not XML"})
                if (!QByteArray(part).endsWith(".png") || QByteArray(damage) != "not XML")
                    QTest::addRow("%s, %s", part, damage) << QByteArray(part) << damage;
        // The relationship file is only made unreadable as XML; the part then left out is the one
        // those relationships belong to.
        QTest::newRow("customXml/_rels/item1.xml.rels, not XML")
            << QByteArray("customXml/_rels/item1.xml.rels") << "not XML";
    }
    void damagedOptionalPartsAreLeftOut() {
        QFETCH(QByteArray, part);
        QFETCH(QString, damage);
        Parts parts = WithOptionalParts();
        // 'not XML' changes the part before zipping, while the other two damages change the zipped
        // bytes.
        if (damage == QStringLiteral("not XML"))
            parts[part.toStdString()] = "<x:root xmlns:x=\"urn:x\"><unclosed>";
        QByteArray bytes = zip(parts);
        if (damage == QStringLiteral("bad checksum"))
            bytes = Damaged(bytes, part);
        else if (damage == QStringLiteral("truncated stream"))
            bytes = Truncated(bytes, part);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("damaged.docx"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();

        // Opening must still succeed with the full text, with exactly one part left out and its
        // name quoted in the message.
        const engine::wml::Document source = engine::wml::Document::open(path);
        QCOMPARE(source.plainText(), QStringLiteral("first\nsecond"));
        // For the broken relationship file, the part named is customXml/item1.xml, the part it
        // belongs to.
        const QString named = part.endsWith(".rels") ? QStringLiteral("customXml/item1.xml")
                                                     : QString::fromLatin1(part);
        QCOMPARE(source.partsLeftOut().size(), 1);
        QVERIFY2(source.partsLeftOut().first().contains('"' + named + '"'),
                 qPrintable(source.partsLeftOut().first()));
        const Parts written = unzip(source.package());
        // The named part must be absent from the package the mended document writes.
        QVERIFY(!written.count(named.toStdString()));
        // Leaving out one part must not drop styles the source had.
        QVERIFY(written.count("word/styles.xml") || !parts.count("word/styles.xml"));
        engine::wml::Document result = engine::wml::Document::fromText(QStringLiteral("kept"));
        result.endKey();
        result.paste(source);
        const engine::wml::Document reread =
            engine::wml::Document::fromPackage(result.serialize(), QStringLiteral("result"));
        // The mended source pastes after 'kept', and the reread result has nothing left out.
        QCOMPARE(reread.plainText(), QStringLiteral("kept\nfirst\nsecond"));
        QVERIFY(reread.partsLeftOut().isEmpty());
    }

    // Broken generators write several bodies; every one's blocks are kept, in order, before the
    // first body's page setup.
    void severalBodiesAreJoined() {
        Parts parts = package("<w:p><w:r><w:t>one</w:t></w:r></w:p>");
        std::string& main = parts["word/document.xml"];
        // Two more bodies follow the first: one with text and an empty page setup, the other with
        // text only.
        main.insert(main.find("</w:document>"),
                    "<w:body><w:p><w:r><w:t>two</w:t></w:r></w:p><w:sectPr/></w:body>"
                    "<w:body><w:p><w:r><w:t>three</w:t></w:r></w:p></w:body>");
        const engine::wml::Document source =
            engine::wml::Document::fromPackage(zip(parts), QStringLiteral("bodies.docx"));
        QCOMPARE(source.plainText(), QStringLiteral("one\ntwo\nthree"));
        const std::string written = unzip(source.package())["word/document.xml"];
        // The written main part has a single body holding all three bodies' paragraphs, with a
        // single page setup.
        QCOMPARE(QByteArray::fromStdString(written).count("<w:body"), 1);
        QCOMPARE(QByteArray::fromStdString(written).count("<w:sectPr"), 1);
        // The width attribute keeps the first body's value, so the empty setup from the second
        // body did not replace it.
        QVERIFY(written.find("w:w=\"11906\"") != std::string::npos);
    }

    void plainTextFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // Holds non-ASCII letters, so the UTF-8, UTF-16 and Latin-1 rows encode it differently;
        // each must decode back to the same text.
        const QString sample = QStringLiteral("Grüße\nzweite Zeile");
        QTest::newRow("UTF-8") << sample.toUtf8() << sample;
        // A little-endian byte order mark, then the string's UTF-16 units in host order.
        QByteArray utf16("\xFF\xFE", 2);
        utf16.append(reinterpret_cast<const char*>(sample.utf16()), sample.size() * 2);
        QTest::newRow("UTF-16 with BOM") << utf16 << sample;
        QTest::newRow("Latin-1") << sample.toLatin1() << sample;
        // CR LF becomes a paragraph break and the trailing break adds no empty paragraph:
        // 'one\r\ntwo\r\n' reads as 'one\ntwo'.
        QTest::newRow("CR LF lines") << QByteArray("one\r\ntwo\r\n") << QStringLiteral("one\ntwo");
    }

    void plainTextFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QTemporaryDir dir;
        // The .doc name does not decide the format; the bytes are plain text.
        const QString path = dir.filePath(QStringLiteral("notes.doc"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        QCOMPARE(engine::wml::Document::open(path).plainText(), text);
    }

    void hostileInputs_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        QFile valid(fixturePath("numbered_list.docx"));
        QVERIFY(valid.open(QIODevice::ReadOnly));
        const QByteArray docx = valid.readAll();
        QFile duplicate(fixturePath("zip_duplicate_entries.docx"));
        QVERIFY(duplicate.open(QIODevice::ReadOnly));
        const std::string p = "<w:p><w:r><w:t>x</w:t></w:r></w:p>";

        // Each row pairs bytes with a phrase the refusal must contain; all rows are written to the
        // same hostile.docx path, whatever the bytes are.
        QTest::newRow("0-byte file") << QByteArray() << "is empty";
        // The first half of a real package, so the end of the zip is missing.
        QTest::newRow("truncated zip") << docx.left(docx.size() / 2) << "damaged or truncated";
        QTest::newRow("zip that is no document")
            << zip({{"hello.txt", "hello"}}) << "not a word-processing document";
        Parts noMain = package(p);
        // The package relationships are emptied, so nothing points at a main part.
        noMain["_rels/.rels"] = EmptyRelationships;
        QTest::newRow("no main part") << zip(noMain) << "no main document part";
        Parts missingMain = package(p);
        // The main relationship stays, but the entry it targets is removed.
        missingMain.erase("word/document.xml");
        QTest::newRow("main part missing") << zip(missingMain) << "main document part is missing";
        QTest::newRow("relationship to a missing part")
            << zip(package(p, {}, StylesAt("styles.xml"))) << "which is missing";
        QTest::newRow("relationship outside the package")
            << zip(package(p, {}, StylesAt("../../../etc/passwd"))) << "outside the document";
        Parts doctype = package(p);
        // The declaration is placed before the main part's XML and must be refused for itself.
        doctype["word/document.xml"] = EntityDeclaration + doctype["word/document.xml"];
        QTest::newRow("DOCTYPE and entities") << zip(doctype) << "document type declaration";
        QTest::newRow("duplicate zip entries") << duplicate.readAll() << "twice";
        // A 2 MiB entry of zeros exceeds the 1 MiB part bound that hostileInputs sets.
        QTest::newRow("zip bomb") << zip(package(
                                         p, {{"word/media/big.bin", std::string(2 << 20, '\0')}}))
                                  << "too large";
        Parts badUtf8 = package("<w:p><w:r><w:t>\xC3\x28</w:t></w:r></w:p>");
        QTest::newRow("invalid UTF-8") << zip(badUtf8) << "not valid UTF-8";
        Parts badXml = package(p);
        badXml["word/document.xml"] = "<w:document";
        QTest::newRow("malformed XML") << zip(badXml) << "not well-formed";
        // An encrypted package must be reported as protected by a password.
        QTest::newRow("password-protected")
            << protectedfiles::EncryptStandard(zip(package(p)), QStringLiteral("secret"))
            << "protected by a password";
        // Here the damaged part is the main one, so the failure comes at open, unlike
        // damagedEntryFailsWhenRead, where it comes at paste.
        QTest::newRow("main part damaged")
            << Damaged(zip(package(p)), "word/document.xml") << "\"word/document.xml\" is damaged";
        QByteArray binary(4096, '\0');
        // Fills 4096 bytes with a fixed repeating pattern that the expected description reports as
        // being in no supported format.
        for (int i = 0; i < binary.size(); ++i)
            binary[i] = char((i * 7919) % 256);
        QTest::newRow("binary of no known kind") << binary << "not in a format";
        // Plain text in a file named .docx must be reported as text rather than read as a package.
        QTest::newRow("text named as a package")
            << QByteArray("Minutes of the meeting\n") << "its content is text, not a package";
        Parts noTypes = package(p);
        noTypes.erase("[Content_Types].xml");
        QTest::newRow("no content types") << zip(noTypes) << "has no content types";
        // Returns `levels` opening tags followed by as many closing tags.
        auto nested = [](const std::string& open, const std::string& close, int levels) {
            std::string text;
            for (int i = 0; i < levels; ++i)
                text += open;
            for (int i = 0; i < levels; ++i)
                text += close;
            return text;
        };
        // 600 nested content controls, over the bound that 480 stayed under in
        // nestingInsideItsBoundJoins.
        QTest::newRow("story nested too deeply")
            << zip(package(nested("<w:sdt><w:sdtContent>", "</w:sdtContent></w:sdt>", 600)))
            << "nested too deeply";
        Parts deepRels = package(p);
        // The depth bound covers the relationship file too: 1200 nested elements inside it.
        deepRels["_rels/.rels"].insert(deepRels["_rels/.rels"].find("</Relationships>"),
                                       nested("<x>", "</x>", 1200));
        QTest::newRow("relationships nested too deeply") << zip(deepRels) << "nested too deeply";
        // 4000 bytes against the 2000 text bound set in hostileInputs; the one line break at
        // position 100 keeps the bytes readable as text.
        QTest::newRow("text above its bound")
            << QByteArray(4000, 'a').replace(100, 1, "\n") << "plain text is joined up to";
    }

    void hostileInputs() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("hostile.docx"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        engine::wml::OpenOptions options;
        // Bounds are lowered so that small test inputs can cross them: 1 MiB per part and 2000 for
        // text.
        options.limits.maxPartSize = 1 << 20;
        options.limits.maxTextSize = 2000;
        options.converter.clear();
        try {
            engine::wml::Document::open(path, options);
            QFAIL("opened");
        } catch (const engine::opc::Error& e) {
            QVERIFY2(e.description().contains(expected), qPrintable(e.description()));
            // Every refusal must also name the file's path.
            QVERIFY2(e.description().contains(path), qPrintable(e.description()));
        }
    }

    // Text within its size bound can still be lines enough to take gigabytes as paragraphs.
    void textOfTooManyLinesIsRefused() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lines.txt"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QByteArray lines;
        // i runs from 0 to 1000000 inclusive, giving 1000001 lines that alternate LF and lone CR
        // endings. Counting only LF would give 500001 lines, so the refusal also proves a lone CR
        // counts as a line end.
        for (int i = 0; i <= 1'000'000; ++i)
            lines += i % 2 ? "x\r" : "x\n";
        f.write(lines);
        f.close();
        try {
            engine::wml::Document::open(path);
            QFAIL("opened");
        } catch (const engine::opc::Error& e) {
            QVERIFY2(e.description().contains(QStringLiteral("up to 1000000 lines")),
                     qPrintable(e.description()));
        }
    }

    void legacyFormatsWithoutConverter() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.doc"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(Ole(false));
        f.close();
        engine::wml::OpenOptions options;
        // A converter path that does not exist must be reported as not installed.
        options.converter = QStringLiteral("no-such-converter-here");
        try {
            engine::wml::Document::open(path, options);
            QFAIL("opened");
        } catch (const engine::opc::Error& e) {
            QVERIFY2(e.description().contains(QStringLiteral("not installed")),
                     qPrintable(e.description()));
        }
    }

    void legacyFilesOfAListConvertInOneRun() {
        // A stand-in converter that logs each start and answers every input with one document.
        QTemporaryDir dir;
        // The file the script copies for every input: a package holding 'Converted text'.
        const QString answer = dir.filePath(QStringLiteral("answer.docx"));
        {
            QFile f(answer);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(engine::wml::Document::fromText(QStringLiteral("Converted text")).serialize());
        }
        const QString log = dir.filePath(QStringLiteral("runs.log"));
        const QString converter = dir.filePath(QStringLiteral("converter"));
        {
            QFile f(converter);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The script appends one line to the log per start and skips arguments up to --outdir.
            // It then copies the answer into that directory once per remaining input, named after
            // the input's base name with a .docx extension.
            f.write(QStringLiteral("#!/bin/sh\necho run >> '%1'\nout=\nwhile [ $# -gt 0 ]; do\n"
                                   "  if [ \"$1\" = --outdir ]; then out=$2; shift 2; break; fi; "
                                   "shift\ndone\nfor input; do\n  name=$(basename \"$input\")\n"
                                   "  cp '%2' \"$out/${name%.*}.docx\"\ndone\n")
                        .arg(log, answer)
                        .toUtf8());
            // Made executable by its owner so the engine can start it.
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        }
        // Writes a file in the temporary directory and returns its path.
        auto write = [&](const QString& name, const QByteArray& bytes) {
            QFile f(dir.filePath(name));
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
            return dir.filePath(name);
        };
        const QString first = write(QStringLiteral("a.rtf"), "{\\rtf1 first}");
        const QString second = write(QStringLiteral("b.rtf"), "{\\rtf1 second}");
        const QString modern = write(QStringLiteral("c.docx"), answer.toUtf8());
        // Bytes of no kind recognised here (an early Word file): its name sends it to the
        // converter; without such a name it is refused.
        const QByteArray early("\xDB\xA5\x2D\x00\x00\x00\x09\x04", 8);
        // The same bytes under two names: .doc sends them to the converter and .bin is refused.
        const QString wordTwo = write(QStringLiteral("w2.doc"), early + QByteArray(256, '\0'));
        const QString unknown = write(QStringLiteral("w2.bin"), early + QByteArray(256, '\0'));
        // The number of converter starts so far, counted from the log.
        auto runs = [&] {
            QFile f(log);
            return f.open(QIODevice::ReadOnly) ? f.readAll().count("run") : 0;
        };
        engine::wml::OpenOptions options;
        options.converter = converter;

        // Six paths, of which a.rtf appears twice, c.docx is already a package and w2.bin is
        // refused, leaving a.rtf, b.rtf and w2.doc to convert in one run.
        engine::wml::prepareConversions({first, second, modern, wordTwo, unknown, first}, options);
        // Three files to convert: too few to be worth a second converter's start.
        const int workers = 1;
        QCOMPARE(engine::wml::Document::open(first, options).plainText(),
                 QStringLiteral("Converted text"));
        engine::wml::Document::open(second, options);
        QCOMPARE(engine::wml::Document::open(wordTwo, options).plainText(),
                 QStringLiteral("Converted text"));
        // Three opens but one converter start, because prepareConversions already converted the
        // list.
        QCOMPARE(runs(), workers);
        try {
            engine::wml::Document::open(unknown, options);
            QFAIL("opened");
        } catch (const engine::opc::Error& e) {
            QVERIFY2(e.description().contains(QStringLiteral("not in a format")),
                     qPrintable(e.description()));
        }
        // A file changed since it was converted is converted again when opened.
        write(QStringLiteral("a.rtf"), "{\\rtf1 first, now longer}");
        engine::wml::Document::open(first, options);
        QCOMPARE(runs(), workers + 1);
    }

    void legacyFormatsConvert() {
        // Uses the real converter only when its executable is on the path.
        if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
            QSKIP("soffice is not installed");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("letter.rtf"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{\\rtf1\\ansi{\\fonttbl\\f0\\fswiss Helvetica;}\\f0\\pard Hello from RTF\\par}");
        f.close();
        // A small RTF file must come back with its text.
        QVERIFY(engine::wml::Document::open(path).plainText().contains(
            QStringLiteral("Hello from RTF")));
    }
};

QTEST_GUILESS_MAIN(TestImport)
#include "tst_import.moc"
