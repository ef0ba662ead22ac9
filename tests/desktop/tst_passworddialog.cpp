// The question for a protected document's password, answered as a user would.

#include "desktop/QtPlatform.h"

#include <functional>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using Answer = platform::MessageBoxes::PasswordAnswer;

class TestPasswordDialog : public QObject {
    Q_OBJECT
private slots:
    void answers_data() {
        QTest::addColumn<bool>("wrong");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("forOthers");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("skipped");
        QTest::newRow("typed and opened") << false << "s3cret" << false << "openButton" << false;
        QTest::newRow("for the others") << false << "s3cret" << true << "openButton" << false;
        QTest::newRow("again after a wrong one")
            << true << "s3cret" << false << "openButton" << false;
        QTest::newRow("skipped, though typed") << false << "s3cret" << true << "skipButton" << true;
    }
    void answers() {
        QFETCH(bool, wrong);
        QFETCH(QString, typed);
        QFETCH(bool, forOthers);
        QFETCH(QString, button);
        QFETCH(bool, skipped);
        // These are filled by the poll while the dialog is open and checked after askPassword
        // returns.
        bool openWasOffWhileEmpty = false;
        bool toldWrong = false;
        QString question;
        // askPassword blocks in a modal dialog. A 20 ms timer polls until that dialog is active,
        // then stops so the answer is given only once.
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            poll.stop();
            auto* open = dialog->findChild<QPushButton*>(QStringLiteral("openButton"));
            auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("passwordField"));
            // This is read before typing, so it records that Open is disabled while the field is
            // empty.
            openWasOffWhileEmpty = !open->isEnabled();
            // The wrong-password label exists only when askPassword was told the previous password
            // was wrong.
            toldWrong = dialog->findChild<QLabel*>(QStringLiteral("wrongPasswordLabel")) != nullptr;
            // All label texts are joined, so the question is found even if it is split over
            // several labels.
            for (const QLabel* label : dialog->findChildren<QLabel*>())
                question += label->text();
            QCOMPARE(field->echoMode(), QLineEdit::Password);
            QTest::keyClicks(field, typed);
            dialog->findChild<QCheckBox*>(QStringLiteral("forOthersBox"))->setChecked(forOthers);
            // button is the object name from the row. Skip must win even with a typed password and
            // the box ticked.
            dialog->findChild<QPushButton*>(button)->click();
        });
        poll.start(20);
        desktop::QtMessageBoxes messages;
        const Answer answer =
            messages.askPassword(QStringLiteral("/home/ann/HR/Letter 7.docx"), wrong, "Quillary");
        QVERIFY(openWasOffWhileEmpty);
        QCOMPARE(toldWrong, wrong);
        QVERIFY2(question.contains(QStringLiteral("Letter 7.docx is protected by a password")),
                 qPrintable(question));
        // A skip gives no password at all; otherwise the password comes back as typed, with
        // forOthers as ticked.
        QCOMPARE(answer.password.has_value(), !skipped);
        if (!skipped) {
            QCOMPARE(*answer.password, typed);
            QCOMPARE(answer.forOthers, forOthers);
        }
    }
};

QTEST_MAIN(TestPasswordDialog)
#include "tst_passworddialog.moc"
