#include "desktop/QtPlatform.h"

#include "platform/Failure.h"

#include <cstdlib>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

namespace desktop {

void QtMessageBoxes::showMessage(const QString& text, const QString& caption) {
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
    return accepted ? answer : QString();
}

QStringList NameFiltersFromFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList nameFilters;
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
                QStringLiteral("The selected files must all lie in one folder: \"%1\" "
                               "is not in \"%2\"")
                    .arg(path, folder),
                platform::ErrorNumber::InvalidArgument);
        text += QChar(0) + chosen.fileName();
    }
    return text;
}

QString QtFileDialogs::showOpen(const platform::OpenFilesRequest& request) {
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

QString QtFileDialogs::browseForFolder(const QString& prompt, const QString& startFolder) {
    QString chosen = QFileDialog::getExistingDirectory(owner_, prompt, startFolder);
    while (chosen.size() > 1 && chosen.endsWith(QLatin1Char('/')))
        chosen.chop(1);
    return chosen;
}

QString QtSettingsStore::fileOf(const QString& application) {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1Char('/') + application + QStringLiteral(".ini");
}

std::optional<QString> QtSettingsStore::read(const QString& application, const QString& section,
                                             const QString& key) {
    QSettings store(fileOf(application), QSettings::IniFormat);
    const QString path = section + QLatin1Char('/') + key;
    if (!store.contains(path))
        return std::nullopt;
    return store.value(path).toString();
}

void QtSettingsStore::write(const QString& application, const QString& section, const QString& key,
                            const QString& value) {
    QSettings store(fileOf(application), QSettings::IniFormat);
    store.setValue(section + QLatin1Char('/') + key, value);
    // Written at the moment of the change: the program may end at once afterwards.
    store.sync();
}

void QtShell::open(const QString& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QString QtShell::desktopFolder() {
    // Many Linux desktops have no desktop folder; a result must land somewhere that exists.
    for (const auto location :
         {QStandardPaths::DesktopLocation, QStandardPaths::DocumentsLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    }
    return QDir::homePath();
}

} // namespace desktop
