/*
 * Drives the join's automation interface with a fake clipboard and checks what it saves. Driver
 * repeats the join's per-document call sequence. copy opens a source in a fresh application and
 * copies its whole range. Then create (for the first source) or append (for each later one) starts
 * another fresh application, pastes at the end of the story and saves to the output path. Only the
 * clipboard outlives these applications, so it alone carries content from copy to paste. The
 * factory's reuse counter and FinishDocument show when a saved result is answered from memory
 * instead of being read from disk.
 */
#include "EngineTestSupport.h"
#include "join/EngineAutomation.h"
#include "support/Fakes.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace enginetest;

namespace {

// The document operations' member sequences, as the join drives them.
struct Driver {
    // Declared before factory because members initialise in declaration order and the factory is
    // built from this clipboard; the tests also inspect it after a join.
    fakes::Clipboard clipboard;
    // One factory serves every step, so the saved-result reuse count it keeps spans all the
    // applications of a join.
    std::unique_ptr<join::EngineObjectFactory> factory = join::CreateEngineObjectFactory(clipboard);

    void copy(const QString& source) {
        auto app = factory->CreateObject(join::automation::ProgId);
        app->setDisplayAlerts(false);
        join::automation::Document& doc = app->Documents().Open(source);
        // The copied content stays on the clipboard after Close and Quit, which is what lets the
        // next step's fresh application paste it.
        doc.Range()->Copy();
        doc.Close();
        app->Quit();
    }
    void paste(join::automation::Application& app) {
        try {
            // Tries the formatted paste first; when it throws, as it does with only plain text on
            // the clipboard (see plainTextFallsBackToParagraphs), a plain Paste is used instead.
            app.Selection().PasteAndFormat(join::automation::PasteType::Default);
        } catch (const platform::Failure&) {
            app.Selection().Paste();
        }
    }
    void create(const QString& out, bool breaks, int orientation) {
        auto app = factory->CreateObject(join::automation::ProgId);
        join::automation::Document& doc = app->Documents().Add();
        app->setDisplayAlerts(false);
        // Moves the insertion point to the end of the story without extending a selection, so the
        // paste lands after anything already there.
        app->Selection().EndKey(join::automation::Unit::Story, join::automation::Extend::Move);
        doc.PageSetup().setOrientation(orientation);
        paste(*app);
        // With breaks, a page break follows each document; the saved result shows these as
        // next-page section starts and no page-break runs.
        if (breaks)
            app->Selection().InsertBreak(join::automation::BreakType::PageBreak);
        app->ActiveDocument().SaveAs(out);
        app->Quit();
    }
    void append(const QString& out, bool breaks, bool last) {
        auto app = factory->CreateObject(join::automation::ProgId);
        app->setDisplayAlerts(false);
        app->Documents().Open(out);
        app->Selection().EndKey(join::automation::Unit::Story, join::automation::Extend::Move);
        paste(*app);
        if (breaks) {
            app->Selection().InsertBreak(join::automation::BreakType::PageBreak);
            // The last document also gets a break, then EndKey and TypeBackspace delete it so no
            // break follows the final document. With three sources, the breaks after the first and
            // second remain.
            if (last) {
                app->Selection().EndKey(join::automation::Unit::Story);
                app->Selection().TypeBackspace();
            }
        }
        app->ActiveDocument().SaveAs(out);
        app->Quit();
    }
    // Index 0 creates the output and every later index reopens it and appends; only the final
    // index passes last = true, and the orientation is applied only at creation.
    void join(const QStringList& sources, const QString& out, bool breaks, int orientation = 0) {
        for (int i = 0; i < sources.size(); ++i) {
            copy(sources[i]);
            if (i == 0)
                create(out, breaks, orientation);
            else
                append(out, breaks, i == sources.size() - 1);
        }
    }
};

} // namespace

class TestEngineAutomation : public QObject {
    Q_OBJECT
private slots:
    void joinThroughTheInterface() {
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("Joined.doc"));
        Driver driver;
        const QStringList sources = {fixturePath("numbered_list.docx"),
                                     fixturePath("image_inline.docx"),
                                     fixturePath("style_normal_heading_differ.docx")};
        driver.join(sources, out, true, join::automation::Orientation::Landscape);
        const engine::wml::Document result = engine::wml::Document::open(out);
        // Landscape was passed to create; the reread document reports it as 1.
        QCOMPARE(result.orientation(), 1);
        const Written w(result);
        // Three sources with breaks keep two breaks once the last one is backspaced away: two
        // next-page section starts and zero page-break runs.
        QCOMPARE(w.count("//w:sectPr[w:type/@w:val='nextPage']"), 2);
        QCOMPARE(w.count("//w:br[@w:type='page']"), 0);
        const QString text = result.plainText();
        // Each source's text must come after the previous one's, and nothing may follow the third
        // source's last text.
        QVERIFY(text.indexOf(QStringLiteral("Gamma")) <
                text.indexOf(QStringLiteral("Picture follows")));
        QVERIFY(text.indexOf(QStringLiteral("Picture above")) <
                text.indexOf(QStringLiteral("Mono Heading")));
        QVERIFY(text.endsWith(QStringLiteral("Mono body text")));
        // The copy offered the package and text for other programs.
        const QMimeData* data = driver.clipboard.mimeData();
        QVERIFY(data->hasFormat(QString::fromLatin1(engine::wml::PackageMimeType)));
        QVERIFY(data->text().contains(QStringLiteral("Mono body text")));
        QVERIFY(data->html().contains(QStringLiteral("Mono Heading")));
    }

    void savedResultIsReusedOnlyWhileTheFileIsUnchanged() {
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("Joined.doc"));
        Driver driver;
        driver.join({fixturePath("numbered_list.docx"), fixturePath("image_inline.docx")}, out,
                    false);
        // The first append reopens the file that create saved, which must be answered from memory
        // at least once.
        const int reused = driver.factory->savedDocumentReuses();
        QVERIFY(reused >= 1);

        // Another program replaces the file: the next open reads the disk.
        engine::wml::Document::fromText(QStringLiteral("replaced on disk")).save(out);
        // The clipboard still holds the second source's copy, so each append adds that source's
        // content once more.
        driver.append(out, false, false);
        QCOMPARE(driver.factory->savedDocumentReuses(), reused);
        QVERIFY(engine::wml::Document::open(out).plainText().startsWith(
            QStringLiteral("replaced on disk")));

        // Untouched since our save: answered from memory, same result as from disk.
        driver.append(out, false, false);
        // The file now holds the replaced text plus two appended copies of the second source,
        // hence two occurrences of 'Picture follows'.
        QCOMPARE(driver.factory->savedDocumentReuses(), reused + 1);
        QCOMPARE(
            engine::wml::Document::open(out).plainText().count(QStringLiteral("Picture follows")),
            2);
    }

    // The finished result shrinks and stays the result kept in memory; a file another program
    // wrote since is left as it is.
    void finishingWritesOnlyTheResultItKeeps() {
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("Joined.doc"));
        Driver driver;
        driver.join({fixturePath("numbered_list.docx"), fixturePath("image_inline.docx")}, out,
                    true);
        // The size with breaks still in place; FinishDocument must write a smaller file with
        // identical text.
        const qint64 grown = QFileInfo(out).size();
        const QString text = engine::wml::Document::open(out).plainText();
        driver.factory->FinishDocument(out);
        QVERIFY(QFileInfo(out).size() < grown);
        QCOMPARE(engine::wml::Document::open(out).plainText(), text);
        const int reused = driver.factory->savedDocumentReuses();
        // The finished file is still the result kept in memory, so reopening it counts as a reuse;
        // the join's one 'Picture follows' plus this append's make two.
        driver.append(out, false, false);
        QCOMPARE(driver.factory->savedDocumentReuses(), reused + 1);
        QCOMPARE(
            engine::wml::Document::open(out).plainText().count(QStringLiteral("Picture follows")),
            2);

        // Once another program has written the file, FinishDocument must leave its bytes exactly
        // as they are read here.
        engine::wml::Document::fromText(QStringLiteral("replaced on disk")).save(out);
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray replaced = file.readAll();
        file.close();
        driver.factory->FinishDocument(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), replaced);
    }

    void plainTextFallsBackToParagraphs() {
        Driver driver;
        // Only plain text on the clipboard, with no package or HTML for a formatted paste.
        driver.clipboard.setMimeData(new QMimeData);
        const_cast<QMimeData*>(driver.clipboard.mimeData())->setText(QStringLiteral("one\ntwo"));
        auto app = driver.factory->CreateObject(join::automation::ProgId);
        app->Documents().Add();
        // The formatted paste throws with this clipboard; plain Paste then turns each line into a
        // paragraph, read back as 'one\ntwo'.
        QVERIFY_THROWS_EXCEPTION(platform::Failure, app->Selection().PasteAndFormat(0));
        app->Selection().Paste();
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("Joined.doc"));
        app->ActiveDocument().SaveAs(out);
        app->Quit();
        QCOMPARE(engine::wml::Document::open(out).plainText(), QStringLiteral("one\ntwo"));
    }

    void failuresNameTheFile() {
        Driver driver;
        auto app = driver.factory->CreateObject(join::automation::ProgId);
        try {
            // Opening a missing file must fail with a description that names the file.
            app->Documents().Open(QStringLiteral("/nonexistent/folder/Report.docx"));
            QFAIL("opened");
        } catch (const platform::Failure& e) {
            QVERIFY(e.description().contains(QStringLiteral("Report.docx")));
        }
        // No document is open, so asking for the active one throws.
        QVERIFY_THROWS_EXCEPTION(platform::Failure, app->ActiveDocument());
        QVERIFY_THROWS_EXCEPTION(platform::Failure,
                                 driver.factory->CreateObject(QStringLiteral("Other.Application")));
        app->Quit();
        // After Quit the application refuses further calls.
        QVERIFY_THROWS_EXCEPTION(platform::Failure, app->Documents());
    }
};

QTEST_MAIN(TestEngineAutomation)
#include "tst_engineautomation.moc"
