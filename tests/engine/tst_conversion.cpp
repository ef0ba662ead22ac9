// A list of older-format files converted ahead on several converters while its documents are
// opened in order, with a stand-in converter whose inputs say what it does with them.

#include "engine/opc/Error.h"
#include "engine/wml/Document.h"
#include "support/Processes.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {

QString Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// A folder with the stand-in converter. Each input is "{\rtf1 WHAT NAME}": WHAT is "ok", "slow"
// (a fifth of a second first), "fail" (no output) or "hang" (waits, with a helper, for ever);
// the output is a document whose text is NAME. Every start is logged. With a number in the file
// "limit", a run takes no more inputs than that and ends as if it had done them all.
struct Converter {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("converter"));

    Converter() {
        Write(path, QStringLiteral("#!/bin/sh\n"
                                   "echo run >> '%1/runs.log'\n"
                                   "while [ $# -gt 0 ]; do\n"
                                   "  if [ \"$1\" = --outdir ]; then out=$2; shift 2; break; fi\n"
                                   "  shift\n"
                                   "done\n"
                                   "limit=$(cat '%1/limit' 2>/dev/null || echo 1000000)\n"
                                   "for input; do\n"
                                   "  [ $limit -gt 0 ] || exit 0\n"
                                   "  limit=$((limit - 1))\n"
                                   "  words=$(tr -d '{}\\\\' < \"$input\")\n"
                                   "  what=$(echo $words | cut -d' ' -f2)\n"
                                   "  name=$(echo $words | cut -d' ' -f3)\n"
                                   "  case $what in\n"
                                   "    fail) continue ;;\n"
                                   "    slow) sleep 0.2 ;;\n"
                                   "    hang) sleep 600 & echo $! > '%1/helper.pid'; wait ;;\n"
                                   "  esac\n"
                                   "  base=$(basename \"$input\")\n"
                                   "  cp \"%1/$name.docx\" \"$out/${base%.*}.docx\"\n"
                                   "done\n")
                        .arg(dir.path())
                        .toUtf8());
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }

    // An older-format file the converter answers with `name` as text.
    QString input(const QString& what, const QString& name) {
        Write(dir.filePath(name + QStringLiteral(".docx")),
              engine::wml::Document::fromText(name).serialize());
        return Write(dir.filePath(name + QStringLiteral(".rtf")),
                     QStringLiteral("{\\rtf1 %1 %2}").arg(what, name).toUtf8());
    }
    int runs() const {
        QFile log(dir.filePath(QStringLiteral("runs.log")));
        return log.open(QIODevice::ReadOnly) ? int(log.readAll().count("run")) : 0;
    }
    engine::wml::OpenOptions options(int timeoutMs = 60000) const {
        engine::wml::OpenOptions options;
        options.converter = path;
        options.conversionTimeout = std::chrono::milliseconds(timeoutMs);
        return options;
    }
};

// The document's text, or why it cannot be opened.
QString Opened(const QString& path, const engine::wml::OpenOptions& options = {}) {
    try {
        return engine::wml::Document::open(path, options).plainText();
    } catch (const engine::opc::Error& e) {
        return e.description();
    }
}

} // namespace

class TestConversion : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { engine::wml::stopConversions(); }

    // Each converter starts once for its share of the list; every document gets its own
    // conversion, whichever converter made it.
    void aLongListSharesItsConvertersAndKeepsItsOrder() {
        Converter converter;
        QStringList list;
        for (int i = 0; i < 40; ++i)
            list << converter.input(QStringLiteral("ok"), QStringLiteral("Text%1").arg(i));
        engine::wml::prepareConversions(list, converter.options());
        for (int i = 0; i < 40; ++i)
            QCOMPARE(Opened(list[i], converter.options()), QStringLiteral("Text%1").arg(i));
        // One converter per 16 files, on the cores other programs leave free.
        const int cores = std::clamp(QThread::idealThreadCount(), 1, 4);
        QVERIFY(converter.runs() >= 1 && converter.runs() <= std::min(cores, 2));
    }

    // The first document is ready while later ones still convert.
    void theFirstIsReadyBeforeTheLast() {
        Converter converter;
        QStringList list;
        for (int i = 0; i < 5; ++i)
            list << converter.input(QStringLiteral("slow"), QStringLiteral("Slow%1").arg(i));
        engine::wml::prepareConversions(list, converter.options());
        QVERIFY(!engine::wml::conversionReady(list.last()));
        QTRY_VERIFY_WITH_TIMEOUT(engine::wml::conversionReady(list.first()), 30000);
        QVERIFY(!engine::wml::conversionReady(list.last()));
        QCOMPARE(Opened(list.first(), converter.options()), QStringLiteral("Slow0"));
        QCOMPARE(Opened(list.last(), converter.options()), QStringLiteral("Slow4"));
        QCOMPARE(converter.runs(), 1);
    }

    // A converter that hangs is stopped at the time limit with its helper; only the document it
    // hung on is reported, and the ones after it are converted by a new start. A document the
    // converter cannot read is tried once more on its own when it is opened.
    void aHangCostsOnlyItsDocument() {
        Converter converter;
        const QStringList list = {converter.input(QStringLiteral("ok"), QStringLiteral("A")),
                                  converter.input(QStringLiteral("fail"), QStringLiteral("B")),
                                  converter.input(QStringLiteral("ok"), QStringLiteral("C")),
                                  converter.input(QStringLiteral("hang"), QStringLiteral("D")),
                                  converter.input(QStringLiteral("ok"), QStringLiteral("E"))};
        // Long enough for the ordinary inputs on a loaded machine.
        const engine::wml::OpenOptions options = converter.options(5000);
        engine::wml::prepareConversions(list, options);
        QCOMPARE(Opened(list[0], options), QStringLiteral("A"));
        const QString unreadable = Opened(list[1], options);
        QVERIFY2(unreadable.contains(QStringLiteral("could not read it")), qPrintable(unreadable));
        QCOMPARE(Opened(list[2], options), QStringLiteral("C"));
        const QString hung = Opened(list[3], options);
        QVERIFY2(hung.contains(list[3]) && hung.contains(QStringLiteral("longer than 5 seconds")),
                 qPrintable(hung));
        QCOMPARE(Opened(list[4], options), QStringLiteral("E"));
        // The list's start, the one for what followed the hang, B's own.
        QCOMPARE(converter.runs(), 3);
        QFile pid(converter.dir.filePath(QStringLiteral("helper.pid")));
        QVERIFY(pid.open(QIODevice::ReadOnly));
        const qint64 helper = pid.readAll().trimmed().toLongLong();
        QTRY_VERIFY2_WITH_TIMEOUT(support::IsGone(helper), "the converter's helper outlives it",
                                  5000);
    }

    // A converter that ends early without an error leaves the rest of its share to the next run,
    // never to one start for each document.
    void aRunThatEndsEarlyLeavesTheRestToTheNext_data() {
        QTest::addColumn<QStringList>("whats");
        QTest::addColumn<int>("perRun");
        QTest::addColumn<int>("runs");
        const QStringList twelve(12, QStringLiteral("ok"));
        QTest::newRow("12, all in one run") << twelve << 12 << 1;
        QTest::newRow("12, 5 a run") << twelve << 5 << 3;
        QTest::newRow("12, 1 a run") << twelve << 1 << 12;
        QStringList unreadableLast = twelve;
        unreadableLast.last() = QStringLiteral("fail");
        // A run of the unreadable one alone converts nothing: it fails there, and is tried once
        // more on its own when opened.
        QTest::newRow("12, 10 a run, the last unreadable") << unreadableLast << 10 << 3;
    }
    void aRunThatEndsEarlyLeavesTheRestToTheNext() {
        QFETCH(QStringList, whats);
        QFETCH(int, perRun);
        QFETCH(int, runs);
        Converter converter;
        Write(converter.dir.filePath(QStringLiteral("limit")), QByteArray::number(perRun));
        QStringList list;
        for (int i = 0; i < whats.size(); ++i)
            list << converter.input(whats[i], QStringLiteral("Text%1").arg(i));
        engine::wml::prepareConversions(list, converter.options());
        for (int i = 0; i < list.size(); ++i) {
            const QString text = Opened(list[i], converter.options());
            if (whats[i] == QStringLiteral("ok"))
                QCOMPARE(text, QStringLiteral("Text%1").arg(i));
            else
                QVERIFY2(text.contains(QStringLiteral("could not read it")), qPrintable(text));
        }
        QCOMPARE(converter.runs(), runs + int(whats.count(QStringLiteral("fail"))));
    }

    void withLibreOffice() {
        if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
            QSKIP("soffice is not installed");
        QTemporaryDir dir;
        const QStringList words = {"First", "Second", "Third"};
        QStringList list;
        for (const QString& word : words)
            list << Write(dir.filePath(word + QStringLiteral(".rtf")),
                          "{\\rtf1\\ansi\\pard " + word.toUtf8() + " letter\\par}");
        engine::wml::prepareConversions(list);
        for (int i = 0; i < list.size(); ++i) {
            const QString text = Opened(list[i]);
            QVERIFY2(text.contains(words[i] + QStringLiteral(" letter")), qPrintable(text));
        }
    }
};

QTEST_GUILESS_MAIN(TestConversion)
#include "tst_conversion.moc"
