#pragma once

// documentListView: the details view that shows the document list, with the list's own events:
// Delete key, double-click, drag reordering and dropped files.

#include <QPersistentModelIndex>
#include <QTreeWidget>

namespace platform {
struct Services;
class WindowPointer;
} // namespace platform

namespace frame {
class ErrorReporter;
}

namespace doclist {

class DocumentList;

class ListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit ListView(QWidget* parent = nullptr);

    // Everything the events need; called once by the window that owns the list.
    void attach(DocumentList& list, platform::Services& services,
                platform::WindowPointer& windowPointer, frame::ErrorReporter& reporter,
                QString programFolder);

    // Drag state. Items are held by model index, so a removed item reads as none instead of
    // dangling, and a held item follows its row when earlier rows go.
    bool MouseIsDown = false;
    QPersistentModelIndex DraggedItem;
    QPersistentModelIndex HoverItem;

    // The item that holds the dragged path, or null.
    QTreeWidgetItem* draggedItem() const;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void ListView1_ItemClick(QTreeWidgetItem* item);
    // Carries the dragged path to the hovered row and scrolls one row at the list's edges.
    void ReorderUnder(const QPoint& position);
    void CarryDraggedTo(int row);
    void ScrollNearEdge(int row, int pointerY);

    DocumentList* list_ = nullptr;
    platform::Services* services_ = nullptr;
    platform::WindowPointer* windowPointer_ = nullptr;
    frame::ErrorReporter* reporter_ = nullptr;
    QString programFolder_;
};

} // namespace doclist
