// Ten thousand documents: listed from one folder, and joined in order, each exactly once.

#include "doclist/DocumentList.h"
#include "doclist/FolderWalk.h"
#include "frame/Paths.h"
#include "join/BatchJoin.h"
#include "join/FakeWord.h"
#include "support/Fakes.h"

#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

namespace {

constexpr int Count = 10000;

// Pads the index to five digits, so 42 gives "doc00042.doc" and name order matches number order
// from doc00000 to doc09999.
QString NameAt(int i) {
    return QStringLiteral("doc%1.doc").arg(i, 5, 10, QLatin1Char('0'));
}

} // namespace

class TestLongList : public QObject {
    Q_OBJECT
private slots:
    void folderOfTenThousand() {
        QTemporaryDir dir;
        // Empty files are enough here, since only their names are listed.
        for (int i = 0; i < Count; ++i) {
            QFile file(dir.filePath(NameAt(i)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        doclist::DocumentList list;
        fakes::EventLoop events;
        fakes::Reporter reporter;

        frame::ErrorTrap passing = frame::ErrorTrap::Passing();
        doclist::AppendFilesInFolderTree(dir.path(), QStringLiteral("*.doc"), list, events,
                                         reporter, passing);

        // An empty report list means no file in the folder was refused or failed.
        QCOMPARE(reporter.reports, QStringList());
        QCOMPARE(list.DocumentCount(), Count);
        QCOMPARE(list.DocumentAt(0), dir.filePath(NameAt(0)));
        QCOMPARE(list.DocumentAt(Count - 1), dir.filePath(NameAt(Count - 1)));
    }

    void joinOfTenThousand() {
        QTemporaryDir out;
        QStringList documents;
        for (int i = 0; i < Count; ++i)
            documents << QStringLiteral("/docs/") + NameAt(i);
        fakes::Clipboard clipboard;
        fakes::EventLoop events;
        fakeword::Engine word(clipboard);
        QString errors;
        QTextStream errStream(&errors);

        const int exitCode =
            join::RunBatchJoin({.outputFolder = out.path(), .documents = documents}, word,
                               clipboard, events, errStream);
        errStream.flush();

        QCOMPARE(exitCode, join::BatchExit::Done);
        QStringList opened, saved;
        // Each open call is recorded as "Open(path)": mid(5) drops "Open(" and chopped(1) drops
        // ")", so "Open(/docs/doc00000.doc)" becomes "/docs/doc00000.doc".
        for (const QString& call : std::as_const(word.calls)) {
            if (call.startsWith(QStringLiteral("Open(/docs/")))
                opened << call.mid(5).chopped(1);
            else if (call.startsWith(QStringLiteral("SaveAs(")))
                saved << call;
        }
        // An equal list in the same order shows that each document was opened once and in join
        // order.
        QCOMPARE(opened, documents);
        QCOMPARE(saved.size(), Count);
        // Zero means the join never slept waiting for the fake clipboard.
        QCOMPARE(events.slept, 0);
        // The last progress line must show 100% for doc09999.doc, right before the final message.
        QVERIFY(errors.endsWith(QStringLiteral("[100%] Processing: doc09999.doc\nDone.\n")));
    }
};

QTEST_MAIN(TestLongList)
#include "tst_longlist.moc"
