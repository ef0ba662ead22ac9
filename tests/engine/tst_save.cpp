// The saving layer: a result saved after every document is, each time, a complete package equal
// to the document in memory, whether the save wrote it whole or only what changed.

#include "engine/opc/Error.h"
#include "EngineTestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <sstream>

Q_DECLARE_METATYPE(engine::opc::ErrorKind)

namespace {

enum class Twist { None, Orientation, PasteAtStart, ReplacedOnDisk, TruncatedOnDisk };
enum class Need { Nothing, Backspaces, PasteAtStart, Orientation, Text, Compacted };

std::vector<engine::wml::Document> Sources() {
    std::vector<engine::wml::Document> sources;
    const QDir data(QStringLiteral(QUILLARY_TEST_DATA "/corpus"));
    for (const QString& name : data.entryList({QStringLiteral("*.docx")}, QDir::Files, QDir::Name))
        try {
            sources.push_back(engine::wml::Document::open(data.filePath(name)));
        } catch (const engine::opc::Error&) {
            // the corpus holds damaged documents too
        }
    sources.push_back(engine::wml::Document::fromText(QStringLiteral("plain\ttext\nsecond line")));
    return sources;
}

// XML without the spaces between elements that carry nothing.
std::string Normalized(const std::string& xml) {
    pugi::xml_document doc;
    if (!doc.load_string(xml.c_str()))
        return "unreadable: " + xml;
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw);
    return out.str();
}

// The file on disk, copied as another program would copy it, against the document in memory.
void CompareWithMemory(const QString& path, const engine::wml::Document& result,
                       const QString& copy) {
    QFile::remove(copy);
    QVERIFY(QFile::copy(path, copy));
    QFile file(copy);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const enginetest::Parts onDisk = enginetest::unzip(file.readAll());
    const enginetest::Parts inMemory = enginetest::unzip(result.serialize());
    QCOMPARE(onDisk.size(), inMemory.size());
    for (const auto& [name, data] : inMemory) {
        QVERIFY2(onDisk.count(name), name.c_str());
        // A part that grows at two points keeps spaces between elements for later additions.
        QVERIFY2(onDisk.at(name) == data || Normalized(onDisk.at(name)) == Normalized(data),
                 name.c_str());
    }
    QCOMPARE(engine::wml::Document::open(copy).plainText(), result.plainText());
}

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestSave : public QObject {
    Q_OBJECT

private slots:
    // Each failure carries the kind a caller decides on, whatever its description says.
    void errorKinds_data() {
        QTest::addColumn<int>("situation");
        QTest::addColumn<engine::opc::ErrorKind>("kind");
        QTest::newRow("source not there") << 0 << engine::opc::ErrorKind::CannotRead;
        QTest::newRow("damaged package") << 1 << engine::opc::ErrorKind::CannotRead;
        QTest::newRow("part past the bound") << 2 << engine::opc::ErrorKind::TooLarge;
        QTest::newRow("folder not there") << 3 << engine::opc::ErrorKind::CannotSave;
        QTest::newRow("result is a link") << 4 << engine::opc::ErrorKind::CannotSave;
    }
    void errorKinds() {
        QFETCH(int, situation);
        QFETCH(engine::opc::ErrorKind, kind);
        QTemporaryDir dir;
        const QString result = dir.filePath(QStringLiteral("Joined.doc"));
        const QByteArray package =
            engine::wml::Document::fromText(QStringLiteral("text")).package();
        engine::opc::Limits small;
        small.maxPartSize = 16;
        try {
            switch (situation) {
            case 0:
                engine::wml::Document::open(dir.filePath(QStringLiteral("gone.docx")));
                break;
            case 1:
                engine::wml::Document::fromPackage(package.left(package.size() / 2), "half");
                break;
            case 2:
                engine::wml::Document::fromPackage(package, "small", small);
                break;
            case 3:
                engine::wml::Document::fromText("text").save(dir.filePath("gone/Joined.doc"));
                break;
            case 4:
                QVERIFY(QFile::link(dir.filePath("elsewhere.doc"), result));
                engine::wml::Document::fromText("text").save(result);
                break;
            }
            QFAIL("no failure");
        } catch (const engine::opc::Error& e) {
            QVERIFY2(e.kind() == kind, qPrintable(e.description()));
        }
    }

    void completeAfterEveryDocument_data() {
        QTest::addColumn<Twist>("twist");
        QTest::newRow("appends only") << Twist::None;
        QTest::newRow("orientation changed midway") << Twist::Orientation;
        QTest::newRow("pasted at the start midway") << Twist::PasteAtStart;
        QTest::newRow("file replaced by another writer") << Twist::ReplacedOnDisk;
        QTest::newRow("file cut short by another writer") << Twist::TruncatedOnDisk;
    }
    void completeAfterEveryDocument() {
        QFETCH(Twist, twist);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Joined.doc"));
        const QString copy = dir.filePath(QStringLiteral("copy.docx"));
        const std::vector<engine::wml::Document> sources = Sources();
        QVERIFY(sources.size() >= 4);
        engine::wml::Document result = engine::wml::Document::blank();
        const int rounds = 40; // enough for every growing part to outgrow its room
        for (int i = 0; i < rounds; ++i) {
            result.endKey();
            result.paste(sources[std::size_t(i) % sources.size()]);
            result.insertPageBreak();
            if (i == rounds / 2)
                switch (twist) {
                case Twist::Orientation:
                    result.setOrientation(1);
                    break;
                case Twist::PasteAtStart:
                    result.homeKey();
                    result.paste(sources[0]);
                    break;
                case Twist::ReplacedOnDisk: {
                    const QString other = dir.filePath(QStringLiteral("other.docx"));
                    sources[1].save(other);
                    QFile::remove(path);
                    QVERIFY(QFile::rename(other, path));
                    break;
                }
                case Twist::TruncatedOnDisk:
                    QVERIFY(QFile::resize(path, QFileInfo(path).size() / 2));
                    break;
                case Twist::None:
                    break;
                }
            if (i == rounds - 1) { // the last document takes its break back
                result.endKey();
                result.backspace();
            }
            result.save(path);
            CompareWithMemory(path, result, copy);
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QStringLiteral("after document %1").arg(i + 1)));
        }
    }

    // Lists add definitions before the first list and lists at the end, links add relationships:
    // many documents make each of these outgrow the room left for it, several times.
    void partsGrowingInManyPlacesStayComplete() {
        const engine::wml::Document source = enginetest::load(enginetest::ListAndLink());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Joined.doc"));
        engine::wml::Document result = engine::wml::Document::blank();
        for (int i = 0; i < 150; ++i) {
            result.endKey();
            result.paste(source);
            result.save(path);
            CompareWithMemory(path, result, dir.filePath(QStringLiteral("copy.docx")));
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QStringLiteral("after document %1").arg(i + 1)));
        }
        QCOMPARE(enginetest::Written(result).numbering.select_nodes("//w:num").size(), 150u);
    }

    // Done growing, the result is written small; saved again later, it is laid out to grow anew.
    void compactSaveThenGrowingAgain() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Joined.doc"));
        const QString copy = dir.filePath(QStringLiteral("copy.docx"));
        const std::vector<engine::wml::Document> sources = Sources();
        engine::wml::Document result = engine::wml::Document::blank();
        for (const engine::wml::Document& source : sources) {
            result.endKey();
            result.paste(source);
            result.save(path);
        }
        const qint64 grown = QFileInfo(path).size();
        result.saveCompact(path);
        QVERIFY2(QFileInfo(path).size() * 2 < grown,
                 qPrintable(QStringLiteral("%1 of %2").arg(QFileInfo(path).size()).arg(grown)));
        CompareWithMemory(path, result, copy);
        for (int i = 0; i < 3; ++i) {
            result.endKey();
            result.paste(sources[std::size_t(i)]);
            result.save(path);
            CompareWithMemory(path, result, copy);
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QStringLiteral("after document %1 more").arg(i + 1)));
        }
    }

    // A result that lets go of its saved blocks after every save writes, save for save, the
    // same file as one that keeps them, also when an operation needs those blocks back.
    void releasedStoryWritesTheSameFiles_data() {
        QTest::addColumn<Need>("need");
        QTest::addColumn<bool>("lists"); // a nine-level list in every document
        QTest::newRow("appends only") << Need::Nothing << false;
        QTest::newRow("backspaces into the saved blocks") << Need::Backspaces << false;
        QTest::newRow("pasted at the start") << Need::PasteAtStart << false;
        QTest::newRow("orientation changed") << Need::Orientation << false;
        QTest::newRow("text read") << Need::Text << false;
        QTest::newRow("written compact, then growing") << Need::Compacted << false;
        // Lists and styles let go of outgrow their room: they move within the file.
        QTest::newRow("lists outgrow their room") << Need::Nothing << true;
        QTest::newRow("lists outgrow their room, text read") << Need::Text << true;
    }
    void releasedStoryWritesTheSameFiles() {
        QFETCH(Need, need);
        QFETCH(bool, lists);
        QTemporaryDir dir;
        const QString keptPath = dir.filePath(QStringLiteral("kept.doc"));
        const QString releasedPath = dir.filePath(QStringLiteral("released.doc"));
        std::vector<engine::wml::Document> sources;
        if (lists)
            sources.push_back(enginetest::load(enginetest::ListAndLink()));
        else
            sources = Sources();
        engine::wml::Document kept = engine::wml::Document::blank();
        engine::wml::Document released = engine::wml::Document::blank();
        const int rounds = 30; // the story outgrows its room several times
        for (int i = 0; i < rounds; ++i) {
            for (engine::wml::Document* result : {&kept, &released}) {
                result->homeKey(); // as a result opened again is
                result->endKey();
                // Text without sections of its own, so backspaces run back into saved blocks.
                if (need == Need::Backspaces && i > rounds / 2 - 3 && i <= rounds / 2)
                    result->pasteText(QStringLiteral("one\ntwo\nthree\nfour\nfive\nsix"));
                else
                    result->paste(sources[std::size_t(i) % sources.size()]);
                result->insertPageBreak();
                if (i == rounds / 2)
                    switch (need) {
                    case Need::Backspaces:
                        for (int k = 0; k < 100; ++k)
                            result->backspace();
                        break;
                    case Need::PasteAtStart:
                        result->homeKey();
                        result->paste(sources[0]);
                        break;
                    case Need::Orientation:
                        result->setOrientation(1);
                        break;
                    case Need::Text:
                        QVERIFY(!result->plainText().isEmpty());
                        break;
                    case Need::Compacted:
                    case Need::Nothing:
                        break;
                    }
                const QString& path = result == &kept ? keptPath : releasedPath;
                if (need == Need::Compacted && i == rounds / 2)
                    result->saveCompact(path);
                else
                    result->save(path);
            }
            released.releaseSavedStory();
            QVERIFY2(Bytes(keptPath) == Bytes(releasedPath),
                     qPrintable(QStringLiteral("after document %1").arg(i + 1)));
        }
        QCOMPARE(released.plainText(), kept.plainText());
        QCOMPARE(released.serialize(), kept.serialize());
    }

    // Blocks let go of are read back only from the file that holds them: a file changed by
    // someone else since fails the operation instead of losing them.
    void releasedStoryGoneFromDiskIsAnError() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Joined.doc"));
        const std::vector<engine::wml::Document> sources = Sources();
        engine::wml::Document result = engine::wml::Document::blank();
        for (int i = 0; i < 4; ++i) {
            result.endKey();
            result.paste(sources[std::size_t(i)]);
            result.save(path);
            result.releaseSavedStory();
        }
        sources[1].save(dir.filePath(QStringLiteral("other.docx")));
        QFile::remove(path);
        QVERIFY(QFile::rename(dir.filePath(QStringLiteral("other.docx")), path));
        QVERIFY_THROWS_EXCEPTION(engine::opc::Error, result.save(path));
        QVERIFY_THROWS_EXCEPTION(engine::opc::Error, result.plainText());
        QCOMPARE(engine::wml::Document::open(path).plainText(), sources[1].plainText());
    }

    // Saved under another name, the document is written whole there and the first file stays.
    void anotherNameIsWrittenWhole() {
        QTemporaryDir dir;
        const QString first = dir.filePath(QStringLiteral("first.docx"));
        const QString second = dir.filePath(QStringLiteral("second.docx"));
        const std::vector<engine::wml::Document> sources = Sources();
        engine::wml::Document result = engine::wml::Document::blank();
        result.paste(sources[0]);
        result.save(first);
        QFile file(first);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        result.endKey();
        result.paste(sources[1]);
        result.save(second);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        CompareWithMemory(second, result, dir.filePath(QStringLiteral("copy.docx")));
    }
};

QTEST_GUILESS_MAIN(TestSave)
#include "tst_save.moc"
