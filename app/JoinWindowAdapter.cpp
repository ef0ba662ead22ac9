#include "app/JoinWindowAdapter.h"

#include "doclist/DocumentList.h"
#include "frame/Paths.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <utility>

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
    showLater_.setSingleShot(true);
    QObject::connect(&showLater_, &QTimer::timeout, [this] { showOnBar(); });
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
    valueToShow_ = qRound(position);
    paceBar();
}

void JoinWindowAdapter::setProgressText(const QString& text) {
    textToShow_ = text;
    paceBar();
}

// The bar paints on every change, at once for a new value: hundreds of times a second in a join
// of small documents, most of the window's cost. It takes the latest value and text at most ten
// times a second; what came in between is shown when the tenth of a second is up.
void JoinWindowAdapter::paceBar() {
    constexpr qint64 Interval = 100;
    if (showLater_.isActive())
        return;
    if (!shown_.isValid() || shown_.elapsed() >= Interval)
        showOnBar();
    else
        showLater_.start(int(Interval - shown_.elapsed()));
}

void JoinWindowAdapter::showOnBar() {
    shown_.restart();
    if (textToShow_)
        controls_.progressBar.setFormat(*std::exchange(textToShow_, std::nullopt));
    if (valueToShow_)
        controls_.progressBar.setValue(*std::exchange(valueToShow_, std::nullopt));
}

} // namespace app
