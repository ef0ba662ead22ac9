#pragma once

// The desktop services as Qt provides them.

#include "platform/CoreEventLoop.h"
#include "platform/DisplayText.h"
#include "platform/MemoryClipboard.h"
#include "platform/PlatformServices.h"

#include <QPointer>
#include <QWidget>

namespace desktop {

class QtMessageBoxes : public platform::MessageBoxes {
public:
    void setOwner(QWidget* owner) { owner_ = owner; }
    void showMessage(const QString& text, const QString& caption) override;
    bool askYesNo(const QString& text, const QString& caption) override;
    void showWarning(const QString& text, const QString& caption) override;
    QString inputText(const QString& prompt, const QString& caption,
                      const QString& preset) override;
    void showDocument(const QString& markdown, const QString& caption) override;
    // A password field, "Use this password for the others", Open and Skip.
    PasswordAnswer askPassword(const QString& document, bool wrong,
                               const QString& caption) override;
    platform::ClosingChoice showClosingMessage(const QString& text, const QString& caption,
                                               const QString& resultPath) override;

private:
    QPointer<QWidget> owner_;
};

// Turns "Name (*.x)|*.x|Other (*.*)|*.*" into Qt's name filters; "*.*" matches every file.
QStringList NameFiltersFromFilter(const QString& filter);
// Builds the dialog's file-name text from the chosen paths (one path, or folder + NUL + names).
// Throws Failure when several paths do not share one folder.
QString FileNameTextFromSelection(const QStringList& chosenPaths);

class QtFileDialogs : public platform::FileDialogs {
public:
    void setOwner(QWidget* owner) { owner_ = owner; }
    QString showOpen(const platform::OpenFilesRequest& request) override;
    QString browseForFolder(const QString& prompt, const QString& startFolder) override;
    QString showSave(const QString& title, const QString& filter, const QString& fileName) override;

private:
    QPointer<QWidget> owner_;
};

// One INI file per application name in the user's configuration folder; sections are groups.
class QtSettingsStore : public platform::SettingsStore {
public:
    std::optional<QString> read(const QString& application, const QString& section,
                                const QString& key) override;
    void write(const QString& application, const QString& section, const QString& key,
               const QString& value) override;
    static QString fileOf(const QString& application);
};

class QtShell : public platform::Shell {
public:
    bool open(const QString& path) override;
    QString desktopFolder() override;
};

// All of the above, for the program's own use.
struct QtPlatform {
    QtMessageBoxes messages;
    QtFileDialogs dialogs;
    QtSettingsStore settings;
    QtShell shell;
    // A join's clipboard is the program's own: the user's clipboard is never read or replaced,
    // and nothing the user copies elsewhere during a join reaches the result.
    platform::MemoryClipboard clipboard;
    platform::CoreEventLoop events;
    platform::Services services() {
        return platform::Services{messages, dialogs, settings, shell, clipboard, events};
    }
    void setOwner(QWidget* owner) {
        messages.setOwner(owner);
        dialogs.setOwner(owner);
    }
};

} // namespace desktop
