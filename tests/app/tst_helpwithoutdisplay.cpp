/*
 * Starts the built program, whose path comes from the QUILLARY_EXECUTABLE define, as a child
 * process with DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM removed from its environment. Each
 * help or version option must exit normally with code 0 and print the expected text on standard
 * output. The last row shows "-v" is honoured after a file argument.
 */
#include <QProcess>
#include <QtTest>

// `quillary --help` and `--version` answer on a machine without any display.
class TestHelpWithoutDisplay : public QObject {
    Q_OBJECT
private slots:
    void answersWithoutDisplay_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("printed");
        QTest::newRow("--help") << QStringList{"--help"} << "Usage: ";
        QTest::newRow("-h") << QStringList{"-h"} << "[FILE...]";
        QTest::newRow("--help-all") << QStringList{"--help-all"} << "--version";
        QTest::newRow("--version") << QStringList{"--version"} << "quillary " QUILLARY_VERSION "\n";
        QTest::newRow("-v after a file") << QStringList{"a.docx", "-v"} << "quillary ";
    }
    void answersWithoutDisplay() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, printed);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(QUILLARY_EXECUTABLE), arguments);
        // Fails the row after 30 seconds instead of hanging.
        QVERIFY(program.waitForFinished(30000));
        const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY2(out.contains(printed), qPrintable(out));
    }
};

// The test itself needs no display either.
QTEST_GUILESS_MAIN(TestHelpWithoutDisplay)
#include "tst_helpwithoutdisplay.moc"
