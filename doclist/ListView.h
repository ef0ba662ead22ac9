#pragma once

// ListView1: the details view that shows the document list, with the list's own events:
// Delete key, double-click, drag reordering and dropped files.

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

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    DocumentList* list_ = nullptr;
    platform::Services* services_ = nullptr;
    platform::WindowPointer* windowPointer_ = nullptr;
    frame::ErrorReporter* reporter_ = nullptr;
    QString programFolder_;
};

} // namespace doclist
