/*
 * Tests the add-files command of the document list window, first with fake dialogs and then with
 * Qt's real file dialog. The fake-dialog tests queue an answer string in
 * window.desktop.dialogs.openAnswers, call addFiles, and compare the listed paths. A multi-file
 * answer is a folder followed by each name, all separated by NUL, and the list turns it into full
 * paths. NameFiltersFromFilter and FileNameTextFromSelection are checked on their own: one turns a
 * bar-separated filter into Qt name filters, the other turns a Qt selection back into
 * NUL-separated text. The qtDialog tests call QtFileDialogs::showOpen for real, with a
 * DialogAnswer alive in the same scope to answer the dialog in the user's place.
 */
#include "ListWindow.h"

#include "app/AddFiles.h"
#include "desktop/QtPlatform.h"
#include "frame/Paths.h"

#include <functional>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTimer>

using doclisttest::ListWindow;

namespace {

// Separates the folder from each name, and each name from the next, in a multi-file answer; as a
// QChar it can be appended straight into a QString.
const QChar Nul(0);

// A dialog that cannot be shown at all.
class BrokenDialogs : public fakes::FileDialogs {
public:
    // Throws on every call, so otherFailureIsReported can check that addFiles turns the failure's
    // message into a warning and lists nothing.
    QString showOpen(const platform::OpenFilesRequest&) override {
        throw platform::Failure(QStringLiteral("The dialog could not be shown"));
    }
};

// Answers the modal file dialog of its scope as a user would, once it is up. The dialog loads its
// folder in the background and may drop a typed answer meanwhile, so it is answered again until
// it closes.
class DialogAnswer {
public:
    // The timer fires on the event loop that the modal dialog runs while showOpen blocks, so
    // answer_ runs from inside that call; ticks with no QFileDialog as active modal widget do
    // nothing, and answer_ must tolerate being called on many ticks.
    explicit DialogAnswer(std::function<void(QFileDialog&)> answer) : answer_(std::move(answer)) {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
                answer_(*dialog);
        });
        // Polls every 50 ms until this object goes out of scope.
        poll_.start(50);
    }

private:
    std::function<void(QFileDialog&)> answer_;
    // Declared after answer_, so it is destroyed first and no tick can reach a destroyed callback.
    QTimer poll_;
};

// Wraps each name in double quotes and joins them with spaces, the form a typed multi-file answer
// takes in the dialog's name box; {"002-xx.doc", "001-xx.doc"} gives "\"002-xx.doc\"
// \"001-xx.doc\"".
QString Quoted(const QStringList& names) {
    QStringList quoted;
    for (const QString& name : names)
        quoted << QLatin1Char('"') + name + QLatin1Char('"');
    return quoted.join(QLatin1Char(' '));
}

} // namespace

class TestAddFiles : public QObject {
    Q_OBJECT
private slots:
    // One click must send exactly one request, with no preset file name. The filter is made of
    // description|patterns pairs, with semicolons between the patterns.
    void request() {
        ListWindow window;
        QTest::mouseClick(window.form->addFilesButton, Qt::LeftButton);
        QCOMPARE(window.desktop.dialogs.requests.size(), size_t(1));
        const platform::OpenFilesRequest& request = window.desktop.dialogs.requests.front();
        QCOMPARE(request.fileName, QString());
        QCOMPARE(request.flags, 2621953);
        QCOMPARE(request.title, QStringLiteral("Add File(s) - Hold Ctrl to select multiple files"));
        QCOMPARE(request.filter,
                 QStringLiteral("All Supported Documents|*.docx;*.docm;*.dotx;*.dotm;*.doc;*.rtf;"
                                "*.odt;*.html;*.htm;*.txt|Word Documents (*.do*)|*.do*|"
                                "All Files (*.*)|*.*"));
    }

    // An empty answer is a cancel and leaves only the listed path. A single path is added exactly
    // as given, even with a doubled slash or when it is already listed. A NUL-separated answer
    // becomes folder + "/" + name for each name, in the answer's order, and a root folder "/"
    // gives "/A.doc", not "//A.doc". The busy row checks that a busy window still adds.
    void answers_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<QStringList>("expected");
        const QString listed = QStringLiteral("/d/Listed.doc");
        QTest::newRow("cancel") << QString() << false << QStringList{listed};
        QTest::newRow("one file") << "/docs/A.doc" << false << QStringList{listed, "/docs/A.doc"};
        QTest::newRow("one file is taken as it stands")
            << "/docs//A.doc" << false << QStringList{listed, "/docs//A.doc"};
        QTest::newRow("the same file again") << listed << false << QStringList{listed, listed};
        QTest::newRow("two files, in the dialog's order")
            << QString("/docs") + Nul + "B.doc" + Nul + "A.doc" << false
            << QStringList{listed, "/docs/B.doc", "/docs/A.doc"};
        QTest::newRow("two files at the root") << QString("/") + Nul + "A.doc" + Nul + "B.doc"
                                               << false << QStringList{listed, "/A.doc", "/B.doc"};
        QTest::newRow("while busy") << QString("/docs") + Nul + "A.doc" + Nul + "B.doc" << true
                                    << QStringList{listed, "/docs/A.doc", "/docs/B.doc"};
    }
    // Every row expects no message at all, so none of these answers counts as a failure.
    void answers() {
        QFETCH(QString, answer);
        QFETCH(bool, busy);
        QFETCH(QStringList, expected);
        ListWindow window({QStringLiteral("/d/Listed.doc")});
        window.setBusy(busy);
        window.desktop.dialogs.openAnswers.push_back(answer);
        window.form->addFiles();
        QCOMPARE(window.paths(), expected);
        QVERIFY(window.desktop.messages.shown.empty());
    }

    // Qt's dialog has no fixed buffer for the names, so no count is too many.
    void manyFiles() {
        // Builds one answer with 5000 names and the expected paths in the same order.
        ListWindow window;
        QString answer = QStringLiteral("/docs");
        QStringList expected;
        for (int i = 0; i < 5000; ++i) {
            const QString name = QStringLiteral("Document number %1.doc").arg(i);
            answer += Nul + name;
            expected << QStringLiteral("/docs/") + name;
        }
        window.desktop.dialogs.openAnswers.push_back(answer);
        window.form->addFiles();
        QCOMPARE(window.paths(), expected);
        QVERIFY(window.desktop.messages.shown.empty());
    }

    // The warning text comes from frame::ApplicationErrorText, applied to the failure's message, a
    // location string and 112.
    void otherFailureIsReported() {
        BrokenDialogs dialogs;
        ListWindow window({}, &dialogs);
        window.form->addFiles();
        QCOMPARE(window.paths(), QStringList());
        QCOMPARE(window.desktop.messages.texts(QStringLiteral("warning")),
                 QStringList{frame::ApplicationErrorText(
                     QStringLiteral("The dialog could not be shown"),
                     QStringLiteral("in Folionex2021/08/31.Form1.PushButton1_Click "), 112)});
    }

    // Each description|patterns pair becomes one Qt filter, and its parenthesised list is rebuilt
    // from the patterns with spaces. "Text (*.txt;*.md)|*.txt;*.md" gives "Text (*.txt *.md)", a
    // description without a list gains one, and "*.*" becomes "*".
    void nameFilters_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("the button's filter")
            << app::OpenFilesFilter()
            << QStringList{"All Supported Documents (*.docx *.docm *.dotx *.dotm *.doc *.rtf *.odt "
                           "*.html *.htm *.txt)",
                           "Word Documents (*.do*)", "All Files (*)"};
        QTest::newRow("several patterns")
            << "Text (*.txt;*.md)|*.txt;*.md" << QStringList{"Text (*.txt *.md)"};
        QTest::newRow("patterns not shown")
            << "Documents|*.doc" << QStringList{"Documents (*.doc)"};
    }
    void nameFilters() {
        QFETCH(QString, filter);
        QFETCH(QStringList, expected);
        QCOMPARE(desktop::NameFiltersFromFilter(filter), expected);
    }

    // An empty selection gives empty text and one path stays as it is. Several paths from one
    // folder give the folder, then NUL and each name, in the selection's order; at the root the
    // folder is "/".
    void selectionText_data() {
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing") << QStringList() << QString();
        QTest::newRow("one") << QStringList{"/docs/A.doc"} << "/docs/A.doc";
        QTest::newRow("two") << QStringList{"/docs/B.doc", "/docs/A.doc"}
                             << QString("/docs") + Nul + "B.doc" + Nul + "A.doc";
        QTest::newRow("two at the root")
            << QStringList{"/A.doc", "/B.doc"} << QString("/") + Nul + "A.doc" + Nul + "B.doc";
    }
    void selectionText() {
        QFETCH(QStringList, chosen);
        QFETCH(QString, expected);
        QCOMPARE(desktop::FileNameTextFromSelection(chosen), expected);
    }

    void selectionFromTwoFolders() {
        // Names alone after one folder would point the second path at the wrong file.
        QVERIFY_THROWS_EXCEPTION(
            platform::Failure, desktop::FileNameTextFromSelection({"/docs/A.doc", "/other/B.doc"}));
    }

    // nameLength is the full length of each file name, ".doc" included; the cancel row still
    // creates two files.
    void qtDialog_data() {
        QTest::addColumn<int>("files");
        QTest::addColumn<int>("nameLength");
        QTest::addColumn<bool>("cancel");
        QTest::newRow("cancel") << 2 << 10 << true;
        QTest::newRow("one file") << 1 << 10 << false;
        QTest::newRow("two files") << 2 << 10 << false;
    }
    void qtDialog() {
        QFETCH(int, files);
        QFETCH(int, nameLength);
        QFETCH(bool, cancel);
        QTemporaryDir folder;
        QStringList names;
        for (int i = 0; i < files; ++i) {
            // Chosen in reverse name order: the answer keeps the user's order.
            const QString stem = QStringLiteral("%1-").arg(files - i, 3, 10, QLatin1Char('0'));
            // Pads with 'x' to nameLength characters: 10 - 4 - 4 gives two, as in "002-xx.doc".
            names << stem + QString(nameLength - stem.size() - 4, QLatin1Char('x')) + ".doc";
            QFile file(folder.filePath(names.back()));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // The same request the add-files button sends, built from the app's own constants.
        platform::OpenFilesRequest request{QString(), app::OpenFilesFlags, app::OpenFilesTitle(),
                                           app::OpenFilesFilter()};
        QString title;
        QStringList nameFilters;
        // Starts at AnyFile, so the ExistingFiles check can pass only if showOpen set that mode.
        QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
        DialogAnswer user([&](QFileDialog& dialog) {
            title = dialog.windowTitle();
            nameFilters = dialog.nameFilters();
            fileMode = dialog.fileMode();
            if (cancel) {
                dialog.reject();
                return;
            }
            // Typed as a user would; selectFile() leaves a focused name box alone.
            dialog.setDirectory(folder.path());
            // If the dialog has no child with this name, rejecting ends the modal loop, so the
            // test fails on its comparisons instead of waiting.
            auto* typed = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (typed == nullptr) {
                dialog.reject();
                return;
            }
            typed->setText(names.size() == 1 ? names.front() : Quoted(names));
            QMetaObject::invokeMethod(&dialog, "accept");
        });
        desktop::QtFileDialogs dialogs;
        // Blocks until the dialog closes; the DialogAnswer callback runs during this call and
        // fills title, nameFilters and fileMode.
        const QString answer = dialogs.showOpen(request);
        QCOMPARE(title, app::OpenFilesTitle());
        QCOMPARE(nameFilters, desktop::NameFiltersFromFilter(app::OpenFilesFilter()));
        QCOMPARE(fileMode, QFileDialog::ExistingFiles);
        // Several files must come back as the canonical folder, then the names in typed order (002
        // before 001), which shows the answer is not re-sorted.
        if (cancel)
            QCOMPARE(answer, QString());
        else if (files == 1)
            QCOMPARE(answer, folder.filePath(names.front()));
        else
            QCOMPARE(answer, QDir(folder.path()).canonicalPath() + Nul + names.join(Nul));
    }

    // Qt's dialog has no names buffer: all 5,000 files of a folder, chosen with Ctrl+A.
    void qtDialogTakesEveryChosenFile() {
        QTemporaryDir folder;
        QStringList names;
        // Four-digit numbers make text order match numeric order, which the sort and comparison
        // below rely on.
        for (int i = 0; i < 5000; ++i) {
            names
                << QStringLiteral("Chapter %1 of a long book.docx").arg(i, 4, 10, QLatin1Char('0'));
            QFile file(folder.filePath(names.back()));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        bool shown = false;
        DialogAnswer user([&](QFileDialog& dialog) {
            // Points the dialog at the folder on the first tick only; later ticks only check the
            // view.
            if (!shown)
                dialog.setDirectory(folder.path());
            shown = true;
            auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
            if (view == nullptr) {
                dialog.reject();
                return;
            }
            // The folder loads in the background; the user waits for all of it.
            if (view->model()->rowCount(view->rootIndex()) < names.size())
                return;
            // Selects every row of the folder, which the view holds only once the row count above
            // reaches all 5000.
            view->selectAll();
            QMetaObject::invokeMethod(&dialog, "accept");
        });
        desktop::QtFileDialogs dialogs;
        const QString answer = dialogs.showOpen(
            {QString(), app::OpenFilesFlags, app::OpenFilesTitle(), app::OpenFilesFilter()});
        // In the view's order, which is the dialog's own business.
        QStringList parts = answer.split(Nul);
        // The first part is the canonical folder; the rest are names, sorted before comparing
        // because the view decides their order.
        QCOMPARE(parts.takeFirst(), QDir(folder.path()).canonicalPath());
        parts.sort();
        QCOMPARE(parts, names);
    }
};

QTEST_MAIN(TestAddFiles)
#include "tst_addfiles.moc"
