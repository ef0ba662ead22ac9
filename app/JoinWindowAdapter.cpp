#include "app/JoinWindowAdapter.h"

#include "app/Form1.h"
#include "frame/Globals.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>

JoinWindowAdapter::JoinWindowAdapter(Form1& window, platform::MessageBoxes& messages,
                                     platform::EventLoop& events, Word::ObjectFactory& word,
                                     platform::Clipboard& clipboard, frame::ErrorReporter& reporter)
    : window_(window),
      driver_({*this, *this, *this, messages, window, events}, word, clipboard, reporter) {}

bool JoinWindowAdapter::Option1Selected() const {
    return window_.Option1->isChecked();
}

int JoinWindowAdapter::Check3Value() const {
    return window_.Check3Value();
}

QString JoinWindowAdapter::OutputFolderText() const {
    return Globals::ExpandHome(window_.Text1->text());
}

QStringList JoinWindowAdapter::Snapshot() const {
    return window_.documents().Snapshot();
}

void JoinWindowAdapter::setProgressPosition(double position) {
    window_.ProgressBar1->setValue(qRound(position));
}

void JoinWindowAdapter::setProgressText(const QString& text) {
    window_.ProgressBar1->setFormat(text);
}
