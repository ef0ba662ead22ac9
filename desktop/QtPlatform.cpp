/*
 * Provides the platform services through Qt. Message boxes and dialogs run modally with exec() and
 * are parented to the owner widget. File dialogs turn pipe-separated filters into Qt name filters,
 * and several chosen files into one NUL-separated text. Settings live in an INI store with one
 * file per application, and shell helpers open paths and find a desktop folder. A settings write
 * builds the new content in a temporary copy edited by QSettings, then replaces the whole file
 * through NewFile.
 */
#include "desktop/QtPlatform.h"

#include "desktop/ClosingMessage.h"

#include "base/NewFile.h"
#include "base/TemporaryFolders.h"
#include "platform/Failure.h"

#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <unistd.h>

namespace desktop {

// Texts of fifteen or more line breaks go through ClosingMessage without a result path, so only OK
// is offered; shorter ones use a plain QMessageBox.
void QtMessageBoxes::showMessage(const QString& text, const QString& caption) {
    // A long list in a plain box grows past the screen, its OK button out of reach.
    if (NeedsScrolling(text)) {
        ClosingMessage box(text, caption, {}, owner_);
        box.exec();
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, caption, platform::DisplayText(text), QMessageBox::Ok,
                    owner_);
    box.exec();
}

bool QtMessageBoxes::askYesNo(const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::NoIcon, caption, platform::DisplayText(text),
                    QMessageBox::Yes | QMessageBox::No, owner_);
    return box.exec() == QMessageBox::Yes;
}

void QtMessageBoxes::showWarning(const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::Warning, caption, platform::DisplayText(text), QMessageBox::Ok,
                    owner_);
    box.exec();
}

QString QtMessageBoxes::inputText(const QString& prompt, const QString& caption,
                                  const QString& preset) {
    bool accepted = false;
    const QString answer = QInputDialog::getText(owner_, caption, platform::DisplayText(prompt),
                                                 QLineEdit::Normal, preset, &accepted);
    // Cancel gives a null string even if text was typed.
    return accepted ? answer : QString();
}

void QtMessageBoxes::showDocument(const QString& markdown, const QString& caption) {
    QDialog dialog(owner_);
    dialog.setWindowTitle(caption);
    auto* text = new QTextBrowser(&dialog);
    // Links in the Markdown open through the desktop's handler, not inside the browser.
    text->setOpenExternalLinks(true);
    text->setMarkdown(markdown);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(text);
    layout->addWidget(buttons);
    dialog.resize(640, 480);
    dialog.exec();
}

platform::ClosingChoice QtMessageBoxes::showClosingMessage(const QString& text,
                                                           const QString& caption,
                                                           const QString& resultPath) {
    ClosingMessage box(text, caption, resultPath, owner_);
    box.exec();
    // Close unless Open Result or Show in Folder was pressed.
    return box.choice();
}

QStringList NameFiltersFromFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList nameFilters;
    // The filter alternates description and patterns; a last description without patterns is
    // dropped. Example: "Word (*.doc;*.docx)|*.doc;*.docx|All (*.*)|*.*" becomes "Word (*.doc
    // *.docx)" and "All (*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // "*.*" means every file, also one without a dot in its name.
        for (QString& pattern : patterns)
            if (pattern.trimmed() == QStringLiteral("*.*"))
                pattern = QStringLiteral("*");
        // Qt reads the patterns from the parentheses that end the entry; a description that
        // already shows its patterns gets them replaced, not repeated.
        QString description = parts[i];
        const QString shown = QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')');
        if (description.endsWith(shown))
            description.chop(shown.size());
        nameFilters << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                           QLatin1Char(')');
    }
    return nameFilters;
}

// One path is returned as it is. Several become the folder followed by a NUL and each file name:
// /a/x and /a/y give "/a", NUL, "x", NUL, "y".
QString FileNameTextFromSelection(const QStringList& chosenPaths) {
    if (chosenPaths.isEmpty())
        return {};
    if (chosenPaths.size() == 1)
        return chosenPaths.front();
    const QString folder = QFileInfo(chosenPaths.front()).absolutePath();
    QString text = folder;
    for (const QString& path : chosenPaths) {
        const QFileInfo chosen(path);
        // The answer names one folder; names typed from elsewhere cannot be told apart.
        if (chosen.absolutePath() != folder)
            throw platform::Failure(
                QCoreApplication::translate("desktop::QtPlatform",
                                            "The selected files must all lie in one folder: \"%1\" "
                                            "is not in \"%2\"")
                    .arg(path, folder),
                platform::ErrorNumber::InvalidArgument);
        text += QChar(0) + chosen.fileName();
    }
    return text;
}

QString QtFileDialogs::showOpen(const platform::OpenFilesRequest& request) {
    // Only this bit of request.flags is read; every other bit is ignored.
    constexpr int AllowMultiSelect = 512;
    QFileDialog dialog(owner_, request.title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode((request.flags & AllowMultiSelect) != 0 ? QFileDialog::ExistingFiles
                                                               : QFileDialog::ExistingFile);
    dialog.setNameFilters(NameFiltersFromFilter(request.filter));
    dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return FileNameTextFromSelection(dialog.selectedFiles());
}

QString QtFileDialogs::showSave(const QString& title, const QString& filter,
                                const QString& fileName) {
    QFileDialog dialog(owner_, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(NameFiltersFromFilter(filter));
    dialog.selectFile(fileName);
    // An accepted dialog with no selection counts as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

QString QtFileDialogs::browseForFolder(const QString& prompt, const QString& startFolder) {
    QString chosen = QFileDialog::getExistingDirectory(owner_, prompt, startFolder);
    // Trailing slashes are dropped but a lone "/" stays, so "/home/u/" becomes "/home/u"; a
    // cancelled dialog gives empty text.
    while (chosen.size() > 1 && chosen.endsWith(QLatin1Char('/')))
        chosen.chop(1);
    return chosen;
}

QString QtSettingsStore::fileOf(const QString& application) {
    // Example: the application "Join" gives Join.ini directly in the generic configuration folder.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1Char('/') + application + QStringLiteral(".ini");
}

std::optional<QString> QtSettingsStore::read(const QString& application, const QString& section,
                                             const QString& key) {
    QSettings store(fileOf(application), QSettings::IniFormat);
    // The section is the QSettings group: section "Main" and key "Width" read "Main/Width".
    const QString path = section + QLatin1Char('/') + key;
    // A missing key gives nullopt, so it can be told from a stored empty value.
    if (!store.contains(path))
        return std::nullopt;
    return store.value(path).toString();
}

namespace {

// The settings text of `file` with one value set: QSettings edits a copy in a private folder, so
// it never writes the file itself (it would follow a link there).
std::optional<QByteArray> WithValue(const QString& file, const QString& key, const QString& value) {
    // The temporary folder and the copy in it are removed when work goes out of scope, on every
    // return.
    QTemporaryDir work(base::TemporaryFolderTemplate());
    QFile current, edited(work.filePath(QStringLiteral("settings.ini")));
    // O_NOFOLLOW makes the open fail on a link, and O_NONBLOCK keeps a FIFO from blocking it; when
    // the open fails, the copy starts empty.
    const int fd =
        ::open(QFile::encodeName(file).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    // On success the QFile owns the descriptor and closes it; on failure it is closed here.
    if (fd >= 0 && !current.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    if (!work.isValid() || !edited.open(QIODevice::WriteOnly) ||
        (current.isOpen() && edited.write(current.readAll()) < 0))
        return std::nullopt;
    // Closed so that QSettings alone reads and writes the complete copy.
    edited.close();
    {
        // The inner scope destroys QSettings before the copy is read back.
        QSettings store(edited.fileName(), QSettings::IniFormat);
        store.setValue(key, value);
        store.sync();
        // A sync() failure shows in status(); the new content is then not used.
        if (store.status() != QSettings::NoError)
            return std::nullopt;
    }
    if (!edited.open(QIODevice::ReadOnly))
        return std::nullopt;
    return edited.readAll();
}

} // namespace

void QtSettingsStore::write(const QString& application, const QString& section, const QString& key,
                            const QString& value) {
    const QString file = fileOf(application);
    // The configuration folder is created first so the new file can be made in it.
    QDir().mkpath(QFileInfo(file).path());
    // Written at the moment of the change, the file replaced whole: the program may end at once
    // afterwards. A link or a special file in its place is refused.
    base::NewFile fresh(file);
    std::optional<QByteArray> text;
    // The new content is built only once the replacement file is open.
    if (fresh.open())
        text = WithValue(file, section + QLatin1Char('/') + key, value);
    // A failure is only logged, with NewFile's error text when it has one and the file path
    // otherwise; nothing is thrown.
    if (!text || !fresh.write(*text) || !fresh.commit())
        qWarning().noquote() << QStringLiteral("The settings cannot be saved: %1.")
                                    .arg(fresh.errorString().isEmpty() ? file
                                                                       : fresh.errorString());
}

bool QtShell::open(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QString QtShell::desktopFolder() {
    // Many Linux desktops have no desktop folder; a result must land somewhere that exists.
    for (const auto location :
         {QStandardPaths::DesktopLocation, QStandardPaths::DocumentsLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        // Tried in order: desktop, then documents, then the home folder. A folder counts only when
        // its path is known and names an existing folder.
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    }
    return QDir::homePath();
}

} // namespace desktop
