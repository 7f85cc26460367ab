// Simple vector pictures for the buttons, so that no image files need to ship.
#include "app/toolbar_icons_qt.h"

#include "app/colour_contrast_qt.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {
// The colours of one drawing: outlines and strokes in the ink, coloured strokes that stand on the bare
// background made readable on it.
struct Inks {
    // The ink is made readable on the background at a contrast of 7.0; green, red and blue use
    // readableOn's default, so all four change with the background passed to pictureIcon.
    QColor ink, green, red, blue;
};

// A sheet whose top right corner is cut off by a diagonal from (20,3) to (25,8), outlined in ink
// and filled with `fill`.
void page(QPainter &p, const Inks &k, const QColor &fill)
{
    p.setPen(QPen(k.ink, 1.5));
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

// Two diagonals from corner to corner of the square 9..23 meet at the centre (16,16); ClearAll
// draws it in ink.
void cross(QPainter &p, const QColor &c)
{
    p.setPen(QPen(c, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(9, 9, 23, 23);
    p.drawLine(23, 9, 9, 23);
}

// A small cross at the lower right: the mark beside it is taken away.
void smallCross(QPainter &p, const QColor &c)
{
    p.setPen(QPen(c, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(19, 19, 28, 28);
    p.drawLine(28, 19, 19, 28);
}

// dx and dy move the whole tick: ClearSelected passes -5,-5, giving the points (5,12), (10,17) and
// (18,6), which leaves the lower right free for smallCross.
void tick(QPainter &p, const QColor &c, qreal dx = 0, qreal dy = 0)
{
    p.setPen(QPen(c, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath t;
    t.moveTo(10 + dx, 17 + dy);
    t.lineTo(15 + dx, 22 + dy);
    t.lineTo(23 + dx, 11 + dy);
    // The tick is an open path, and QPainter would fill it with any brush left set, such as the
    // white of copyPages.
    p.setBrush(Qt::NoBrush);
    p.drawPath(t);
}

// A circle of radius r with a bar at 45 degrees; 0.7 is about 1/√2, so the bar's ends lie near the
// rim, e.g. r=8 at (11,11) gives (5.4,16.6) to (16.6,5.4).
void noEntry(QPainter &p, const QColor &c, qreal cx = 16, qreal cy = 16, qreal r = 9)
{
    p.setPen(QPen(c, 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(cx, cy), r, r);
    p.drawLine(QPointF(cx - r * 0.7, cy + r * 0.7), QPointF(cx + r * 0.7, cy - r * 0.7));
}

// The second page is drawn after the first and 8 right and 6 down from it, so it covers the first
// page's lower right.
void copyPages(QPainter &p, const Inks &k)
{
    p.setPen(QPen(k.ink, 1.5));
    p.setBrush(Qt::white);
    p.drawRect(4, 4, 15, 19);
    p.drawRect(12, 10, 15, 19);
}
} // namespace

QIcon pictureIcon(Picture which, const QColor &background)
{
    // The pixmap starts transparent, so any pixel no picture paints shows the button's own
    // background.
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // A dark grey ink on a light background; on a dark one the ink and the colours turn light enough.
    const Inks k{readableOn(QColor(60, 60, 60), background, 7.0), readableOn(QColor(0, 140, 0), background),
                 readableOn(QColor(200, 0, 0), background), readableOn(QColor(30, 80, 170), background)};
    // On the white of a page the colours need no change.
    const QColor green(0, 130, 0), red(200, 0, 0), blue(30, 80, 170);
    switch (which) {
    case Picture::New:
        page(p, k, Qt::white);
        p.setPen(QPen(green, 3));
        p.drawLine(16, 12, 16, 22);
        p.drawLine(11, 17, 21, 17);
        break;
    case Picture::Open:
        p.setPen(QPen(k.ink, 1.5));
        p.setBrush(QColor(240, 200, 90));
        p.drawRect(3, 9, 26, 18);
        p.drawRect(3, 6, 10, 4);
        break;
    case Picture::Save:
        p.setPen(QPen(k.ink, 1.5));
        p.setBrush(blue);
        p.drawRect(4, 4, 24, 24);
        p.setBrush(Qt::white);
        p.drawRect(9, 4, 14, 9);
        p.drawRect(8, 18, 16, 10);
        break;
    case Picture::Print:
        p.setPen(QPen(k.ink, 1.5));
        p.setBrush(Qt::white);
        p.drawRect(9, 3, 14, 10);
        p.setBrush(QColor(170, 170, 170));
        p.drawRect(3, 12, 26, 11);
        p.setBrush(Qt::white);
        p.drawRect(9, 19, 14, 10);
        break;
    case Picture::Options: {
        // A gear all in ink, its hub open to the background.
        p.setPen(QPen(k.ink, 4));
        // Eight teeth, one every 45 degrees, each a stroke from radius 8 to 13 in a frame turned
        // about the centre; save and restore undo the turn before the next tooth.
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(16, 16);
            p.rotate(i * 45);
            p.drawLine(0, 8, 0, 13);
            p.restore();
        }
        p.setPen(Qt::NoPen);
        p.setBrush(k.ink);
        p.drawEllipse(QPointF(16, 16), 9.5, 9.5);
        // Clear mode erases the hub back to transparent instead of painting a colour, so the
        // background shows through whatever the theme.
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.drawEllipse(QPointF(16, 16), 3.5, 3.5);
        break;
    }
    case Picture::Help:
        // The ring stands on the background and takes the readable blue; the question mark lies on
        // the pale fill and keeps plain blue.
        p.setPen(QPen(k.blue, 2));
        p.setBrush(QColor(220, 230, 255));
        p.drawEllipse(QPointF(16, 16), 13, 13);
        p.setPen(QPen(blue, 3, Qt::SolidLine, Qt::RoundCap));
        // Angles are in sixteenths of a degree: the arc starts at the left (180°) and turns 270°
        // clockwise over the top and the right to the bottom, where the stem follows.
        p.drawArc(QRectF(11, 8, 10, 9), 180 * 16, -270 * 16);
        p.drawLine(16, 17, 16, 20);
        p.drawPoint(16, 25);
        break;
    case Picture::Exit:
        p.setPen(QPen(k.ink, 1.5));
        p.setBrush(QColor(180, 130, 80));
        p.drawRect(5, 3, 14, 26);
        // The arrow reaches past the door onto the bare background, so it takes the readable red.
        p.setPen(QPen(k.red, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(14, 16, 28, 16);
        p.drawLine(23, 11, 28, 16);
        p.drawLine(23, 21, 28, 16);
        break;
    case Picture::ClearAll:
        cross(p, k.ink);
        break;
    case Picture::ClearSelected:
        tick(p, k.green, -5, -5);
        smallCross(p, k.ink);
        break;
    case Picture::ClearEliminated:
        noEntry(p, k.red, 11, 11, 8);
        smallCross(p, k.ink);
        break;
    case Picture::CopyAll:
        copyPages(p, k);
        tick(p, green, 2, 4);
        break;
    case Picture::CopySelected:
        copyPages(p, k);
        tick(p, green, 2, 4);
        p.setPen(QPen(green, 2));
        p.drawLine(14, 27, 25, 27);
        break;
    case Picture::CopyEliminated:
        copyPages(p, k);
        noEntry(p, red, 20, 20, 6);
        break;
    case Picture::Paste:
        p.setPen(QPen(k.ink, 1.5));
        p.setBrush(QColor(200, 160, 100));
        p.drawRect(5, 5, 20, 24);
        p.setBrush(Qt::white);
        p.drawRect(11, 10, 15, 19);
        tick(p, green, 3, 5);
        break;
    case Picture::Compact:
        p.setPen(QPen(k.ink, 2));
        p.setBrush(Qt::white);
        p.drawRect(4, 4, 24, 24);
        p.setBrush(blue);
        p.drawRect(8, 18, 16, 6);
        break;
    case Picture::Restore:
        p.setPen(QPen(k.ink, 2));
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
        // The number is drawn on the white disc, so black is readable in any theme.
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
    // A function-local static is set up only once, so the resources are registered on the first
    // call alone.
    static const bool registered = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    (void)registered;
    // The ":/" prefix reads from the resources that were registered above.
    return QIcon(QStringLiteral(":/quarnel.png"));
}
