#include "app/JoinWindowAdapter.h"

#include "doclist/DocumentList.h"
#include "frame/Paths.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>

namespace app {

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
                                     platform::EventLoop& events,
                                     join::automation::ObjectFactory& word,
                                     platform::Clipboard& clipboard, frame::ErrorReporter& reporter,
                                     const QString& title)
    : controls_(controls), driver_({*this, *this, *this, messages, controls.pointer, events, title},
                                   word, clipboard, reporter) {}

bool JoinWindowAdapter::portraitSelected() const {
    return controls_.portraitOption.isChecked();
}

int JoinWindowAdapter::pageBreaksValue() const {
    return PageBreaksValue(controls_.pageBreaksBox);
}

QString JoinWindowAdapter::OutputFolderText() const {
    return frame::ExpandHome(controls_.outputFolderEdit.text());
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

} // namespace app
