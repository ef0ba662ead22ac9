// A save stopped after each of its changes to the disk in turn, as a crash would stop it: the
// file then reads, at once and for any program, as exactly the file before the save or the file
// after it, and what is left beside it is the join's own and goes with the next one.

#include "base/ResultLock.h"
#include "engine/opc/Error.h"
#include "engine/opc/SafeFile.h"
#include "engine/wml/Document.h"

#include <functional>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Crash {};

engine::wml::Document Source(const char* name) {
    return engine::wml::Document::open(QStringLiteral(QUILLARY_TEST_DATA "/") +
                                       QLatin1String(name));
}

engine::wml::Document Appended(engine::wml::Document result, const char* name) {
    result.endKey();
    result.insertPageBreak();
    result.paste(Source(name));
    return result;
}

// Brings `path` to the state before the save under test and returns the document that save
// writes; `saveUnderTest` is then run on it.
struct Scenario {
    const char* name;
    std::function<engine::wml::Document(const QString& path)> prepare;
    bool compact = false;
};

const std::vector<Scenario>& Scenarios() {
    static const std::vector<Scenario> scenarios = {
        {"first save, no file before",
         [](const QString&) {
             return Appended(engine::wml::Document::blank(), "header_footer.docx");
         }},
        {"whole, over another program's file",
         [](const QString& path) {
             engine::wml::Document::fromText(QStringLiteral("someone else's")).save(path);
             return Appended(engine::wml::Document::blank(), "header_footer.docx");
         }},
        {"in place, the story grows",
         [](const QString& path) {
             engine::wml::Document result =
                 Appended(engine::wml::Document::blank(), "header_footer.docx");
             result.save(path);
             result = Appended(std::move(result), "numbered_list.docx");
             result.save(path);
             return Appended(std::move(result), "numbered_list.docx");
         }},
        {"in place, new parts and parts moved",
         [](const QString& path) {
             engine::wml::Document result =
                 engine::wml::Document::fromText(QStringLiteral("start"));
             result.save(path);
             result = Appended(std::move(result), "image_inline.docx");
             return Appended(std::move(result), "style_normal_heading_differ.docx");
         }},
        {"in place, a story let go of copied to the end of the file",
         [](const QString& path) {
             engine::wml::Document result = engine::wml::Document::blank();
             for (int i = 0; i < 4; ++i)
                 result = Appended(std::move(result), "header_footer.docx");
             result.save(path);
             result.releaseSavedStory();
             for (int i = 0; i < 20; ++i)
                 result = Appended(std::move(result), "header_footer.docx");
             return result;
         }},
        {"packed at the end",
         [](const QString& path) {
             engine::wml::Document result =
                 Appended(engine::wml::Document::blank(), "header_footer.docx");
             result.save(path);
             result = Appended(std::move(result), "image_inline.docx");
             result.save(path);
             return result;
         },
         true},
    };
    return scenarios;
}

void SaveUnderTest(const Scenario& scenario, const engine::wml::Document& result,
                   const QString& path) {
    if (scenario.compact)
        result.saveCompact(path);
    else
        result.save(path);
}

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The changes to the disk the save under test makes.
int ChangesOf(const Scenario& scenario) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Joined.doc"));
    const engine::wml::Document result = scenario.prepare(path);
    int changes = 0;
    engine::opc::safefile::setFaultHook([&] { ++changes; });
    SaveUnderTest(scenario, result, path);
    engine::opc::safefile::setFaultHook({});
    return changes;
}

} // namespace

class TestCrashSave : public QObject {
    Q_OBJECT

private slots:
    void stoppedAfterEveryChange_data() {
        QTest::addColumn<int>("scenario");
        QTest::addColumn<int>("stopAt");
        for (std::size_t s = 0; s < Scenarios().size(); ++s) {
            const int changes = ChangesOf(Scenarios()[s]);
            QVERIFY(changes > 1);
            for (int k = 1; k <= changes; ++k)
                QTest::addRow("%s, change %d of %d", Scenarios()[s].name, k, changes)
                    << int(s) << k;
        }
    }
    void stoppedAfterEveryChange() {
        QFETCH(int, scenario);
        QFETCH(int, stopAt);
        const Scenario& how = Scenarios()[std::size_t(scenario)];
        QTemporaryDir finished, stopped;
        const QString after = finished.filePath(QStringLiteral("Joined.doc"));
        const QString path = stopped.filePath(QStringLiteral("Joined.doc"));
        SaveUnderTest(how, how.prepare(after), after);
        const QByteArray newFile = Bytes(after);

        {
            const engine::wml::Document result = how.prepare(path);
            const QByteArray oldFile = Bytes(path);
            int changes = 0;
            engine::opc::safefile::setFaultHook([&] {
                if (++changes == stopAt)
                    throw Crash{};
            });
            bool crashed = false;
            try {
                SaveUnderTest(how, result, path);
            } catch (const Crash&) {
                crashed = true;
            }
            engine::opc::safefile::setFaultHook({});
            QVERIFY(crashed);

            const QByteArray onDisk = Bytes(path);
            QVERIFY2(onDisk == oldFile || onDisk == newFile,
                     qPrintable(QStringLiteral("%1 bytes: neither the %2 before nor the %3 after")
                                    .arg(onDisk.size())
                                    .arg(oldFile.size())
                                    .arg(newFile.size())));
        }
        if (QFileInfo::exists(path))
            QVERIFY(!engine::wml::Document::open(path).plainText().isEmpty());
        QCOMPARE(engine::opc::safefile::clearLeftovers(path), QStringList());
        QStringList besides = QDir(stopped.path()).entryList(QDir::Files | QDir::Hidden);
        besides.removeAll(QStringLiteral("Joined.doc"));
        QCOMPARE(besides, QStringList());
    }

    // Two documents of one process saving in place to one result: each has a hidden copy of
    // its own, and one stopped leaves the result as the other last saved it.
    void twoDocumentsSavingToOneResult() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Joined.doc"));
        QString why;
        const std::unique_ptr<base::ResultLock> lock = base::ResultLock::take(path, why);
        QVERIFY2(lock, qPrintable(why));
        auto first = std::make_unique<engine::wml::Document>(
            Appended(engine::wml::Document::blank(), "header_footer.docx"));
        first->save(path, lock->record);
        *first = Appended(std::move(*first), "numbered_list.docx");
        first->save(path, lock->record);
        engine::wml::Document second =
            Appended(engine::wml::Document::blank(), "image_inline.docx");
        second.save(path, lock->record);
        second = Appended(std::move(second), "numbered_list.docx");
        second.save(path, lock->record);
        first.reset();
        second = Appended(std::move(second), "header_footer.docx");
        const QByteArray before = Bytes(path);
        int changes = 0;
        engine::opc::safefile::setFaultHook([&] {
            if (++changes == 3)
                throw Crash{};
        });
        QVERIFY_THROWS_EXCEPTION(Crash, second.save(path, lock->record));
        engine::opc::safefile::setFaultHook({});

        QCOMPARE(Bytes(path), before);
        QCOMPARE(engine::opc::safefile::clearLeftovers(path), QStringList());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Joined.doc")});
    }
};

QTEST_GUILESS_MAIN(TestCrashSave)
#include "tst_crashsave.moc"
