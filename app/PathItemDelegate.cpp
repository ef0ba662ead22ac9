#include "app/PathItemDelegate.h"

#include "frame/Paths.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>

namespace app {

QString ElidedPath(const QString& path, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(path) <= width)
        return path;
    const qsizetype nameStart = path.lastIndexOf(frame::Separator) + 1;
    const QString name = path.mid(nameStart);
    const int folderRoom = width - metrics.horizontalAdvance(name);
    const QString folder = metrics.elidedText(path.left(nameStart), Qt::ElideMiddle, folderRoom);
    // Room for no more than the ellipsis: the folder says nothing, the name alone is shown.
    if (folder.size() < 2)
        return metrics.elidedText(name, Qt::ElideMiddle, width);
    return folder + name;
}

void PathItemDelegate::initStyleOption(QStyleOptionViewItem* option,
                                       const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // A file the join will leave out is marked as it enters the list.
    if (index.data(Qt::ToolTipRole).toString().isEmpty())
        return;
    const QStyle* style = option->widget ? option->widget->style() : QApplication::style();
    option->icon = style->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, option->widget);
    option->features |= QStyleOptionViewItem::HasDecoration;
}

QStyleOptionViewItem PathItemDelegate::fitted(const QStyleOptionViewItem& option,
                                              const QModelIndex& index) const {
    QStyleOptionViewItem prepared = option;
    initStyleOption(&prepared, index);
    const QStyle* style = prepared.widget ? prepared.widget->style() : QApplication::style();
    // The style keeps a focus frame's margin and one pixel free on either side of the text.
    const int margin =
        style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, prepared.widget) + 1;
    const int room =
        style->subElementRect(QStyle::SE_ItemViewItemText, &prepared, prepared.widget).width() -
        2 * margin;
    prepared.text = ElidedPath(prepared.text, prepared.fontMetrics, room);
    // Should the style still find it a pixel too long, the name keeps its end.
    prepared.textElideMode = Qt::ElideMiddle;
    return prepared;
}

QString PathItemDelegate::shownText(const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    return fitted(option, index).text;
}

void PathItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const QStyleOptionViewItem prepared = fitted(option, index);
    const QStyle* style = prepared.widget ? prepared.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &prepared, painter, prepared.widget);
}

bool PathItemDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                 const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() == QEvent::ToolTip && index.isValid()) {
        const QString path = index.data(Qt::DisplayRole).toString();
        if (shownText(option, index) != path) {
            const QString why = index.data(Qt::ToolTipRole).toString();
            QToolTip::showText(event->globalPos(),
                               why.isEmpty() ? path : path + QLatin1Char('\n') + why, view,
                               option.rect);
            return true;
        }
    }
    // Items shown whole keep the list's own hint.
    return false;
}

} // namespace app
