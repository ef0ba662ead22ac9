#pragma once

// Keeps a window's controls where the design puts them (in twips) when the window has its design
// size, and follows the window when it is resized: one stretch control takes the extra height and
// is the first to give up room when the window is smaller; then the gaps between rows shrink.
// Controls below the stretch control move with it; each control moves and widens by its share of
// the extra width.

#include <QMargins>
#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

namespace app {

class DesignLayout {
public:
    // A control's share of the extra width: `move` is added to its left, `grow` to its width.
    struct Follow {
        double move;
        double grow;
    };
    static constexpr Follow Stretch{0, 1};
    static constexpr Follow LeftHalf{0, 0.5};
    static constexpr Follow RightHalf{0.5, 0.5};
    static constexpr Follow RightEdge{1, 0};

    DesignLayout(QWidget& window, int widthTwips, int heightTwips, double dpi);

    // A control at its design rectangle, relative to its parent: the window or a control added
    // before it. Controls of the window that share a design top form one row.
    void add(QWidget* control, int left, int top, int width, int height, Follow follow = Stretch);
    void setStretch(QWidget* control, int minimumHeight);

    QSize designSize() const { return designSize_; }
    // Every control keeps its text whole and the stretch control its minimum height; never more
    // than the design size.
    QSize minimumSize() const;
    void apply(QSize size) const;
    // Focusable controls in design order, top to bottom, then left to right.
    void setTabOrderTopToBottom() const;

private:
    struct Placement {
        QWidget* control;
        QRect design; // pixels, relative to the parent
        Follow follow;
        int parent; // index into placements_, -1 for the window
    };
    struct Row {
        int top;
        int height;
        int gapAbove;
    };
    std::vector<Row> rows() const;
    // Each row's top and the stretch control's height for a window `height` pixels high.
    std::vector<int> rowTops(const std::vector<Row>& rows, int height, int* stretchHeight) const;
    QPoint designTopLeftInWindow(const Placement& placement) const;
    int pixels(int twips) const;

    QWidget& window_;
    double dpi_;
    QSize designSize_;
    std::vector<Placement> placements_;
    QWidget* stretch_ = nullptr;
    int stretchMinimum_ = 0;
};

// The largest size no bigger than `preferred` and no smaller than `minimum` whose window, framed
// by `frame`, fits `available`.
QSize FittedSize(QSize preferred, QSize minimum, const QRect& available, const QMargins& frame);

} // namespace app
