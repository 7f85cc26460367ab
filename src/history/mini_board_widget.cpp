// Painting the small board: drawn numbers filled, the user's selected numbers framed in green, hits both.
#include "history/mini_board_widget.h"

#include "board/board_state.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
// Numbers stand out at 4.5:1 or more from every fill they can be written on: white on the green of a hit,
// red or black on white and on the yellow of a drawn number.
const QColor kSelectedColour(0, 128, 0);
const QColor kEliminatedColour(180, 0, 0);
const QColor kDrawnFill(255, 214, 102);
} // namespace

MiniBoardWidget::MiniBoardWidget(QWidget *parent) : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void MiniBoardWidget::setBoard(int n, const std::array<std::int8_t, 100> &marks)
{
    if (n != n_)
        draw_.clear(); // a draw of another lottery means nothing on this board
    n_ = n;
    marks_ = marks;
    update();
}

void MiniBoardWidget::setDraw(const QList<int> &numbers)
{
    draw_ = numbers;
    update();
}

void MiniBoardWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (n_ < 1)
        return;
    const int size = layoutFor(n_).size;
    const int side = std::min(width(), height()) - 1;
    const double cell = static_cast<double>(side) / size;
    QFont f = font();
    f.setPixelSize(std::max(8, static_cast<int>(cell * 0.42)));
    painter.setFont(f);
    for (int v = 1; v <= size * size; ++v) {
        const int c = (v - 1) % size;
        const int r = (v - 1) / size;
        const QRectF box(std::round(c * cell), std::round(r * cell), std::round((c + 1) * cell) - std::round(c * cell),
                         std::round((r + 1) * cell) - std::round(r * cell));
        if (v > n_) {
            painter.fillRect(box, palette().window());
            continue;
        }
        const int mark = marks_[static_cast<std::size_t>(v)];
        const bool drawn = draw_.contains(v);
        const bool hit = drawn && mark == Selected;
        painter.fillRect(box, hit ? kSelectedColour : drawn ? kDrawnFill : QColor(Qt::white));
        painter.setPen(QPen(Qt::gray, 0));
        painter.drawRect(box);
        if (mark == Selected && !hit) {
            painter.setPen(QPen(kSelectedColour, 2));
            painter.drawRect(box.adjusted(1.5, 1.5, -1.5, -1.5));
        }
        QFont tf = f;
        tf.setBold(drawn || mark == Selected);
        painter.setFont(tf);
        painter.setPen(hit ? QColor(Qt::white) : mark == Eliminated ? kEliminatedColour
                                                 : mark == Selected ? kSelectedColour
                                                                    : QColor(Qt::black));
        painter.drawText(box, Qt::AlignCenter, QString::number(v));
    }
}
