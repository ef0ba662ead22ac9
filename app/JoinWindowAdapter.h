#pragma once

// The window's controls as the join driver sees them: its options, its list, its progress bar.

#include "join/JoinDriver.h"
#include "platform/PlatformServices.h"

#include <QElapsedTimer>

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QRadioButton;
namespace doclist {
class DocumentList;
}

namespace app {

// The page-break box as the options keep it: 0 clear, 1 ticked, 2 greyed.
int PageBreaksValue(const QCheckBox& box);

class JoinWindowAdapter : public join::JoinOptions,
                          public join::DocumentSource,
                          public join::Progress {
public:
    struct Controls {
        const QRadioButton& portraitOption;
        const QCheckBox& pageBreaksBox;
        const QLineEdit& outputFolderEdit;
        const doclist::DocumentList& documents;
        QProgressBar& progressBar;
        platform::WindowPointer& pointer;
        // Where the result options are kept; the menus change them there.
        platform::SettingsStore& settings;
    };

    JoinWindowAdapter(Controls controls, platform::MessageBoxes& messages,
                      platform::EventLoop& events, join::automation::ObjectFactory& word,
                      platform::Clipboard& clipboard, frame::ErrorReporter& reporter,
                      const QString& title);

    bool portraitSelected() const override;
    int pageBreaksValue() const override;
    QString outputFolder() const override;
    join::ResultOptions resultOptions() const override;
    QStringList Snapshot() const override;
    void setProgressPosition(double position) override;
    void setProgressText(const QString& text) override;

    join::JoinDriver& driver() { return driver_; }

private:
    // The events as the join pumps them: handled, and the window painted, at most ten times a
    // second. A join of small documents otherwise spends more on painting than on joining.
    class PacedEvents : public platform::EventLoop {
    public:
        explicit PacedEvents(platform::EventLoop& events) : events_(events) {}
        void processEvents() override;
        void sleep(int milliseconds) override { events_.sleep(milliseconds); }
        [[noreturn]] void endProgram() override;

    private:
        platform::EventLoop& events_;
        QElapsedTimer handled_;
    };

    Controls controls_;
    PacedEvents events_;
    join::JoinDriver driver_;
};

} // namespace app
