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

namespace {

// A swap scrolls one row when the pointer stands above or below this band of the screen. The
// limits are absolute screen pixels, wherever the window stands.
constexpr int ScrollUpBelowScreenY = 305;
constexpr int ScrollDownAboveScreenY = 364;

} // namespace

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
        const QString draggedText = dragged->text(0);
        dragged->setText(0, hover->text(0));
        hover->setText(0, draggedText);
        setCurrentItem(hover);
        DraggedItem = HoverItem;

        const int hoverRow = indexOfTopLevelItem(hover);
        const int screenY = services_->events.cursorScreenPosition().y();
        if (screenY < ScrollUpBelowScreenY) {
            if (hoverRow > 0)
                scrollToItem(topLevelItem(hoverRow - 1));
        } else if (screenY > ScrollDownAboveScreenY) {
            if (hoverRow + 1 < topLevelItemCount())
                scrollToItem(topLevelItem(hoverRow + 1));
        }
    }
    HoverItem = QPersistentModelIndex();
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
