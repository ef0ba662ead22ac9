#include "join/PdfExport.h"
#include "platform/Failure.h"
#include "support/Planted.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

namespace {

using support::Read;

// A converter that writes a PDF into the folder it is given, or, as LibreOffice does when it
// fails, nothing with exit 0.
QString FakeConverter(const QTemporaryDir& dir, bool works) {
    const QString path = dir.filePath(works ? QStringLiteral("works") : QStringLiteral("fails"));
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return {};
    script.write("#!/bin/sh\n");
    if (works)
        script.write("while [ $# -gt 0 ]; do [ \"$1\" = --outdir ] && out=$2; shift; done\n"
                     "mkdir -p \"$out\" && printf '%%PDF-new' > \"$out/Joined.pdf\"\n");
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace

class TestPdfExport : public QObject {
    Q_OBJECT
private slots:
    // A PDF is only ever written as a new file renamed into place; one that cannot be made
    // leaves no earlier join's PDF to pass for this one's, and a link is neither followed nor
    // removed.
    void writesOrRemoves_data() {
        QTest::addColumn<QString>("standing"); // at Joined.pdf before
        QTest::addColumn<QString>("converter");
        QTest::addColumn<QByteArray>("after"); // Joined.pdf after, read through any link
        QTest::addColumn<QString>("failure");  // part of the failure, empty when made
        QTest::newRow("made") << ""
                              << "works" << QByteArray("%PDF-new") << "";
        QTest::newRow("earlier one replaced") << "old"
                                              << "works" << QByteArray("%PDF-new") << "";
        QTest::newRow("link refused") << "link"
                                      << "works" << QByteArray("notes") << "symbolic link";
        QTest::newRow("named pipe refused") << "fifo"
                                            << "works" << QByteArray() << "regular";
        QTest::newRow("conversion fails, earlier one removed")
            << "old"
            << "fails" << QByteArray("(none)") << "earlier join was removed";
        QTest::newRow("converter missing, earlier one removed")
            << "old"
            << "missing" << QByteArray("(none)") << "earlier join was removed";
        QTest::newRow("conversion fails, link left alone")
            << "link"
            << "fails" << QByteArray("notes") << "could not convert";
    }
    void writesOrRemoves() {
        QFETCH(QString, standing);
        QFETCH(QString, converter);
        QFETCH(QByteArray, after);
        QFETCH(QString, failure);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("Joined.pdf"));
        const QString notes = dir.filePath(QStringLiteral("notes.txt"));
        QVERIFY(
            support::Plant(standing == QStringLiteral("old") ? QStringLiteral("file") : standing,
                           pdf, notes, "%PDF-old"));

        join::PdfConverter fake;
        fake.program = converter == QStringLiteral("missing")
                           ? dir.filePath(QStringLiteral("none"))
                           : FakeConverter(dir, converter == QStringLiteral("works"));
        fake.timeLimit = std::chrono::seconds(30);
        QString told;
        try {
            join::ExportPdf("package", pdf, fake);
        } catch (const platform::Failure& e) {
            told = e.description();
        }
        QVERIFY2(failure.isEmpty() ? told.isEmpty() : told.contains(failure), qPrintable(told));
        if (standing != QStringLiteral("fifo"))
            QCOMPARE(Read(pdf), after);
        if (standing == QStringLiteral("link"))
            QVERIFY(QFileInfo(pdf).isSymLink());
        if (standing != QStringLiteral("old"))
            QCOMPARE(Read(notes), QByteArray("notes"));
    }
};

QTEST_GUILESS_MAIN(TestPdfExport)
#include "tst_pdfexport.moc"
