/*
 * Keeps the ordered paths behind a Qt list model, together with a hash of reasons found for paths
 * that cannot be joined. Every change is wrapped in the model's insert, remove or reset signals so
 * attached views follow it. A reason is looked up before its path enters the list and is served as
 * that row's tool tip.
 */
#include "doclist/DocumentList.h"

#include "doclist/Unreadable.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>

#include <QSet>

namespace doclist {

void DocumentList::AddDocument(const QString& path) {
    const auto row = static_cast<int>(paths_.size());
    // The reason is noted before the row appears, so a view sees the row's tool tip together with
    // the row.
    noteReadability(path);
    beginInsertRows({}, row, row);
    paths_ << path;
    endInsertRows();
}

void DocumentList::noteReadability(const QString& path) {
    if (const QString reason = UnreadableReason(path); !reason.isEmpty())
        unreadable_.insert(path, reason);
    else
        unreadable_.remove(path);
}

bool DocumentList::IsInList(const QString& text) const {
    return paths_.contains(text);
}

int DocumentList::DocumentCount() const {
    return static_cast<int>(paths_.size());
}

QString DocumentList::DocumentAt(int row) const {
    // value() gives an empty string for a row outside the list.
    return paths_.value(row);
}

void DocumentList::RemoveDocumentAt(int row) {
    if (row < 0 || row >= DocumentCount())
        return;
    beginRemoveRows({}, row, row);
    paths_.removeAt(row);
    endRemoveRows();
}

void DocumentList::ClearDocuments() {
    ReplaceDocuments({});
}

void DocumentList::SwapDocuments(int first, int second) {
    paths_.swapItemsAt(first, second);
    emit dataChanged(index(first), index(first));
    emit dataChanged(index(second), index(second));
}

void DocumentList::ReplaceDocuments(const QStringList& paths) {
    // The paths already listed keep what was found when they were added.
    const QSet<QString> listed(paths_.begin(), paths_.end());
    for (const QString& path : paths)
        if (!listed.contains(path))
            noteReadability(path);
    beginResetModel();
    paths_ = paths;
    endResetModel();
}

void DocumentList::setHeaderText(const QString& text) {
    header_ = text;
    emit headerDataChanged(Qt::Horizontal, 0, 0);
}

int DocumentList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : DocumentCount();
}

QVariant DocumentList::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (role == Qt::ToolTipRole)
        return unreadable_.value(paths_.value(index.row()));
    const QString path = paths_.value(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::AccessibleDescriptionRole:
        return path;
    // A screen reader says the name and where it stands, not the whole path at every move.
    case Qt::AccessibleTextRole:
        // Example: row two of five, report.docx, reads "report.docx, 2 of 5" in the user's number
        // format.
        return QCoreApplication::translate("doclist::DocumentList", "%1, %2 of %3")
            .arg(QFileInfo(path).fileName(), QLocale().toString(index.row() + 1),
                 QLocale().toString(DocumentCount()));
    default:
        return {};
    }
}

QVariant DocumentList::headerData(int section, Qt::Orientation orientation, int role) const {
    if (section != 0 || orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return header_;
}

} // namespace doclist
