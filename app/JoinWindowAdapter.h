#pragma once

// The window's controls as the join driver sees them: its options, its list, its progress bar.

#include "join/JoinDriver.h"

#include <optional>
#include <QElapsedTimer>
#include <QTimer>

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
    QString OutputFolderText() const override;
    join::ResultOptions resultOptions() const override;
    QStringList Snapshot() const override;
    void setProgressPosition(double position) override;
    void setProgressText(const QString& text) override;

    join::JoinDriver& driver() { return driver_; }

private:
    // The bar takes what it is to show at most ten times a second.
    void paceBar();
    void showOnBar();

    Controls controls_;
    join::JoinDriver driver_;
    std::optional<int> valueToShow_;
    std::optional<QString> textToShow_;
    QElapsedTimer shown_;
    QTimer showLater_;
};

} // namespace app
