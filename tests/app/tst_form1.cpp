/*
 * Builds a Form1 on fake desktop services, a fake word engine and an empty temporary program
 * folder, runs Form_Load once, and checks the starting state. Option 1 is chosen, check 3 is
 * cleared, the output folder text is set, and each default is also written to settings as text.
 * The list has one column with its header, and no message is shown.
 */
#include "app/Form1.h"
#include "doclist/ListView.h"
#include "join/FakeWord.h"
#include "support/Fakes.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

class TestForm1 : public QObject {
    Q_OBJECT
private slots:
    void startsOnAnEmptyStore() {
        fakes::Desktop desktop;
        auto services = desktop.services();
        fakeword::Engine word(desktop.clipboard);
        QTemporaryDir programFolder;
        Form1 window(services, word, programFolder.path());
        window.Form_Load();
        QCOMPARE(window.windowTitle(), QStringLiteral("Quillary"));
        QVERIFY(window.Option1->isChecked());
        QVERIFY(!window.Option2->isChecked());
        QCOMPARE(window.Check3->checkState(), Qt::Unchecked);
        QCOMPARE(window.Text1->text(), QStringLiteral("/home/user/Desktop/"));
        // Settings hold text: a radio button as "True" or "False", the check box state as "0".
        QCOMPARE(desktop.settings.get("Option1"), std::optional<QString>("True"));
        QCOMPARE(desktop.settings.get("Option2"), std::optional<QString>("False"));
        QCOMPARE(desktop.settings.get("Check3"), std::optional<QString>("0"));
        QCOMPARE(desktop.settings.get("Text1"), std::optional<QString>("/home/user/Desktop/"));
        QCOMPARE(window.ListView1->columnCount(), 1);
        QCOMPARE(window.ListView1->headerItem()->text(0), QStringLiteral(" Word Files"));
        QVERIFY(desktop.messages.shown.empty());
    }
};

QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
