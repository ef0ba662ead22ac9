#pragma once

// The window's controls as the join sees them: its options and list, read when the join starts,
// and its progress bar, status line and pointer, which follow the join as it runs on a thread of
// its own.

#include "base/FileStamp.h"
#include "join/JoinWorker.h"
#include "platform/PlatformServices.h"

#include <functional>
#include <QElapsedTimer>
#include <QTimer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;
namespace doclist {
class DocumentList;
}

namespace app {

// The page-break box as the options keep it: 0 clear, 1 ticked, 2 greyed.
int PageBreaksValue(const QCheckBox& box);

// "12 of 1,000, about 40 s left" (numbers in the user's locale): document `number` of `count` being
// joined, the documents before it having taken `elapsedMs`.
QString ProgressStatusText(int number, int count, qint64 elapsedMs);
// The status line at rest: how many documents the list holds, and the Join menu's ticked options.
QString RestStatusText(int documentCount, const QStringList& tickedOptions);
// What the progress bar shows for the join's `progressText`: its text at rest in the user's
// language, any other as it is.
QString ProgressBarText(const QString& progressText);

class JoinWindowAdapter {
public:
    struct Controls {
        const QRadioButton& portraitOption;
        const QRadioButton& eachDocumentOption;
        const QCheckBox& pageBreaksBox;
        const QLineEdit& outputFolderEdit;
        const doclist::DocumentList& documents;
        QProgressBar& progressBar;
        QLabel& statusLine;
        platform::WindowPointer& pointer;
        // Where the result options are kept; the menus change them there.
        platform::SettingsStore& settings;
        // The Join menu's ticked options, by their menu text.
        std::function<QStringList()> tickedOptions;
    };

    JoinWindowAdapter(Controls controls, platform::MessageBoxes& messages,
                      join::automation::ObjectFactory& word, platform::Clipboard& clipboard,
                      frame::ErrorReporter& reporter, const QString& title);

    // Starts the join of the list as it stands; false when one runs already. `location` names
    // the handler in the join's own reports.
    bool start(const QString& location);
    void stop() { worker_.stop(); }
    bool isJoining() const { return worker_.isJoining(); }
    join::JoinWorker& worker() { return worker_; }
    // Where the last join started wrote its result.
    const QString& resultPath() const { return resultPath_; }
    // Whether the last join wrote its result: a join stopped or refused before its first save
    // leaves an earlier join's file there, which is not its result.
    bool madeResult() const;
    void showRestStatus();

private:
    // The bar and the status line, painted at most ten times a second: a join of small
    // documents otherwise spends more on painting than on joining.
    void showProgress();
    // The status line shows every `text`; a screen reader hears it only when `announce`.
    void showStatus(const QString& text, bool announce);
    void joinFinished();

    Controls controls_;
    QString title_;
    join::JoinWorker worker_;
    QString resultPath_;
    base::FileStamp resultBefore_;
    QTimer paced_;
    double position_ = 0;
    QString text_;
    int number_ = 0;
    int count_ = 0;
    QElapsedTimer sinceFirst_;
    int announcedNumber_ = 0;
    QElapsedTimer announced_;
    // Of that time, how long the join waited for the user's answers.
    qint64 waitedOnUserMs_ = 0;
};

} // namespace app
