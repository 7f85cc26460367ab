// Painting and mouse handling of the number board.
#include "board/board_widget.h"

#include "app/colour_contrast_qt.h"
#include "app/cp1251.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <cmath>

namespace {
// The lines between the cells: grey, yet readable on the white cells.
const QColor kGridLines(112, 112, 112);
// The marks' colours on the white cells.
const QColor kTickColour(0, 128, 0);
const QColor kNoEntryColour(210, 0, 0);
} // namespace

BoardWidget::BoardWidget(QWidget *parent)
    : QWidget(parent), selectedMark_(selectedMarkPicture()), eliminatedMark_(eliminatedMarkPicture())
{
    setMouseTracking(true);
    // Reachable with Tab as well as by a click, so the board can be worked from the keyboard.
    setFocusPolicy(Qt::StrongFocus);
    // The numbers in the desktop's own sans font: a named family the desktop lacks costs a font search
    // at start-up and draws in a substitute anyway.
    QFont f = font();
    f.setPixelSize(13);
    setFont(f);
}

void BoardWidget::setGrid(int columns, int cellSize)
{
    columns_ = columns;
    cell_ = cellSize;
    texts_ = QList<QByteArray>(columns * columns);
    currentColumn_ = std::min(currentColumn_, std::max(columns - 1, 0));
    currentRow_ = std::min(currentRow_, std::max(columns - 1, 0));
    update();
}

void BoardWidget::setCellText(int column, int row, const QByteArray &text)
{
    if (column < 0 || row < 0 || column >= columns_ || row >= columns_)
        return;
    texts_[column * columns_ + row] = text;
    update();
}

QByteArray BoardWidget::cellText(int column, int row) const
{
    if (column < 0 || row < 0 || column >= columns_ || row >= columns_)
        return {};
    return texts_[column * columns_ + row];
}

void BoardWidget::setCurrentCell(int column, int row)
{
    if (column < 0 || row < 0 || column >= columns_ || row >= columns_)
        return;
    currentColumn_ = column;
    currentRow_ = row;
    update();
}

QImage BoardWidget::picture(qreal ratio, bool withCurrentCell) const
{
    ratio = std::max(ratio, 1.0);
    const QSize logical(std::max(width(), 1), std::max(height(), 1));
    QImage img((QSizeF(logical) * ratio).toSize(), QImage::Format_RGB32);
    img.setDevicePixelRatio(ratio);
    img.fill(palette().color(QPalette::Window));
    QPainter p(&img);
    p.setFont(font());
    const int step = cell_ + 1;
    // Grid lines fill the area; the cells are drawn over it.
    p.fillRect(0, 0, columns_ * step, columns_ * step, kGridLines);
    // The keyboard's current cell shows only while the keys reach it: as a frame, which no one takes for a
    // mark, in the desktop's highlight colour made readable on the white cell.
    const bool framed = withCurrentCell && hasFocus();
    for (int c = 0; c < columns_; ++c) {
        for (int r = 0; r < columns_; ++r) {
            const QRect cellRect(c * step, r * step, cell_, cell_);
            p.fillRect(cellRect, Qt::white);
            p.setPen(Qt::black);
            p.drawText(cellRect.adjusted(2, 2, -2, -2), Qt::AlignLeft | Qt::AlignTop,
                       fromCp1251(texts_[c * columns_ + r]));
            if (framed && c == currentColumn_ && r == currentRow_) {
                p.setPen(QPen(focusFrameColour(), 2));
                p.drawRect(QRectF(cellRect).adjusted(1, 1, -1, -1));
            }
        }
    }
    if (marks_) {
        // Marks drawn from pictures at least as fine as the pixels they land on.
        const int side = 50 * int(std::ceil(ratio));
        if (selectedMark_.width() != side) {
            selectedMark_ = selectedMarkPicture(side);
            eliminatedMark_ = eliminatedMarkPicture(side);
        }
        // Bitwise AND: the white background of a mark leaves the cell as it is.
        p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        for (int r = 0; r < columns_; ++r) {
            for (int c = 0; c < columns_; ++c) {
                const int v = (*marks_)(c, r);
                if (v != Selected && v != Eliminated)
                    continue;
                const QRect quarter(QPoint(c * step + cell_ / 2, r * step + cell_ / 2),
                                    QPoint(c * step + cell_ - 1, r * step + cell_ - 1));
                p.drawImage(quarter, v == Selected ? selectedMark_ : eliminatedMark_);
            }
        }
    }
    return img;
}

QColor BoardWidget::focusFrameColour() const
{
    return readableOn(palette().color(QPalette::Highlight), Qt::white);
}

void BoardWidget::paintForPrint(QPainter &p, const QRectF &square) const
{
    if (columns_ <= 0 || cell_ <= 0)
        return;
    p.save();
    const double step = square.width() / columns_;
    const double scale = step / (cell_ + 1); // paper units per pixel of the board on screen
    // Every line of every cell, the outer border included, as thin as a pen on paper draws it.
    p.setPen(QPen(kGridLines, std::max(square.width() / 300, 1.0), Qt::SolidLine, Qt::SquareCap));
    for (int i = 0; i <= columns_; ++i) {
        const double at = i * step;
        p.drawLine(QPointF(square.left() + at, square.top()), QPointF(square.left() + at, square.bottom()));
        p.drawLine(QPointF(square.left(), square.top() + at), QPointF(square.right(), square.top() + at));
    }
    QFont f = font();
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(font().pixelSize() * scale))));
    p.setFont(f);
    p.setPen(Qt::black);
    p.setRenderHint(QPainter::Antialiasing);
    for (int c = 0; c < columns_; ++c) {
        for (int r = 0; r < columns_; ++r) {
            const QRectF cellRect(square.left() + c * step, square.top() + r * step, step, step);
            const QString text = fromCp1251(texts_[c * columns_ + r]).trimmed();
            if (!text.isEmpty())
                p.drawText(cellRect.adjusted(3 * scale, 3 * scale, -2 * scale, -2 * scale),
                           Qt::AlignLeft | Qt::AlignTop, text);
            const int v = marks_ ? (*marks_)(c, r) : 0;
            // The mark in the lower right quarter of the cell, as on screen.
            const QRectF quarter(cellRect.center(), cellRect.bottomRight() - QPointF(scale, scale));
            if (v == Selected)
                paintSelectedMark(p, quarter);
            else if (v == Eliminated)
                paintEliminatedMark(p, quarter);
        }
    }
    p.restore();
}

void BoardWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Drawn at the screen's pixel ratio: on a scaled screen the board is as sharp as any text.
    p.drawImage(0, 0, picture(devicePixelRatioF()));
}

QPoint BoardWidget::cellCentre(int column, int row) const
{
    const int step = cell_ + 1;
    return QPoint(column * step + cell_ / 2, row * step + cell_ / 2);
}

void BoardWidget::keyPressEvent(QKeyEvent *event)
{
    if (columns_ <= 0 || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    int c = currentColumn_;
    int r = currentRow_;
    switch (event->key()) {
    case Qt::Key_Left: c = std::max(c - 1, 0); break;
    case Qt::Key_Right: c = std::min(c + 1, columns_ - 1); break;
    case Qt::Key_Up: r = std::max(r - 1, 0); break;
    case Qt::Key_Down: r = std::min(r + 1, columns_ - 1); break;
    case Qt::Key_Space:
    case Qt::Key_Delete:
    case Qt::Key_X: {
        // The current cell is pressed as by the mouse button of the same meaning.
        const QPoint at = cellCentre(c, r);
        emit pressed(event->key() == Qt::Key_Space ? Qt::LeftButton : Qt::RightButton, at.x(), at.y());
        const QPoint shown = cellCentre(currentColumn_, currentRow_);
        emit pointerMoved(shown.x(), shown.y());
        return;
    }
    default: QWidget::keyPressEvent(event); return;
    }
    setCurrentCell(c, r);
    // The status bar names the number the keys reached, as it does for the pointer.
    const QPoint at = cellCentre(c, r);
    emit pointerMoved(at.x(), at.y());
}

void BoardWidget::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    emit pressed(event->button(), pos.x(), pos.y());
}

void BoardWidget::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    emit pointerMoved(pos.x(), pos.y());
}

void BoardWidget::wheelEvent(QWheelEvent *event)
{
    emit wheelTurned();
    // Like a grid, the wheel then moves the current cell by one row.
    const int delta = event->angleDelta().y();
    if (delta < 0 && currentRow_ + 1 < columns_)
        setCurrentCell(currentColumn_, currentRow_ + 1);
    else if (delta > 0 && currentRow_ > 0)
        setCurrentCell(currentColumn_, currentRow_ - 1);
}

void BoardWidget::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
    // Leaving the board for another control, not the window losing the focus to a message box or a
    // menu: after those the keys go on from the same cell.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        emit focusLeft();
}

void BoardWidget::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void BoardWidget::paintSelectedMark(QPainter &p, const QRectF &box)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(box.topLeft());
    p.scale(box.width() / 50.0, box.height() / 50.0);
    p.setPen(QPen(kTickColour, 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath tick;
    tick.moveTo(8, 27);
    tick.lineTo(20, 40);
    tick.lineTo(43, 10);
    p.drawPath(tick);
    p.restore();
}

void BoardWidget::paintEliminatedMark(QPainter &p, const QRectF &box)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(box.topLeft());
    p.scale(box.width() / 50.0, box.height() / 50.0);
    p.setPen(QPen(kNoEntryColour, 6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(5, 5, 40, 40));
    p.setPen(QPen(kNoEntryColour, 6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(12, 38), QPointF(38, 12));
    p.restore();
}

QImage BoardWidget::selectedMarkPicture(int side)
{
    QImage img(side, side, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    paintSelectedMark(p, QRectF(0, 0, side, side));
    return img;
}

QImage BoardWidget::eliminatedMarkPicture(int side)
{
    QImage img(side, side, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    paintEliminatedMark(p, QRectF(0, 0, side, side));
    return img;
}
