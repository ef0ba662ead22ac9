#pragma once

// The main window as the join driver sees it: its options, its list, its progress bar.

#include "join/JoinDriver.h"

class MainWindow;

class JoinWindowAdapter : public join::JoinOptions,
                          public join::DocumentSource,
                          public join::Progress {
public:
    JoinWindowAdapter(MainWindow& window, platform::MessageBoxes& messages,
                      platform::EventLoop& events, Word::ObjectFactory& word,
                      platform::Clipboard& clipboard, frame::ErrorReporter& reporter);

    bool portraitSelected() const override;
    int pageBreaksValue() const override;
    QString OutputFolderText() const override;
    QStringList Snapshot() const override;
    void setProgressPosition(double position) override;
    void setProgressText(const QString& text) override;

    join::JoinDriver& driver() { return driver_; }

private:
    MainWindow& window_;
    join::JoinDriver driver_;
};
