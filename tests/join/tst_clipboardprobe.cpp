/*
 * Fills a fake clipboard with given MIME types and checks the format code that GetClipboardFormat
 * reports and whether IsClipboardEmpty calls it empty. It also pins ContentClassOfScore to fixed
 * outputs and checks that a clipboard whose queries fail counts as holding content.
 */
#include "join/ClipboardProbe.h"
#include "support/Fakes.h"

#include <QtTest>

class TestClipboardProbe : public QObject {
    Q_OBJECT
private slots:
    void probe_data() {
        QTest::addColumn<QStringList>("formats");
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("empty");
        QTest::newRow("empty") << QStringList{} << 0 << true;
        QTest::newRow("text only") << QStringList{"text/plain"} << 1 << false;
        QTest::newRow("rtf and text") << QStringList{"text/rtf", "text/plain"} << 1 << false;
        QTest::newRow("link and text")
            << QStringList{"application/x-openoffice-link", "text/plain"} << -16640 << false;
        QTest::newRow("bitmap") << QStringList{"image/png"} << 2 << false;
        // A type the probe does not know about yields format 0 and counts as empty, just like no
        // data at all.
        QTest::newRow("format outside the table") << QStringList{"text/uri-list"} << 0 << true;
        QTest::newRow("a joined document")
            << QStringList{"application/vnd.openxmlformats-officedocument.wordprocessingml."
                           "document",
                           "text/plain", "text/html"}
            << 1 << false;
    }
    void probe() {
        QFETCH(QStringList, formats);
        QFETCH(int, format);
        QFETCH(bool, empty);
        fakes::Clipboard clipboard;
        // With no formats, no mime data is set at all, rather than an empty one.
        if (!formats.isEmpty()) {
            auto* data = new QMimeData;
            for (const QString& type : formats)
                data->setData(type, "x");
            clipboard.setMimeData(data);
        }
        QCOMPARE(join::GetClipboardFormat(clipboard), format);
        QCOMPARE(join::operations::IsClipboardEmpty(clipboard), empty);
    }

    void scoreClasses() {
        QCOMPARE(join::operations::ContentClassOfScore(0), 0);
        QCOMPARE(join::operations::ContentClassOfScore(4), 1);
        QCOMPARE(join::operations::ContentClassOfScore(42), 3);
        QCOMPARE(join::operations::ContentClassOfScore(43), 2);
        QCOMPARE(join::operations::ContentClassOfScore(46), 2);
        QCOMPARE(join::operations::ContentClassOfScore(5), 0);
        QCOMPARE(join::operations::ContentClassOfScore(136), 0);
    }

    // The failing clipboard yields the same code as the link-and-text row and is never taken as
    // empty.
    void failingQueryCountsAsPresent() {
        fakes::Clipboard clipboard;
        clipboard.failQueries = true;
        QCOMPARE(join::GetClipboardFormat(clipboard), -16640);
        QVERIFY(!join::operations::IsClipboardEmpty(clipboard));
    }
};

QTEST_GUILESS_MAIN(TestClipboardProbe)
#include "tst_clipboardprobe.moc"
