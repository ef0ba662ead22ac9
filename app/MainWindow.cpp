/*
 * Builds the main window's behaviour around its controls. The constructor creates the pieces in a
 * fixed order: the document list, then the controls, the list history, the menu and the layout.
 * Each later piece takes references to earlier ones. The constructor then hands the controls to a
 * JoinWindowAdapter and connects that adapter's worker signals back to the buttons. load restores
 * the skin, the pointer image and the stored options, and checks for Word last. While a join runs,
 * startJoin, showStartButton and joinFinished swap Start and Stop and lock list editing, and the
 * pointer helpers never replace a busy hourglass.
 */
#include "app/MainWindow.h"

#include "app/AddFiles.h"
#include "app/AddFolder.h"
#include "app/DesignLayout.h"
#include "app/DocumentListView.h"
#include "app/Help.h"
#include "app/JoinWindowAdapter.h"
#include "app/ListHistory.h"
#include "app/MainMenu.h"
#include "app/PathItemDelegate.h"
#include "app/WindowAccessibility.h"
#include "base/FileStatus.h"
#include "doclist/FolderWalk.h"
#include "doclist/Samples.h"
#include "frame/AppInfo.h"
#include "frame/KnownNames.h"
#include "frame/Paths.h"
#include "frame/Settings.h"
#include "frame/ShellOpen.h"
#include "join/IsInstalled.h"

#include <array>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyle>

namespace app {

namespace {

// A .cur keeps its hotspot in bytes 10 to 13 of the file; an .ico has none.
QCursor CursorFromFile(const QString& path) {
    // The pixels come from Qt's image reader, so any file it cannot decode is reported as an
    // invalid picture instead of yielding an empty cursor.
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull())
        throw platform::Failure(QCoreApplication::translate("app::MainWindow",
                                                            "Invalid picture: \"%1\" is not a "
                                                            "readable cursor or icon")
                                    .arg(path),
                                platform::ErrorNumber::InvalidPicture);
    // (-1, -1) is kept for icons and for short or unreadable headers; QCursor takes a negative
    // hotspot as the image's centre.
    QPoint hotspot(-1, -1);
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray head = file.read(14);
        // Bytes 2 and 3 of the shared icon/cursor header hold the type, 2 meaning cursor; only the
        // low byte is compared. The hotspot values are little-endian, so bytes 0x05 0x00 0x10 0x00
        // at offsets 10 to 13 give a hotspot of (5, 16).
        if (head.size() == 14 && head[2] == 2) {
            hotspot.setX(static_cast<quint8>(head[10]) | (static_cast<quint8>(head[11]) << 8));
            hotspot.setY(static_cast<quint8>(head[12]) | (static_cast<quint8>(head[13]) << 8));
        }
    }
    return QCursor(QPixmap::fromImage(image), hotspot.x(), hotspot.y());
}

} // namespace

// Order matters here. ListHistory needs the list view made by createControls, createMenu needs the
// history, layOutControls measures the menu's height, and fitInto needs the layout that
// layOutControls builds. With no screen, 96 dpi is assumed and the design size is kept unfitted.
MainWindow::MainWindow(platform::Services& services, join::automation::ObjectFactory& wordFactory,
                       QString programFolder, QWidget* parent)
    : QWidget(parent), services_(services), wordFactory_(wordFactory),
      programFolder_(std::move(programFolder)),
      title_(frame::TitleFromProductName(frame::ProductName)), reporter_(services.messages) {
    documents_ = std::make_unique<doclist::DocumentList>();
    createControls();
    history_ = std::make_unique<ListHistory>(*documents_, *documentListView);
    createMenu();
    const QScreen* screen = this->screen();
    layOutControls(screen ? screen->logicalDotsPerInch() : 96.0);
    if (screen)
        fitInto(screen->availableGeometry(), expectedFrame());
    documentListView->attach(*documents_, *history_, services_, *this, reporter_, programFolder_);
    // The adapter gets the controls it drives by reference, plus a callback so it reads the menu's
    // ticked join options each time they are needed rather than once here.
    join_ = std::make_unique<JoinWindowAdapter>(
        JoinWindowAdapter::Controls{*portraitOption, *eachDocumentOption, *pageBreaksBox,
                                    *outputFolderEdit, *documents_, *progressBar, *statusLine,
                                    *this, services_.settings,
                                    [this] { return menu->tickedJoinOptions(); }},
        services_.messages, wordFactory_, services_.clipboard, reporter_, title_);
    connect(&join_->worker(), &join::JoinWorker::finished, this, &MainWindow::joinFinished);
    connect(&join_->worker(), &join::JoinWorker::resultChosen, this,
            [this](platform::ClosingChoice choice, const QString& resultPath) {
                // OpenResult opens the result file itself; any other choice opens the folder that
                // contains it.
                frame::OpenOrTell(services_,
                                  choice == platform::ClosingChoice::OpenResult
                                      ? resultPath
                                      : QFileInfo(resultPath).path(),
                                  title_);
            });
    // Once the bar is at rest only the closing message is left: nothing more to stop.
    connect(&join_->worker(), &join::JoinWorker::progressTextChanged, this,
            [this](const QString& text) {
                // Calling showStartButton here as well as in joinFinished is harmless, since it
                // returns at once when Start is already visible.
                if (text == join::ProgressRestText)
                    showStartButton();
            });
    // Any change to a join option, from a menu action or from the menu's own signal, redraws the
    // resting status line; the call after these connections shows that line once at start-up.
    for (QAction* option : menu->joinMenuOptions())
        connect(option, &QAction::toggled, this, [this] { join_->showRestStatus(); });
    connect(menu, &MainMenu::joinOptionsChanged, this, [this] { join_->showRestStatus(); });
    join_->showRestStatus();
    PrepareForScreenReadersAndKeyboard(*this);
}

MainWindow::~MainWindow() = default;

// Each piece of the start-up runs as a numbered step of the trap made for the window load;
// trap.test gates the step after it on a condition.
void MainWindow::load() {
    frame::ErrorTrap trap(reporter_, frame::ReportLocation::WindowLoad);
    // Falls back to 96 dpi, the scale at which 15 twips make a pixel, when the window has no
    // screen.
    const double dpi = screen() ? screen()->logicalDotsPerInch() : 96.0;

    trap.step(100, [&] { applySkin(); });
    // The hand pointer file is optional. Without it customPointer_ stays empty and the Custom
    // pointer falls back to Qt's pointing hand.
    const QString cursorFile = programFolder_ + QStringLiteral("/HAND-M.CUR");
    if (trap.test(104, [&] { return base::Exists(cursorFile); }))
        trap.step(106, [&] { customPointer_ = CursorFromFile(cursorFile); });
    trap.step(108, [&] {
        // Samples are recorded only while no sample record is stored.
        if (frame::GetSetting(services_.settings, frame::SettingKey::SampleRecord, QString())
                .isEmpty())
            doclist::RecordSamples(services_, programFolder_);
    });
    trap.step(126, [&] {
        setWindowTitle(frame::ProductName);
        setWindowIcon(QIcon(QStringLiteral(":/quillary.png")));
    });
    trap.step(128, [&] { documents_->setHeaderText(QLatin1Char(' ') + tr("Word Files")); });
    // 7000 twips at 96 dpi is 7000 × 96 / 1440 = 466.67, rounded to 467 pixels.
    trap.step(130, [&] { documentListView->setColumnWidth(0, TwipsToPixels(7000, dpi)); });

    // Restoring runs the change handlers as a user's change would, so each value is written back.
    // The orientation handler writes both options, so it runs once both are restored: a stored
    // "True" for the second option must still be read after the first one is selected.
    bool optionSelectedByRestore = false;
    // Each option goes through setOptionSelected, so a stored false clears only that option and
    // leaves the others as they were. When all three read false, none stays selected, not even
    // portrait, and nothing is written back.
    auto restoreOption = [&](int step, QRadioButton* option, const QString& key,
                             const QString& defaultValue) {
        trap.step(step, [&] {
            const bool selected =
                frame::BooleanReading(frame::GetSetting(services_.settings, key, defaultValue));
            setOptionSelected(option, selected);
            optionSelectedByRestore = optionSelectedByRestore || selected;
        });
    };
    // With nothing stored, portrait reads "1" and stays selected while the other two read "0" and
    // only clear themselves.
    restoreOption(132, portraitOption, frame::SettingKey::Portrait, QStringLiteral("1"));
    restoreOption(134, landscapeOption, frame::SettingKey::Landscape, QStringLiteral("0"));
    // A key of its own, so the first two keep what they meant to earlier versions.
    restoreOption(135, eachDocumentOption, frame::SettingKey::OrientationKept, QStringLiteral("0"));
    // The orientation settings are written back only when some option ended up selected.
    if (optionSelectedByRestore)
        orientationChanged();
    trap.step(136, [&] {
        // The desktop folder is only the default for a missing setting. setText fires textChanged,
        // so outputFolderChanged stores the value again.
        const QString desktop = frame::GetDesktopFolder(services_.shell);
        outputFolderEdit->setText(
            frame::GetSetting(services_.settings, frame::SettingKey::OutputFolder, desktop));
    });
    trap.step(138, [&] {
        // Only 0, 1 and 2 are accepted; anything else fails before the box is touched.
        // pageBreaksChanged is called directly because the box saves only on clicks, not on
        // programmatic changes.
        const int state = frame::IntegerReading(frame::GetSetting(
            services_.settings, frame::SettingKey::PageBreaks, QStringLiteral("0")));
        if (state < 0 || state > 2)
            throw platform::Failure(tr("Invalid property value: the page break option "
                                       "cannot be %1")
                                        .arg(state),
                                    platform::ErrorNumber::InvalidPropertyValue);
        setPageBreaksValue(state);
        pageBreaksChanged();
    });
    menu->restoreResultOptions();
    trap.step(140, [&] {
        // The Word check runs last, after every control shows its restored state.
        join::EnsureWordInstalled(wordFactory_, services_.messages, services_.events, title_);
    });
}

// Without the skin file the window keeps its default look. With it, each listed control first
// takes its button colour as a filled background, and then the file's text becomes the window's
// style sheet. An unopenable file throws after the palettes have already changed.
void MainWindow::applySkin() {
    const QString skinFile = programFolder_ + QStringLiteral("/x/o.cjs");
    if (!QFile::exists(skinFile))
        return;
    for (QWidget* control : std::initializer_list<QWidget*>{
             this, orientationGroup, pageBreakGroup, outputFolderGroup, pageBreaksBox,
             portraitOption, landscapeOption, eachDocumentOption}) {
        QPalette palette = control->palette();
        palette.setColor(QPalette::Window, palette.color(QPalette::Button));
        control->setPalette(palette);
        control->setAutoFillBackground(true);
    }
    QFile file(skinFile);
    if (!file.open(QIODevice::ReadOnly))
        throw platform::Failure(
            tr("Cannot read the skin file \"%1\": %2").arg(skinFile, file.errorString()));
    setStyleSheet(QString::fromUtf8(file.readAll()));
}

// The pointer is remembered as well as applied, so the hover helpers can see an hourglass and
// leave it alone. Custom without a loaded image gives Qt's pointing hand; any other value gives
// the arrow.
void MainWindow::setMousePointer(platform::Pointer pointer) {
    mousePointer_ = pointer;
    switch (pointer) {
    case platform::Pointer::Hourglass:
        setCursor(Qt::WaitCursor);
        break;
    case platform::Pointer::Custom:
        setCursor(customPointer_ ? *customPointer_ : QCursor(Qt::PointingHandCursor));
        break;
    default:
        setCursor(Qt::ArrowCursor);
        break;
    }
}

// Neither hover helper replaces the hourglass, so only a direct setMousePointer call ends it.
void MainWindow::hoverPointer() {
    if (mousePointer_ != platform::Pointer::Hourglass)
        setMousePointer(platform::Pointer::Custom);
}

void MainWindow::defaultPointerUnlessBusy() {
    if (mousePointer_ != platform::Pointer::Hourglass)
        setMousePointer(platform::Pointer::Default);
}

// Receives events from the buttons, group boxes, client area and menu, each of which installed
// this window as its filter.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Outside dialogs Qt leaves Enter unanswered; here it presses the focused button.
        if (auto* button = qobject_cast<QPushButton*>(watched);
            button != nullptr && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            button->click();
            return true;
        }
    }
    // Over a button the pointer becomes the custom one, and over the menu the default. Over the
    // client area or a group box it becomes the default only where no child lies under the mouse,
    // so a move across a control inside a frame changes nothing.
    if (event->type() == QEvent::MouseMove) {
        if (qobject_cast<QPushButton*>(watched) != nullptr)
            hoverPointer();
        else if (watched == menu)
            defaultPointerUnlessBusy();
        else if (auto* area = qobject_cast<QWidget*>(watched);
                 (watched == clientArea || qobject_cast<QGroupBox*>(watched) != nullptr) &&
                 area->childAt(static_cast<QMouseEvent*>(event)->position().toPoint()) == nullptr)
            defaultPointerUnlessBusy();
    }
    // Every event except a consumed Enter goes on to its target.
    return QWidget::eventFilter(watched, event);
}

void MainWindow::mouseMoveEvent(QMouseEvent* event) {
    // Moves that controls leave unhandled arrive here too; only the background resets.
    if (const QWidget* under = childAt(event->position().toPoint());
        under == nullptr || under == clientArea)
        defaultPointerUnlessBusy();
    QWidget::mouseMoveEvent(event);
}

// Closing during a join asks first; No keeps both the window and the join running. Yes marks
// closing_, requests the stop and blocks until the worker finishes, so the document being joined
// is completed before the program ends. endProgram runs only on an accepted close.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->ignore();
        return;
    }
    if (join_->isJoining()) {
        if (!services_.messages.askYesNo(
                tr("%1 is still being made. Stop after the document being joined, and quit?")
                    .arg(frame::FileNameFromPath(join_->resultPath())),
                title_)) {
            event->ignore();
            return;
        }
        closing_ = true;
        stopJoin();
        join_->worker().waitUntilFinished();
    }
    event->accept();
    services_.events.endProgram();
}

// Exclusivity is turned off for all three buttons before any changes, so a checked option can be
// cleared; it is turned back on afterwards. Selecting one clears the other two, while clearing one
// leaves the others untouched.
void MainWindow::setOptionSelected(QRadioButton* option, bool selected) {
    // Exclusive buttons refuse to be cleared directly; they are set without click signals.
    const std::array<QRadioButton*, 3> options{portraitOption, landscapeOption, eachDocumentOption};
    for (QRadioButton* each : options) {
        const QSignalBlocker block(each);
        each->setAutoExclusive(false);
    }
    for (QRadioButton* each : options) {
        const QSignalBlocker block(each);
        if (each == option)
            each->setChecked(selected);
        else if (selected)
            each->setChecked(false);
    }
    for (QRadioButton* each : options)
        each->setAutoExclusive(true);
}

// The history step is created before the add and lives until the function returns, so it spans the
// whole change to the list.
void MainWindow::addFiles() {
    ListHistory::Step step(*history_, tr("Add"));
    AddFilesByDialog(*documents_, services_, reporter_);
}

void MainWindow::loadSamples() {
    frame::ErrorTrap trap(reporter_, frame::ReportLocation::LoadSamples);
    ListHistory::Step step(*history_, tr("Add Samples"));
    trap.step(100,
              [&] { doclist::AddSampleDocuments(*documents_, services_, programFolder_, title_); });
}

bool MainWindow::isJoining() const {
    return join_->isJoining();
}

// When the adapter refuses to start, nothing changes. Otherwise the menu's result path is cleared,
// list editing and Clear are locked, and Stop replaces Start. Stop takes the focus if Start had
// it, so a keyboard user's focus does not vanish with the hidden button.
void MainWindow::startJoin() {
    if (!join_->start(frame::ReportLocation::StartJoin))
        return;
    menu->setResultPath({});
    menu->setListEditable(false);
    clearButton->setEnabled(false);
    const bool hadFocus = startButton->hasFocus();
    stopButton->setEnabled(true);
    stopButton->show();
    startButton->hide();
    if (hadFocus)
        stopButton->setFocus();
}

// Does nothing when no join runs, so Esc at rest is harmless. Stop is disabled after one press,
// and showStartButton reads that disabled state as the focus having been on it.
void MainWindow::stopJoin() {
    if (!join_->isJoining())
        return;
    join_->stop();
    stopButton->setEnabled(false);
}

// Does nothing when Start already shows, so both the rest-text signal and joinFinished can call
// it. A disabled Stop counts as focused, because a disabled button cannot keep the focus.
void MainWindow::showStartButton() {
    if (startButton->isVisibleTo(this))
        return;
    const bool hadFocus = stopButton->hasFocus() || !stopButton->isEnabled();
    startButton->show();
    stopButton->hide();
    // After a stop the user is pressing keys to end things: an Enter more would start a join
    // that replaces the result just kept.
    QWidget* next =
        join_->worker().stopRequested() ? static_cast<QWidget*>(documentListView) : startButton;
    // Focus moves only when it was on Stop and the window is active.
    if (hadFocus && isActiveWindow())
        next->setFocus();
}

void MainWindow::joinFinished() {
    showStartButton();
    menu->setListEditable(true);
    clearButton->setEnabled(true);
    // The menu offers the result path only when the join made a result.
    if (join_->madeResult())
        menu->setResultPath(join_->resultPath());
}

void MainWindow::addFolder() {
    ListHistory::Step step(*history_, tr("Add Folder"));
    AddAllFilesInFolder(*documents_, services_, *this, reporter_, title_);
}

void MainWindow::showHelp() {
    frame::ErrorTrap trap(reporter_, frame::ReportLocation::ShowHelp);
    trap.step(100, [&] { services_.messages.showMessage(app::TroubleshootingMessage(), title_); });
}

// Clearing is refused while the hourglass shows; only an allowed clear is wrapped in a history
// step.
void MainWindow::clearList() {
    frame::ErrorTrap trap(reporter_, frame::ReportLocation::ClearList);
    trap.step(100, [&] {
        if (mousePointer_ != platform::Pointer::Hourglass) {
            ListHistory::Step step(*history_, tr("Clear"));
            documents_->ClearDocuments();
        }
    });
}

// The dialog opens in the folder typed in the edit box when it exists, otherwise in the last
// folder chosen. An empty choice from cancelling ends the method. A real choice is stored as the
// last folder and written to the edit box with frame::Separator appended if it lacks one, and
// textChanged then saves it as the output folder.
void MainWindow::browseOutputFolder() {
    frame::ErrorTrap trap(reporter_, frame::ReportLocation::BrowseOutputFolder);
    QString lastOutputFolder;
    QString chosen;
    trap.step(100, [&] {
        lastOutputFolder =
            frame::GetSetting(services_.settings, frame::SettingKey::LastOutputFolder, QString());
        // Starting where the result goes shows the user what "..." is about to change.
        const QString outputFolder = frame::ExpandHome(outputFolderEdit->text());
        chosen = services_.dialogs.browseForFolder(
            tr("Please select folder:"),
            base::IsFolderTrue(outputFolder) ? outputFolder : lastOutputFolder);
    });
    if (!trap.test(102, [&] { return !chosen.isEmpty(); }))
        return;
    bool endsWithSeparator = false;
    trap.step(104, [&] {
        lastOutputFolder = chosen;
        frame::SaveSetting(services_.settings, frame::SettingKey::LastOutputFolder, chosen);
        endsWithSeparator = chosen.endsWith(frame::Separator);
    });
    if (!endsWithSeparator)
        trap.step(106, [&] { outputFolderEdit->setText(chosen + frame::Separator); });
    else
        trap.step(108, [&] { outputFolderEdit->setText(chosen); });
}

int MainWindow::pageBreaksValue() const {
    return PageBreaksValue(*pageBreaksBox);
}

// 1 ticks the box and 2 greys it; 0 and any other value clear it.
void MainWindow::setPageBreaksValue(int value) {
    pageBreaksBox->setCheckState(value == 1   ? Qt::Checked
                                 : value == 2 ? Qt::PartiallyChecked
                                              : Qt::Unchecked);
}

// Stores the box's current state as the text "0", "1" or "2".
void MainWindow::pageBreaksChanged() {
    frame::SaveSetting(services_.settings, frame::SettingKey::PageBreaks,
                       QString::number(pageBreaksValue()));
}

// All three options are stored on every change, each as its own boolean, so the option just
// cleared is written as false too.
void MainWindow::orientationChanged() {
    frame::SaveSetting(services_.settings, frame::SettingKey::Portrait,
                       frame::BooleanText(portraitOption->isChecked()));
    frame::SaveSetting(services_.settings, frame::SettingKey::Landscape,
                       frame::BooleanText(landscapeOption->isChecked()));
    frame::SaveSetting(services_.settings, frame::SettingKey::OrientationKept,
                       frame::BooleanText(eachDocumentOption->isChecked()));
}

// Runs on every text change, whether typed or set in code.
void MainWindow::outputFolderChanged() {
    frame::SaveSetting(services_.settings, frame::SettingKey::OutputFolder,
                       outputFolderEdit->text());
}

} // namespace app
