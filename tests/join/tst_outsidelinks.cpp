// A document from a stranger reaches nothing outside itself through LibreOffice: not the
// network, not the user's files.

#include "engine/opc/OutsideLinks.h"
#include "engine/opc/Zip.h"
#include "engine/wml/Document.h"
#include "join/PdfExport.h"
#include "platform/Failure.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Relationship appends a short type name to this prefix to make the full Type, so "image" becomes
// the relationships namespace followed by "image".
const std::string Rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// The PNG is solid red, so the pictures can be told apart only by size; the PDF test uses 37x23
// for the outside picture and 41x29 for the one inside the package.
QByteArray Png(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A picture of the given size, its relationship `id` either embedded or linked.
std::string Picture(const std::string& id, bool linked, int width, int height) {
    // DrawingML extents are in EMUs, 9525 to a pixel at 96 dpi: a width of 37 gives cx "352425".
    const std::string cx = std::to_string(width * 9525), cy = std::to_string(height * 9525);
    // The docPr id is the relationship id without its first three characters, so "rId7" gives "7".
    // The blip names the relationship with r:link when the picture is to be loaded from its
    // target, and with r:embed when it comes from a part in the package.
    return "<w:p><w:r><w:drawing><wp:inline><wp:extent cx=\"" + cx + "\" cy=\"" + cy +
           "\"/><wp:docPr id=\"" + id.substr(3) +
           "\" name=\"p\"/><a:graphic><a:graphicData "
           "uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic>"
           "<pic:nvPicPr><pic:cNvPr id=\"0\" name=\"p\"/><pic:cNvPicPr/></pic:nvPicPr>"
           "<pic:blipFill><a:blip " +
           (linked ? "r:link" : "r:embed") + "=\"" + id +
           "\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm>"
           "<a:off x=\"0\" y=\"0\"/><a:ext cx=\"" +
           cx + "\" cy=\"" + cy +
           "\"/></a:xfrm><a:prstGeom prst=\"rect\"/></pic:spPr></pic:pic></a:graphicData>"
           "</a:graphic></wp:inline></w:drawing></w:r></w:p>";
}

// A package whose main part holds `body` and whose main part's relationships are `rels`, with
// word/media/inside.png holding `media` when it is not empty.
QByteArray Package(const std::string& body, const std::string& rels, const QByteArray& media = {}) {
    // The defaults give rels, xml and png parts their content types. The override marks
    // word/document.xml as the main document.
    const std::string types =
        R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Default Extension="png" ContentType="image/png"/><Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>)";
    // The package relationships point officeDocument at the main part, and the part relationships
    // in `rels` hang off that part.
    const std::string root =
        R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>)";
    // The namespaces declared here are the prefixes that Picture's markup uses.
    const std::string document =
        R"(<?xml version="1.0" encoding="UTF-8"?><w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing" xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture"><w:body>)" +
        body + "</w:body></w:document>";
    const std::string documentRels =
        R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)" +
        rels + "</Relationships>";
    const std::string names[] = {"[Content_Types].xml", "_rels/.rels", "word/document.xml",
                                 "word/_rels/document.xml.rels", "word/media/inside.png"};
    // This is copied into a std::string because entries hold pointers, and it stays alive until
    // writeZip returns.
    const std::string image = media.toStdString();
    // Each pair points at a local name and a local content string, and all of them outlive the
    // writeZip call below.
    std::vector<std::pair<const std::string*, const std::string*>> entries = {
        {&names[0], &types},
        {&names[1], &root},
        {&names[2], &document},
        {&names[3], &documentRels}};
    // Without media the package has four entries, and an inside relationship then points at a part
    // that is not there.
    if (!media.isEmpty())
        entries.emplace_back(&names[4], &image);
    // The flag vector has one entry per part, all false.
    return engine::opc::writeZip(entries, std::vector<bool>(entries.size(), false));
}

// TargetMode is written only when `mode` is not empty, which lets a row try an outside address
// with no mode at all.
std::string Relationship(const std::string& id, const std::string& type, const std::string& target,
                         const std::string& mode) {
    return "<Relationship Id=\"" + id + "\" Type=\"" + Rel + type + "\" Target=\"" + target + "\"" +
           (mode.empty() ? std::string() : " TargetMode=\"" + mode + "\"") + "/>";
}

// The first entry with that name wins. A missing part reads as an empty string, so callers must
// check separately that the part exists.
std::string Entry(const QByteArray& package, const std::string& name) {
    for (const auto& [entry, data] : engine::opc::readZip(package, {}).entries)
        if (entry == name)
            return data.read();
    return {};
}

// A server on the loopback address that only counts who comes.
struct Listener {
    // SOCK_CLOEXEC keeps programs that the test starts, such as soffice, from inheriting the
    // listening socket.
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays 0 if socket, bind, listen or getsockname fails, and the test checks for that.
    quint16 port = 0;
    Listener() {
        // The zeroed sin_port asks the kernel for any free port, and getsockname then reads back
        // the port it chose.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        // The steps run in order and stop at the first failure, with a backlog of 16 pending
        // connections.
        if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
            ::listen(fd, 16) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
            port = ntohs(address.sin_port);
    }
    ~Listener() {
        if (fd >= 0)
            ::close(fd);
    }
    // Connections are never accepted, so any connect made earlier is still queued. That makes the
    // listening socket readable, and poll sees it within 200 ms.
    bool called() const {
        pollfd wait{fd, POLLIN, 0};
        return ::poll(&wait, 1, 200) > 0;
    }
};

// The test needs both programs on PATH: soffice to convert, and pdfimages to list the pictures in
// the result.
bool HaveLibreOffice() {
    return !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty();
}

// The sizes ("37x23") of the pictures in a PDF.
QStringList PictureSizes(const QString& pdf) {
    QProcess list;
    // `pdfimages -list` prints one row per picture, with page, number, type, width and height as
    // its first five columns.
    list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    list.waitForFinished(60000);
    QStringList sizes;
    // The first two lines are the column header and its rule, so they are skipped. simplified
    // collapses the padding so that split gives one field per column.
    for (const QByteArray& line : list.readAllStandardOutput().split('\n').mid(2)) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // The trailing empty line and any short line are skipped. For a 37 by 23 picture, fields 3
        // and 4 give "37x23".
        if (fields.size() > 4)
            sizes << QString::fromLatin1(fields[3] + 'x' + fields[4]);
    }
    return sizes;
}

} // namespace

class TestOutsideLinks : public QObject {
    Q_OBJECT
private slots:
    // What a relationship loads from outside the package goes; hyperlinks and parts stay.
    void dropsRelationshipsThatLoadFromOutside_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("kept");
        QTest::newRow("image on the web") << "image"
                                          << "http://example.com/a.png"
                                          << "External" << false;
        QTest::newRow("image among the user's files") << "image"
                                                      << "file:///home/u/a.png"
                                                      << "External" << false;
        // The mode is matched without regard to case, so a relative target marked "external" still
        // goes.
        QTest::newRow("mode in other case") << "image"
                                            << "a.png"
                                            << "external" << false;
        QTest::newRow("template outside") << "attachedTemplate"
                                          << "file:///t/n.dotm"
                                          << "External" << false;
        // A file address goes by its target alone, even with no TargetMode.
        QTest::newRow("address without the mode") << "image"
                                                  << "file:///etc/a.png"
                                                  << "" << false;
        QTest::newRow("hyperlink") << "hyperlink"
                                   << "http://example.com/"
                                   << "External" << true;
        // A relative part inside the package is kept, so the embedded picture still shows.
        QTest::newRow("picture inside") << "image"
                                        << "media/inside.png"
                                        << "" << true;
    }
    void dropsRelationshipsThatLoadFromOutside() {
        QFETCH(QString, type);
        QFETCH(QString, target);
        QFETCH(QString, mode);
        QFETCH(bool, kept);
        // The body is an empty paragraph, so only the single relationship rId7 is under test.
        const QByteArray package =
            Package("<w:p/>", Relationship("rId7", type.toStdString(), target.toStdString(),
                                           mode.toStdString()));
        const std::string rels =
            Entry(engine::opc::withoutOutsideLoads(package), "word/_rels/document.xml.rels");
        // Finding "rId7" anywhere in the rewritten part must match whether the row expects it
        // kept.
        QCOMPARE(rels.find("rId7") != std::string::npos, kept);
        // This guards against the part disappearing. Entry would then return empty, and every
        // "dropped" row would pass for the wrong reason.
        QVERIFY(rels.find("Relationships") != std::string::npos);
    }

    // Fields that bring in a file lose their instruction, their last result stays; others keep
    // theirs, also when such a field's instruction is split across runs.
    void emptiesFieldsThatIncludeFiles_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("gone");
        QTest::addColumn<QString>("kept");
        // INCLUDETEXT in a simple field must lose the path in its instruction, but its result run
        // "shown" must stay.
        QTest::newRow("simple")
            << R"(<w:p><w:fldSimple w:instr=" INCLUDETEXT &quot;/etc/passwd&quot; "><w:r><w:t>shown</w:t></w:r></w:fldSimple></w:p>)"
            << "passwd"
            << "shown";
        // The lowercase instruction is split as " includepic" and "ture ...", so only joining the
        // instrText runs of one field reveals INCLUDEPICTURE.
        QTest::newRow("complex, split")
            << R"(<w:p><w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText> includepic</w:instrText></w:r><w:r><w:instrText>ture "http://example.com/t.png" \d</w:instrText></w:r><w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>shown</w:t></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r></w:p>)"
            << "example.com"
            << "shown";
        // A paragraph holds two complex fields: HYPERLINK must keep its instruction, while LINK,
        // which pulls in a file, must lose it. Each field is judged on its own.
        QTest::newRow("hyperlink field")
            << R"(<w:p><w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText> HYPERLINK "http://example.com/" </w:instrText></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r><w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText> LINK Excel.Sheet.8 "C:\\a.xls" </w:instrText></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r></w:p>)"
            << "a.xls"
            << "HYPERLINK \"http://example.com/\"";
    }
    void emptiesFieldsThatIncludeFiles() {
        QFETCH(QString, body);
        QFETCH(QString, gone);
        QFETCH(QString, kept);
        const std::string document = Entry(
            engine::opc::withoutOutsideLoads(Package(body.toStdString(), {})), "word/document.xml");
        // The whole main part is printed on failure, to show what the rewrite left.
        QVERIFY2(document.find(gone.toStdString()) == std::string::npos, document.c_str());
        QVERIFY2(document.find(kept.toStdString()) != std::string::npos, document.c_str());
    }

    // With LibreOffice itself: a picture on a server of this machine is never asked for, one
    // among the user's files never reaches the PDF (the picture inside the package does), and a
    // web page converted for the join asks for none of its pictures either.
    void libreOfficeReachesNothing_data() {
        QTest::addColumn<QString>("source");
        // A source starting with "pdf" goes through a package and a PDF export; the html source
        // goes through opening a web page.
        QTest::newRow("PDF of a picture on a server") << "pdf-http";
        QTest::newRow("PDF of a picture among the user's files") << "pdf-file";
        QTest::newRow("web page with a picture on a server") << "html-http";
    }
    void libreOfficeReachesNothing() {
        if (!HaveLibreOffice())
            QSKIP("soffice or pdfimages is not installed");
        QFETCH(QString, source);
        QTemporaryDir dir;
        // The listener is created before anything runs, so any request made during the test is
        // queued on it.
        Listener server;
        QVERIFY(server.port != 0);
        const std::string web = "http://127.0.0.1:" + std::to_string(server.port) + "/tracker.png";
        // The private picture is 37x23, the same size as the linked one. If it were read from disk
        // it would appear in the PDF under that size.
        const QString local = dir.filePath(QStringLiteral("private.png"));
        QFile privateFile(local);
        QVERIFY(privateFile.open(QIODevice::WriteOnly) && privateFile.write(Png(37, 23)) > 0);
        privateFile.close();
        const std::string outside = source == QStringLiteral("pdf-file")
                                        ? QUrl::fromLocalFile(local).toString().toStdString()
                                        : web;
        const QString pdf = dir.filePath(QStringLiteral("Joined.pdf"));
        if (source.startsWith(QStringLiteral("pdf"))) {
            // rId7 links to the outside picture (37x23), and rId8 embeds inside.png (41x29).
            // Finding 41x29 proves the conversion ran; missing 37x23 proves the link was not
            // followed.
            const QByteArray package =
                Package(Picture("rId7", true, 37, 23) + Picture("rId8", false, 41, 29),
                        Relationship("rId7", "image", outside, "External") +
                            Relationship("rId8", "image", "media/inside.png", ""),
                        Png(41, 29));
            join::ExportPdf(package, pdf);
            const QStringList sizes = PictureSizes(pdf);
            QVERIFY2(sizes.contains(QStringLiteral("41x29")), qPrintable(sizes.join(' ')));
            QVERIFY2(!sizes.contains(QStringLiteral("37x23")), qPrintable(sizes.join(' ')));
        } else {
            const QString page = dir.filePath(QStringLiteral("page.html"));
            QFile html(page);
            QVERIFY(html.open(QIODevice::WriteOnly));
            // The img points at the listener. Opening the page must still yield its text, which
            // shows the conversion really happened.
            html.write(("<!DOCTYPE html><html><body><p>Page text</p><img src=\"" + web +
                        "\" width=\"37\" height=\"23\"></body></html>")
                           .c_str());
            html.close();
            QVERIFY(engine::wml::Document::open(page).plainText().contains(
                QStringLiteral("Page text")));
        }
        // Both routes end here: any connection that LibreOffice attempted is still waiting in the
        // listener's queue.
        QVERIFY2(!server.called(), "LibreOffice asked for the picture");
    }
};

QTEST_GUILESS_MAIN(TestOutsideLinks)
#include "tst_outsidelinks.moc"
