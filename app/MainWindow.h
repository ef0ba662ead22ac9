#pragma once

// The main window: the controls, the start-up sequence, the pointer scheme and the handlers,
// each of which delegates to the module that does the work.

#include "doclist/DocumentList.h"
#include "frame/ErrorTrap.h"
#include "platform/PlatformServices.h"

#include <memory>
#include <optional>
#include <QCursor>
#include <QMargins>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace join::automation {
class ObjectFactory;
}
namespace app {

class DesignLayout;
class DocumentListView;
class JoinWindowAdapter;
class ListHistory;
class MainMenu;

class MainWindow : public QWidget, public platform::WindowPointer {
    Q_OBJECT
public:
    // `programFolder` is where the optional files beside the program are looked up.
    MainWindow(platform::Services& services, join::automation::ObjectFactory& wordFactory,
               QString programFolder, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The start-up sequence; the window shows after it.
    void load();

    platform::Pointer mousePointer() const override { return mousePointer_; }
    void setMousePointer(platform::Pointer pointer) override;
    bool hasCustomPointerImage() const { return customPointer_.has_value(); }

    // The page-break box as the options panel keeps it: 0 clear, 1 ticked, 2 greyed.
    int pageBreaksValue() const;
    void setPageBreaksValue(int value);

    doclist::DocumentList& documents() { return *documents_; }
    ListHistory& history() { return *history_; }
    const QString& programFolder() const { return programFolder_; }
    frame::ErrorReporter& reporter() { return reporter_; }

    // Design sizes are in twips; 15 twips make a pixel at 96 dpi.
    static int TwipsToPixels(int twips, double dpi);
    // The design size, or less when the window framed by `frame` would not fit `available`.
    void fitInto(const QRect& available, const QMargins& frame);

    // The menu bar, and below it the area that holds the controls at their design places. On a
    // screen smaller than the controls' minimum the area scrolls within the window.
    MainMenu* menu = nullptr;
    QScrollArea* clientScroller = nullptr;
    QWidget* clientArea = nullptr;

    // Controls, in the window's own order.
    QPushButton* helpButton = nullptr;
    QGroupBox* pageBreakGroup = nullptr;
    QCheckBox* pageBreaksBox = nullptr;
    QGroupBox* orientationGroup = nullptr;
    QRadioButton* portraitOption = nullptr;
    QRadioButton* landscapeOption = nullptr;
    QRadioButton* eachDocumentOption = nullptr;
    QGroupBox* outputFolderGroup = nullptr;
    QLineEdit* outputFolderEdit = nullptr;
    QPushButton* browseButton = nullptr;
    DocumentListView* documentListView = nullptr;
    QPushButton* addFilesButton = nullptr;
    QPushButton* addFolderButton = nullptr;
    QPushButton* clearButton = nullptr;
    QPushButton* samplesButton = nullptr;
    QProgressBar* progressBar = nullptr;
    QPushButton* startButton = nullptr;
    // In Start Joining's place while a join runs.
    QPushButton* stopButton = nullptr;
    // Below the controls: the join's progress in documents and time, or at rest its options.
    QLabel* statusLine = nullptr;

    bool isJoining() const;
    JoinWindowAdapter& join() { return *join_; }

    void addFiles();
    void loadSamples();
    void startJoin();
    // The document being joined finishes and the join ends there; Esc does the same.
    void stopJoin();
    void addFolder();
    void showHelp();
    void clearList();
    void browseOutputFolder();
    void pageBreaksChanged();
    void orientationChanged();
    void outputFolderChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createControls();
    void createMenu();
    // The window's size for a client area of `size` between the menu bar and the status line.
    QSize withBars(QSize size) const;
    void joinFinished();
    void showStartButton();
    void placeClientArea(QSize windowSize);
    void layOutControls(double dpi);
    QMargins expectedFrame() const;
    void applySkin();
    void hoverPointer();
    void defaultPointerUnlessBusy();
    // Sets one orientation option; selecting it clears the others.
    void setOptionSelected(QRadioButton* option, bool selected);

    platform::Services& services_;
    join::automation::ObjectFactory& wordFactory_;
    QString programFolder_;
    // The caption of messages that have none of their own.
    const QString title_;
    frame::MessageBoxReporter reporter_;
    std::unique_ptr<doclist::DocumentList> documents_;
    std::unique_ptr<ListHistory> history_;
    std::unique_ptr<JoinWindowAdapter> join_;
    platform::Pointer mousePointer_ = platform::Pointer::Default;
    std::optional<QCursor> customPointer_;
    std::unique_ptr<DesignLayout> layout_;
    // Closing waits for the stopped join; a second close meanwhile does nothing more.
    bool closing_ = false;
};

} // namespace app
