#pragma once

// The document list: the ordered job the user builds. The window's list view shows it; every
// other module reads and changes the list through these operations.

#include <QAbstractListModel>
#include <QHash>
#include <QStringList>

namespace doclist {

class DocumentList : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void AddDocument(const QString& path);
    bool IsInList(const QString& text) const;
    int DocumentCount() const;
    // Rows count from 0; a row outside the list reads as empty and is not removed.
    QString DocumentAt(int row) const;
    void RemoveDocumentAt(int row);
    void ClearDocuments();
    // Exchanges the paths of two rows; the rows themselves stay, so a view's selection stays put.
    void SwapDocuments(int first, int second);
    // The whole list replaced by `paths`, in their order.
    void ReplaceDocuments(const QStringList& paths);

    // Every path in list order, as the list stands now.
    QStringList Snapshot() const { return paths_; }

    void setHeaderText(const QString& text);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The tool-tip role of a row says why its file cannot be joined, when that shows already.

private:
    void noteReadability(const QString& path);

    QStringList paths_;
    QHash<QString, QString> unreadable_; // path: why it cannot be joined
    QString header_;
};

} // namespace doclist
