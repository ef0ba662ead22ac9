/*
 * Implements the platform message boxes, file dialogs, settings store, shell, clipboard and event
 * loop for tests. Every call is recorded in public members, and each answer is taken from the
 * front of a queue the test fills beforehand; an empty queue gives false or an empty value.
 * Settings live in one map keyed by application, section and key joined with '/'. The event loop
 * never waits or exits: it counts pumps, adds up requested sleeps and throws EndProgram. Desktop
 * holds one of each and builds the services bundle from them.
 */
#pragma once

// Stand-ins for the desktop services: they record what the program shows and answer as told.

#include "frame/ErrorTrap.h"
#include "platform/PlatformServices.h"

#include <deque>
#include <functional>
#include <memory>
#include <QMap>
#include <QMimeData>
#include <QStringList>
#include <stdexcept>

namespace fakes {

struct ShownMessage {
    QString kind; // "message", "question", "warning", "input", "document", "password"
    QString text;
    QString caption;
};

class MessageBoxes : public platform::MessageBoxes {
public:
    void showMessage(const QString& text, const QString& caption) override {
        shown.push_back({QStringLiteral("message"), text, caption});
        if (onShow)
            onShow();
    }
    // Each answer is used once, in order; with no answers left the question is answered no.
    bool askYesNo(const QString& text, const QString& caption) override {
        shown.push_back({QStringLiteral("question"), text, caption});
        if (onShow)
            onShow();
        if (yesNoAnswers.empty())
            return false;
        const bool answer = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return answer;
    }
    void showWarning(const QString& text, const QString& caption) override {
        shown.push_back({QStringLiteral("warning"), text, caption});
        if (onShow)
            onShow();
    }
    // Unlike the other kinds, input does not call onShow. The preset is kept for the test to
    // inspect, and an empty queue gives an empty string.
    QString inputText(const QString& prompt, const QString& caption,
                      const QString& preset) override {
        shown.push_back({QStringLiteral("input"), prompt, caption});
        lastPreset = preset;
        if (inputAnswers.empty())
            return {};
        const QString answer = inputAnswers.front();
        inputAnswers.pop_front();
        return answer;
    }

    void showDocument(const QString& markdown, const QString& caption) override {
        shown.push_back({QStringLiteral("document"), markdown, caption});
        if (onShow)
            onShow();
    }
    // Recorded as "password" with the document, "wrong" as its caption after a wrong one.
    PasswordAnswer askPassword(const QString& document, bool wrong, const QString&) override {
        shown.push_back(
            {QStringLiteral("password"), document, wrong ? QStringLiteral("wrong") : QString()});
        // With no answers queued, a value-initialized PasswordAnswer is returned.
        if (passwordAnswers.empty())
            return {};
        const PasswordAnswer answer = passwordAnswers.front();
        passwordAnswers.pop_front();
        return answer;
    }

    // Shown as a message; the result it names is kept, and the choice is the test's.
    platform::ClosingChoice showClosingMessage(const QString& text, const QString& caption,
                                               const QString& resultPath) override {
        // Goes through showMessage, so it is recorded as kind "message" and calls onShow.
        showMessage(text, caption);
        closingResults << resultPath;
        return closingChoice;
    }

    // Texts of one kind, in the order they were shown.
    QStringList texts(const QString& kind) const {
        QStringList result;
        for (const auto& message : shown)
            if (message.kind == kind)
                result << message.text;
        return result;
    }

    std::vector<ShownMessage> shown;
    std::deque<bool> yesNoAnswers;
    std::deque<QString> inputAnswers;
    std::deque<PasswordAnswer> passwordAnswers;
    QString lastPreset;
    // Called after the message is recorded, for message, question, warning, document and closing
    // message, but not for input or password.
    std::function<void()> onShow;
    QStringList closingResults;
    platform::ClosingChoice closingChoice = platform::ClosingChoice::Close;
};

class FileDialogs : public platform::FileDialogs {
public:
    // Every request is kept in order, including those that got no answer.
    QString showOpen(const platform::OpenFilesRequest& request) override {
        requests.push_back(request);
        if (openAnswers.empty())
            return {};
        const QString answer = openAnswers.front();
        openAnswers.pop_front();
        return answer;
    }
    QString browseForFolder(const QString& prompt, const QString& startFolder) override {
        browsePrompts << prompt;
        browseStartFolders << startFolder;
        if (folderAnswers.empty())
            return {};
        const QString answer = folderAnswers.front();
        folderAnswers.pop_front();
        return answer;
    }

    std::vector<platform::OpenFilesRequest> requests;
    std::deque<QString> openAnswers;
    std::deque<QString> folderAnswers;
    // Records the title and the proposed file name; the middle argument is not used.
    QString showSave(const QString& title, const QString&, const QString& fileName) override {
        saveTitles << title;
        saveStartNames << fileName;
        if (saveAnswers.empty())
            return {};
        const QString answer = saveAnswers.front();
        saveAnswers.pop_front();
        return answer;
    }

    QStringList browsePrompts;
    QStringList browseStartFolders;
    std::deque<QString> saveAnswers;
    QStringList saveTitles;
    QStringList saveStartNames;
};

class SettingsStore : public platform::SettingsStore {
public:
    // A stored empty string is still returned as a value, because presence is checked with
    // contains rather than by emptiness.
    std::optional<QString> read(const QString& application, const QString& section,
                                const QString& key) override {
        const QString path = application + QLatin1Char('/') + section + QLatin1Char('/') + key;
        if (!values.contains(path))
            return std::nullopt;
        return values.value(path);
    }
    void write(const QString& application, const QString& section, const QString& key,
               const QString& value) override {
        const QString path = application + QLatin1Char('/') + section + QLatin1Char('/') + key;
        values[path] = value;
        // Only key=value is logged, once per call, so repeated writes of the same key all show up.
        writes << key + QLatin1Char('=') + value;
    }
    // Values of the program's own section, by key.
    void set(const QString& key, const QString& value) {
        // Fills values without logging to writes, so a test can preset settings without them
        // looking like writes by the program.
        values[QStringLiteral("Marrowind/Quillary/") + key] = value;
    }
    std::optional<QString> get(const QString& key) const {
        const QString path = QStringLiteral("Marrowind/Quillary/") + key;
        if (!values.contains(path))
            return std::nullopt;
        return values.value(path);
    }

    QMap<QString, QString> values;
    QStringList writes;
};

class Shell : public platform::Shell {
public:
    bool open(const QString& path) override {
        opened << path;
        return opens;
    }
    QString desktopFolder() override { return desktop; }

    QStringList opened;
    // What the desktop answers: false when it has no program for the path.
    bool opens = true;
    QString desktop = QStringLiteral("/home/user/Desktop");
};

class Clipboard : public platform::Clipboard {
public:
    // Counts every query, including those that throw when failQueries is set; with no data held
    // the answer is false.
    bool hasFormat(const QString& mimeType) override {
        ++queries;
        if (failQueries)
            throw std::runtime_error("clipboard query failed");
        return data_ && data_->hasFormat(mimeType);
    }
    const QMimeData* mimeData() override { return data_.get(); }
    // Takes ownership of data and deletes whatever was held before.
    void setMimeData(QMimeData* data) override { data_.reset(data); }
    void clear() override { data_.reset(); }

    int queries = 0;
    bool failQueries = false;

private:
    std::unique_ptr<QMimeData> data_;
};

// Thrown by endProgram so a test can catch the point where the program would end; it always
// throws, which keeps the [[noreturn]] promise.
struct EndProgram : std::exception {};

class EventLoop : public platform::EventLoop {
public:
    // onPump runs on each pump, which lets a test act in the middle of a wait loop.
    void processEvents() override {
        ++pumps;
        if (onPump)
            onPump();
    }
    // No time passes; the requested milliseconds are only added up for the test to check.
    void sleep(int milliseconds) override { slept += milliseconds; }
    [[noreturn]] void endProgram() override { throw EndProgram(); }

    int pumps = 0;
    int slept = 0;
    std::function<void()> onPump;
};

class Reporter : public frame::ErrorReporter {
public:
    void report(const QString& text) override { reports << text; }
    QStringList reports;
};

// One set of fakes, handed out as the services bundle.
struct Desktop {
    MessageBoxes messages;
    FileDialogs dialogs;
    SettingsStore settings;
    Shell shell;
    Clipboard clipboard;
    EventLoop events;
    // A new Services is built from these members on each call.
    platform::Services services() {
        return platform::Services{messages, dialogs, settings, shell, clipboard, events};
    }
};

} // namespace fakes
