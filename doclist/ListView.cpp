#include "doclist/ListView.h"

#include "doclist/DocumentList.h"
#include "doclist/Drop.h"
#include "platform/PlatformServices.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>

namespace doclist {

ListView::ListView(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    // Files dropped from outside are taken; the list's own items are never dragged away.
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    // Moves without a button still reset the window's pointer.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
}

void ListView::attach(DocumentList& list, platform::Services& services,
                      platform::WindowPointer& windowPointer, frame::ErrorReporter& reporter,
                      QString programFolder) {
    list_ = &list;
    services_ = &services;
    windowPointer_ = &windowPointer;
    reporter_ = &reporter;
    programFolder_ = std::move(programFolder);
}

QTreeWidgetItem* ListView::draggedItem() const {
    return DraggedItem.isValid() ? itemFromIndex(DraggedItem) : nullptr;
}

QItemSelectionModel::SelectionFlags ListView::selectionCommand(const QModelIndex& index,
                                                               const QEvent* event) const {
    // The selected item is what Delete and double-click remove: a click on empty space keeps it,
    // and a release after a drag does not move it away from the dragged path.
    if (!index.isValid() || (event != nullptr && event->type() == QEvent::MouseButtonRelease))
        return QItemSelectionModel::NoUpdate;
    return QTreeWidget::selectionCommand(index, event);
}

void ListView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete) {
        if (list_ != nullptr)
            list_->RemoveSelectedDocument();
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void ListView::mouseDoubleClickEvent(QMouseEvent* event) {
    // Wherever the double-click lands, it removes the selected item.
    event->accept();
    if (list_ != nullptr)
        list_->RemoveSelectedDocument();
}

void ListView::ListView1_ItemClick(QTreeWidgetItem* item) {
    // Read anew at every click; a missing or unreadable image keeps the current pointer.
    QImageReader reader(programFolder_ + QStringLiteral("/drag.ico"));
    const QImage image = reader.read();
    if (!image.isNull())
        setCursor(QCursor(QPixmap::fromImage(image)));
    DraggedItem = indexFromItem(item);
}

void ListView::mousePressEvent(QMouseEvent* event) {
    // The view's own scrolling to the pressed or current item would add scroll steps of its own
    // during a drag; only the swap rule scrolls until the release.
    setAutoScroll(false);
    QTreeWidget::mousePressEvent(event);
    // The item under the press is armed here, before any move of the same press can reorder.
    if (QTreeWidgetItem* item = itemAt(event->position().toPoint()))
        ListView1_ItemClick(item);
    MouseIsDown = true;
}

void ListView::mouseMoveEvent(QMouseEvent* event) {
    if (list_ == nullptr) {
        QTreeWidget::mouseMoveEvent(event);
        return;
    }
    if (!list_->IsBusy())
        windowPointer_->setMousePointer(platform::Pointer::Default);
    if (!MouseIsDown) {
        QTreeWidget::mouseMoveEvent(event);
        return;
    }
    // While the button is down the view neither drag-selects nor scrolls by itself.
    event->accept();
    ReorderUnder(event->position().toPoint());
}

void ListView::ReorderUnder(const QPoint& position) {
    QTreeWidgetItem* hover = viewport()->rect().contains(position) ? itemAt(position) : nullptr;
    HoverItem = hover != nullptr ? indexFromItem(hover) : QModelIndex();
    QTreeWidgetItem* dragged = draggedItem();
    if (hover != nullptr && dragged != nullptr && hover->text(0) != dragged->text(0)) {
        const int hoverRow = indexOfTopLevelItem(hover);
        CarryDraggedTo(hoverRow);
        ScrollNearEdge(hoverRow, position.y());
    }
    HoverItem = QPersistentModelIndex();
}

void ListView::CarryDraggedTo(int row) {
    // One neighbour swap per row crossed, however far the pointer jumped: only the dragged path
    // moves, every other path keeps its order.
    int from = indexOfTopLevelItem(draggedItem());
    const int step = row > from ? 1 : -1;
    for (; from != row; from += step) {
        QTreeWidgetItem* current = topLevelItem(from);
        QTreeWidgetItem* next = topLevelItem(from + step);
        const QString draggedText = current->text(0);
        current->setText(0, next->text(0));
        next->setText(0, draggedText);
    }
    QTreeWidgetItem* reached = topLevelItem(row);
    setCurrentItem(reached);
    DraggedItem = indexFromItem(reached);
}

void ListView::ScrollNearEdge(int row, int pointerY) {
    // At the edge of what the list shows, the next row in the pointer's direction comes into
    // view, so a drag goes on past it. Only the pointer's place in the list counts, never where
    // the window stands on the screen.
    const int next = pointerY < viewport()->height() / 2 ? row - 1 : row + 1;
    if (next < 0 || next >= topLevelItemCount())
        return;
    QTreeWidgetItem* item = topLevelItem(next);
    if (!viewport()->rect().contains(visualItemRect(item)))
        scrollToItem(item);
}

void ListView::mouseReleaseEvent(QMouseEvent* event) {
    MouseIsDown = false;
    setCursor(Qt::ArrowCursor);
    QTreeWidget::mouseReleaseEvent(event);
    setAutoScroll(true);
}

void ListView::dragEnterEvent(QDragEnterEvent* event) {
    if (ListView1_OLEDragOver(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ListView::dragMoveEvent(QDragMoveEvent* event) {
    if (ListView1_OLEDragOver(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ListView::dropEvent(QDropEvent* event) {
    if (list_ == nullptr || !ListView1_OLEDragOver(event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    ListView1_OLEDragDrop(*event->mimeData(), *list_, *services_, *reporter_);
}

} // namespace doclist
