/*
 * Lays out controls from twip design rectangles converted to pixels. Window-level controls sharing
 * a top form rows, and each resize derives new row tops from the difference between the window
 * height and the design height. The stretch control absorbs that difference first, then the gaps
 * above a floor absorb the rest in proportion to their spare room. Widths follow each control's
 * move and grow shares of its parent's extra width.
 */
#include "app/DesignLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <QWidget>

namespace app {

namespace {

// Gaps between rows shrink no further than this, so controls never touch.
constexpr int MinimumGapTwips = 30;

} // namespace

DesignLayout::DesignLayout(QWidget& window, int widthTwips, int heightTwips, double dpi)
    : window_(window), dpi_(dpi), designSize_(pixels(widthTwips), pixels(heightTwips)) {}

int DesignLayout::pixels(int twips) const {
    // 1440 twips make an inch, so 1440 twips at 96 dpi give 96 pixels and 15 twips give 1.
    return qRound(twips * dpi_ / 1440.0);
}

void DesignLayout::add(QWidget* control, int left, int top, int width, int height, Follow follow) {
    // The parent is looked up among earlier placements, so a container must be added before its
    // children; no match means the window, -1.
    int parent = -1;
    for (int i = 0; i < static_cast<int>(placements_.size()); ++i)
        if (placements_[i].control == control->parentWidget())
            parent = i;
    const QRect design(pixels(left), pixels(top), pixels(width), pixels(height));
    placements_.push_back({control, design, follow, parent});
}

void DesignLayout::setStretch(QWidget* control, int minimumHeight) {
    stretch_ = control;
    stretchMinimum_ = minimumHeight;
}

std::vector<DesignLayout::Row> DesignLayout::rows() const {
    std::vector<Row> rows;
    for (const Placement& placement : placements_) {
        if (placement.parent != -1)
            continue;
        const auto same = std::find_if(rows.begin(), rows.end(), [&](const Row& row) {
            return row.top == placement.design.top();
        });
        if (same == rows.end())
            rows.push_back({placement.design.top(), placement.design.height(), 0});
        else
            same->height = std::max(same->height, placement.design.height());
    }
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.top < b.top; });
    // The margin below the last row is a gap like the others.
    rows.push_back({designSize_.height(), 0, 0});
    int previousBottom = 0;
    for (Row& row : rows) {
        // Overlapping rows give a gap of 0, never less. Rows at 10 (height 20) and 40 (height 30)
        // in a 100-pixel design give gaps 10, 10 and 30 for the bottom margin.
        row.gapAbove = std::max(0, row.top - previousBottom);
        previousBottom = row.top + row.height;
    }
    return rows;
}

std::vector<int> DesignLayout::rowTops(const std::vector<Row>& rows, int height,
                                       int* stretchHeight) const {
    int stretchTop = -1;
    int designStretch = 0;
    for (const Placement& placement : placements_)
        if (placement.control == stretch_) {
            stretchTop = placement.design.top();
            designStretch = placement.design.height();
        }
    const int stretchRoom = std::max(0, designStretch - stretchMinimum_);
    const int shortfall = designSize_.height() - height;
    // A window taller than the design makes the shortfall negative, so the stretch control grows
    // by the difference; gaps only start giving once the stretch control is at its minimum.
    const int stretchGives = std::min(shortfall, stretchRoom);
    *stretchHeight = designStretch - stretchGives;

    const int gapFloor = pixels(MinimumGapTwips);
    int gapRoom = 0;
    for (const Row& row : rows)
        gapRoom += std::max(0, row.gapAbove - gapFloor);
    const int gapsGive = std::clamp(shortfall - stretchRoom, 0, gapRoom);

    std::vector<int> tops;
    int gapRoomAbove = 0;
    bool belowStretch = false;
    for (const Row& row : rows) {
        gapRoomAbove += std::max(0, row.gapAbove - gapFloor);
        // A zero gapRoom gives no shift instead of dividing by zero. Design 300, stretch 100 with
        // minimum 60, window 250: stretch gives 40 and gaps 10; with gap rooms 10, 10 and 20 the
        // shifts are 3, 5 and 10, and the margin starts at 300-10-40 = 250.
        const int gapsGiven = gapRoom == 0 ? 0 : qRound(double(gapsGive) * gapRoomAbove / gapRoom);
        tops.push_back(row.top - gapsGiven - (belowStretch ? stretchGives : 0));
        // Set after the row is pushed, so the stretch row keeps its own top and only the rows
        // under it move by stretchGives.
        belowStretch = belowStretch || row.top == stretchTop;
    }
    return tops;
}

QSize DesignLayout::minimumSize() const {
    std::vector<double> grows;
    int widthShortfall = std::numeric_limits<int>::min();
    for (const Placement& placement : placements_) {
        // Grow shares multiply down the parent chain, because a child widens by a share of its
        // parent's widening.
        const double grow =
            placement.follow.grow * (placement.parent == -1 ? 1.0 : grows[placement.parent]);
        grows.push_back(grow);
        const int needed = placement.control->minimumSizeHint().width();
        if (grow > 0 && needed > 0)
            widthShortfall =
                std::max(widthShortfall,
                         static_cast<int>(std::ceil((needed - placement.design.width()) / grow)));
    }
    const int width = designSize_.width() + std::min(0, widthShortfall);

    // Asked for no height at all, every row gives up all it can: the margin below the last row
    // then starts at the smallest height.
    int stretchHeight = 0;
    const int height = rowTops(rows(), 0, &stretchHeight).back();
    return {width, height};
}

void DesignLayout::apply(QSize size) const {
    const std::vector<Row> allRows = rows();
    int stretchHeight = 0;
    const std::vector<int> tops = rowTops(allRows, size.height(), &stretchHeight);
    auto topOf = [&](int designTop) {
        for (std::size_t i = 0; i < allRows.size(); ++i)
            if (allRows[i].top == designTop)
                return tops[i];
        return designTop;
    };
    std::vector<int> extraWidths;
    for (const Placement& placement : placements_) {
        const bool inWindow = placement.parent == -1;
        // Children share what their parent actually gained, recorded in extraWidths in add order.
        const int extra =
            inWindow ? size.width() - designSize_.width() : extraWidths[placement.parent];
        const QRect& design = placement.design;
        const int left = design.left() + qRound(extra * placement.follow.move);
        const int right = design.left() + design.width() +
                          qRound(extra * (placement.follow.move + placement.follow.grow));
        extraWidths.push_back(right - left - design.width());
        const int top = inWindow ? topOf(design.top()) : design.top();
        const int height = placement.control == stretch_ ? stretchHeight : design.height();
        placement.control->setGeometry(left, top, right - left, height);
    }
}

QPoint DesignLayout::designTopLeftInWindow(const Placement& placement) const {
    QPoint topLeft = placement.design.topLeft();
    for (int parent = placement.parent; parent != -1; parent = placements_[parent].parent)
        topLeft += placements_[parent].design.topLeft();
    return topLeft;
}

void DesignLayout::setTabOrderTopToBottom() const {
    std::vector<const Placement*> focusable;
    for (const Placement& placement : placements_)
        if (placement.control->focusPolicy() & Qt::TabFocus)
            focusable.push_back(&placement);
    std::stable_sort(focusable.begin(), focusable.end(),
                     [&](const Placement* a, const Placement* b) {
                         const QPoint first = designTopLeftInWindow(*a);
                         const QPoint second = designTopLeftInWindow(*b);
                         return std::pair(first.y(), first.x()) < std::pair(second.y(), second.x());
                     });
    for (std::size_t i = 1; i < focusable.size(); ++i)
        QWidget::setTabOrder(focusable[i - 1]->control, focusable[i]->control);
}

QSize FittedSize(QSize preferred, QSize minimum, const QRect& available, const QMargins& frame) {
    // Bounded by the screen room left after the frame, then raised to the minimum, so the minimum
    // wins when the screen is too small.
    return preferred.boundedTo(available.size().shrunkBy(frame)).expandedTo(minimum);
}

} // namespace app
