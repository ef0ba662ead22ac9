// The window's controls: how they are made, laid out as the design places them, and fitted to
// the screen.

#include "app/MainWindow.h"

#include "app/DesignLayout.h"
#include "app/DocumentListView.h"
#include "app/JoinWindowAdapter.h"
#include "app/MainMenu.h"
#include "app/PathItemDelegate.h"
#include "frame/KnownNames.h"
#include "frame/Paths.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>

namespace app {

namespace {

// Marked for translation under the MainWindow context but not translated here; tr(ListHint) in
// createControls looks it up in that same context.
const char* const ListHint =
    QT_TRANSLATE_NOOP("app::MainWindow", "Drag and drop files here. Double-click item to "
                                         "remove it. Move | line to right and out of "
                                         "window to reveal full names.");

} // namespace

// An inch is 1440 twips, so pixels are twips × dpi / 1440, rounded. For example, 405 twips is 27
// pixels at 96 dpi, and 40.5 at 144 dpi, which rounds to 41.
int MainWindow::TwipsToPixels(int twips, double dpi) {
    return qRound(twips * dpi / 1440.0);
}

// Controls get their parents here but no positions; layOutControls places them. Every button and
// group box gets mouse tracking and this window as its event filter, which is what the pointer
// handling in eventFilter relies on.
void MainWindow::createControls() {
    QFont windowFont(QStringLiteral("Arial"));
    windowFont.setPointSizeF(9);
    windowFont.setBold(true);
    setFont(windowFont);
    QFont buttonFont(QStringLiteral("Arial"));
    buttonFont.setPointSizeF(11.25);
    buttonFont.setBold(true);

    clientScroller = new QScrollArea(this);
    clientScroller->setFrameShape(QFrame::NoFrame);
    // The scroller does not resize the client area itself: placeClientArea sizes it, never below
    // the controls' minimum, and scroll bars appear when it exceeds the view.
    clientScroller->setWidgetResizable(false);
    clientArea = new QWidget;
    clientArea->setMouseTracking(true);
    // The scroll area keeps the background's moves from the window itself.
    clientArea->installEventFilter(this);
    clientScroller->setWidget(clientArea);
    auto button = [&](const QString& caption, QWidget* parent) {
        auto* pushButton = new QPushButton(caption, parent);
        pushButton->setFont(buttonFont);
        pushButton->setMouseTracking(true);
        pushButton->installEventFilter(this);
        return pushButton;
    };
    auto frame = [&](const QString& caption) {
        auto* groupBox = new QGroupBox(caption, clientArea);
        groupBox->setMouseTracking(true);
        groupBox->installEventFilter(this);
        return groupBox;
    };

    helpButton = button(tr("H&elp"), clientArea);
    pageBreakGroup = frame(tr("Page Break Option"));
    pageBreaksBox = new QCheckBox(tr("&Insert Page Breaks Between Documents"), pageBreakGroup);
    orientationGroup = frame(tr("Page Orientation Options"));
    portraitOption = new QRadioButton(tr("&Portrait (Normal Up and Down)"), orientationGroup);
    landscapeOption = new QRadioButton(tr("La&ndscape (Left and Right)"), orientationGroup);
    eachDocumentOption = new QRadioButton(tr("As Each &Document"), orientationGroup);
    eachDocumentOption->setToolTip(tr("Every page keeps the orientation its document gave it"));
    // Portrait is the default until load restores the stored choice.
    portraitOption->setChecked(true);
    outputFolderGroup = frame(tr("Save Results To This Folder"));
    outputFolderEdit = new QLineEdit(outputFolderGroup);
    browseButton = button(QStringLiteral("..."), outputFolderGroup);
    // "..." has no letter to mark.
    browseButton->setShortcut(QKeySequence(Qt::ALT | Qt::Key_B));
    browseButton->setToolTip(tr("Browse for the folder (Alt+B)"));
    documentListView = new DocumentListView(clientArea);
    documentListView->setToolTip(tr(ListHint));
    documentListView->setItemDelegate(new PathItemDelegate(documentListView));
    addFilesButton = button(tr("&Add Word File(s)"), clientArea);
    addFolderButton = button(tr("Add All &Word File(s) In Folder"), clientArea);
    clearButton = button(tr("&Clear List"), clientArea);
    samplesButton = button(tr("&Load Sample/Example Files"), clientArea);
    progressBar = new QProgressBar(clientArea);
    progressBar->setRange(0, 100);
    progressBar->setValue(0);
    progressBar->setTextVisible(true);
    progressBar->setAlignment(Qt::AlignCenter);
    progressBar->setFormat(ProgressBarText(join::ProgressRestText));
    startButton = button(tr("&Start Joining"), clientArea);
    stopButton = button(tr("St&op"), clientArea);
    // Stop shares Start's place and shows only while a join runs.
    stopButton->hide();
    // The status line belongs to the window, not the scrolled area, so it stays visible below it.
    statusLine = new QLabel(this);
    statusLine->setContentsMargins(8, 2, 8, 2);
    statusLine->setMouseTracking(true);
    setMouseTracking(true);

    connect(addFilesButton, &QPushButton::clicked, this, &MainWindow::addFiles);
    connect(samplesButton, &QPushButton::clicked, this, &MainWindow::loadSamples);
    connect(startButton, &QPushButton::clicked, this, &MainWindow::startJoin);
    connect(stopButton, &QPushButton::clicked, this, &MainWindow::stopJoin);
    // Esc works anywhere in the window; stopJoin ignores it when no join runs.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &MainWindow::stopJoin);
    connect(addFolderButton, &QPushButton::clicked, this, &MainWindow::addFolder);
    connect(helpButton, &QPushButton::clicked, this, &MainWindow::showHelp);
    connect(clearButton, &QPushButton::clicked, this, &MainWindow::clearList);
    connect(browseButton, &QPushButton::clicked, this, &MainWindow::browseOutputFolder);
    // The page-break and orientation options save only on clicks, so load saves its restored
    // values with explicit calls. The folder edit, by contrast, saves on every text change.
    connect(pageBreaksBox, &QCheckBox::clicked, this, &MainWindow::pageBreaksChanged);
    connect(portraitOption, &QRadioButton::clicked, this, &MainWindow::orientationChanged);
    connect(landscapeOption, &QRadioButton::clicked, this, &MainWindow::orientationChanged);
    connect(eachDocumentOption, &QRadioButton::clicked, this, &MainWindow::orientationChanged);
    connect(outputFolderEdit, &QLineEdit::textChanged, this, &MainWindow::outputFolderChanged);
}

// The menu shares the event filter, so moving over it resets the pointer unless an hourglass
// shows.
void MainWindow::createMenu() {
    menu = new MainMenu({*documents_, *history_, services_, reporter_, *this, title_}, this);
    menu->installEventFilter(this);
    // -1 moves the selected document up one place and 1 moves it down one place.
    connect(menu->moveUpAction, &QAction::triggered, this,
            [this] { documentListView->moveSelectedDocument(-1); });
    connect(menu->moveDownAction, &QAction::triggered, this,
            [this] { documentListView->moveSelectedDocument(1); });
    connect(menu->quitAction, &QAction::triggered, this, &QWidget::close);
    connect(menu->helpAction, &QAction::triggered, this, &MainWindow::showHelp);
}

// Adds the preferred heights of the menu and the status line; the width is unchanged.
QSize MainWindow::withBars(QSize size) const {
    return size + QSize(0, menu->sizeHint().height() + statusLine->sizeHint().height());
}

// Places the menu at the top, the status line at the bottom and the scroller between them, then
// sizes the client area. For example, take a 16-pixel bar and a 536 × 520 minimum. A 500 × 400
// view loses 16 of its width for the vertical bar, is still too narrow so loses 16 of its height,
// and the area ends at the minimum.
void MainWindow::placeClientArea(QSize windowSize) {
    const int menuHeight = menu->sizeHint().height();
    const int statusHeight = statusLine->sizeHint().height();
    menu->setGeometry(0, 0, windowSize.width(), menuHeight);
    const QSize shown(windowSize.width(), windowSize.height() - menuHeight - statusHeight);
    clientScroller->setGeometry(QRect(QPoint(0, menuHeight), shown));
    statusLine->setGeometry(0, windowSize.height() - statusHeight, windowSize.width(),
                            statusHeight);
    // Below the controls' minimum they keep it and the area scrolls, its bars taking room.
    const QSize minimum = layout_->minimumSize();
    const int bar = clientScroller->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    QSize client = shown;
    if (client.height() < minimum.height())
        client.rwidth() -= bar;
    if (client.width() < minimum.width()) {
        client.rheight() -= bar;
        // A second width cut is made only when the horizontal bar alone pushes the height under
        // the minimum, so a vertical bar appears as well.
        if (shown.height() >= minimum.height() && client.height() < minimum.height())
            client.rwidth() -= bar;
    }
    client = client.expandedTo(minimum);
    clientArea->resize(client);
    layout_->apply(client);
}

// Positions are in twips on an 8040 × 8040 design, which is 536 pixels square at 96 dpi. Options,
// the check box, the edit and the browse button are placed relative to their group boxes, so their
// 300-twip tops sit inside the frame.
void MainWindow::layOutControls(double dpi) {
    layout_ = std::make_unique<DesignLayout>(*clientArea, 8040, 8040, dpi);
    DesignLayout& design = *layout_;
    design.add(helpButton, 120, 120, 7800, 405);
    design.add(documentListView, 120, 630, 7800, 2535);
    design.add(addFilesButton, 120, 3250, 3840, 405, DesignLayout::LeftHalf);
    design.add(addFolderButton, 4080, 3250, 3840, 405, DesignLayout::RightHalf);
    design.add(clearButton, 120, 3760, 3840, 405, DesignLayout::LeftHalf);
    design.add(samplesButton, 4080, 3760, 3840, 405, DesignLayout::RightHalf);
    design.add(orientationGroup, 120, 4230, 7800, 1030);
    design.add(portraitOption, 240, 300, 3840, 255, DesignLayout::LeftHalf);
    design.add(landscapeOption, 240, 650, 3975, 255);
    design.add(eachDocumentOption, 4320, 300, 3360, 255, DesignLayout::RightHalf);
    design.add(pageBreakGroup, 120, 5325, 7800, 670);
    design.add(pageBreaksBox, 240, 300, 4695, 225);
    design.add(outputFolderGroup, 120, 6075, 7800, 810);
    design.add(outputFolderEdit, 225, 300, 6660, 345);
    design.add(browseButton, 6960, 300, 600, 345, DesignLayout::RightEdge);
    design.add(startButton, 120, 7000, 7800, 405);
    // Stop takes exactly Start's rectangle, so swapping the two never moves anything else.
    design.add(stopButton, 120, 7000, 7800, 405);
    design.add(progressBar, 120, 7520, 7800, 405);
    // Room for the header and three rows.
    const int line = documentListView->fontMetrics().height() + 4;
    design.setStretch(documentListView, 4 * line + 2 * documentListView->frameWidth());
    design.setTabOrderTopToBottom();
    // The minimum and starting sizes include both bars; placeClientArea then positions the
    // children for that size.
    setMinimumSize(withBars(design.minimumSize()));
    resize(withBars(design.designSize()));
    placeClientArea(size());
}

// With a 16-pixel font height the title bar is estimated at 32 pixels, giving margins of 4, 32, 4,
// 4.
QMargins MainWindow::expectedFrame() const {
    // The window manager frames the window only once it shows: until then a title bar and thin
    // borders are kept free.
    const int titleBar = 2 * fontMetrics().height();
    return {4, titleBar, 4, 4};
}

// For example, an available 800 × 600 with margins 4, 32, 4, 4 caps the minimum at 792 × 564.
// FittedSize then picks the size from the design size, that minimum and the screen, and the client
// area is placed for the size it returns.
void MainWindow::fitInto(const QRect& available, const QMargins& frame) {
    // A screen smaller than the controls' minimum still holds the whole window: it may then be
    // as small as the screen, and its controls scroll.
    setMinimumSize(withBars(layout_->minimumSize()).boundedTo(available.size().shrunkBy(frame)));
    resize(FittedSize(withBars(layout_->designSize()), minimumSize(), available, frame));
    placeClientArea(size());
}

// Every resize re-places the bars and the client area for the new window size.
void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeClientArea(event->size());
}

} // namespace app
