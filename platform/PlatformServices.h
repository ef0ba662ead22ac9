#pragma once

// Small interfaces to what the desktop provides. The window and the modules receive them at
// construction; the program passes the Qt-backed ones (QtPlatform.h), tests pass fakes.

#include <memory>
#include <optional>
#include <QPoint>
#include <QString>
#include <QStringList>

class QMimeData;
class QWidget;

namespace platform {

// What the user chose in the message that ends a join.
enum class ClosingChoice { Close, OpenResult, ShowInFolder };

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // OK button, no icon.
    virtual void showMessage(const QString& text, const QString& caption) = 0;
    // Yes and No buttons, no icon; true for Yes.
    virtual bool askYesNo(const QString& text, const QString& caption) = 0;
    // OK button, exclamation icon.
    virtual void showWarning(const QString& text, const QString& caption) = 0;
    // Text entry with OK and Cancel; Cancel gives empty text.
    virtual QString inputText(const QString& prompt, const QString& caption,
                              const QString& preset) = 0;
    // A longer text written in Markdown, with an OK button; where nothing renders it, the text
    // is shown as it is.
    virtual void showDocument(const QString& markdown, const QString& caption) {
        showMessage(markdown, caption);
    }
    struct PasswordAnswer {
        // None: the user skipped the document.
        std::optional<QString> password;
        // The password is to be tried on the other protected documents of the join as well.
        bool forOthers = false;
    };
    // Asks for the password of the protected document `document`, saying so when the password
    // given before was wrong (`wrong`). Where no one can answer, the document is skipped.
    virtual PasswordAnswer askPassword(const QString& document, bool wrong,
                                       const QString& caption) {
        (void)document, (void)wrong, (void)caption;
        return {};
    }

    // The message that ends a join. With a `resultPath` the join made that result, which the box
    // may name and offer to open or show in its folder.
    virtual ClosingChoice showClosingMessage(const QString& text, const QString& caption,
                                             const QString& resultPath) {
        Q_UNUSED(resultPath);
        showMessage(text, caption);
        return ClosingChoice::Close;
    }
};

struct OpenFilesRequest {
    QString fileName;
    int flags = 0;
    QString title;
    QString filter; // "Name (*.x)|*.x|Other (*.*)|*.*"
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The dialog's file-name text: empty when cancelled; one full path; or the folder followed by
    // NUL + name for each chosen file, however many were chosen.
    virtual QString showOpen(const OpenFilesRequest& request) = 0;
    // Modal folder picker. A root comes back as "/", other folders without a trailing "/";
    // empty text when cancelled.
    virtual QString browseForFolder(const QString& prompt, const QString& startFolder) = 0;
    // Modal save dialog starting at `fileName`, with a filter as OpenFilesRequest has it. The
    // chosen path, or empty text when cancelled; replacing a file was confirmed by the user.
    virtual QString showSave(const QString& title, const QString& filter,
                             const QString& fileName) = 0;
};

// The per-user settings store: text values by application, section and key.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::optional<QString> read(const QString& application, const QString& section,
                                        const QString& key) = 0;
    virtual void write(const QString& application, const QString& section, const QString& key,
                       const QString& value) = 0;
};

class Shell {
public:
    virtual ~Shell() = default;
    // Opens a document or folder with its associated program; false when the desktop could not
    // hand it to one (it does not say why).
    virtual bool open(const QString& path) = 0;
    // The user's desktop folder, without a trailing separator; empty when it cannot be determined.
    virtual QString desktopFolder() = 0;
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual bool hasFormat(const QString& mimeType) = 0;
    // Null when the clipboard holds nothing.
    virtual const QMimeData* mimeData() = 0;
    // Takes ownership.
    virtual void setMimeData(QMimeData* data) = 0;
    virtual void clear() = 0;
};

// Pending events, sleeping and ending the program.
class EventLoop {
public:
    virtual ~EventLoop() = default;
    virtual void processEvents() = 0;
    virtual void sleep(int milliseconds) = 0;
    [[noreturn]] virtual void endProgram() = 0;
};

// Everything a window or batch run needs from the desktop, owned elsewhere.
struct Services {
    MessageBoxes& messages;
    FileDialogs& dialogs;
    SettingsStore& settings;
    Shell& shell;
    Clipboard& clipboard;
    EventLoop& events;
};

} // namespace platform

namespace platform {

// The window-wide mouse pointer; the hourglass doubles as the busy marker.
enum class Pointer { Default = 0, Hourglass = 11, Custom = 99 };

class WindowPointer {
public:
    virtual ~WindowPointer() = default;
    virtual Pointer mousePointer() const = 0;
    virtual void setMousePointer(Pointer pointer) = 0;
};

} // namespace platform
