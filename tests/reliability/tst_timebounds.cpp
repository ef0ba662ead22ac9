// Every wait has a bound, and reaching it is reported: a legacy-format converter that never
// finishes is stopped with every helper it started.

#include "engine/opc/Error.h"
#include "engine/wml/Document.h"
#include "support/Processes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestTimeBounds : public QObject {
    Q_OBJECT
private slots:
    // The converter script starts a background sleep, writes that sleep's pid to helper.pid and
    // then waits on it, so the script never ends by itself; the test expects opening the legacy
    // file to report the time limit, naming the source, and expects the helper process to end as
    // well as the script.
    void converterThatNeverFinishes() {
        QTemporaryDir dir;
        const QString helperPid = dir.filePath(QStringLiteral("helper.pid"));
        const QString converter = dir.filePath(QStringLiteral("converter"));
        {
            QFile script(converter);
            QVERIFY(script.open(QIODevice::WriteOnly));
            // $! is the pid of the background sleep, not of the script; the pid file path is
            // single-quoted so the shell takes it as one word.
            script.write(QStringLiteral("#!/bin/sh\nsleep 600 &\necho $! > '%1'\nwait\n")
                             .arg(helperPid)
                             .toUtf8());
        }
        // The owner gets read and execute only; without the execute bit the converter could not be
        // started at all.
        QVERIFY(QFile::setPermissions(converter, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        const QString source = dir.filePath(QStringLiteral("legacy.rtf"));
        {
            QFile rtf(source);
            QVERIFY(rtf.open(QIODevice::WriteOnly));
            rtf.write("{\\rtf1 never converted}");
        }
        engine::wml::OpenOptions options;
        options.converter = converter;
        // 500 ms is far below the helper's 600-second sleep, so only the time limit can end this
        // conversion.
        options.conversionTimeout = std::chrono::milliseconds(500);

        QString description;
        // If open returns without throwing, description stays empty and the check below fails with
        // an empty message.
        try {
            engine::wml::Document::open(source, options);
        } catch (const engine::opc::Error& e) {
            description = e.description();
        }

        QVERIFY2(description.contains(source) &&
                     description.contains(QStringLiteral("longer than")),
                 qPrintable(description));
        QFile pidFile(helperPid);
        QVERIFY(pidFile.open(QIODevice::ReadOnly));
        const qint64 pid = pidFile.readAll().trimmed().toLongLong();
        QVERIFY(pid > 0);
        // Polls for up to 5000 ms, because the helper may take a moment to disappear after it is
        // stopped.
        QTRY_VERIFY2_WITH_TIMEOUT(support::IsGone(pid), "the converter's helper outlives it", 5000);
    }
};

QTEST_GUILESS_MAIN(TestTimeBounds)
#include "tst_timebounds.moc"
