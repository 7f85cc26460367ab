// Painting and mouse handling of the number board.
#include "board/board_widget.h"

#include "app/cp1251.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

BoardWidget::BoardWidget(QWidget *parent)
    : QWidget(parent), selectedMark_(selectedMarkPicture()), eliminatedMark_(eliminatedMarkPicture())
{
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus); // no tab stop
    QFont f(QStringLiteral("Arial"));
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

QImage BoardWidget::picture() const
{
    QImage img(std::max(width(), 1), std::max(height(), 1), QImage::Format_RGB32);
    img.fill(palette().color(QPalette::Window));
    QPainter p(&img);
    p.setFont(font());
    const int step = cell_ + 1;
    // Grid lines fill the area; the cells are drawn over it.
    p.fillRect(0, 0, columns_ * step, columns_ * step, QColor(128, 128, 128));
    for (int c = 0; c < columns_; ++c) {
        for (int r = 0; r < columns_; ++r) {
            const QRect cellRect(c * step, r * step, cell_, cell_);
            const bool current = c == currentColumn_ && r == currentRow_;
            const bool highlighted = current && !hasFocus();
            p.fillRect(cellRect, highlighted ? palette().color(QPalette::Highlight) : QColor(Qt::white));
            p.setPen(highlighted ? palette().color(QPalette::HighlightedText) : QColor(Qt::black));
            p.drawText(cellRect.adjusted(2, 2, -2, -2), Qt::AlignLeft | Qt::AlignTop,
                       fromCp1251(texts_[c * columns_ + r]));
            if (current && hasFocus()) {
                p.setPen(QPen(Qt::black, 1, Qt::DotLine));
                p.drawRect(cellRect.adjusted(0, 0, -1, -1));
            }
        }
    }
    if (marks_) {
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

void BoardWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, picture());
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
    emit focusLeft();
}

QImage BoardWidget::selectedMarkPicture()
{
    QImage img(50, 50, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 150, 0), 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tick;
    tick.moveTo(8, 27);
    tick.lineTo(20, 40);
    tick.lineTo(43, 10);
    p.drawPath(tick);
    return img;
}

QImage BoardWidget::eliminatedMarkPicture()
{
    QImage img(50, 50, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor red(210, 0, 0);
    p.setPen(QPen(red, 6));
    p.drawEllipse(QRectF(5, 5, 40, 40));
    p.setPen(QPen(red, 6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(12, 38), QPointF(38, 12));
    return img;
}
