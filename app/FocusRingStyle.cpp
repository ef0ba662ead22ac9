#include "app/FocusRingStyle.h"

#include <QPainter>
#include <QStyleOption>

namespace app {

void FocusRingStyle::drawControl(ControlElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawControl(element, option, painter, widget);
    const bool control =
        element == CE_PushButton || element == CE_CheckBox || element == CE_RadioButton;
    // Only once the keyboard has moved the focus, as the styles themselves do: a click needs no
    // ring.
    if (!control || !(option->state & State_HasFocus) ||
        !(option->state & State_KeyboardFocusChange))
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(option->palette.color(QPalette::Highlight), 2));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(QRectF(option->rect).adjusted(1, 1, -1, -1), 3, 3);
    painter->restore();
}

} // namespace app
