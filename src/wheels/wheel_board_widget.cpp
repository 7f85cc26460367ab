// Painting and clicking the wheel dialog's board: pool numbers framed in green, keys filled in gold.
#include "wheels/wheel_board_widget.h"

#include "board/board_state.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
const QColor kPoolColour(0, 128, 0);
const QColor kKeyFill(255, 214, 102);
} // namespace

WheelBoardWidget::WheelBoardWidget(QWidget *parent) : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void WheelBoardWidget::setBoard(int n, const QList<int> &pool)
{
    // N is held to 0..99 because roles_ has one slot per number 1..99, slot 0 unused; fill clears
    // every earlier pool number and key, and pool numbers outside 1..N are dropped.
    n_ = std::clamp(n, 0, 99);
    roles_.fill(Out);
    for (int x : pool)
        if (x >= 1 && x <= n_)
            roles_[static_cast<std::size_t>(x)] = Pool;
    update();
    // Emitted here too, so a listener connected before setBoard, such as the dialog's pool label,
    // sees the first pool.
    emit changed();
}

WheelBoardWidget::Role WheelBoardWidget::role(int number) const
{
    return number >= 1 && number <= n_ ? roles_[static_cast<std::size_t>(number)] : Out;
}

QList<int> WheelBoardWidget::pool() const
{
    QList<int> out;
    for (int x = 1; x <= n_; ++x)
        if (roles_[static_cast<std::size_t>(x)] != Out)
            out.append(x);
    return out;
}

QList<int> WheelBoardWidget::keys() const
{
    QList<int> out;
    for (int x = 1; x <= n_; ++x)
        if (roles_[static_cast<std::size_t>(x)] == Key)
            out.append(x);
    return out;
}

double WheelBoardWidget::cell() const
{
    const int size = n_ > 0 ? layoutFor(n_).size : 1;
    // The grid is size by size cells in the widget's smaller side, one pixel kept back for the
    // last border; with size 10 and a 281-pixel widget each cell is 280 / 10 = 28 pixels.
    return static_cast<double>(std::min(width(), height()) - 1) / size;
}

QPoint WheelBoardWidget::cellCentre(int number) const
{
    if (number < 1 || number > n_)
        return {};
    const int size = layoutFor(n_).size;
    const double c = cell();
    return {static_cast<int>(((number - 1) % size + 0.5) * c), static_cast<int>(((number - 1) / size + 0.5) * c)};
}

int WheelBoardWidget::numberAt(const QPoint &pos) const
{
    if (n_ < 1)
        return 0;
    const int size = layoutFor(n_).size;
    const double c = cell();
    const int col = static_cast<int>(pos.x() / c), row = static_cast<int>(pos.y() / c);
    if (pos.x() < 0 || pos.y() < 0 || col >= size || row >= size)
        return 0;
    // Numbered row by row from 1: with size 10 and cells of 28 pixels, a click at (60, 30) gives
    // col 2, row 1, number 1 * 10 + 2 + 1 = 13; cells past N give 0.
    const int number = row * size + col + 1;
    return number <= n_ ? number : 0;
}

void WheelBoardWidget::mousePressEvent(QMouseEvent *event)
{
    const int number = numberAt(event->position().toPoint());
    if (!number)
        return;
    Role &r = roles_[static_cast<std::size_t>(number)];
    // Left click takes even a key straight out of the pool; right click turns an absent or plain
    // number into a key and a key back into a plain pool number. Other buttons change nothing and
    // emit no signal.
    if (event->button() == Qt::LeftButton)
        r = r == Out ? Pool : Out;
    else if (event->button() == Qt::RightButton)
        r = r == Key ? Pool : Key;
    else
        return;
    update();
    emit changed();
}

void WheelBoardWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (n_ < 1)
        return;
    const int size = layoutFor(n_).size;
    const double c = cell();
    QFont f = font();
    f.setPixelSize(std::max(8, static_cast<int>(c * 0.42)));
    for (int v = 1; v <= size * size; ++v) {
        const int col = (v - 1) % size, row = (v - 1) / size;
        // Edges are rounded from each cell's exact position, so neighbouring boxes share their
        // edges with no gap or overlap.
        const QRectF box(std::round(col * c), std::round(row * c), std::round((col + 1) * c) - std::round(col * c),
                         std::round((row + 1) * c) - std::round(row * c));
        if (v > n_)
            continue;
        const Role r = roles_[static_cast<std::size_t>(v)];
        painter.fillRect(box, r == Key ? kKeyFill : QColor(Qt::white));
        painter.setPen(QPen(Qt::gray, 0));
        painter.drawRect(box);
        if (r != Out) {
            painter.setPen(QPen(kPoolColour, 2));
            // Inset so the 2-pixel green frame lies inside the grey border.
            painter.drawRect(box.adjusted(1.5, 1.5, -1.5, -1.5));
        }
        QFont tf = f;
        tf.setBold(r != Out);
        painter.setFont(tf);
        painter.setPen(r == Out ? QColor(Qt::black) : r == Key ? QColor(Qt::black) : kPoolColour);
        painter.drawText(box, Qt::AlignCenter, QString::number(v));
    }
}
