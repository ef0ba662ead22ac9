/*
 * Builds the main window's controls, places them on a design grid measured in twips, restores the
 * saved options at start-up and writes each later change back to the settings. The constructor
 * creates the controls, lays them out at the screen's dpi, shrinks the window to the screen's free
 * area, and only then builds the document list and the join adapter over those controls. Form_Load
 * must run after construction: it applies the skin, loads the cursor, sets the title and restores
 * the stored values. Buttons and group boxes pass their events through eventFilter, which presses
 * the focused button on Enter and switches the pointer between the hover image and the default.
 * While mousePointer_ holds the hourglass, the pointer is left alone.
 */
#include "app/Form1.h"

#include "app/AppInfo.h"
#include "app/DesignLayout.h"
#include "app/Globals.h"
#include "app/Help.h"
#include "app/JoinWindowAdapter.h"
#include "app/PathItemDelegate.h"
#include "app/Settings.h"
#include "doclist/AddFiles.h"
#include "doclist/AddFolder.h"
#include "doclist/ListView.h"
#include "doclist/Samples.h"
#include "join/IsInstalled.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QImageReader>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QSignalBlocker>

namespace {

const QString ListHint = QStringLiteral("Drag and drop files here. Double-click item to remove it. "
                                        "Move | line to right and out of window to reveal full "
                                        "names.");

// Names the place an error trap reports by pairing this window's name with the procedure.
QString Location(const QString& procedure) {
    return frame::Location(QStringLiteral("Form1"), procedure);
}

// A .cur keeps its hotspot in bytes 10 to 13 of the file; an .ico has none.
QCursor CursorFromFile(const QString& path) {
    // A null image means the file could not be decoded, so a Failure is thrown for the caller's
    // error trap to report.
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull())
        throw platform::Failure(QStringLiteral("Invalid picture: \"%1\" is not a readable cursor "
                                               "or icon")
                                    .arg(path),
                                481);
    // If no hotspot is found, -1,-1 stays; QCursor treats negative hotspot values as the centre of
    // the image.
    QPoint hotspot(-1, -1);
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray head = file.read(14);
        // Byte 2 is the low byte of the file type, which is 2 for a cursor. The hotspot's x and y
        // follow as little-endian 16-bit values, so bytes 10 and 11 of 0x10 and 0x00 give x = 16.
        if (head.size() == 14 && head[2] == 2) {
            hotspot.setX(static_cast<quint8>(head[10]) | (static_cast<quint8>(head[11]) << 8));
            hotspot.setY(static_cast<quint8>(head[12]) | (static_cast<quint8>(head[13]) << 8));
        }
    }
    return QCursor(QPixmap::fromImage(image), hotspot.x(), hotspot.y());
}

} // namespace

// The order matters here. The layout needs the created controls, and fitInto needs the layout's
// design and minimum sizes. The list model and the join adapter need ListView1 and the buttons to
// exist. 96 dpi is used when the widget has no screen yet.
Form1::Form1(platform::Services& services, Word::ObjectFactory& wordFactory, QString programFolder,
             QWidget* parent)
    : QWidget(parent), services_(services), wordFactory_(wordFactory),
      programFolder_(std::move(programFolder)), reporter_(services.messages) {
    createControls();
    const QScreen* screen = this->screen();
    layOutControls(screen ? screen->logicalDotsPerInch() : 96.0);
    if (screen)
        fitInto(screen->availableGeometry(), expectedFrame());
    // The model is built over ListView1 first, and then the view is attached to it together with
    // the services and the reporter.
    documents_ = std::make_unique<doclist::DocumentList>(*ListView1, *this);
    ListView1->attach(*documents_, services_, *this, reporter_, programFolder_);
    join_ = std::make_unique<JoinWindowAdapter>(*this, services_.messages, services_.events,
                                                wordFactory_, services_.clipboard, reporter_);
}

Form1::~Form1() = default;

// 1440 twips make an inch, so 7800 twips at 96 dpi give 7800 * 96 / 1440 = 520 pixels, and qRound
// rounds to the nearest pixel.
int Form1::TwipsToPixels(int twips, double dpi) {
    return qRound(twips * dpi / 1440.0);
}

// Every control is created with a parent, so Qt deletes it with the window and the raw pointer
// members need no cleanup.
void Form1::createControls() {
    QFont windowFont(QStringLiteral("Arial"));
    windowFont.setPointSizeF(9);
    windowFont.setBold(true);
    setFont(windowFont);
    QFont buttonFont(QStringLiteral("Arial"));
    buttonFont.setPointSizeF(11.25);
    buttonFont.setBold(true);

    // Mouse tracking delivers moves without a pressed button, so the hover pointer follows the
    // mouse over each button. The filter also catches Enter on these buttons.
    auto button = [&](const QString& caption, QWidget* parent) {
        auto* pushButton = new QPushButton(caption, parent);
        pushButton->setFont(buttonFont);
        pushButton->setMouseTracking(true);
        pushButton->installEventFilter(this);
        return pushButton;
    };
    // Group boxes are filtered so that a move over their empty area can reset the pointer.
    auto frame = [&](const QString& caption) {
        auto* groupBox = new QGroupBox(caption, this);
        groupBox->setMouseTracking(true);
        groupBox->installEventFilter(this);
        return groupBox;
    };

    PushButton5 = button(QStringLiteral("&Help"), this);
    Frame2 = frame(QStringLiteral("Page Break Option"));
    Check3 = new QCheckBox(QStringLiteral("Insert Page Breaks Between Documents"), Frame2);
    Frame1 = frame(QStringLiteral("Page Orientation Options"));
    Option1 = new QRadioButton(QStringLiteral("Portrait (Normal Up and Down)"), Frame1);
    Option2 = new QRadioButton(QStringLiteral("Landscape (Left and Right)"), Frame1);
    // Portrait is the selection until Form_Load restores the stored one.
    Option1->setChecked(true);
    Frame8 = frame(QStringLiteral("Save Results To This Folder"));
    Text1 = new QLineEdit(Frame8);
    PushButton7 = button(QStringLiteral("..."), Frame8);
    // "..." has no letter to mark.
    PushButton7->setShortcut(QKeySequence(Qt::ALT | Qt::Key_B));
    PushButton7->setToolTip(QStringLiteral("Browse for the folder (Alt+B)"));
    ListView1 = new doclist::ListView(this);
    ListView1->setToolTip(ListHint);
    // The delegate is parented to ListView1, which therefore owns it.
    ListView1->setItemDelegate(new PathItemDelegate(ListView1));
    PushButton1 = button(QStringLiteral("&Add Word File(s)"), this);
    PushButton4 = button(QStringLiteral("Add All Word File(s) In &Folder"), this);
    PushButton6 = button(QStringLiteral("&Clear List"), this);
    PushButton2 = button(QStringLiteral("&Load Sample/Example Files"), this);
    ProgressBar1 = new QProgressBar(this);
    // The bar runs from 0 to 100. Its "Progress Bar" caption matches what the join adapter shows
    // while the bar is at rest.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(true);
    ProgressBar1->setAlignment(Qt::AlignCenter);
    ProgressBar1->setFormat(QStringLiteral("Progress Bar"));
    PushButton3 = button(QStringLiteral("&Start Joining"), this);
    // Tracking on the window itself lets mouseMoveEvent see moves over the background.
    setMouseTracking(true);

    // textChanged fires on programmatic setText as well as on typing, so the setText calls in
    // Form_Load and PushButton7_Click also save Text1.
    connect(PushButton1, &QPushButton::clicked, this, &Form1::PushButton1_Click);
    connect(PushButton2, &QPushButton::clicked, this, &Form1::PushButton2_Click);
    connect(PushButton3, &QPushButton::clicked, this, &Form1::PushButton3_Click);
    connect(PushButton4, &QPushButton::clicked, this, &Form1::PushButton4_Click);
    connect(PushButton5, &QPushButton::clicked, this, &Form1::PushButton5_Click);
    connect(PushButton6, &QPushButton::clicked, this, &Form1::PushButton6_Click);
    connect(PushButton7, &QPushButton::clicked, this, &Form1::PushButton7_Click);
    // clicked fires only on the user's clicks, not on setCheckState, so Form_Load calls
    // Check3_Click itself after restoring.
    connect(Check3, &QCheckBox::clicked, this, &Form1::Check3_Click);
    connect(Option1, &QRadioButton::clicked, this, &Form1::Option_Click);
    connect(Option2, &QRadioButton::clicked, this, &Form1::Option_Click);
    connect(Text1, &QLineEdit::textChanged, this, &Form1::Text1_Change);
}

// The design is 8040 by 8040 twips. A child of a group box is placed within its box, so Option1 at
// 240,300 is measured from Frame1's corner.
void Form1::layOutControls(double dpi) {
    layout_ = std::make_unique<DesignLayout>(*this, 8040, 8040, dpi);
    DesignLayout& design = *layout_;
    design.add(PushButton5, 120, 120, 7800, 405);
    design.add(ListView1, 120, 630, 7800, 2535);
    design.add(PushButton1, 120, 3250, 3840, 405, DesignLayout::LeftHalf);
    design.add(PushButton4, 4080, 3250, 3840, 405, DesignLayout::RightHalf);
    design.add(PushButton6, 120, 3760, 3840, 405, DesignLayout::LeftHalf);
    design.add(PushButton2, 4080, 3760, 3840, 405, DesignLayout::RightHalf);
    design.add(Frame1, 120, 4230, 7800, 1030);
    design.add(Option1, 240, 300, 3840, 255);
    design.add(Option2, 240, 650, 3975, 255);
    design.add(Frame2, 120, 5325, 7800, 670);
    design.add(Check3, 240, 300, 4695, 225);
    design.add(Frame8, 120, 6075, 7800, 810);
    design.add(Text1, 225, 300, 6660, 345);
    design.add(PushButton7, 6960, 300, 600, 345, DesignLayout::RightEdge);
    design.add(PushButton3, 120, 7000, 7800, 405);
    design.add(ProgressBar1, 120, 7520, 7800, 405);
    // Room for the header and three rows.
    const int line = ListView1->fontMetrics().height() + 4;
    // For example, a font 14 pixels high gives a line of 18, so 72 pixels plus the list's two
    // frame widths.
    design.setStretch(ListView1, 4 * line + 2 * ListView1->frameWidth());
    design.setTabOrderTopToBottom();
    // A hidden widget gets its resize event only when it is shown, so apply places the controls at
    // the new size straight away.
    setMinimumSize(design.minimumSize());
    resize(design.designSize());
    design.apply(size());
}

// The margin is 4 pixels at the sides and bottom plus a title bar twice the font height. For
// example, a 15-pixel font gives 30 pixels at the top.
QMargins Form1::expectedFrame() const {
    // The window manager frames the window only once it shows: until then a title bar and thin
    // borders are kept free.
    const int titleBar = 2 * fontMetrics().height();
    return {4, titleBar, 4, 4};
}

// Resizes the window to what FittedSize returns for the design size, the minimum size, the free
// area and the frame. It then places the controls at that size, because a hidden window gets no
// resize event until it shows.
void Form1::fitInto(const QRect& available, const QMargins& frame) {
    resize(FittedSize(layout_->designSize(), minimumSize(), available, frame));
    layout_->apply(size());
}

// Every later resize, by the user or the window manager, places the controls again at the new
// size.
void Form1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layout_->apply(event->size());
}

// Each step runs under the trap with its own number, which labels that step in the trap's reports.
void Form1::Form_Load() {
    frame::ErrorTrap trap(reporter_, Location(QStringLiteral("Form_Load")));
    const double dpi = screen() ? screen()->logicalDotsPerInch() : 96.0;

    trap.step(100, [&] { ApplySkin(); });
    const QString cursorFile = programFolder_ + QStringLiteral("/HAND-M.CUR");
    // The custom pointer is loaded only when the cursor file exists beside the program. Otherwise
    // setMousePointer falls back to the pointing hand.
    if (trap.test(104, [&] { return Globals::FileExists(cursorFile); }))
        trap.step(106, [&] { customPointer_ = CursorFromFile(cursorFile); });
    // The samples are recorded only while no Snapshot setting is stored.
    trap.step(108, [&] {
        if (Settings::GetSetting(services_.settings, QStringLiteral("Snapshot"), QString())
                .isEmpty())
            Main::RecordSamples(services_, programFolder_);
    });
    trap.step(126, [&] {
        setWindowTitle(frame::ProductName);
        setWindowIcon(QIcon(QStringLiteral(":/quillary.png")));
        Globals::SetApplicationTitle(windowTitle());
    });
    trap.step(128, [&] { ListView1->setHeaderLabels({QStringLiteral(" Word Files")}); });
    // 7000 twips at 96 dpi give 7000 * 96 / 1440 = 466.7, so the column is 467 pixels wide.
    trap.step(130, [&] { ListView1->setColumnWidth(0, TwipsToPixels(7000, dpi)); });

    // Restoring runs the change handlers as a user's change would, so each value is written back.
    // The orientation handler writes both options, so it runs once both are restored: a stored
    // "True" for the second option must still be read after the first one is selected.
    bool optionSelectedByRestore = false;
    // The defaults are "1" for Option1 and "0" for Option2, so with nothing stored, portrait is
    // selected.
    trap.step(132, [&] {
        if (Settings::BooleanReading(Settings::GetSetting(
                services_.settings, QStringLiteral("Option1"), QStringLiteral("1")))) {
            setOptionSelected(Option1, true);
            optionSelectedByRestore = true;
        } else {
            setOptionSelected(Option1, false);
        }
    });
    trap.step(134, [&] {
        if (Settings::BooleanReading(Settings::GetSetting(
                services_.settings, QStringLiteral("Option2"), QStringLiteral("0")))) {
            setOptionSelected(Option2, true);
            optionSelectedByRestore = true;
        } else {
            setOptionSelected(Option2, false);
        }
    });
    if (optionSelectedByRestore)
        Option_Click();
    // The stored folder is used, or the desktop when none is stored. setText then triggers
    // Text1_Change, which saves the value back.
    trap.step(136, [&] {
        const QString desktop = Globals::GetDesktopFolder(services_.shell);
        Text1->setText(Settings::GetSetting(services_.settings, QStringLiteral("Text1"), desktop));
    });
    trap.step(138, [&] {
        // Only 0, 1 and 2 are accepted. Any other stored number raises a Failure before the box is
        // touched.
        const int state = Settings::IntegerReading(Settings::GetSetting(
            services_.settings, QStringLiteral("Check3"), QStringLiteral("0")));
        if (state < 0 || state > 2)
            throw platform::Failure(QStringLiteral("Invalid property value: the page break "
                                                   "option cannot be %1")
                                        .arg(state),
                                    380);
        setCheck3Value(state);
        Check3_Click();
    });
    trap.step(140, [&] {
        // Checking for Word comes last, once the window's state is fully restored.
        IsInstalled::EnsureWordInstalled(wordFactory_, services_.messages, services_.events);
    });
}

// Nothing changes when the skin file is missing. Otherwise the listed widgets take their button
// colour as the window background and fill it. The file's text then becomes the style sheet for
// this window and its children.
void Form1::ApplySkin() {
    const QString skinFile = programFolder_ + QStringLiteral("/x/o.cjs");
    if (!QFile::exists(skinFile))
        return;
    for (QWidget* control :
         std::initializer_list<QWidget*>{this, Frame1, Frame2, Frame8, Check3, Option1, Option2}) {
        QPalette palette = control->palette();
        palette.setColor(QPalette::Window, palette.color(QPalette::Button));
        control->setPalette(palette);
        control->setAutoFillBackground(true);
    }
    QFile file(skinFile);
    if (!file.open(QIODevice::ReadOnly))
        throw platform::Failure(QStringLiteral("Cannot read the skin file \"%1\": %2")
                                    .arg(skinFile, file.errorString()));
    setStyleSheet(QString::fromUtf8(file.readAll()));
}

// The code is stored so that mousePointer() and the hover helpers can see whether the hourglass is
// up. Any code other than Hourglass or Custom shows the arrow.
void Form1::setMousePointer(int pointer) {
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

// A hover never replaces the hourglass shown while a join is running.
void Form1::HoverPointer() {
    if (mousePointer_ != platform::Pointer::Hourglass)
        setMousePointer(platform::Pointer::Custom);
}

void Form1::DefaultPointerUnlessBusy() {
    if (mousePointer_ != platform::Pointer::Hourglass)
        setMousePointer(platform::Pointer::Default);
}

// Consuming Enter with true keeps the key from also reaching the button. Moves over a child inside
// a group box fall through without changing the pointer. The base filter returns false, so every
// other event goes on as usual.
bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Outside dialogs Qt leaves Enter unanswered; here it presses the focused button.
        if (auto* button = qobject_cast<QPushButton*>(watched);
            button != nullptr && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            button->click();
            return true;
        }
    }
    if (event->type() == QEvent::MouseMove) {
        if (qobject_cast<QPushButton*>(watched) != nullptr)
            HoverPointer();
        else if (auto* frame = qobject_cast<QGroupBox*>(watched);
                 frame != nullptr &&
                 frame->childAt(static_cast<QMouseEvent*>(event)->position().toPoint()) == nullptr)
            DefaultPointerUnlessBusy();
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::mouseMoveEvent(QMouseEvent* event) {
    // Moves that controls leave unhandled arrive here too; only the background resets.
    if (childAt(event->position().toPoint()) == nullptr)
        DefaultPointerUnlessBusy();
    QWidget::mouseMoveEvent(event);
}

// The close is accepted, and the services are then asked to end the whole program rather than only
// this window.
void Form1::closeEvent(QCloseEvent* event) {
    event->accept();
    services_.events.endProgram();
}

// Blocking both buttons' signals keeps Option_Click from running, so Form_Load decides when the
// pair is saved. Auto-exclusivity is switched off so that setChecked(false) takes effect, then
// switched back on. Deselecting one button leaves the other as it was.
void Form1::setOptionSelected(QRadioButton* option, bool selected) {
    // Exclusive buttons refuse to be cleared directly; the pair is set without click signals.
    QRadioButton* other = option == Option1 ? Option2 : Option1;
    const QSignalBlocker blockOption(option);
    const QSignalBlocker blockOther(other);
    option->setAutoExclusive(false);
    other->setAutoExclusive(false);
    option->setChecked(selected);
    if (selected)
        other->setChecked(false);
    option->setAutoExclusive(true);
    other->setAutoExclusive(true);
}

void Form1::PushButton1_Click() {
    doclist::AddFilesByDialog(*documents_, services_, reporter_);
}

void Form1::PushButton2_Click() {
    frame::ErrorTrap trap(reporter_, Location(QStringLiteral("PushButton2_Click")));
    trap.step(100, [&] { Main::AddSampleDocuments(*documents_, services_, programFolder_); });
}

// The joining itself is handed to the adapter's driver.
void Form1::PushButton3_Click() {
    join_->driver().PushButton3_Click();
}

void Form1::PushButton4_Click() {
    AddFolder::AddAllFilesInFolder(*documents_, services_, *this, reporter_);
}

void Form1::PushButton5_Click() {
    frame::ErrorTrap trap(reporter_, Location(QStringLiteral("PushButton5_Click")));
    trap.step(100, [&] {
        services_.messages.showMessage(Help::TroubleshootingMessage(), Globals::ApplicationTitle());
    });
}

void Form1::PushButton6_Click() {
    frame::ErrorTrap trap(reporter_, Location(QStringLiteral("PushButton6_Click")));
    trap.step(100, [&] { documents_->ClearDocuments(); });
}

// The dialog starts in the folder typed in Text1 when that folder exists, and otherwise in the
// last folder chosen. An empty answer ends the handler without changing anything.
void Form1::PushButton7_Click() {
    frame::ErrorTrap trap(reporter_, Location(QStringLiteral("PushButton7_Click")));
    QString lastOutputFolder;
    QString chosen;
    trap.step(100, [&] {
        lastOutputFolder =
            Settings::GetSetting(services_.settings, QStringLiteral("LastFolderDot"), QString());
        // Starting where the result goes shows the user what "..." is about to change.
        const QString outputFolder = Globals::ExpandHome(Text1->text());
        chosen = AddFolder::BrowseForFolder(
            services_.dialogs, QStringLiteral("Please select folder:"),
            Globals::IsFolderTrue(outputFolder) ? outputFolder : lastOutputFolder);
    });
    if (!trap.test(102, [&] { return !chosen.isEmpty(); }))
        return;
    // A separator is appended only when missing, so Text1 always ends with exactly one separator.
    bool endsWithSeparator = false;
    trap.step(104, [&] {
        lastOutputFolder = chosen;
        Settings::SaveSetting(services_.settings, QStringLiteral("LastFolderDot"), chosen);
        endsWithSeparator = chosen.endsWith(Globals::Separator);
    });
    if (!endsWithSeparator)
        trap.step(106, [&] { Text1->setText(chosen + Globals::Separator); });
    else
        trap.step(108, [&] { Text1->setText(chosen); });
}

// This is the same 0, 1, 2 mapping that the join adapter's PageBreaksValue reads.
int Form1::Check3Value() const {
    switch (Check3->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

// Any value other than 1 or 2 clears the box.
void Form1::setCheck3Value(int value) {
    Check3->setCheckState(value == 1   ? Qt::Checked
                          : value == 2 ? Qt::PartiallyChecked
                                       : Qt::Unchecked);
}

void Form1::Check3_Click() {
    Settings::SaveSetting(services_.settings, QStringLiteral("Check3"),
                          QString::number(Check3Value()));
}

// Both options are saved on every call, because selecting one clears the other.
void Form1::Option_Click() {
    Settings::SaveSetting(services_.settings, QStringLiteral("Option1"),
                          Settings::BooleanText(Option1->isChecked()));
    Settings::SaveSetting(services_.settings, QStringLiteral("Option2"),
                          Settings::BooleanText(Option2->isChecked()));
}

void Form1::Text1_Change() {
    Settings::SaveSetting(services_.settings, QStringLiteral("Text1"), Text1->text());
}
