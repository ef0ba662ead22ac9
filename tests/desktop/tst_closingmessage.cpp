// The message that ends a join, as the desktop shows it on a 1024 x 768 screen.

#include "desktop/ClosingMessage.h"
#include "desktop/QtPlatform.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

namespace {

// "Done." and, with problems, the list of documents left out, as a join ends.
QString Message(int problems) {
    // With no problems the message is only "Done.".
    QString text = QStringLiteral("Done.");
    if (problems == 0)
        return text;
    // One document is counted as joined, so the total is problems + 1; with 3 problems this reads
    // "1 of 4 documents were joined".
    text += QStringLiteral("\r\n\r\n1 of %1 documents were joined. Left out:").arg(problems + 1);
    // Each problem adds one line numbered from 1, and lines are separated by \r\n.
    for (int i = 1; i <= problems; ++i)
        text += QStringLiteral("\r\nThe document \"/home/user/Letters/letter %1.docx\" cannot be "
                               "opened: it is not a word-processing document.")
                    .arg(i);
    return text;
}

} // namespace

class TestClosingMessage : public QObject {
    Q_OBJECT
private slots:
    // However long the list, the box fits the screen and OK stays in reach, the default for
    // Enter; the result is named with buttons to reach it.
    void fitsTheScreen_data() {
        QTest::addColumn<int>("problems");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("press"); // "enter", "open", "show"
        QTest::addColumn<int>("choice");
        // Enter is expected to give Close.
        const int close = int(platform::ClosingChoice::Close);
        QTest::newRow("done, Enter") << 0 << "/home/user/Joined.doc"
                                     << "enter" << close;
        QTest::newRow("done, Open Result") << 0 << "/home/user/Joined.doc"
                                           << "open" << int(platform::ClosingChoice::OpenResult);
        QTest::newRow("3 problems, Show in Folder")
            << 3 << "/home/user/Joined.doc"
            << "show" << int(platform::ClosingChoice::ShowInFolder);
        QTest::newRow("200 problems, Enter") << 200 << "/home/user/Joined.doc"
                                             << "enter" << close;
        // An empty result means no result file, so the message has no result sentence and no Open
        // or Show buttons.
        QTest::newRow("200 problems, no result made") << 200 << ""
                                                      << "enter" << close;
    }
    void fitsTheScreen() {
        QFETCH(int, problems);
        QFETCH(QString, result);
        QFETCH(QString, press);
        QFETCH(int, choice);
        // The checks assume a 1024 x 768 primary screen, and they fail here on any other size
        // rather than measure against it.
        QCOMPARE(QGuiApplication::primaryScreen()->size(), QSize(1024, 768));
        desktop::QtMessageBoxes boxes;
        bool seen = false;
        // showClosingMessage blocks in a modal box, so a zero timer runs these checks inside its
        // event loop. A failed QVERIFY here only leaves the lambda, and seen shows afterwards that
        // the checks ran.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<desktop::ClosingMessage*>(QApplication::activeModalWidget());
            QVERIFY(box);
            seen = true;
            const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
            QVERIFY2(screen.contains(box->frameGeometry()),
                     qPrintable(QStringLiteral("%1 x %2")
                                    .arg(box->frameGeometry().width())
                                    .arg(box->frameGeometry().height())));
            // The centre of OK, in global coordinates, must lie on the available screen.
            QVERIFY(screen.contains(box->okButton->mapToGlobal(box->okButton->rect().center())));
            // A scrolling list appears only past 10 problems, so 3 problems have none and 200 do.
            QCOMPARE(box->list != nullptr, problems > 10);
            if (box->list != nullptr) {
                const QString listed = box->list->toPlainText();
                // The list holds one line break per problem.
                QCOMPARE(listed.count(QStringLiteral("\n")), problems);
                // The closing quote keeps "letter 170" to "letter 179" from matching, so exactly
                // one line names letter 17.
                QCOMPARE(listed.count(QStringLiteral("/home/user/Letters/letter 17.docx\"")), 1);
            }
            // The first QLabel child carries the opening text that names the result.
            const QString opening = box->findChild<QLabel*>()->text();
            QVERIFY(opening.startsWith(QStringLiteral("Done.")));
            QCOMPARE(opening.contains(QStringLiteral("The result is %1.").arg(result)),
                     !result.isEmpty());
            QCOMPARE(box->openButton != nullptr, !result.isEmpty());
            QCOMPARE(box->showButton != nullptr, !result.isEmpty());
            QVERIFY(box->okButton->isDefault());
            if (press == QStringLiteral("open"))
                box->openButton->click();
            else if (press == QStringLiteral("show"))
                box->showButton->click();
            else
                QTest::keyClick(box, Qt::Key_Return);
        });
        // After 30 seconds any modal widget still open is closed, so a failed check cannot leave
        // the test waiting forever.
        QTimer::singleShot(30000, [] {
            if (QWidget* box = QApplication::activeModalWidget())
                box->close();
        });
        const platform::ClosingChoice chosen =
            boxes.showClosingMessage(Message(problems), QStringLiteral("Quillary"), result);
        QVERIFY(seen);
        QCOMPARE(int(chosen), choice);
    }

    // Any other long message scrolls the same way.
    void longMessagesScroll() {
        // showMessage with 100 problems opens the same ClosingMessage type. It offers no Open
        // button, and fits is checked only after the modal call returns.
        desktop::QtMessageBoxes boxes;
        bool fits = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<desktop::ClosingMessage*>(QApplication::activeModalWidget());
            QVERIFY(box);
            fits = QGuiApplication::primaryScreen()->availableGeometry().contains(
                box->frameGeometry());
            QVERIFY(box->openButton == nullptr);
            box->okButton->click();
        });
        boxes.showMessage(Message(100), QStringLiteral("Quillary"));
        QVERIFY(fits);
    }
};

QTEST_MAIN(TestClosingMessage)
#include "tst_closingmessage.moc"
