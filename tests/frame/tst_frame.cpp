/*
 * Pins the frame layer's path and text helpers to fixed inputs through data-driven rows, each
 * named for the rule it holds the helper to. It then drives the error trap with a fake reporter
 * and checks three things: a throwing step is reported with its location and line, later steps
 * still run, and a failed test still runs the code it guards. The shell and reporter are fakes
 * from the shared test support, so each check depends only on what they hold.
 */
#include "frame/AppInfo.h"
#include "frame/ErrorTrap.h"
#include "frame/KnownNames.h"
#include "frame/Paths.h"
#include "support/Fakes.h"

#include <QTemporaryDir>
#include <QtTest>

class TestFrame : public QObject {
    Q_OBJECT
private slots:
    void normalizePath_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        // Separators pair off left to right: "//" becomes "/", so "////" gives "//" and "///"
        // gives "/" plus the odd third, "//".
        QTest::newRow("one doubled") << "/a//b"
                                     << "/a/b";
        QTest::newRow("four in a row") << "/a////b"
                                       << "/a//b";
        QTest::newRow("three in a row") << "/a///b"
                                        << "/a//b";
        QTest::newRow("leading pair") << "//a.doc"
                                      << "/a.doc";
        QTest::newRow("root of a walk") << "//Sub/c.doc"
                                        << "/Sub/c.doc";
        QTest::newRow("clean") << "/home/a/b.doc"
                               << "/home/a/b.doc";
        QTest::newRow("empty") << ""
                               << "";
    }
    void normalizePath() {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(frame::NormalizePath(path), expected);
    }

    void fileNameFromPath_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("full path") << "/a/b.doc"
                                   << "b.doc";
        QTest::newRow("name alone") << "b.doc"
                                    << "b.doc";
        // The name is what follows the last separator, so a path ending in one gives an empty
        // name.
        QTest::newRow("ends in separator") << "/a/"
                                           << "";
    }
    void fileNameFromPath() {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(frame::FileNameFromPath(path), expected);
    }

    void title_data() {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("expected");
        // A single word is kept whole; with more, the last word always goes and further words go
        // until at most 40 characters remain.
        QTest::newRow("one word stays whole") << "Quillary"
                                              << "Quillary";
        QTest::newRow("last word always cut") << "Quillary Document Joiner"
                                              << "Quillary Document";
        // The 40-character name loses its last word and keeps 30 characters.
        QTest::newRow("exactly 40 characters loses a word")
            << "Alpha Bravo Charlie Delta Echo Foxtrot12"
            << "Alpha Bravo Charlie Delta Echo";
        // 59 characters drop to 54, 43 and then 32 as the last three words go.
        QTest::newRow("cut until at most 40")
            << "Aaaaaaaaaa Bbbbbbbbbb Cccccccccc Dddddddddd Eeeeeeeeee Ffff"
            << "Aaaaaaaaaa Bbbbbbbbbb Cccccccccc";
    }
    void title() {
        QFETCH(QString, product);
        QFETCH(QString, expected);
        QCOMPARE(frame::TitleFromProductName(product), expected);
    }

    void expandHome_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        const QString home = QDir::homePath();
        // Only a tilde standing alone or followed by a separator is replaced.
        QTest::newRow("home alone") << "~" << home;
        QTest::newRow("below home") << "~/joined" << home + "/joined";
        QTest::newRow("home with separator") << "~/" << home + "/";
        QTest::newRow("another user's home is left") << "~user/x"
                                                     << "~user/x";
        QTest::newRow("tilde inside a path is left") << "/a/~/b"
                                                     << "/a/~/b";
        QTest::newRow("empty") << ""
                               << "";
    }
    void expandHome() {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QCOMPARE(frame::ExpandHome(typed), expected);
    }

    void desktopFolderEndsInOneSeparator() {
        fakes::Shell shell;
        // The fake shell's desktop path comes back with one trailing separator; once it is
        // cleared, platform::Failure is thrown.
        QCOMPARE(frame::GetDesktopFolder(shell), QStringLiteral("/home/user/Desktop/"));
        shell.desktop.clear();
        QVERIFY_THROWS_EXCEPTION(platform::Failure, frame::GetDesktopFolder(shell));
    }

    void reportTextAndContinuation() {
        fakes::Reporter reporter;
        frame::ErrorTrap trap(reporter, QStringLiteral("in Folionex2021/08/31.Form1.Form_Load "));
        QStringList ran;
        // Each throwing step is reported and the next step still runs; step 102 throws nothing and
        // adds no report.
        trap.step(100, [&] { throw platform::Failure(QStringLiteral("File not found")); });
        trap.step(102, [&] { ran << "102"; });
        trap.step(104, [&] { throw platform::Failure(QStringLiteral("Permission denied")); });
        // A failed test runs what it guards.
        if (trap.test(106, [&]() -> bool { throw platform::Failure(QStringLiteral("Bad")); }))
            ran << "guarded";
        QCOMPARE(ran, QStringList({"102", "guarded"}));
        QCOMPARE(reporter.reports.size(), 3);
        // A report joins the message, "\r\n", the trap's location, the line after "at line",
        // "\r\r" and the support text ending in frame::SupportEmail.
        QCOMPARE(reporter.reports[0],
                 QStringLiteral("File not found\r\nin Folionex2021/08/31.Form1.Form_Load at line "
                                "100\r\rPlease email screenshot of this message to ") +
                     frame::SupportEmail);
        QVERIFY(reporter.reports[1].startsWith("Permission denied\r\n"));
        QVERIFY(reporter.reports[1].contains("at line 104\r\r"));
        QVERIFY(reporter.reports[2].contains("at line 106\r\r"));
    }

    void locationTexts() {
        // Each location ends in a space, which the report follows directly with "at line".
        QCOMPARE(frame::Location("Word1", "CopyDocumentByFile"),
                 QStringLiteral("in Folionex2021/08/31.Word1.CopyDocumentByFile "));
        QCOMPARE(frame::Location("AddFolder", "GetSubDirectories2016"),
                 QStringLiteral("in Corvalind2021/08/31.AddFolder.GetSubDirectories2016 "));
    }
};

QTEST_GUILESS_MAIN(TestFrame)
#include "tst_frame.moc"
