#include "doclist/ListView.h"

#include "doclist/DocumentList.h"
#include "doclist/Drop.h"

#include <QDragEnterEvent>
#include <QDropEvent>

namespace doclist {

ListView::ListView(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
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
