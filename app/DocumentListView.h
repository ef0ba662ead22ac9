#pragma once

// documentListView: the details view that shows the document list, with the list's own events:
// Delete key, double-click, drag reordering and dropped files.

#include "app/ListHistory.h"
#include "frame/ErrorTrap.h"
#include "platform/PlatformServices.h"

#include <optional>
#include <QPersistentModelIndex>
#include <QTreeView>
#include <vector>

namespace doclist {
class DocumentList;
}

namespace app {

class DocumentListView : public QTreeView {
    Q_OBJECT
public:
    explicit DocumentListView(QWidget* parent = nullptr);

    // Everything the events need; called once by the window that owns the list.
    void attach(doclist::DocumentList& list, ListHistory& history, platform::Services& services,
                platform::WindowPointer& windowPointer, frame::ErrorReporter& reporter,
                QString programFolder);

    // Drag state. Rows are held by model index, so a removed row reads as none instead of
    // dangling, and a held row follows its place when earlier rows go.
    bool MouseIsDown = false;
    QPersistentModelIndex DraggedItem;
    QPersistentModelIndex HoverItem;

    // The row that holds the dragged path, or -1.
    int draggedRow() const { return DraggedItem.isValid() ? DraggedItem.row() : -1; }
    // The row of the selected path, or -1.
    int selectedRow() const;
    // Makes `index` the current and only selected item.
    void selectOnly(const QModelIndex& index);
    // The rows of every selected path, in list order.
    std::vector<int> selectedRows() const;
    // Removes the selected paths, unless a join or folder addition is busy.
    void removeSelectedDocument();
    // Moves the selected paths one row up (-1) or down (1), the selection with them, unless busy.
    void moveSelectedDocument(int step);

protected:
    void moveSelectedBlock(const std::vector<int>& rows, int step);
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
    bool isBusy() const;
    void removeDocumentAt(int row);
    void armDrag(const QModelIndex& index);
    // Carries the dragged path to the hovered row and scrolls one row at the list's edges.
    void ReorderUnder(const QPoint& position);
    void CarryDraggedTo(int row);
    void ScrollNearEdge(int row, int pointerY);

    doclist::DocumentList* list_ = nullptr;
    ListHistory* history_ = nullptr;
    // The list as a press found it, kept as one step when the button is released.
    std::optional<ListHistory::State> beforeDrag_;
    platform::Services* services_ = nullptr;
    platform::WindowPointer* windowPointer_ = nullptr;
    frame::ErrorReporter* reporter_ = nullptr;
    QString programFolder_;
};

} // namespace app
