// Protected documents in a join with the real engine: the password asked for as each is reached,
// again after a wrong one, given once for the others, or the document skipped and named.

#include "engine/wml/Document.h"
#include "frame/ErrorTrap.h"
#include "frame/KnownNames.h"
#include "join/EngineAutomation.h"
#include "join/JoinDriver.h"
#include "support/Fakes.h"
#include "support/ProtectedFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// One object serves as options, document source and progress sink. The join is portrait, as one
// document, with no page breaks, and uses the default result name. Snapshot gives the documents in
// the order they were added.
class Window : public join::JoinOptions, public join::DocumentSource, public join::Progress {
public:
    bool portraitSelected() const override { return true; }
    bool asEachDocumentSelected() const override { return false; }
    int pageBreaksValue() const override { return 0; }
    QString outputFolder() const override { return folder; }
    QString resultName() const override { return join::DefaultResultName; }
    join::ResultOptions resultOptions() const override { return {}; }
    QStringList Snapshot() const override { return documents; }
    void setProgressPosition(double) override {}
    void setProgressText(const QString&) override {}

    QString folder;
    QStringList documents;
};

// The pointer is stored so that whatever the driver sets, it can read back.
class Pointer : public platform::WindowPointer {
public:
    platform::Pointer mousePointer() const override { return pointer; }
    void setMousePointer(platform::Pointer to) override { pointer = to; }
    platform::Pointer pointer = platform::Pointer::Default;
};

} // namespace

using Answer = platform::MessageBoxes::PasswordAnswer;
// The declaration lets QList<Answer> be used as a test data column.
Q_DECLARE_METATYPE(Answer)

class TestPasswords : public QObject {
    Q_OBJECT
private slots:
    // a and b share one password, c has another; each row answers the questions in turn and
    // says which documents reach the result.
    void join_data() {
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<QStringList>("asked"); // document: "a", or "a wrong" after a wrong one
        QTest::addColumn<QString>("joined");
        const Answer shared{QStringLiteral("shared"), false};
        // The true flag asks for the same password to be used for the documents that follow.
        const Answer forOthers{QStringLiteral("shared"), true};
        const Answer own{QStringLiteral("own"), false};
        // This differs from the right password only in case, so a password matched without regard
        // to case would show up here.
        const Answer wrong{QStringLiteral("Shared"), false};
        // A default answer gives no password, which skips the document.
        const Answer skip{};
        QTest::newRow("each asked") << QList<Answer>{shared, shared, own}
                                    << QStringList{"a", "b", "c"} << "plain\nalpha\nbravo\ncharlie";
        // a's password is reused for b without asking, but it does not open c, so c is still
        // asked.
        QTest::newRow("one for the others, not fitting c")
            << QList<Answer>{forOthers, own} << QStringList{"a", "c"}
            << "plain\nalpha\nbravo\ncharlie";
        // A second question for the same document is expected to carry the caption "wrong".
        QTest::newRow("wrong, asked again")
            << QList<Answer>{wrong, forOthers, wrong, own}
            << QStringList{"a", "a wrong", "c", "c wrong"} << "plain\nalpha\nbravo\ncharlie";
        // Skipping a, then failing and skipping b, leaves only plain and charlie in the result.
        QTest::newRow("skipped") << QList<Answer>{skip, wrong, skip, own}
                                 << QStringList{"a", "b", "b wrong", "c"} << "plain\ncharlie";
    }
    void join() {
        QFETCH(QList<Answer>, answers);
        QFETCH(QStringList, asked);
        QFETCH(QString, joined);
        QTemporaryDir folder;
        QDir dir(folder.path());
        Window window;
        window.folder = folder.path() + QLatin1Char('/');
        // An unprotected document comes first, so a result exists even when every protected one is
        // skipped.
        const QString plain = dir.filePath(QStringLiteral("plain.docx"));
        engine::wml::Document::fromText(QStringLiteral("plain")).save(plain);
        window.documents << plain;
        const std::pair<const char*, const char*> protectedDocuments[] = {
            {"alpha", "shared"}, {"bravo", "shared"}, {"charlie", "own"}};
        for (const auto& [text, password] : protectedDocuments) {
            // Each file is named by its first letter, so a question's file base name matches the
            // "a", "b" and "c" of the data.
            const QString path = dir.filePath(QString::fromLatin1(text).left(1) + ".docx");
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(protectedfiles::EncryptAgile(
                engine::wml::Document::fromText(QString::fromLatin1(text)).serialize(),
                QString::fromLatin1(password), true, 1000));
            window.documents << path;
        }

        fakes::MessageBoxes messages;
        // The fake hands out these answers one per question, in order.
        messages.passwordAnswers.assign(answers.begin(), answers.end());
        fakes::Clipboard clipboard;
        fakes::EventLoop events;
        Pointer pointer;
        fakes::Reporter reporter;
        const auto word = join::CreateEngineObjectFactory(clipboard);
        join::JoinDriver driver(
            {window, window, window, messages, pointer, events, QStringLiteral("Quillary")}, *word,
            clipboard, reporter);
        frame::ErrorTrap trap(reporter, frame::ReportLocation::StartJoin);
        // The join must finish as Done even when documents are skipped.
        QCOMPARE(driver.startJoin(trap), join::Outcome::Done);

        QStringList questions;
        // Only password questions count, each written as the file base name plus its caption when
        // there is one.
        for (const auto& shown : messages.shown)
            if (shown.kind == QStringLiteral("password"))
                questions << QFileInfo(shown.text).baseName() +
                                 (shown.caption.isEmpty() ? QString() : " " + shown.caption);
        QCOMPARE(questions, asked);
        const engine::wml::Document result =
            engine::wml::Document::open(dir.filePath(join::DefaultResultName));
        QCOMPARE(result.plainText(), joined);
        // Each skipped document must be named in exactly one report.
        for (const QString& path : driver.leftOut())
            QVERIFY2(reporter.reports.filter(path + "\" is protected by a password").size() == 1,
                     qPrintable(reporter.reports.join('\n')));
    }
};

QTEST_GUILESS_MAIN(TestPasswords)
#include "tst_passwords.moc"
