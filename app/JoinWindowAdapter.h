#pragma once

// The main window as the join driver sees it: its options, its list, its progress bar.

#include "join/JoinDriver.h"

class Form1;

class JoinWindowAdapter : public join::JoinOptions,
                          public join::DocumentSource,
                          public join::Progress {
public:
    JoinWindowAdapter(Form1& window, platform::MessageBoxes& messages, platform::EventLoop& events,
                      Word::ObjectFactory& word, platform::Clipboard& clipboard,
                      frame::ErrorReporter& reporter);

    bool Option1Selected() const override;
    int Check3Value() const override;
    QString OutputFolderText() const override;
    QStringList Snapshot() const override;
    void setProgressPosition(double position) override;
    void setProgressText(const QString& text) override;

    join::JoinDriver& driver() { return driver_; }

private:
    Form1& window_;
    join::JoinDriver driver_;
};
