// Documents protected by a password: opened with the right one, refused with a wrong one or none,
// and named as protected when they are of a kind not opened here.

#include "engine/opc/Error.h"
#include "engine/opc/Protection.h"
#include "EngineTestSupport.h"
#include "support/ProtectedFiles.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace enginetest;

namespace {

// The password mixes non-ASCII letters, a comma, digits and punctuation, so the key must come from
// its full text; the wrong answer below differs from it only in the case of its first letter.
const QString Password = QStringLiteral("Grüße, 2026!");

// Two paragraphs zipped into a package: the exact bytes that every small protected file must
// decrypt back to.
QByteArray Original() {
    return zip(package("<w:p><w:r><w:t>Contract of employment</w:t></w:r></w:p>"
                       "<w:p><w:r><w:t>Salary</w:t></w:r></w:p>"));
}

// Returns an empty path when the file cannot be opened or is written only in part, so the open
// that follows fails on that path.
QString SavedAs(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

} // namespace

class TestProtection : public QObject {
    Q_OBJECT
private slots:
    // Builds both plaintexts once and encrypts each variant before any test runs; a row name
    // containing "several" marks a file made from large_, and the data functions and
    // anotherReaderAgrees pick the expected plaintext by that word.
    void initTestCase() {
        original_ = Original();
        // Packages larger than one 4096-byte segment of agile encryption, whose last is partial.
        const std::string filler =
            "<w:p><w:r><w:t>" + std::string(9000, 'x') + "</w:t></w:r></w:p>";
        // 9000 filler characters plus a 7000-byte random part keep the zipped package above one
        // 4096-byte segment even after compression, because random bytes barely compress.
        Parts large = package("<w:p><w:r><w:t>Contract of employment</w:t></w:r></w:p>" + filler);
        large["word/media/noise.bin"] = std::string(protectedfiles::Random(7000).toStdString());
        large_ = zip(large);
        // Each entry pairs a row name with the protected bytes; the names say which kind of
        // protection and which plaintext each one holds.
        protected_ = {
            {"agile, SHA-512", protectedfiles::EncryptAgile(original_, Password)},
            {"agile, SHA-1", protectedfiles::EncryptAgile(original_, Password, false, 1000)},
            {"standard", protectedfiles::EncryptStandard(original_, Password)},
            {"agile, several segments", protectedfiles::EncryptAgile(large_, Password, true, 10)},
            {"standard, several blocks", protectedfiles::EncryptStandard(large_, Password)},
        };
    }

    // The passwords answered in turn; what the document asked with is recorded.
    void passwords_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("outcome"); // empty: opened
        QTest::addColumn<QList<bool>>("asked");
        const QString none = QStringLiteral("is protected by a password.");
        const QString wrong = QStringLiteral("no password given opens it.");
        for (const auto& [name, file] : protected_) {
            // Rows built from large_ must decrypt to large_, and all others to original_.
            const QByteArray expected = QByteArray(name).contains("several") ? large_ : original_;
            // The "asked" list is the wrong flag passed on each call. For example, "wrong then
            // skipped" answers "secret" with false, the second call gets true and finds the
            // answers empty, and the error then ends with the wrong-password sentence.
            QTest::addRow("%s, right password", name)
                << file << expected << QStringList{Password} << QString() << QList<bool>{false};
            QTest::addRow("%s, wrong then right", name)
                << file << expected << QStringList{"grüße, 2026!", Password} << QString()
                << QList<bool>{false, true};
            QTest::addRow("%s, wrong then skipped", name)
                << file << expected << QStringList{"secret"} << wrong << QList<bool>{false, true};
            QTest::addRow("%s, skipped", name)
                << file << expected << QStringList{} << none << QList<bool>{false};
        }
    }
    void passwords() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, expected);
        QFETCH(QStringList, answers);
        QFETCH(QString, outcome);
        QFETCH(QList<bool>, asked);
        QTemporaryDir dir;
        const QString path = SavedAs(dir, QStringLiteral("contract.docx"), file);
        engine::wml::OpenOptions options;
        QList<bool> wrongs;
        // Calls for any other document are ignored. Every call for this one logs its flag, and an
        // empty list answers with nullopt, which stands for the user skipping.
        options.password = [&](const QString& document, bool wrong) -> std::optional<QString> {
            if (document != path)
                return std::nullopt;
            wrongs << wrong;
            if (answers.isEmpty())
                return std::nullopt;
            return answers.takeFirst();
        };
        // Opening must succeed only when no outcome is expected. A failure must name the file's
        // path and end with the expected sentence.
        try {
            const engine::wml::Document doc = engine::wml::Document::open(path, options);
            QVERIFY2(outcome.isEmpty(), "opened");
            QCOMPARE(doc.package(), expected);
        } catch (const engine::opc::Error& e) {
            QVERIFY2(!outcome.isEmpty(), qPrintable(e.description()));
            QVERIFY2(e.description().contains(path) && e.description().endsWith(outcome),
                     qPrintable(e.description()));
        }
        // Checked after the try block, so extra or missing prompts are caught whether or not the
        // document opened.
        QCOMPARE(wrongs, asked);
    }

    // Without anyone to ask, and for the older binary format's protection, the document is
    // named as protected, never sent to a converter that would fail on it.
    void namedAsProtected_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("name");
        // No password callback is set in options, so there is nobody to ask.
        QTest::newRow("package, nobody to ask")
            << protected_.front().second << QStringLiteral("letter.docx");
        QTest::newRow("binary document")
            << protectedfiles::ProtectedBinaryDocument() << QStringLiteral("letter.doc");
    }
    void namedAsProtected() {
        QFETCH(QByteArray, file);
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString path = SavedAs(dir, name, file);
        engine::wml::OpenOptions options;
        // The converter cannot run, so the test passes only if the document is reported as
        // protected with exactly the message below.
        options.converter = QStringLiteral("/nonexistent/converter");
        try {
            engine::wml::Document::open(path, options);
            QFAIL("opened");
        } catch (const engine::opc::Error& e) {
            QCOMPARE(e.description(),
                     QStringLiteral("The document \"%1\" is protected by a password.").arg(path));
        }
    }

    // Damage never passes for a wrong password, nor reaches past the file's bytes.
    void damagedProtection_data() {
        QTest::addColumn<QByteArray>("file");
        // This is the first entry, the agile SHA-512 file, whose first half is used for the
        // truncated case.
        const QByteArray agile = protected_.front().second;
        QTest::newRow("not a compound file") << QByteArray(4096, 'x');
        QTest::newRow("no encrypted package")
            << protectedfiles::CompoundFile({{"EncryptionInfo", QByteArray(64, '\0')}});
        QTest::newRow("unknown version")
            << protectedfiles::CompoundFile({{"EncryptionInfo", QByteArray(64, '\x07')},
                                             {"EncryptedPackage", QByteArray(64, '\0')}});
        // The length field claims 1 << 30, that is 1073741824 bytes, while only 32 bytes follow
        // it.
        QTest::newRow("package claims more than it holds") << protectedfiles::CompoundFile(
            {{"EncryptionInfo", protectedfiles::Le32(0x00040004) + protectedfiles::Le32(0x40)},
             {"EncryptedPackage", protectedfiles::Le64(1 << 30) + QByteArray(32, '\0')}});
        QTest::newRow("agile description not XML") << protectedfiles::CompoundFile(
            {{"EncryptionInfo",
              protectedfiles::Le32(0x00040004) + protectedfiles::Le32(0x40) + "<encryption"},
             {"EncryptedPackage", protectedfiles::Le64(16) + QByteArray(16, '\0')}});
        QTest::newRow("standard header cut short") << protectedfiles::CompoundFile(
            {{"EncryptionInfo", protectedfiles::Le32(0x00020003) + protectedfiles::Le32(0) +
                                    protectedfiles::Le32(0x400)},
             {"EncryptedPackage", protectedfiles::Le64(16) + QByteArray(16, '\0')}});
        // Cutting the compound file in half leaves its directory pointing past the end of the
        // bytes.
        QTest::newRow("compound file cut short") << agile.left(agile.size() / 2);
    }
    void damagedProtection() {
        QFETCH(QByteArray, file);
        try {
            (void)engine::opc::protection::decryptPackage(file, Password);
            QFAIL("decrypted");
        } catch (const engine::opc::Error& e) {
            // Either phrase is accepted; a damaged file must never be reported with the
            // wrong-password message.
            QVERIFY2(e.description().contains(QStringLiteral("password protection")) ||
                         e.description().contains(QStringLiteral("damaged")),
                     qPrintable(e.description()));
        }
    }

    // The files these tests make are what another reader of the format decrypts too.
    void anotherReaderAgrees() {
        // Checks the decryption against a separate implementation, and is skipped where that tool
        // is not on the PATH.
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("msoffcrypto-tool"));
        if (tool.isEmpty())
            QSKIP("python3-msoffcrypto-tool is not installed");
        QTemporaryDir dir;
        for (const auto& [name, file] : protected_) {
            // That reader (5.0) takes a SHA-1 hash for a key without padding it to the key's size.
            if (QByteArray(name).contains("SHA-1"))
                continue;
            // The same in.docx and out.docx paths are reused on each pass, and each write replaces
            // the previous file.
            const QString in = SavedAs(dir, QStringLiteral("in.docx"), file);
            const QString out = dir.filePath(QStringLiteral("out.docx"));
            QProcess process;
            process.start(tool, {QStringLiteral("-p"), Password, in, out});
            // Waits at most 60 seconds for the tool to finish.
            QVERIFY(process.waitForFinished(60000));
            QVERIFY2(process.exitCode() == 0, qPrintable(process.readAllStandardError()));
            QFile decrypted(out);
            QVERIFY(decrypted.open(QIODevice::ReadOnly));
            // The decrypted package must match its plaintext byte for byte, and the row name is
            // shown when it does not.
            QVERIFY2(decrypted.readAll() ==
                         (QByteArray(name).contains("several") ? large_ : original_),
                     name);
        }
    }

private:
    QByteArray original_, large_;
    // Pairs a row name, a string literal, with the encrypted bytes; initTestCase fills it, and
    // several tests read it.
    std::vector<std::pair<const char*, QByteArray>> protected_;
};

QTEST_GUILESS_MAIN(TestProtection)
#include "tst_protection.moc"
