// The package reader on archives built byte by byte: forms other writers produce that the engine's
// own writer never does, and entries it must refuse.

#include "engine/opc/Error.h"
#include "engine/opc/Package.h"
#include "engine/opc/Xml.h"
#include "engine/opc/Zip.h"

#include <cstdint>
#include <QtTest>
#include <string>
#include <zlib.h>

namespace {

// This is the name in the central directory; the local header may carry a different one.
const std::string Name = "word/document.xml";

// Writes little-endian, low byte first, as zip stores integers. Only the low 16 bits of `v` are
// written, so callers can pass values of any width.
void put16(std::string& s, std::uint64_t v) {
    for (int i = 0; i < 2; ++i)
        s += char((v >> (8 * i)) & 0xFF);
}
// put32 and put64 build on put16, so 0x11223344 becomes the bytes 44 33 22 11.
void put32(std::string& s, std::uint64_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}
void put64(std::string& s, std::uint64_t v) {
    put32(s, v & 0xFFFFFFFF);
    put32(s, v >> 32);
}

std::string Deflated(const std::string& data) {
    z_stream z{};
    // A negative window-bits value makes raw deflate without a zlib header or trailer, which is
    // what zip entries hold.
    deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound sizes the buffer so that the single Z_FINISH call can complete; the string is
    // then cut down to the bytes actually produced.
    std::string out(deflateBound(&z, uLong(data.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

std::string Text() {
    std::string text;
    // 200 distinct paragraphs give a text that compresses, so the packed and unpacked sizes
    // differ.
    for (int i = 0; i < 200; ++i)
        text += "<w:p><w:r><w:t>line " + std::to_string(i) + "</w:t></w:r></w:p>";
    return text;
}

struct Form {
    // 8 is deflate and 0 is stored; any other value is written as given.
    std::uint16_t method = 8;
    std::uint16_t flags = 0; // bit 3: sizes and checksum follow the data
    bool zip64 = false;      // zip64 extra fields and end records
    std::string comment;
    std::string localName = Name;
    // A negative value declares fewer bytes than the stream inflates to, and a positive value
    // declares more.
    std::int64_t sizeError = 0; // added to the declared size
};

// One entry holding `data`, as `form` says.
QByteArray Archive(const std::string& data, const Form& form) {
    // Only method 0 stores the text as it is; every other method, unsupported ones included, gets
    // deflated bytes.
    const std::string packed = form.method == 0 ? data : Deflated(data);
    // The checksum is taken over the unpacked text, and only the declared unpacked size takes the
    // size error.
    const std::uint32_t crc =
        std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(data.data()), uInt(data.size())));
    const std::uint64_t size = std::uint64_t(std::int64_t(data.size()) + form.sizeError);
    const bool descriptor = form.flags & 8;
    // The 32-bit value that sends a reader to the zip64 fields.
    const std::uint64_t wide = 0xFFFFFFFF;

    std::string z;
    put32(z, 0x04034b50);
    // 45, the zip64-capable version, is the version needed in every header written here.
    put16(z, 45);
    put16(z, form.flags);
    put16(z, form.method);
    put32(z, 0); // time and date
    // With a data descriptor, the local header's checksum and sizes are zero and the real values
    // follow the data.
    put32(z, descriptor ? 0 : crc);
    put32(z, form.zip64 ? wide : descriptor ? 0 : packed.size());
    put32(z, form.zip64 ? wide : descriptor ? 0 : size);
    std::string localExtra;
    if (form.zip64) {
        // The zip64 extra field has id 1 and 16 data bytes: the unpacked size, then the packed
        // size.
        put16(localExtra, 1);
        put16(localExtra, 16);
        put64(localExtra, size);
        put64(localExtra, packed.size());
    }
    // The local name length comes from `localName`, so a changed local name no longer matches the
    // central directory's `Name`.
    put16(z, form.localName.size());
    put16(z, localExtra.size());
    z += form.localName + localExtra + packed;
    if (descriptor) {
        // The descriptor holds its signature, the checksum and the 32-bit sizes.
        put32(z, 0x08074b50);
        put32(z, crc);
        put32(z, packed.size());
        put32(z, size);
    }

    // The central directory starts right after the only entry, whose own header sits at offset 0.
    const std::uint64_t directory = z.size();
    put32(z, 0x02014b50);
    put16(z, 45);
    put16(z, 45);
    put16(z, form.flags);
    put16(z, form.method);
    put32(z, 0);
    put32(z, crc);
    put32(z, form.zip64 ? wide : packed.size());
    put32(z, form.zip64 ? wide : size);
    std::string extra;
    if (form.zip64) {
        put16(extra, 1);
        // The central extra field holds 24 bytes: both sizes and the local header's offset.
        put16(extra, 24);
        put64(extra, size);
        put64(extra, packed.size());
        put64(extra, 0); // the local header's offset
    }
    put16(z, Name.size());
    put16(z, extra.size());
    put16(z, 0); // comment
    put16(z, 0); // disk
    put16(z, 0); // internal attributes
    put32(z, 0); // external attributes
    put32(z, form.zip64 ? wide : 0);
    z += Name + extra;
    // The size of the central directory, which both end records need.
    const std::uint64_t directorySize = z.size() - directory;

    if (form.zip64) {
        // Writes the zip64 end record with its 44 remaining bytes and one entry on this disk and
        // in all. Then comes the locator, which points back at the record's offset and gives one
        // disk in total.
        const std::uint64_t record = z.size();
        put32(z, 0x06064b50);
        put64(z, 44);
        put16(z, 45);
        put16(z, 45);
        put32(z, 0);
        put32(z, 0);
        put64(z, 1);
        put64(z, 1);
        put64(z, directorySize);
        put64(z, directory);
        put32(z, 0x07064b50);
        put32(z, 0);
        put64(z, record);
        put32(z, 1);
    }
    put32(z, 0x06054b50);
    put32(z, 0); // disks
    // Under zip64 the counts, size and offset are all set to their maximum, so the reader must
    // take them from the zip64 record.
    put16(z, form.zip64 ? 0xFFFF : 1);
    put16(z, form.zip64 ? 0xFFFF : 1);
    put32(z, form.zip64 ? wide : directorySize);
    put32(z, form.zip64 ? wide : directory);
    // The comment ends the archive, so a reader that searches backward for the end record's
    // signature meets the copy held in the comment first.
    put16(z, form.comment.size());
    z += form.comment;
    return QByteArray::fromStdString(z);
}

// The test's text in one entry, in the form `change` makes.
QByteArray Archive(void (*change)(Form&)) {
    Form form;
    change(form);
    return Archive(Text(), form);
}

} // namespace

class TestPackage : public QObject {
    Q_OBJECT

private slots:
    void otherWritersForms_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("deflated") << Archive([](Form&) {});
        QTest::newRow("stored") << Archive([](Form& f) { f.method = 0; });
        QTest::newRow("zip64 records") << Archive([](Form& f) { f.zip64 = true; });
        QTest::newRow("data descriptor") << Archive([](Form& f) { f.flags = 8; });
        // The end record's signature inside the comment must not be taken for the record.
        QTest::newRow("archive comment") << Archive(
            Text(), {.comment = std::string("PK\x05\x06", 4) + " made by hand for a test"});
    }
    void otherWritersForms() {
        QFETCH(QByteArray, bytes);
        const engine::opc::ZipEntries zip = engine::opc::readZip(bytes, {});
        QCOMPARE(zip.entries.size(), std::size_t(1));
        QCOMPARE(zip.entries[0].first, Name);
        // The size is checked before `get`, and then the content itself.
        QCOMPARE(zip.entries[0].second.size(), Text().size());
        QVERIFY(!zip.entries[0].second.identity().empty());
        QVERIFY(zip.entries[0].second.get() == Text());
    }

    void refusedEntries_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        const QString unreadable = QStringLiteral("\"word/document.xml\" cannot be read");
        QTest::newRow("unsupported method")
            << Archive([](Form& f) { f.method = 12; }) << unreadable;
        // Bit 0 of the flags marks the entry as encrypted.
        QTest::newRow("encrypted") << Archive([](Form& f) { f.flags = 1; }) << unreadable;
        // One letter is changed in the local header's name only; the central directory still says
        // `Name`.
        QTest::newRow("local name differs")
            << Archive([](Form& f) { f.localName = "word/document.xmm"; })
            << "damaged or truncated";
        // The declared size bounds the output: a longer stream is no larger part.
        QTest::newRow("stream longer than declared")
            << Archive([](Form& f) { f.sizeError = -1; }) << "\"word/document.xml\" is damaged";
        // The stream ends before the declared size is reached.
        QTest::newRow("stream shorter than declared")
            << Archive([](Form& f) { f.sizeError = 1; }) << "\"word/document.xml\" is damaged";
    }
    void refusedEntries() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        try {
            // `get` is called on each entry so that errors in the data itself surface here too;
            // reaching QFAIL means nothing threw.
            for (const auto& [name, data] : engine::opc::readZip(bytes, {}).entries)
                (void)data.get();
            QFAIL("read");
        } catch (const engine::opc::Error& e) {
            QVERIFY2(e.description().contains(expected), qPrintable(e.description()));
        }
    }

    // Content types and relationships grow in place as parts are added: the grown text must be
    // what a whole serialization writes, and its epoch must change with anything but growth.
    void grownTextsAreWholeSerializations() {
        const std::string header = "application/x-header+xml";
        engine::opc::ContentTypes types = engine::opc::ContentTypes::parse(
            "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/"
            "2006/content-types\"><Default Extension=\"xml\" ContentType=\"application/xml\"/>"
            "<Override PartName=\"/word/document.xml\" ContentType=\"x/main+xml\"/></Types>");
        // Adding parts only grows the text, so the epoch stays the same through the three sets.
        const std::uint64_t epoch = types.epoch();
        types.set("word/header10.xml", header);
        types.set("word/header2.xml", header);
        // A name with an ampersand, quotes and a space checks escaping in the grown text, which
        // the round trip below must reproduce.
        types.set("word/a&b \"q\".xml", header);
        QCOMPARE(types.epoch(), epoch);
        const std::string grown = types.serialize();
        QVERIFY(grown.find("header10") < grown.find("header2"));
        QCOMPARE(engine::opc::ContentTypes::parse(grown).serialize(), grown);
        // The lookup matches regardless of the case of both the folder and the file name.
        QCOMPARE(types.typeOf("WORD/Header2.xml"), header);
        // Changing an existing part's type is not growth, so the epoch changes.
        types.set("word/header2.xml", "application/x-other+xml");
        QVERIFY(types.epoch() != epoch);
        const engine::opc::ContentTypes copy = types;
        // A copy gets an epoch of its own, different from its source's.
        QVERIFY(copy.epoch() != types.epoch());
        types.remove("word/header10.xml");
        QCOMPARE(engine::opc::ContentTypes::parse(types.serialize()).serialize(),
                 types.serialize());
        QVERIFY(types.serialize().find("header10") == std::string::npos);

        // An empty root has no closing tag to grow before.
        engine::opc::Relationships rels = engine::opc::Relationships::parse(
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
            "relationships\"/>",
            "rels");
        (void)rels.serialize();
        rels.add("t/header", "header1.xml", false);
        // The epoch is taken after the first add; the next add, an external target containing `&`,
        // must keep it.
        const std::uint64_t relsEpoch = rels.epoch();
        rels.add("t/link", "http://example.com/?a=1&b=2", true);
        QCOMPARE(rels.epoch(), relsEpoch);
        QCOMPARE(engine::opc::Relationships::parse(rels.serialize(), "rels").serialize(),
                 rels.serialize());
        // Removing a relationship is not growth, so it changes the epoch.
        rels.remove(rels.items().front().id);
        QVERIFY(rels.epoch() != relsEpoch);
    }

    // A text whose written bytes were let go of holds only what came since, and still makes the
    // whole text; types past those the process keeps are the relationship's own.
    void releasedTextsStayWhole() {
        std::string xml = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                          "relationships\">";
        // 1100 relationships, each with a type of its own (t/kind0 to t/kind1099) and a target
        // from p0.xml to p1099.xml.
        for (int i = 0; i < 1100; ++i)
            xml += "<Relationship Id=\"r" + std::to_string(i) + "\" Type=\"t/kind" +
                   std::to_string(i) + "\" Target=\"p" + std::to_string(i) + ".xml\"/>";
        xml += "</Relationships>";
        engine::opc::Relationships rels = engine::opc::Relationships::parse(xml, "rels");
        const std::string written = rels.serialize();
        // The offset of the closing tag; everything before it is released at the current epoch.
        const std::uint64_t head = written.rfind("</");
        rels.release(head, rels.epoch());
        QCOMPARE(rels.heldFrom(), head);
        QCOMPARE(rels.held(), std::string("</Relationships>"));
        // The added relationship reuses item 1099's type.
        rels.add("t/kind1099", "added.xml", false);
        QCOMPARE(rels.heldFrom(), head);
        const std::string whole = rels.whole();
        QCOMPARE(whole.substr(0, head), written.substr(0, head));
        QCOMPARE(whole.substr(head), rels.held());
        QCOMPARE(engine::opc::Relationships::parse(whole, "rels").serialize(), whole);
        // firstOfType finds the original p1099.xml, not the added target.
        QCOMPARE(rels.firstOfType("t/kind1099")->target, std::string("p1099.xml"));
        QVERIFY(rels.items().back().type == rels.items()[1099].type);
        QVERIFY(!(rels.items()[1098].type == rels.items()[1099].type));
        // Serializing after `whole` returns the same text and holds all of it again, so heldFrom
        // is back at 0.
        QCOMPARE(rels.serialize(), whole); // made whole again, and kept
        QCOMPARE(rels.heldFrom(), std::uint64_t(0));
    }

    // A part of millions of empty elements is a few megabytes packed and gigabytes as a tree:
    // it is refused before the tree is built, with why.
    void aPartOfTooManyElementsIsRefused() {
        std::string text = "<r>";
        // 2,000,000 empty elements make 8 MB of text.
        for (int i = 0; i < 2'000'000; ++i)
            text += "<p/>";
        text += "</r>";
        pugi::xml_document doc;
        try {
            engine::opc::xml::parse(doc, text, "word/document.xml");
            QFAIL("read");
        } catch (const engine::opc::Error& e) {
            // The error must be of kind TooLarge and its description must contain "more than 2".
            QCOMPARE(e.kind(), engine::opc::ErrorKind::TooLarge);
            QVERIFY2(e.description().contains(QStringLiteral("more than 2")),
                     qPrintable(e.description()));
        }
    }
};

QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"
