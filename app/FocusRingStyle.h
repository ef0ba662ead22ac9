#pragma once

// The desktop's style, with a clear ring around the control that has the keyboard focus: many
// styles mark it with a faint line only.

#include <QProxyStyle>

namespace app {

class FocusRingStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

} // namespace app
