#include "join/PdfExport.h"
#include "platform/Failure.h"
#include "support/Planted.h"
#include "support/Processes.h"

#include <csignal>
#include <memory>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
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

// A converter that hangs, with a helper it started, both writing their process numbers into `dir`.
QString HangingConverter(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("hangs"));
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return {};
    script.write(QStringLiteral("#!/bin/sh\n"
                                "sleep 600 & echo $! > '%1/helper.pid'\n"
                                "echo $$ > '%1/office.pid'\n"
                                "wait\n")
                     .arg(dir.path())
                     .toUtf8());
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// The converter's and its helper's process numbers, once both are written.
QList<qint64> Started(const QTemporaryDir& dir) {
    QList<qint64> pids;
    for (const char* name : {"office.pid", "helper.pid"}) {
        const qint64 pid = Read(dir.filePath(QString::fromLatin1(name))).trimmed().toLongLong();
        if (pid > 0)
            pids << pid;
    }
    return pids.size() == 2 ? pids : QList<qint64>();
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

    // LibreOffice's real worker is a child of the process started: whether the time limit ends
    // the export, Stop does, or the join is killed, neither is left running.
    void aHangingConverterLeavesNothing_data() {
        QTest::addColumn<QString>("end");
        QTest::newRow("time limit") << "limit";
        QTest::newRow("stop") << "stop";
        QTest::newRow("join killed") << "kill";
    }
    void aHangingConverterLeavesNothing() {
        QFETCH(QString, end);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("Joined.pdf"));
        join::PdfConverter hanging;
        hanging.program = HangingConverter(dir);
        hanging.timeLimit = std::chrono::seconds(end == QStringLiteral("limit") ? 2 : 300);
        QString told;
        const auto exportPdf = [&] {
            try {
                join::ExportPdf("package", pdf, hanging);
            } catch (const platform::Failure& e) {
                told = e.description();
            }
        };
        QProcess join;
        std::unique_ptr<QThread> thread;
        if (end == QStringLiteral("limit"))
            exportPdf();
        else if (end == QStringLiteral("stop")) {
            thread.reset(QThread::create(exportPdf));
            thread->start();
        } else
            join.start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--export-with"), hanging.program, pdf});
        QTRY_VERIFY_WITH_TIMEOUT(!Started(dir).isEmpty(), 30000);
        const QList<qint64> pids = Started(dir);
        if (thread) {
            join::StopPdfExport();
            QVERIFY(thread->wait(30000));
        } else if (end == QStringLiteral("kill")) {
            ::kill(pid_t(join.processId()), SIGKILL);
            QVERIFY(join.waitForFinished(10000));
        }
        const QString expected = end == QStringLiteral("limit")  ? QStringLiteral("longer than 2")
                                 : end == QStringLiteral("stop") ? QStringLiteral("stopped")
                                                                 : QString();
        QVERIFY2(told.contains(expected), qPrintable(told));
        for (const qint64 pid : pids)
            QTRY_VERIFY2_WITH_TIMEOUT(support::IsGone(pid), "LibreOffice outlives the export",
                                      5000);
        QVERIFY(!QFileInfo::exists(pdf));
    }
};

// Run as `--export-with CONVERTER PDF`, it makes a PDF with that converter as a join would,
// for a test to kill.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--export-with") {
        join::PdfConverter converter;
        converter.program = QString::fromLocal8Bit(argv[2]);
        try {
            join::ExportPdf("package", QString::fromLocal8Bit(argv[3]), converter);
        } catch (const platform::Failure&) {
        }
        return 0;
    }
    TestPdfExport test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_pdfexport.moc"
