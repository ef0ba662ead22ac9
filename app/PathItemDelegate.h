#pragma once

// Shows a path in a column too narrow for it with its folder shortened, so the file's name stays
// in sight; the full path is the item's tool-tip whenever it is shortened.

#include <QStyledItemDelegate>

class QFontMetrics;

namespace app {

// `path` as it fits `width` pixels: whole when it fits, else the folder elided in its middle
// before the whole file name, else the file name alone elided in its middle.
QString ElidedPath(const QString& path, const QFontMetrics& metrics, int width);

class PathItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The text the item shows in `option`'s rectangle.
    QString shownText(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // A file that cannot be joined gets a warning icon; its tool-tip says why.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    // `option` prepared for `index`, its text fitted to the text's room.
    QStyleOptionViewItem fitted(const QStyleOptionViewItem& option, const QModelIndex& index) const;
};

} // namespace app
