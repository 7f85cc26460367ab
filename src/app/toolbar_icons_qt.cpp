// Simple vector pictures for the buttons, so that no image files need to ship.
#include "app/toolbar_icons_qt.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {
void page(QPainter &p, const QColor &fill)
{
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(fill);
    QPainterPath path;
    path.moveTo(8, 3);
    path.lineTo(20, 3);
    path.lineTo(25, 8);
    path.lineTo(25, 29);
    path.lineTo(8, 29);
    path.closeSubpath();
    p.drawPath(path);
}

void cross(QPainter &p, const QColor &c)
{
    p.setPen(QPen(c, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(9, 9, 23, 23);
    p.drawLine(23, 9, 9, 23);
}

void tick(QPainter &p, const QColor &c, qreal dx = 0, qreal dy = 0)
{
    p.setPen(QPen(c, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath t;
    t.moveTo(10 + dx, 17 + dy);
    t.lineTo(15 + dx, 22 + dy);
    t.lineTo(23 + dx, 11 + dy);
    p.setBrush(Qt::NoBrush);
    p.drawPath(t);
}

void noEntry(QPainter &p, const QColor &c, qreal cx = 16, qreal cy = 16, qreal r = 9)
{
    p.setPen(QPen(c, 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(cx, cy), r, r);
    p.drawLine(QPointF(cx - r * 0.7, cy + r * 0.7), QPointF(cx + r * 0.7, cy - r * 0.7));
}

void copyPages(QPainter &p)
{
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(4, 4, 15, 19);
    p.drawRect(12, 10, 15, 19);
}
} // namespace

QIcon pictureIcon(Picture which)
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor green(0, 140, 0), red(200, 0, 0), blue(30, 80, 170);
    switch (which) {
    case Picture::New:
        page(p, Qt::white);
        p.setPen(QPen(green, 3));
        p.drawLine(16, 12, 16, 22);
        p.drawLine(11, 17, 21, 17);
        break;
    case Picture::Open:
        p.setPen(QPen(QColor(120, 90, 20), 1.5));
        p.setBrush(QColor(240, 200, 90));
        p.drawRect(3, 9, 26, 18);
        p.drawRect(3, 6, 10, 4);
        break;
    case Picture::Save:
        p.setPen(QPen(blue.darker(), 1.5));
        p.setBrush(blue);
        p.drawRect(4, 4, 24, 24);
        p.setBrush(Qt::white);
        p.drawRect(9, 4, 14, 9);
        p.drawRect(8, 18, 16, 10);
        break;
    case Picture::Print:
        p.setPen(QPen(QColor(60, 60, 60), 1.5));
        p.setBrush(Qt::white);
        p.drawRect(9, 3, 14, 10);
        p.setBrush(QColor(170, 170, 170));
        p.drawRect(3, 12, 26, 11);
        p.setBrush(Qt::white);
        p.drawRect(9, 19, 14, 10);
        break;
    case Picture::Options:
        p.setPen(QPen(QColor(80, 80, 80), 4));
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(16, 16);
            p.rotate(i * 45);
            p.drawLine(0, 8, 0, 13);
            p.restore();
        }
        p.setBrush(QColor(150, 150, 150));
        p.setPen(QPen(QColor(80, 80, 80), 2));
        p.drawEllipse(QPointF(16, 16), 8, 8);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(16, 16), 3, 3);
        break;
    case Picture::Help:
        p.setPen(QPen(blue, 2));
        p.setBrush(QColor(220, 230, 255));
        p.drawEllipse(QPointF(16, 16), 13, 13);
        p.setPen(QPen(blue, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(11, 8, 10, 9), 180 * 16, -270 * 16);
        p.drawLine(16, 17, 16, 20);
        p.drawPoint(16, 25);
        break;
    case Picture::Exit:
        p.setPen(QPen(QColor(90, 60, 30), 1.5));
        p.setBrush(QColor(180, 130, 80));
        p.drawRect(5, 3, 14, 26);
        p.setPen(QPen(red, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(14, 16, 28, 16);
        p.drawLine(23, 11, 28, 16);
        p.drawLine(23, 21, 28, 16);
        break;
    case Picture::ClearAll:
        cross(p, QColor(60, 60, 60));
        break;
    case Picture::ClearSelected:
        tick(p, green, -3, -2);
        cross(p, QColor(60, 60, 60, 160));
        break;
    case Picture::ClearEliminated:
        noEntry(p, red, 13, 13, 8);
        cross(p, QColor(60, 60, 60, 160));
        break;
    case Picture::CopyAll:
        copyPages(p);
        tick(p, green, 2, 4);
        break;
    case Picture::CopySelected:
        copyPages(p);
        tick(p, green, 2, 4);
        p.setPen(QPen(green, 2));
        p.drawLine(14, 27, 25, 27);
        break;
    case Picture::CopyEliminated:
        copyPages(p);
        noEntry(p, red, 20, 20, 6);
        break;
    case Picture::Paste:
        p.setPen(QPen(QColor(90, 60, 30), 1.5));
        p.setBrush(QColor(200, 160, 100));
        p.drawRect(5, 5, 20, 24);
        p.setBrush(Qt::white);
        p.drawRect(11, 10, 15, 19);
        tick(p, green, 3, 5);
        break;
    case Picture::Compact:
        p.setPen(QPen(QColor(60, 60, 60), 2));
        p.setBrush(Qt::white);
        p.drawRect(4, 4, 24, 24);
        p.setBrush(blue);
        p.drawRect(8, 18, 16, 6);
        break;
    case Picture::Restore:
        p.setPen(QPen(QColor(60, 60, 60), 2));
        p.setBrush(Qt::white);
        p.drawRect(4, 4, 24, 24);
        p.setBrush(blue);
        p.drawRect(4, 4, 24, 6);
        break;
    case Picture::Program:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 210, 60));
        p.drawEllipse(QPointF(16, 16), 15, 15);
        p.setPen(QPen(red, 2));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(16, 16), 9, 9);
        p.setPen(QPen(Qt::black));
        QFont f = p.font();
        f.setPixelSize(11);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(7, 7, 18, 18), Qt::AlignCenter, QStringLiteral("49"));
        break;
    }
    return QIcon(pm);
}

QIcon programIcon()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    (void)registered;
    return QIcon(QStringLiteral(":/quarnel.png"));
}
