/*
 * Tests the sample-document support. RecordSamples stores the sample folder's files as one
 * scrambled, "|"-joined record under the "Snapshot" setting, and SampleFolder chooses which folder
 * holds the samples. ScrambleText and UnscrambleText convert between plain and stored text with a
 * key, and the main window's loadSamples adds the recorded files to its document list. Most tests
 * lay out files with Tree, run against fake desktop services and then inspect their settings,
 * messages and shell calls. The round trip through the settings file uses the Qt settings store
 * instead.
 */
#include "desktop/QtPlatform.h"
#include "doclist/Samples.h"
#include "doclist/Tree.h"
#include "doclist/Window.h"
#include "frame/Paths.h"
#include "platform/Failure.h"
#include "support/Fakes.h"

#include <QtTest>

using folders::Tree;

namespace {

// Decodes a stored record with the same key the code under test uses. An absent record becomes an
// empty string, so a missing setting shows up as a failed comparison rather than as an exception
// from value().
QString Unscrambled(const std::optional<QString>& record) {
    fakes::EventLoop events;
    return doclist::UnscrambleText(record.value_or(QString()), doclist::ScrambleKey, events);
}

} // namespace

class TestSamples : public QObject {
    Q_OBJECT
private slots:
    void recordsTheSampleFolder() {
        Tree tree;
        // B is made before A, and a subfolder sits beside them. The expected record still holds
        // only the two files, A first, so neither creation order nor folders may show up in it.
        tree.file("Samples/B.doc");
        tree.file("Samples/A.doc");
        tree.folder("Samples/Folder");
        fakes::Desktop desktop;
        auto services = desktop.services();
        doclist::RecordSamples(services, tree.root());
        const std::optional<QString> record = desktop.settings.get("Snapshot");
        QVERIFY(record.has_value());
        const QString plain = tree.root() + "/Samples/A.doc|" + tree.root() + "/Samples/B.doc";
        QCOMPARE(Unscrambled(record), plain);
        // The record has as many characters as the plain text has UTF-8 bytes, one character per
        // byte, and it must differ from the plain text.
        QCOMPARE(record->size(), plain.toUtf8().size());
        QVERIFY(*record != plain);
    }

    void recordsNothingWithoutSamples() {
        Tree tree;
        fakes::Desktop desktop;
        auto services = desktop.services();
        doclist::RecordSamples(services, tree.root());
        // With no samples the setting is still written, holding an empty string, rather than left
        // absent.
        QCOMPARE(desktop.settings.get("Snapshot"), std::optional<QString>(QString()));
    }

    // The build tree keeps the samples beside the program, an installed prefix under share/.
    void findsTheSampleFolder_data() {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QString>("expected");
        const QString beside = "bin/Samples";
        const QString installed = "share/quillary/samples";
        QTest::newRow("beside the program") << QStringList{beside} << beside;
        QTest::newRow("installed") << QStringList{installed} << installed;
        QTest::newRow("beside comes first") << QStringList{beside, installed} << beside;
        QTest::newRow("neither: beside, recording nothing") << QStringList{} << beside;
    }
    void findsTheSampleFolder() {
        QFETCH(QStringList, folders);
        QFETCH(QString, expected);
        Tree tree;
        tree.folder("bin");
        // Each candidate folder is made to exist by putting a file in it; bin itself is created
        // for every row.
        for (const QString& folder : folders)
            tree.file(folder + "/A.doc");
        // SampleFolder is given the program's folder and answers with a trailing slash. The
        // installed candidate lies under bin's parent, not under bin.
        QCOMPARE(doclist::SampleFolder(tree.path("bin")), tree.path(expected) + "/");
    }

    void scramblesWithTheKey_data() {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("scrambled");
        // 'a' + 'm' = 206, 'b' + 'a' = 195, 'c' + 'r' = 213.
        QTest::newRow("shift by the key") << "abc" << QString::fromLatin1("\xce\xc3\xd5");
        // U+00FF is C3 BF in UTF-8: 195 + 109 - 255 = 49, 191 + 97 - 255 = 33.
        QTest::newRow("wraps above 255") << QStringLiteral("\u00ff") << "1!";
        // Empty text stays empty in both directions.
        QTest::newRow("empty") << ""
                               << "";
    }
    void scramblesWithTheKey() {
        QFETCH(QString, plain);
        QFETCH(QString, scrambled);
        fakes::EventLoop events;
        QCOMPARE(doclist::ScrambleText(plain, doclist::ScrambleKey, events), scrambled);
        // Unscrambling each expected result must give back the plain text, so on these rows the
        // two functions undo each other.
        QCOMPARE(doclist::UnscrambleText(scrambled, doclist::ScrambleKey, events), plain);
    }

    // Every byte value survives the real settings file.
    void recordRoundTripsThroughTheSettingsFile() {
        QString plain = QStringLiteral("/opt/Résumé € 日本/|");
        // Code 0 is skipped; codes 1 to 127 append every ASCII control and printable character
        // after the multibyte text.
        for (int code = 1; code < 128; ++code)
            plain += QChar(code);
        fakes::EventLoop events;
        const QString record = doclist::ScrambleText(plain, doclist::ScrambleKey, events);
        desktop::QtSettingsStore store;
        // Written and read back under the same organisation, application and key name, so the
        // comparison sees exactly what the settings file kept.
        store.write("Marrowind", "Quillary", "Snapshot", record);
        QCOMPARE(doclist::UnscrambleText(store.read("Marrowind", "Quillary", "Snapshot").value(),
                                         doclist::ScrambleKey, events),
                 plain);
    }

    void longRecordsOverflow() {
        fakes::EventLoop events;
        // With one-byte characters, 32767 is the longest text that scrambles. One more character
        // must throw platform::Failure carrying ErrorNumber::Overflow.
        QCOMPARE(doclist::ScrambleText(QString(32767, 'x'), doclist::ScrambleKey, events).size(),
                 32767);
        try {
            doclist::ScrambleText(QString(32768, 'x'), doclist::ScrambleKey, events);
            // Reached only if the longer text did not throw.
            QFAIL("no failure");
        } catch (const platform::Failure& failure) {
            QCOMPARE(failure.number(), platform::ErrorNumber::Overflow);
        }
    }

    void loadingTwiceAddsEachSampleOnce() {
        Tree tree;
        tree.file("Samples/A.doc");
        tree.file("Samples/B.doc");
        folders::Window window(tree.root());
        doclist::RecordSamples(window.services, tree.root());
        // B.doc is deleted after recording, so the record names a file that no longer exists. The
        // final checks expect it to be skipped without any warning.
        QFile::remove(tree.path("Samples/B.doc"));
        app::MainWindow& form = window.form;
        fakes::Desktop& desktop = window.desktop;
        // A path that differs from A.doc only in letter case is already listed. The expected
        // snapshot keeps both, so listed paths are compared with case.
        form.documents().AddDocument(tree.path("Samples/a.doc"));
        // The open-folder question comes on each load. It is answered no the first time and yes
        // the second, so the shell opens the folder exactly once.
        desktop.messages.yesNoAnswers = {false, true};
        form.loadSamples();
        form.loadSamples();
        // After two loads A.doc appears once, after the document that was already listed.
        QCOMPARE(form.documents().Snapshot(),
                 QStringList({tree.path("Samples/a.doc"), tree.path("Samples/A.doc")}));
        const QString question =
            "Would you like this software to open the folder where these sample files are stored "
            "(so that you can view them before working with them)?";
        QCOMPARE(desktop.messages.texts("question"), QStringList({question, question}));
        QCOMPARE(desktop.messages.shown.back().caption, QStringLiteral("Quillary"));
        QCOMPARE(desktop.shell.opened, QStringList{tree.root() + "/Samples/"});
        QVERIFY(desktop.messages.texts("warning").isEmpty());
    }
};

QTEST_MAIN(TestSamples)
#include "tst_samples.moc"
