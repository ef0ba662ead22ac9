#include "app/JoinWindowAdapter.h"

#include "app/Form1.h"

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

// The box's value as the options panel keeps it: 0 clear, 1 ticked, 2 greyed.
int JoinWindowAdapter::Check3Value() const {
    switch (window_.Check3->checkState()) {
    case Qt::Checked:
        return Word1::Check3Ticked;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

QString JoinWindowAdapter::OutputFolderText() const {
    return window_.Text1->text();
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
