#pragma once

// The document list: the ordered job the user builds, held only in the list control.
// Every other module reads and changes the list through these operations.

#include <QString>
#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;

namespace platform {
class WindowPointer;
}

namespace doclist {

class DocumentList {
public:
    DocumentList(QTreeWidget& view, platform::WindowPointer& pointer)
        : view_(view), pointer_(pointer) {}

    void AddDocument(const QString& path);
    bool IsInList(const QString& text) const;
    int DocumentCount() const;
    // Position from 1 to the count.
    QString DocumentAt(int position) const;
    void RemoveSelectedDocument();
    void ClearDocuments();
    bool IsBusy() const;

    // Every path in list order, as the list stands now.
    QStringList Snapshot() const;

    QTreeWidget& view() { return view_; }

private:
    QTreeWidget& view_;
    platform::WindowPointer& pointer_;
};

} // namespace doclist
