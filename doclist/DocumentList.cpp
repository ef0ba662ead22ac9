#include "doclist/DocumentList.h"

#include "platform/PlatformServices.h"

#include <QTreeWidget>

namespace doclist {

void DocumentList::AddDocument(const QString& path) {
    auto* item = new QTreeWidgetItem(QStringList{path});
    view_.addTopLevelItem(item);
}

bool DocumentList::IsInList(const QString& text) const {
    bool found = false;
    for (int i = 0; i < view_.topLevelItemCount(); ++i)
        if (view_.topLevelItem(i)->text(0) == text)
            found = true;
    return found;
}

int DocumentList::DocumentCount() const {
    return view_.topLevelItemCount();
}

QString DocumentList::DocumentAt(int position) const {
    const QTreeWidgetItem* item = view_.topLevelItem(position - 1);
    return item ? item->text(0) : QString();
}

void DocumentList::RemoveSelectedDocument() {
    if (IsBusy() || DocumentCount() == 0)
        return;
    // With items but no selection nothing is removed.
    const QList<QTreeWidgetItem*> selected = view_.selectedItems();
    if (selected.isEmpty())
        return;
    delete view_.takeTopLevelItem(view_.indexOfTopLevelItem(selected.front()));
}

void DocumentList::ClearDocuments() {
    if (IsBusy())
        return;
    view_.clear();
}

bool DocumentList::IsBusy() const {
    return pointer_.mousePointer() == platform::Pointer::Hourglass;
}

QStringList DocumentList::Snapshot() const {
    QStringList paths;
    for (int i = 0; i < view_.topLevelItemCount(); ++i)
        paths << view_.topLevelItem(i)->text(0);
    return paths;
}

} // namespace doclist
