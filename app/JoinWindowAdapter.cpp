#include "app/JoinWindowAdapter.h"

#include "app/MainWindow.h"
#include "frame/Globals.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>

JoinWindowAdapter::JoinWindowAdapter(MainWindow& window, platform::MessageBoxes& messages,
                                     platform::EventLoop& events, Word::ObjectFactory& word,
                                     platform::Clipboard& clipboard, frame::ErrorReporter& reporter)
    : window_(window),
      driver_({*this, *this, *this, messages, window, events}, word, clipboard, reporter) {}

bool JoinWindowAdapter::portraitSelected() const {
    return window_.portraitOption->isChecked();
}

int JoinWindowAdapter::pageBreaksValue() const {
    return window_.pageBreaksValue();
}

QString JoinWindowAdapter::OutputFolderText() const {
    return Globals::ExpandHome(window_.outputFolderEdit->text());
}

QStringList JoinWindowAdapter::Snapshot() const {
    return window_.documents().Snapshot();
}

void JoinWindowAdapter::setProgressPosition(double position) {
    window_.progressBar->setValue(qRound(position));
}

void JoinWindowAdapter::setProgressText(const QString& text) {
    window_.progressBar->setFormat(text);
}
