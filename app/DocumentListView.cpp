#include "app/DocumentListView.h"

#include "doclist/DocumentList.h"
#include "doclist/Drop.h"
#include "platform/PlatformServices.h"

#include <algorithm>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>

namespace app {

DocumentListView::DocumentListView(QWidget* parent) : QTreeView(parent) {
    setRootIsDecorated(false);
    // Files dropped from outside are taken; the list's own items are never dragged away.
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    // Ctrl and Shift select several items, which move and go together.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Moves without a button still reset the window's pointer.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
}

void DocumentListView::attach(doclist::DocumentList& list, ListHistory& history,
                              platform::Services& services, platform::WindowPointer& windowPointer,
                              frame::ErrorReporter& reporter, QString programFolder) {
    list_ = &list;
    history_ = &history;
    setModel(&list);
    services_ = &services;
    windowPointer_ = &windowPointer;
    reporter_ = &reporter;
    programFolder_ = std::move(programFolder);
}

int DocumentListView::selectedRow() const {
    const QModelIndexList selected =
        selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    return selected.isEmpty() ? -1 : selected.front().row();
}

bool DocumentListView::isBusy() const {
    return windowPointer_ != nullptr &&
           windowPointer_->mousePointer() == platform::Pointer::Hourglass;
}

void DocumentListView::selectOnly(const QModelIndex& index) {
    // Whatever keys are held: with several selectable, Ctrl would otherwise toggle it.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
}

std::vector<int> DocumentListView::selectedRows() const {
    std::vector<int> rows;
    if (selectionModel() != nullptr)
        for (const QModelIndex& index : selectionModel()->selectedRows())
            rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void DocumentListView::removeSelectedDocument() {
    // With paths but no selection nothing is removed.
    const std::vector<int> rows = selectedRows();
    if (rows.size() <= 1)
        return removeDocumentAt(selectedRow());
    if (list_ == nullptr || isBusy())
        return;
    ListHistory::Step step(*history_,
                           QCoreApplication::translate("app::DocumentListView", "Remove"));
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        list_->RemoveDocumentAt(*row);
}

void DocumentListView::removeDocumentAt(int row) {
    if (list_ == nullptr || isBusy() || row < 0)
        return;
    ListHistory::Step step(*history_,
                           QCoreApplication::translate("app::DocumentListView", "Remove"));
    list_->RemoveDocumentAt(row);
}

void DocumentListView::moveSelectedDocument(int step) {
    const std::vector<int> rows = selectedRows();
    if (rows.size() > 1)
        return moveSelectedBlock(rows, step);
    const int from = selectedRow();
    const int to = from + step;
    if (list_ == nullptr || isBusy() || from < 0 || to < 0 || to >= list_->DocumentCount())
        return;
    ListHistory::Step change(
        *history_, step < 0 ? QCoreApplication::translate("app::DocumentListView", "Move Up")
                            : QCoreApplication::translate("app::DocumentListView", "Move Down"));
    list_->SwapDocuments(from, to);
    const QModelIndex reached = list_->index(to);
    selectOnly(reached);
    scrollTo(reached);
}

void DocumentListView::moveSelectedBlock(const std::vector<int>& rows, int step) {
    // The selected items move together, one row; at the list's end none of them moves.
    if (list_ == nullptr || isBusy() || rows.front() + step < 0 ||
        rows.back() + step >= list_->DocumentCount())
        return;
    ListHistory::Step change(
        *history_, step < 0 ? QCoreApplication::translate("app::DocumentListView", "Move Up")
                            : QCoreApplication::translate("app::DocumentListView", "Move Down"));
    QItemSelection moved;
    const auto swapWithNext = [&](int row) {
        list_->SwapDocuments(row, row + step);
        moved.select(list_->index(row + step), list_->index(row + step));
    };
    if (step < 0)
        std::for_each(rows.begin(), rows.end(), swapWithNext);
    else
        std::for_each(rows.rbegin(), rows.rend(), swapWithNext);
    selectionModel()->select(moved, QItemSelectionModel::ClearAndSelect);
    const QModelIndex lead = list_->index((step < 0 ? rows.front() : rows.back()) + step);
    selectionModel()->setCurrentIndex(lead, QItemSelectionModel::NoUpdate);
    scrollTo(lead);
}

QItemSelectionModel::SelectionFlags DocumentListView::selectionCommand(const QModelIndex& index,
                                                                       const QEvent* event) const {
    // The selected item is what Delete and double-click remove: a click on empty space keeps it,
    // and a release after a drag does not move it away from the dragged path.
    if (!index.isValid() || (event != nullptr && event->type() == QEvent::MouseButtonRelease))
        return QItemSelectionModel::NoUpdate;
    return QTreeView::selectionCommand(index, event);
}

void DocumentListView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete) {
        removeSelectedDocument();
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void DocumentListView::mouseDoubleClickEvent(QMouseEvent* event) {
    // Only the item under the pointer goes: on empty space the selected item, which the user
    // never pointed at, stays.
    event->accept();
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid())
        removeDocumentAt(index.row());
}

void DocumentListView::armDrag(const QModelIndex& index) {
    // Read anew at every click; a missing or unreadable image keeps the current pointer.
    QImageReader reader(programFolder_ + QStringLiteral("/drag.ico"));
    const QImage image = reader.read();
    if (!image.isNull())
        setCursor(QCursor(QPixmap::fromImage(image)));
    DraggedItem = index;
}

void DocumentListView::mousePressEvent(QMouseEvent* event) {
    // The view's own scrolling to the pressed or current item would add scroll steps of its own
    // during a drag; only the swap rule scrolls until the release.
    setAutoScroll(false);
    if (history_ != nullptr)
        beforeDrag_ = history_->current();
    QTreeView::mousePressEvent(event);
    // The item under the press is armed here, before any move of the same press can reorder.
    if (const QModelIndex index = indexAt(event->position().toPoint()); index.isValid())
        armDrag(index);
    MouseIsDown = true;
}

void DocumentListView::mouseMoveEvent(QMouseEvent* event) {
    if (list_ == nullptr) {
        QTreeView::mouseMoveEvent(event);
        return;
    }
    if (!isBusy())
        windowPointer_->setMousePointer(platform::Pointer::Default);
    if (!MouseIsDown) {
        QTreeView::mouseMoveEvent(event);
        return;
    }
    // While the button is down the view neither drag-selects nor scrolls by itself.
    event->accept();
    ReorderUnder(event->position().toPoint());
}

void DocumentListView::ReorderUnder(const QPoint& position) {
    const QModelIndex hover =
        viewport()->rect().contains(position) ? indexAt(position) : QModelIndex();
    HoverItem = hover;
    if (hover.isValid() && DraggedItem.isValid() && hover.data() != DraggedItem.data()) {
        const int hoverRow = hover.row();
        CarryDraggedTo(hoverRow);
        ScrollNearEdge(hoverRow, position.y());
    }
    HoverItem = QPersistentModelIndex();
}

void DocumentListView::CarryDraggedTo(int row) {
    // One neighbour swap per row crossed, however far the pointer jumped: only the dragged path
    // moves, every other path keeps its order.
    int from = draggedRow();
    const int step = row > from ? 1 : -1;
    for (; from != row; from += step)
        list_->SwapDocuments(from, from + step);
    const QModelIndex reached = list_->index(row);
    selectOnly(reached);
    DraggedItem = reached;
}

void DocumentListView::ScrollNearEdge(int row, int pointerY) {
    // At the edge of what the list shows, the next row in the pointer's direction comes into
    // view, so a drag goes on past it. Only the pointer's place in the list counts, never where
    // the window stands on the screen.
    const int next = pointerY < viewport()->height() / 2 ? row - 1 : row + 1;
    if (next < 0 || next >= list_->DocumentCount())
        return;
    const QModelIndex index = list_->index(next);
    if (!viewport()->rect().contains(visualRect(index)))
        scrollTo(index);
}

void DocumentListView::mouseReleaseEvent(QMouseEvent* event) {
    MouseIsDown = false;
    if (beforeDrag_) {
        history_->keep(QCoreApplication::translate("app::DocumentListView", "Drag"), *beforeDrag_);
        beforeDrag_.reset();
    }
    setCursor(Qt::ArrowCursor);
    QTreeView::mouseReleaseEvent(event);
    setAutoScroll(true);
}

void DocumentListView::dragEnterEvent(QDragEnterEvent* event) {
    if (doclist::OffersLocalFiles(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void DocumentListView::dragMoveEvent(QDragMoveEvent* event) {
    if (doclist::OffersLocalFiles(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void DocumentListView::dropEvent(QDropEvent* event) {
    if (list_ == nullptr || !doclist::OffersLocalFiles(event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    ListHistory::Step step(*history_, QCoreApplication::translate("app::DocumentListView", "Drop"));
    doclist::AddDroppedFiles(*event->mimeData(), *list_, *services_, *reporter_);
}

} // namespace app
