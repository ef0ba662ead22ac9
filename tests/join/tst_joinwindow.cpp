#include "app/Form1.h"
#include "doclist/ListView.h"
#include "FakeWord.h"
#include "support/Fakes.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

// "Start Joining" in the window: the options, list, bar and pointer the driver reaches.
class TestJoinWindow : public QObject {
    Q_OBJECT
private slots:
    void startJoining_data() {
        QTest::addColumn<Qt::CheckState>("pageBreaks");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QStringList>("closing");
        QTest::newRow("portrait, no page breaks")
            << Qt::Unchecked << false
            << QStringList{"Orientation(0)", "PasteAndFormat(0) /d/b.docx"};
        QTest::newRow("landscape, page breaks")
            << Qt::Checked << true
            << QStringList{"Orientation(1)", "InsertBreak(7)", "EndKey(6)", "TypeBackspace"};
        QTest::newRow("greyed box: no page breaks")
            << Qt::PartiallyChecked << false << QStringList{"Orientation(0)"};
    }
    void startJoining() {
        QFETCH(Qt::CheckState, pageBreaks);
        QFETCH(bool, landscape);
        QFETCH(QStringList, closing);
        fakes::Desktop desktop;
        auto services = desktop.services();
        fakeword::Engine word(desktop.clipboard);
        QTemporaryDir programFolder;
        QTemporaryDir output;
        Form1 window(services, word, programFolder.path());
        window.Form_Load();
        window.Text1->setText(output.path());
        window.Check3->setCheckState(pageBreaks);
        (landscape ? window.Option2 : window.Option1)->setChecked(true);
        window.documents().AddDocument(QStringLiteral("/d/a.docx"));
        window.documents().AddDocument(QStringLiteral("/d/b.docx"));

        QStringList seen;
        desktop.events.onPump = [&] {
            seen << QStringLiteral("%1 %2 %3")
                        .arg(window.ProgressBar1->value())
                        .arg(window.ProgressBar1->format())
                        .arg(window.mousePointer());
        };
        window.PushButton3_Click();

        // Each pump happens before that document's copy: the first before the hourglass.
        QCOMPARE(seen, (QStringList{"50 Processing: a.docx 0", "100 Processing: b.docx 11"}));
        QCOMPARE(window.ProgressBar1->value(), 0);
        QCOMPARE(window.ProgressBar1->format(), QStringLiteral("Progress Bar"));
        QCOMPARE(window.mousePointer(), platform::Pointer::Default);
        QCOMPARE(desktop.messages.texts("message"), QStringList{"Done."});
        QCOMPARE(desktop.messages.texts("warning"), QStringList());
        QCOMPARE(word.calls.filter(QStringLiteral("SaveAs")).first(),
                 QStringLiteral("SaveAs(%1/Joined.doc)").arg(output.path()));
        for (const QString& call : closing)
            QVERIFY2(word.calls.contains(call), qPrintable(call));
        if (pageBreaks != Qt::Checked)
            QVERIFY(word.calls.filter(QStringLiteral("InsertBreak")).isEmpty());
        QCOMPARE(window.documents().DocumentCount(), 2);
    }
};

QTEST_MAIN(TestJoinWindow)
#include "tst_joinwindow.moc"
