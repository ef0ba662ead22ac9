/*
 * Checks how QtSettingsStore writes its settings file under a temporary XDG_CONFIG_HOME.
 * support::Plant puts nothing, an earlier settings file, a link or a named pipe at the file's
 * place, and then one value is written. With nothing or a file there, the value reads back and the
 * earlier Option1 survives. With a link or a pipe, notes.txt must still read "notes" and a link
 * must stay a link. No hidden ".Marrowind" copy may remain in any case.
 */
#include "desktop/QtPlatform.h"
#include "support/Planted.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

namespace {

using support::Read;

} // namespace

class TestSettingsStore : public QObject {
    Q_OBJECT
private slots:
    // The settings file is replaced whole with every value it held; a link or a special file
    // in its place is left as it is and its target never written.
    void writes_data() {
        QTest::addColumn<QString>("standing");
        QTest::addColumn<bool>("written");
        QTest::newRow("nothing yet") << "" << true;
        QTest::newRow("earlier settings") << "file" << true;
        QTest::newRow("link to another file") << "link" << false;
        QTest::newRow("named pipe") << "fifo" << false;
    }
    void writes() {
        QFETCH(QString, standing);
        QFETCH(bool, written);
        QTemporaryDir config;
        // This is set before fileOf, so the settings path lies in the temporary folder that the
        // later checks list.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        const QString file = desktop::QtSettingsStore::fileOf(QStringLiteral("Marrowind"));
        const QString notes = config.filePath(QStringLiteral("notes.txt"));
        QVERIFY(support::Plant(standing, file, notes, "[Quillary]\nOption1=True\n"));

        desktop::QtSettingsStore store;
        store.write("Marrowind", "Quillary", "Text1", "/out");
        // Unless earlier settings stood there, notes.txt must not have been written.
        if (standing != QStringLiteral("file"))
            QCOMPARE(Read(notes), QByteArray("notes"));
        QCOMPARE(QFileInfo(file).isSymLink(), standing == QStringLiteral("link"));
        // No fresh copy stays behind.
        QCOMPARE(
            QDir(config.path())
                .entryList(QDir::Hidden | QDir::System | QDir::AllEntries | QDir::NoDotAndDotDot)
                .filter(QStringLiteral(".Marrowind")),
            QStringList());
        // For a link or a pipe, nothing is read back.
        if (!written)
            return;
        QCOMPARE(store.read("Marrowind", "Quillary", "Text1"), std::optional<QString>("/out"));
        if (standing == QStringLiteral("file"))
            QCOMPARE(store.read("Marrowind", "Quillary", "Option1"),
                     std::optional<QString>("True"));
    }
};

QTEST_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
