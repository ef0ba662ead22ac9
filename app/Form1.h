#pragma once

// The main window: the controls, the start-up sequence, the pointer scheme and the handlers,
// each of which delegates to the module that does the work.

#include "app/ErrorTrap.h"
#include "doclist/DocumentList.h"
#include "platform/PlatformServices.h"

#include <memory>
#include <optional>
#include <QCursor>
#include <QMargins>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace doclist {
class ListView;
}
namespace Word {
class ObjectFactory;
}
class JoinWindowAdapter;
class DesignLayout;

class Form1 : public QWidget, public platform::WindowPointer {
    Q_OBJECT
public:
    // `programFolder` is where the optional files beside the program are looked up.
    Form1(platform::Services& services, Word::ObjectFactory& wordFactory, QString programFolder,
          QWidget* parent = nullptr);
    ~Form1() override;

    // The start-up sequence; the window shows after it.
    void Form_Load();

    int mousePointer() const override { return mousePointer_; }
    void setMousePointer(int pointer) override;
    bool hasCustomPointerImage() const { return customPointer_.has_value(); }

    // The page-break box as the options panel keeps it: 0 clear, 1 ticked, 2 greyed.
    int Check3Value() const;
    void setCheck3Value(int value);

    doclist::DocumentList& documents() { return *documents_; }
    const QString& programFolder() const { return programFolder_; }
    frame::ErrorReporter& reporter() { return reporter_; }

    // Design sizes are in twips; 15 twips make a pixel at 96 dpi.
    static int TwipsToPixels(int twips, double dpi);
    // The design size, or less when the window framed by `frame` would not fit `available`.
    void fitInto(const QRect& available, const QMargins& frame);

    // Controls, in the window's own order.
    QPushButton* PushButton5 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QCheckBox* Check3 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QGroupBox* Frame8 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* PushButton7 = nullptr;
    doclist::ListView* ListView1 = nullptr;
    QPushButton* PushButton1 = nullptr;
    QPushButton* PushButton4 = nullptr;
    QPushButton* PushButton6 = nullptr;
    QPushButton* PushButton2 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* PushButton3 = nullptr;

    void PushButton1_Click();
    void PushButton2_Click();
    void PushButton3_Click();
    void PushButton4_Click();
    void PushButton5_Click();
    void PushButton6_Click();
    void PushButton7_Click();
    void Check3_Click();
    void Option_Click();
    void Text1_Change();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createControls();
    void layOutControls(double dpi);
    QMargins expectedFrame() const;
    void ApplySkin();
    void HoverPointer();
    void DefaultPointerUnlessBusy();
    // Sets one orientation option; selecting it clears the other.
    void setOptionSelected(QRadioButton* option, bool selected);

    platform::Services& services_;
    Word::ObjectFactory& wordFactory_;
    QString programFolder_;
    frame::MessageBoxReporter reporter_;
    std::unique_ptr<doclist::DocumentList> documents_;
    std::unique_ptr<JoinWindowAdapter> join_;
    int mousePointer_ = platform::Pointer::Default;
    std::optional<QCursor> customPointer_;
    std::unique_ptr<DesignLayout> layout_;
};
