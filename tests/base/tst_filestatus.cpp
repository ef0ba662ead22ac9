/*
 * Checks base::Exists and base::IsFolder against a fresh temporary folder that holds one empty
 * file. Exists answers a plain yes or no. IsFolder answers true for folders, false for files, and
 * nullopt when the path is empty or missing.
 */
#include "base/FileStamp.h"
#include "base/FileStatus.h"

#include <QTemporaryDir>
#include <QtTest>

class TestFileStatus : public QObject {
    Q_OBJECT
private slots:
    void existenceTests() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("a.doc"));
        // Opening the file for writing creates the empty file that the checks below look for.
        QFile(file).open(QIODevice::WriteOnly);
        QVERIFY(base::Exists(file));
        QVERIFY(base::Exists(dir.path()));
        QVERIFY(!base::Exists(QString()));
        QVERIFY(!base::Exists(dir.filePath(QStringLiteral("missing"))));
        QCOMPARE(base::IsFolder(dir.path()), std::optional<bool>(true));
        QCOMPARE(base::IsFolder(QStringLiteral("/")), std::optional<bool>(true));
        QCOMPARE(base::IsFolder(file), std::optional<bool>(false));
        QCOMPARE(base::IsFolder(dir.filePath(QStringLiteral("missing"))), std::nullopt);
        QCOMPARE(base::IsFolder(QString()), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestFileStatus)
#include "tst_filestatus.moc"
