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
                                   word, clipboard, reporter) {
    paintLater_.setSingleShot(true);
    QObject::connect(&paintLater_, &QTimer::timeout, [this] {
        controls_.progressBar.setUpdatesEnabled(true); // and paints it
        painted_.restart();
    });
}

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
    paceBar();
    controls_.progressBar.setValue(qRound(position));
}

void JoinWindowAdapter::setProgressText(const QString& text) {
    paceBar();
    controls_.progressBar.setFormat(text);
}

// The bar paints on every change, at once for a new value: hundreds of times a second in a join
// of small documents, most of the window's cost. Its value and text change as they come; the
// painting waits until a tenth of a second has passed since the last.
void JoinWindowAdapter::paceBar() {
    constexpr qint64 Interval = 100;
    if (paintLater_.isActive())
        return;
    if (!painted_.isValid() || painted_.elapsed() >= Interval) {
        painted_.restart();
        return;
    }
    controls_.progressBar.setUpdatesEnabled(false);
    paintLater_.start(int(Interval - painted_.elapsed()));
}

} // namespace app
