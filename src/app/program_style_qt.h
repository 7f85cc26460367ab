// The program's style: the desktop's own, with the two pictures Qt reads from image files while the
// window first shows (the menu bar's overflow arrow and the group box frame) drawn instead: reading
// the first image costs start-up milliseconds.
#pragma once
#include <QProxyStyle>

class ProgramStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
};
