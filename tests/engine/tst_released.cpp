// A long join lets go of what its saves wrote. Every operation on such a document must give what
// it gives on one that kept everything: none may read a part cut short.

#include "engine/opc/Error.h"
#include "engine/wml/Document.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using engine::wml::Document;

// Used both as the style of each joined document's title and as the style the table of contents
// collects.
const QString TitleStyle = QStringLiteral("Joined Document Title");

// Opens the seven corpus documents afresh on each call, so every caller gets its own copies; index
// 2 is table_style.docx.
std::vector<Document> Sources() {
    std::vector<Document> sources;
    const QDir data(QStringLiteral(QUILLARY_TEST_DATA "/corpus"));
    for (const char* name : {"comments.docx", "controls_and_changes.docx", "table_style.docx",
                             "list_number_style.docx", "footnotes_with_link.docx",
                             "bookmarks_equal_names_a.docx", "landscape_section.docx"})
        sources.push_back(Document::open(data.filePath(QString::fromLatin1(name))));
    return sources;
}

// What an operation gives back, and the document after it.
using Operation = std::function<QString(Document&, const QString& folder)>;

// Reopens a saved file from its bytes and returns its text, or the marker "not saved" when the
// file cannot be opened.
QString Saved(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("not saved");
    return Document::fromPackage(file.readAll(), path).plainText();
}

} // namespace

// Registers the std::function type so it can be a QTest column and be read back with QFETCH.
Q_DECLARE_METATYPE(Operation)

class ReleasedPartsTest : public QObject {
    Q_OBJECT

private slots:
    void operationSeesTheWholeDocument_data() {
        QTest::addColumn<Operation>("operation");
        auto row = [](const char* name, Operation op) { QTest::newRow(name) << op; };
        // Each row returns a string to compare. Rows that only edit return an empty string, and
        // for those the comparison of the serialized documents afterwards decides.
        row("plain text", [](Document& d, const QString&) { return d.plainText(); });
        row("html", [](Document& d, const QString&) { return d.html(); });
        row("clone", [](Document& d, const QString&) {
            return QString::fromLatin1(d.clone().serialize().toBase64());
        });
        row("package", [](Document& d, const QString&) {
            return Document::fromPackage(d.package(), QStringLiteral("package")).plainText();
        });
        row("save elsewhere", [](Document& d, const QString& folder) {
            const QString path = folder + QStringLiteral("/elsewhere.docx");
            d.save(path);
            return Saved(path);
        });
        row("save compact", [](Document& d, const QString& folder) {
            // Uses the same file name the join saved under, so a compact save writes over that
            // earlier file in the same folder.
            const QString path = folder + QStringLiteral("/Joined.doc");
            d.saveCompact(path);
            return Saved(path);
        });
        row("paste at start", [](Document& d, const QString&) {
            d.homeKey();
            d.paste(Sources()[2]);
            return QString();
        });
        // Pastes the document into itself, so the paste reads from the same story it is writing
        // into.
        row("paste into itself", [](Document& d, const QString&) {
            d.endKey();
            d.paste(d);
            return QString();
        });
        row("backspace at start", [](Document& d, const QString&) {
            d.homeKey();
            d.insertPageBreak();
            d.backspace();
            d.backspace();
            return QString();
        });
        row("orientation", [](Document& d, const QString&) {
            d.setOrientation(1);
            return QString::number(d.orientation());
        });
        row("table of contents", [](Document& d, const QString&) {
            d.homeKey();
            d.insertTableOfContents(TitleStyle);
            return QString::fromLatin1(d.packageWithContentsAsEntries().toBase64());
        });
        row("accept revisions", [](Document& d, const QString&) {
            d.acceptAllRevisions();
            return QString();
        });
        row("delete comments", [](Document& d, const QString&) {
            d.deleteAllComments();
            return QString();
        });
    }

    // Builds two joins the same way: 12 rounds that cycle through the seven sources (round 8
    // pastes sources[0] again), saving after each round. Only the released copy drops its saved
    // story after every save. The operation must then give the same string on both, and the two
    // documents must serialize the same.
    void operationSeesTheWholeDocument() {
        QFETCH(Operation, operation);
        QTemporaryDir keptDir, releasedDir;
        const std::vector<Document> sources = Sources();
        Document kept = Document::blank(), released = Document::blank();
        for (Document* result : {&kept, &released}) {
            // Each join gets its own folder, so saves and the "save elsewhere" row never write
            // over each other's files.
            const QString path =
                (result == &kept ? keptDir : releasedDir).filePath(QStringLiteral("Joined.doc"));
            result->addParagraphStyle(TitleStyle, 1);
            for (int i = 0; i < 12; ++i) {
                result->endKey();
                result->setParagraphStyle(TitleStyle);
                result->typeText(QStringLiteral("Document %1").arg(i + 1));
                result->typeParagraph();
                // Wraps i with the source count, 7, so 12 rounds use sources 0 to 6 and then 0 to
                // 4.
                result->paste(sources[std::size_t(i) % sources.size()]);
                result->insertPageBreak();
                result->save(path);
                if (result == &released)
                    result->releaseSavedStory();
            }
        }
        const QString fromKept = operation(kept, keptDir.path());
        const QString fromReleased = operation(released, releasedDir.path());
        QCOMPARE(fromReleased, fromKept);
        QCOMPARE(released.serialize(), kept.serialize());
    }
};

QTEST_GUILESS_MAIN(ReleasedPartsTest)
#include "tst_released.moc"
