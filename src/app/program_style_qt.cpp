// The program's style.
#include "app/program_style_qt.h"

#include <QGroupBox>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>
#include <QWidget>

namespace {
// Two chevrons pointing the way the hidden menus lie, in the text colour.
QPixmap overflowArrow(int size, bool vertical, const QColor &colour)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, size / 8.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (vertical) {
        p.rotate(90);
        p.translate(0, -size);
    }
    const qreal s = size / 16.0;
    for (const qreal x : {3.0, 8.0}) {
        const QPointF chevron[3] = {{x * s, 4 * s}, {(x + 4) * s, 8 * s}, {x * s, 12 * s}};
        p.drawPolyline(chevron, 3);
    }
    return pm;
}
} // namespace

QIcon ProgramStyle::standardIcon(StandardPixmap which, const QStyleOption *option, const QWidget *widget) const
{
    if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton) {
        const bool vertical = which == SP_ToolBarVerticalExtensionButton;
        const QColor colour = (widget ? widget->palette() : standardPalette()).color(QPalette::ButtonText);
        QIcon icon;
        for (const int size : {16, 32})
            icon.addPixmap(overflowArrow(size, vertical, colour));
        return icon;
    }
    return QProxyStyle::standardIcon(which, option, widget);
}

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const
{
    if (element != PE_FrameGroupBox || baseStyle()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) != 0) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // The frame the desktop style draws from its picture: below the title, a faint grey line with
    // rounded corners around a very light shade.
    const auto *box = qobject_cast<const QGroupBox *>(widget);
    const int topMargin = box && !box->isCheckable() && box->title().isEmpty()
                              ? 3
                              : qMax(pixelMetric(PM_ExclusiveIndicatorHeight), option->fontMetrics.height()) + 3;
    const QRectF frame = QRectF(option->rect.adjusted(1, topMargin + 1, 0, 0));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0, 0, 0, 3));
    painter->drawRect(frame.adjusted(1, 1, -1, -1));
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(QColor(0, 0, 0, 4), 1));
    painter->drawRoundedRect(frame.adjusted(1.5, 1.5, -1.5, -1.5), 1, 1);
    painter->setPen(QPen(QColor(0x75, 0x75, 0x75, 0x32), 1));
    painter->drawRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    painter->restore();
}
