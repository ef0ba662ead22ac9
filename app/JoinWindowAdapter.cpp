/*
 * Connects the join worker to the window's controls. start builds a join request from the
 * controls, records the result file's stamp, resets the progress fields, then starts the worker
 * and a 100 ms timer. The worker's signals only update fields, and the timer repaints the bar and
 * the status line from them. Elapsed time runs from the first document and leaves out any time
 * spent waiting on the user. joinFinished stops the timer and paints the final state. At rest, the
 * status line counts the listed documents, names the ticked options and follows every change to
 * the list.
 */
#include "app/JoinWindowAdapter.h"

#include "doclist/DocumentList.h"
#include "frame/Paths.h"
#include "join/ResultOptions.h"

#include <cmath>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QRadioButton>

namespace app {

namespace {

// This allows at most ten repaints a second, however fast the worker reports.
constexpr int PaintIntervalMs = 100;
// A screen reader hears the progress at the first document, every tenth, and otherwise at
// most this often; every repaint would drown it.
constexpr int AnnounceIntervalMs = 10000;

// The context matches the QT_TRANSLATE_NOOP marks, so the marked strings are found at run time.
QString Translated(const char* text) {
    return QCoreApplication::translate("app::JoinWindowAdapter", text);
}
// The first documents' pace swings (they may wait for conversions to start): an estimate of a
// minute or more is shown only once this many documents and this much time have gone by.
constexpr int SettledDocuments = 5;
constexpr qint64 SettledMs = 5000;

// Seconds to the nearest five above ten, minutes from a minute and a half, hours from ninety
// minutes: an estimate shown as more exact than it is only flickers.
QString DurationText(qint64 milliseconds) {
    // Milliseconds are rounded up to whole seconds, with 1 s as the least shown. For example, 37 s
    // gives llround(7.4) * 5 = 35 s, and 89 s shows as 90 s. 90 s gives llround(1.5) = 2 min, and
    // 5400 s gives 90 min, which shows as 1 h 30 min.
    const qint64 seconds = (milliseconds + 999) / 1000;
    const QLocale locale;
    if (seconds < 10)
        return Translated(QT_TRANSLATE_NOOP("app::JoinWindowAdapter", "%1 s"))
            .arg(locale.toString(std::max<qint64>(seconds, 1)));
    if (seconds < 90)
        return Translated(QT_TRANSLATE_NOOP("app::JoinWindowAdapter", "%1 s"))
            .arg(locale.toString(std::llround(seconds / 5.0) * 5));
    const qint64 minutes = std::llround(seconds / 60.0);
    if (minutes < 90)
        return Translated(QT_TRANSLATE_NOOP("app::JoinWindowAdapter", "%1 min"))
            .arg(locale.toString(minutes));
    return Translated(QT_TRANSLATE_NOOP("app::JoinWindowAdapter", "%1 h %2 min"))
        .arg(locale.toString(minutes / 60), locale.toString(minutes % 60));
}

} // namespace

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

// The number is the document now being joined, so done counts the finished ones. For example,
// number 6 of 20 after 50000 ms gives done 5 and left 50000 * 15 / 5 = 150000 ms, so the text
// reads "6 of 20, about 3 min left".
QString ProgressStatusText(int number, int count, qint64 elapsedMs) {
    QString text = Translated(QT_TRANSLATE_NOOP("app::JoinWindowAdapter", "%1 of %2"))
                       .arg(join::CountText(number), join::CountText(count));
    const int done = number - 1;
    if (done < 1 || elapsedMs <= 0)
        return text;
    const qint64 left = elapsedMs * (count - done) / done;
    // An estimate of a minute or more is withheld until 5 documents are done and 5 s have passed.
    // Estimates under a minute show at once.
    if (left >= 60000 && (done < SettledDocuments || elapsedMs < SettledMs))
        return text;
    return text + Translated(QT_TRANSLATE_NOOP("app::JoinWindowAdapter", ", about %1 left"))
                      .arg(DurationText(left));
}

// For example, 3 documents with options A and B ticked give "3 documents · Join: A, B".
QString RestStatusText(int documentCount, const QStringList& tickedOptions) {
    const QString documents =
        documentCount == 0 ? Translated(QT_TRANSLATE_NOOP("app::JoinWindowAdapter", "No documents"))
        : documentCount == 1
            ? Translated(QT_TRANSLATE_NOOP("app::JoinWindowAdapter", "1 document"))
            : Translated(QT_TRANSLATE_NOOP("app::JoinWindowAdapter", "%1 documents"))
                  .arg(join::CountText(documentCount));
    const QString options =
        tickedOptions.isEmpty()
            ? Translated(QT_TRANSLATE_NOOP("app::JoinWindowAdapter", "Join: no options ticked"))
            : Translated(QT_TRANSLATE_NOOP("app::JoinWindowAdapter", "Join: %1"))
                  .arg(tickedOptions.join(QStringLiteral(", ")));
    return documents + QStringLiteral(" \u00b7 ") + options;
}

// At rest, the bar shows its translated caption in place of the worker's rest marker.
QString ProgressBarText(const QString& progressText) {
    return progressText == join::ProgressRestText
               ? QCoreApplication::translate("join::JoinDriver", "Progress Bar")
               : progressText;
}

// Every connection uses worker_ as its context, so the connections end when worker_ is destroyed.
JoinWindowAdapter::JoinWindowAdapter(Controls controls, platform::MessageBoxes& messages,
                                     join::automation::ObjectFactory& word,
                                     platform::Clipboard& clipboard, frame::ErrorReporter& reporter,
                                     const QString& title)
    : controls_(std::move(controls)), title_(title), worker_(word, clipboard, messages, reporter) {
    paced_.setInterval(PaintIntervalMs);
    QObject::connect(&paced_, &QTimer::timeout, &worker_, [this] { showProgress(); });
    QObject::connect(&worker_, &join::JoinWorker::progressPositionChanged, &worker_,
                     [this](double position) { position_ = position; });
    // The bar at rest is shown at once: a message may follow, and it should not stand over a
    // bar that still says a document is being joined.
    QObject::connect(&worker_, &join::JoinWorker::progressTextChanged, &worker_,
                     [this](const QString& text) {
                         text_ = text;
                         if (text == join::ProgressRestText) {
                             showProgress();
                             showStatus(RestStatusText(controls_.documents.DocumentCount(),
                                                       controls_.tickedOptions()),
                                        true);
                         }
                     });
    QObject::connect(&worker_, &join::JoinWorker::documentNumberChanged, &worker_,
                     [this](int number, int count) {
                         // start invalidates the clock, so the first number reported after start,
                         // or document 1, restarts it and clears the waited time.
                         if (number == 1 || !sinceFirst_.isValid()) {
                             sinceFirst_.start();
                             waitedOnUserMs_ = 0;
                         }
                         number_ = number;
                         count_ = count;
                     });
    QObject::connect(
        &worker_, &join::JoinWorker::pointerChanged, &worker_,
        [this](platform::Pointer pointer) { controls_.pointer.setMousePointer(pointer); });
    QObject::connect(&worker_, &join::JoinWorker::finished, &worker_, [this] { joinFinished(); });
    // The count at rest follows the list.
    for (const auto changed : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        QObject::connect(&controls_.documents, changed, &worker_, [this] { showRestStatus(); });
    QObject::connect(&controls_.documents, &QAbstractItemModel::modelReset, &worker_,
                     [this] { showRestStatus(); });
    // The time a message stood open tells nothing of how long the documents take.
    QObject::connect(&worker_, &join::JoinWorker::waitedOnUser, &worker_, [this](qint64 ms) {
        if (sinceFirst_.isValid())
            waitedOnUserMs_ += ms;
    });
}

bool JoinWindowAdapter::start(const QString& location) {
    // A second start while joining is refused, and the caller sees false.
    if (worker_.isJoining())
        return false;
    join::JoinRequest request;
    request.pageBreaks = PageBreaksValue(controls_.pageBreaksBox);
    request.outputFolder = frame::ExpandHome(controls_.outputFolderEdit.text());
    request.options = join::LoadResultOptions(controls_.settings);
    // "each document" wins over portrait, and landscape is chosen only when neither is checked.
    request.options.orientation =
        controls_.eachDocumentOption.isChecked() ? join::Orientation::AsEachDocument
        : controls_.portraitOption.isChecked()   ? join::Orientation::Portrait
                                                 : join::Orientation::Landscape;
    request.documents = controls_.documents.Snapshot();
    request.resultName = join::LoadResultName(controls_.settings);
    // The stamp taken before joining lets madeResult tell a new result from a file already there.
    resultPath_ = request.outputFolder + frame::Separator + request.resultName;
    resultBefore_ = base::StampOf(resultPath_);
    position_ = 0;
    // Until the worker reports a text, the bar keeps its current caption.
    text_ = controls_.progressBar.format();
    number_ = count_ = announcedNumber_ = 0;
    sinceFirst_.invalidate();
    announced_.invalidate();
    worker_.start(std::move(request), title_, location);
    paced_.start();
    return true;
}

void JoinWindowAdapter::showProgress() {
    QProgressBar& bar = controls_.progressBar;
    bar.setValue(qRound(position_));
    bar.setFormat(ProgressBarText(text_));
    // Nothing more is shown before the first document or once the bar is at rest.
    if (number_ <= 0 || text_ == join::ProgressRestText)
        return;
    // Past the documents (the PDF) the time per document tells nothing more.
    const bool pastTheDocuments =
        number_ == count_ && !text_.startsWith(join::ProcessingText(QString()));
    // A milestone is a new document number that is the first, a multiple of ten, the first
    // announcement, or comes at least 10 s after the last one.
    const bool milestone = number_ != announcedNumber_ &&
                           (number_ == 1 || number_ % 10 == 0 || !announced_.isValid() ||
                            announced_.elapsed() >= AnnounceIntervalMs);
    // An elapsed time of 0 makes ProgressStatusText return only "n of m", with no estimate.
    showStatus(ProgressStatusText(number_, count_,
                                  sinceFirst_.isValid() && !pastTheDocuments
                                      ? std::max<qint64>(sinceFirst_.elapsed() - waitedOnUserMs_, 0)
                                      : 0),
               milestone);
    if (milestone) {
        announcedNumber_ = number_;
        announced_.start();
    }
}

// Only announced text reaches the accessible name and description. Other updates change only what
// is seen on screen.
void JoinWindowAdapter::showStatus(const QString& text, bool announce) {
    controls_.statusLine.setText(text);
    if (announce) {
        controls_.statusLine.setAccessibleName(text);
        controls_.progressBar.setAccessibleDescription(controls_.progressBar.text());
    }
}

// Signals may have arrived since the last tick, so the final state is painted once more after the
// timer stops.
void JoinWindowAdapter::joinFinished() {
    paced_.stop();
    showProgress();
    showRestStatus();
}

// True only when no join is running and the result file exists with a stamp different from the one
// taken at start.
bool JoinWindowAdapter::madeResult() const {
    const base::FileStamp now = base::StampOf(resultPath_);
    return !worker_.isJoining() && now.exists && now != resultBefore_;
}

// During a join, the progress owns the status line, so list changes are not shown until the join
// ends.
void JoinWindowAdapter::showRestStatus() {
    if (!worker_.isJoining())
        showStatus(RestStatusText(controls_.documents.DocumentCount(), controls_.tickedOptions()),
                   true);
}

} // namespace app
