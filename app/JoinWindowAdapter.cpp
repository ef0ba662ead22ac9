#include "app/JoinWindowAdapter.h"

#include "doclist/DocumentList.h"
#include "frame/Paths.h"

#include <cstdlib>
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
    : controls_(controls), events_(events),
      driver_({*this, *this, *this, messages, controls.pointer, events_, title}, word, clipboard,
              reporter) {}

void JoinWindowAdapter::PacedEvents::processEvents() {
    if (handled_.isValid() && handled_.elapsed() < 100)
        return;
    handled_.restart();
    events_.processEvents();
}

void JoinWindowAdapter::PacedEvents::endProgram() {
    events_.endProgram();
    std::abort(); // not reached: the program has ended
}

bool JoinWindowAdapter::portraitSelected() const {
    return controls_.portraitOption.isChecked();
}

int JoinWindowAdapter::pageBreaksValue() const {
    return PageBreaksValue(controls_.pageBreaksBox);
}

QString JoinWindowAdapter::outputFolder() const {
    return frame::ExpandHome(controls_.outputFolderEdit.text());
}

join::ResultOptions JoinWindowAdapter::resultOptions() const {
    return join::LoadResultOptions(controls_.settings);
}

QStringList JoinWindowAdapter::Snapshot() const {
    return controls_.documents.Snapshot();
}

void JoinWindowAdapter::setProgressPosition(double position) {
    // A new value would repaint the bar at once; it is painted with the rest when events are
    // handled.
    controls_.progressBar.setUpdatesEnabled(false);
    controls_.progressBar.setValue(qRound(position));
    controls_.progressBar.setUpdatesEnabled(true);
}

void JoinWindowAdapter::setProgressText(const QString& text) {
    controls_.progressBar.setFormat(text);
}

} // namespace app
