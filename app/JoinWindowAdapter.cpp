#include "app/JoinWindowAdapter.h"

#include "doclist/DocumentList.h"
#include "frame/Globals.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>

int PageBreaksValue(const QCheckBox& box) {
    switch (box.checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

JoinWindowAdapter::JoinWindowAdapter(Controls controls, platform::MessageBoxes& messages,
                                     platform::EventLoop& events, Word::ObjectFactory& word,
                                     platform::Clipboard& clipboard, frame::ErrorReporter& reporter)
    : controls_(controls), driver_({*this, *this, *this, messages, controls.pointer, events}, word,
                                   clipboard, reporter) {}

bool JoinWindowAdapter::portraitSelected() const {
    return controls_.portraitOption.isChecked();
}

int JoinWindowAdapter::pageBreaksValue() const {
    return PageBreaksValue(controls_.pageBreaksBox);
}

QString JoinWindowAdapter::OutputFolderText() const {
    return Globals::ExpandHome(controls_.outputFolderEdit.text());
}

join::ResultOptions JoinWindowAdapter::resultOptions() const {
    return join::LoadResultOptions(controls_.settings);
}

QStringList JoinWindowAdapter::Snapshot() const {
    return controls_.documents.Snapshot();
}

void JoinWindowAdapter::setProgressPosition(double position) {
    controls_.progressBar.setValue(qRound(position));
}

void JoinWindowAdapter::setProgressText(const QString& text) {
    controls_.progressBar.setFormat(text);
}
