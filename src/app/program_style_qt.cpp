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
    // The frame the desktop style draws from its picture, below the title.
    const auto *box = qobject_cast<const QGroupBox *>(widget);
    const int topMargin = box && !box->isCheckable() && box->title().isEmpty()
                              ? 3
                              : qMax(pixelMetric(PM_ExclusiveIndicatorHeight), option->fontMetrics.height()) + 3;
    // Whole pixels only, as the picture has them: a grey line inset by one pixel at the left and top,
    // fainter corners, a darker rim inside it and a faint shade within.
    const QRect f = option->rect.adjusted(1, topMargin + 1, 0, 0);
    if (f.width() < 4 || f.height() < 4)
        return;
    const QColor line(0x75, 0x75, 0x75, 0x32), corner(0x27, 0x27, 0x27, 0x0d), rim(0, 0, 0, 7), shade(0, 0, 0, 3);
    painter->fillRect(f.adjusted(2, 2, -2, -2), shade);
    painter->fillRect(QRect(f.left() + 1, f.top() + 1, f.width() - 2, 1), rim);
    painter->fillRect(QRect(f.left() + 1, f.bottom() - 1, f.width() - 2, 1), rim);
    painter->fillRect(QRect(f.left() + 1, f.top() + 2, 1, f.height() - 4), rim);
    painter->fillRect(QRect(f.right() - 1, f.top() + 2, 1, f.height() - 4), rim);
    painter->fillRect(QRect(f.left() + 1, f.top(), f.width() - 2, 1), line);
    painter->fillRect(QRect(f.left() + 1, f.bottom(), f.width() - 2, 1), line);
    painter->fillRect(QRect(f.left(), f.top() + 1, 1, f.height() - 2), line);
    painter->fillRect(QRect(f.right(), f.top() + 1, 1, f.height() - 2), line);
    for (const QPoint &p : {f.topLeft(), f.topRight(), f.bottomLeft(), f.bottomRight()})
        painter->fillRect(QRect(p, QSize(1, 1)), corner);
}
