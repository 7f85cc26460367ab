// Painting the history bar chart: bars snapped to device pixels so that 99 of them stay crisp at any size.
#include "history/history_chart_widget.h"

#include "board/board_state.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QLocale>
#include <QPaintDevice>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {
// Every colour with text or bars stands out from the chart's white at 4.5:1 or more; only the helper
// lines of the grid are faint on purpose.
const QColor kNeutralBar(84, 112, 160);
const QColor kSelectedColour(0, 128, 0);
const QColor kEliminatedColour(200, 0, 0);
const QColor kAverageColour(170, 85, 0);
const QColor kGridColour(225, 225, 225);
const QColor kScaleText(96, 96, 96);

// A tick step of 1, 2 or 5 times a power of ten giving about `ticks` lines up to `top`.
double niceStep(double top, int ticks)
{
    // raw is at least 1, so steps never fall below 1. For top 52.5 and 5 ticks, raw is 10.5 and
    // power is 10; 10.5 > 10, so the step is 20.
    const double raw = std::max(top / ticks, 1.0);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * power)
            return m * power;
    return 10.0 * power;
}

// Rounds a logical coordinate to the device pixel grid, so that bar edges never fall between pixels.
struct Snap {
    qreal dpr = 1;
    // With dpr 1.5, x = 10.3 becomes round(15.45) / 1.5 = 10.
    qreal operator()(qreal x) const { return std::round(x * dpr) / dpr; }
};
} // namespace

HistoryChartWidget::HistoryChartWidget(View view, QWidget *parent) : QWidget(parent), view_(view)
{
    // paintChart fills its whole area white first, so Qt need not clear the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void HistoryChartWidget::setHistory(const NumberHistory &history)
{
    history_ = history;
    if (view_ == View::Overdue) {
        // order_ gives the bars from left to right: by wait for the waiting chart, by number
        // otherwise.
        order_ = overdueRanking(history_);
    } else {
        order_.clear();
        for (int v = 1; v <= history_.n; ++v)
            order_.push_back(v);
    }
    update();
}

void HistoryChartWidget::setMarks(const std::array<std::int8_t, 100> &marks)
{
    // Equal marks skip the repaint.
    if (marks == marks_)
        return;
    marks_ = marks;
    update();
}

void HistoryChartWidget::setTexts(const QString &caption, const QString &empty, const QString &barTip)
{
    caption_ = caption;
    empty_ = empty;
    barTip_ = barTip;
    update();
}

QString HistoryChartWidget::averageText() const
{
    // A locale copy without group separators and with one decimal shows, for example, 12.3.
    QLocale numbers = locale();
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    return numbers.toString(history_.average(), 'f', 1);
}

QString HistoryChartWidget::widestLabel() const
{
    // Only the waiting chart marks never drawn numbers with a star.
    return view_ == View::Overdue ? QStringLiteral("99*") : QStringLiteral("99");
}

bool HistoryChartWidget::neverDrawn(int number) const
{
    return history_.sinceLast[static_cast<std::size_t>(number)] < 0;
}

int HistoryChartWidget::valueOf(int number) const
{
    const auto i = static_cast<std::size_t>(number);
    // In the waiting chart a never drawn number yields -1, which plotFor and barRect replace
    // before use.
    return view_ == View::Frequency ? history_.counts[i] : history_.sinceLast[i];
}

QColor HistoryChartWidget::barColour(int number) const
{
    // Numbers outside 1..99 read mark 0 and fall through to the neutral colour.
    const int mark = number >= 1 && number <= 99 ? marks_[static_cast<std::size_t>(number)] : 0;
    if (mark == Selected)
        return kSelectedColour;
    if (mark == Eliminated)
        return kEliminatedColour;
    return kNeutralBar;
}

HistoryChartWidget::Plot HistoryChartWidget::plotFor(const QRectF &area) const
{
    const QFontMetricsF fm(font());
    Plot p;
    int highest = 0;
    bool anyNever = false;
    // Never drawn numbers are kept out of highest, so their -1 never counts; they raise it to the
    // draw count below instead.
    for (int v : order_) {
        if (view_ == View::Overdue && neverDrawn(v))
            anyNever = true;
        else
            highest = std::max(highest, valueOf(v));
    }
    // A never drawn number has waited at least as long as the table is long.
    if (anyNever)
        highest = std::max(highest, history_.draws);
    // Adds 5% headroom and rounds up to a whole step. Highest 50 gives 52.5 and step 20, so top is
    // ceil(2.625) * 20 = 60. Highest 0 gives step 1 and top 1, so top is never 0 as a divisor.
    const double step = niceStep(highest * 1.05, 5);
    p.top = std::max(step, std::ceil(highest * 1.05 / step) * step);

    const double captionHeight = fm.height() + 10;
    // The left margin fits the scale's widest value, which is top.
    const double left = fm.horizontalAdvance(QString::number(static_cast<long long>(p.top))) + 14;
    const double right = 12;
    const double width = std::max(area.width() - left - right, 10.0);
    // Each bar gets an equal slot; with no bars the slot is the whole width.
    p.slot = order_.empty() ? width : width / static_cast<double>(order_.size());
    // Labels lie flat when two digits fit a slot, else they stand upright.
    const double labelWidth = fm.horizontalAdvance(widestLabel());
    // Upright labels take their text width below the axis, flat ones a line's height.
    const double bottom = (uprightLabels(p) ? labelWidth : fm.height()) + 10;
    p.bars = QRectF(area.left() + left, area.top() + captionHeight, width,
                    std::max(area.height() - captionHeight - bottom, 10.0));
    return p;
}

bool HistoryChartWidget::uprightLabels(const Plot &p) const
{
    // Labels stand upright when a slot is narrower than the widest label plus 2.
    return p.slot < QFontMetricsF(font()).horizontalAdvance(widestLabel()) + 2;
}

std::vector<HistoryChartWidget::Label> HistoryChartWidget::labels(const QRectF &area) const
{
    std::vector<Label> placed;
    if (history_.draws == 0 || order_.empty())
        return placed;
    const Plot p = plotFor(area);
    const bool upright = uprightLabels(p);
    QFont boldFont = font();
    boldFont.setBold(true);
    const QFontMetricsF plain(font()), bold(boldFont);
    const double zero = p.bars.bottom();
    std::vector<bool> taken(order_.size());
    const auto tryPlace = [&](std::size_t i) {
        if (taken[i])
            return;
        Label l;
        l.number = order_[i];
        // A label counts as marked exactly when its bar has a board colour.
        l.marked = barColour(l.number) != kNeutralBar;
        l.upright = upright;
        l.text = QString::number(l.number) +
                 (view_ == View::Overdue && neverDrawn(l.number) ? QStringLiteral("*") : QString());
        const QFontMetricsF &fm = l.marked ? bold : plain;
        // The label is centred on slot i.
        const double centre = p.bars.left() + (static_cast<double>(i) + 0.5) * p.slot;
        const double width = fm.horizontalAdvance(l.text);
        // An upright label reads upwards from below the zero line: across the axis it takes a line's height.
        l.box = upright ? QRectF(centre - fm.height() / 2, zero + 4, fm.height(), width)
                        : QRectF(centre - width / 2, zero + 3, width, fm.height());
        // Both boxes are widened by 1 on each side, so placed labels keep at least 2 apart.
        const QRectF apart = l.box.adjusted(-1, 0, 1, 0);
        for (const Label &other : placed)
            if (apart.intersects(other.box.adjusted(-1, 0, 1, 0)))
                return;
        taken[i] = true;
        placed.push_back(l);
    };
    // The numbers marked on the board matter most; then an even step of numbers reads as a scale; then
    // every gap that still holds a label gets one.
    for (std::size_t i = 0; i < order_.size(); ++i)
        if (barColour(order_[i]) != kNeutralBar)
            tryPlace(i);
    // Gives the room one label needs along the axis: a line's height when upright, the widest text
    // when flat.
    const double extent = upright ? plain.height() : plain.horizontalAdvance(widestLabel());
    int step = 1;
    // Takes the smallest step whose span of slots fits a label plus 2. For slot 6 and extent 14: 6
    // and 12 are below 16 but 30 is not, so the step is 5. When none fits, the step stays 50.
    for (int s : {1, 2, 5, 10, 20, 50})
        if ((step = s) * p.slot >= extent + 2)
            break;
    for (std::size_t i = 0; i < order_.size(); ++i) {
        const int number = order_[i];
        // Frequency bars are in number order, so the scale labels 1 and every multiple of step;
        // waiting bars are not, so every step-th position is labelled.
        if (view_ == View::Frequency ? number == 1 || number % step == 0 : static_cast<int>(i) % step == 0)
            tryPlace(i);
    }
    // This last pass puts a label on every slot that still has room.
    for (std::size_t i = 0; i < order_.size(); ++i)
        tryPlace(i);
    // Sorted by left edge, so labels come left to right whatever pass placed them.
    std::sort(placed.begin(), placed.end(), [](const Label &a, const Label &b) { return a.box.left() < b.box.left(); });
    return placed;
}

QRectF HistoryChartWidget::barRect(int number, const QRectF &area) const
{
    // A number without a bar gets an empty rectangle.
    const auto it = std::find(order_.begin(), order_.end(), number);
    if (it == order_.end())
        return {};
    const Plot p = plotFor(area);
    const double index = static_cast<double>(it - order_.begin());
    // A never drawn bar reaches the full height, up to top.
    const double value = view_ == View::Overdue && neverDrawn(number) ? p.top : valueOf(number);
    const double height = p.bars.height() * value / p.top;
    // A gap of a fifth of the slot, at least one pixel, keeps neighbouring bars apart.
    const double gap = std::max(p.slot * 0.2, 1.0);
    // With slot 10, the gap is 2 and the bar is 8 wide, starting 1 inside its slot.
    return QRectF(p.bars.left() + index * p.slot + gap / 2, p.bars.bottom() - height, std::max(p.slot - gap, 1.0),
                  height);
}

int HistoryChartWidget::numberAt(const QPointF &pos) const
{
    // Uses the widget rectangle, as paintEvent does, so hits match the painted bars.
    const Plot p = plotFor(QRectF(rect()));
    // Points from 4 above the plot down to the widget's bottom count, so hovering over the labels
    // below the bars also hits.
    if (order_.empty() || history_.draws == 0 || pos.x() < p.bars.left() || pos.x() >= p.bars.right() ||
        pos.y() < p.bars.top() - 4 || pos.y() > rect().bottom())
        return 0;
    const auto index = static_cast<std::size_t>((pos.x() - p.bars.left()) / p.slot);
    return index < order_.size() ? order_[index] : 0;
}

void HistoryChartWidget::paintChart(QPainter &painter, const QRectF &area) const
{
    painter.save();
    painter.setFont(font());
    painter.fillRect(area, Qt::white);
    const QFontMetricsF fm(font());
    // Without a paint device the ratio is 1, which leaves coordinates unrounded.
    const Snap snap{painter.device() ? painter.device()->devicePixelRatioF() : 1.0};
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left() + 6, area.top() + 4, area.width() - 12, fm.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, caption_);
    if (history_.draws == 0 || order_.empty()) {
        painter.setPen(kScaleText);
        painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, empty_);
        painter.restore();
        return;
    }
    const Plot p = plotFor(area);
    const double zero = snap(p.bars.bottom());

    // Grid lines with their values.
    const double step = niceStep(p.top, 5);
    // Runs to top plus half a step, so rounding in the sum of v cannot drop the top grid line.
    for (double v = 0; v <= p.top + step / 2; v += step) {
        // The half-device-pixel offset puts the one-pixel cosmetic line exactly on a pixel row.
        const double y = snap(p.bars.bottom() - p.bars.height() * v / p.top) + 0.5 / snap.dpr;
        painter.setPen(QPen(kGridColour, 0));
        painter.drawLine(QPointF(p.bars.left(), y), QPointF(p.bars.right(), y));
        painter.setPen(kScaleText);
        painter.drawText(QRectF(area.left(), y - fm.height() / 2, p.bars.left() - area.left() - 6, fm.height()),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(static_cast<long long>(v)));
    }

    // Bars: edges on whole device pixels, no antialiasing, so every bar is sharp and equally wide.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const int number : order_) {
        const QRectF bar = barRect(number, area);
        // Every bar's foot is snapped to the same zero line, so all bars share one baseline.
        const QRectF snapped(QPointF(snap(bar.left()), snap(bar.top())), QPointF(snap(bar.right()), zero));
        const QColor colour = barColour(number);
        if (view_ == View::Overdue && neverDrawn(number)) {
            // A translucent fill under a hatch sets never drawn bars apart from measured ones.
            painter.fillRect(snapped, QColor(colour.red(), colour.green(), colour.blue(), 60));
            painter.fillRect(snapped, QBrush(colour, Qt::BDiagPattern));
        } else if (snapped.height() > 0) {
            painter.fillRect(snapped, colour);
        }
    }
    for (const Label &label : labels(area)) {
        QFont f = font();
        f.setBold(label.marked);
        painter.setFont(f);
        // Marked labels take their bar's colour, others are black.
        painter.setPen(label.marked ? barColour(label.number) : QColor(Qt::black));
        if (label.upright) {
            // Upright: turned to read upwards, its end just below the zero line.
            painter.save();
            painter.translate(label.box.center().x(), label.box.top());
            // After rotate(-90), local x runs up the screen, so the rectangle from -(height + 2)
            // to 0 lies below the box top. Right alignment then ends the text at the box top, just
            // under the zero line.
            painter.rotate(-90);
            painter.drawText(QRectF(-label.box.height() - 2, -label.box.width() / 2, label.box.height() + 2,
                                    label.box.width()),
                             Qt::AlignRight | Qt::AlignVCenter, label.text);
            painter.restore();
        } else {
            painter.drawText(label.box, Qt::AlignCenter, label.text);
        }
    }
    painter.setFont(font());

    painter.setPen(QPen(Qt::black, 0));
    // The axis is drawn after the bars, so it lies over their feet.
    painter.drawLine(QPointF(p.bars.left(), zero + 0.5 / snap.dpr), QPointF(p.bars.right(), zero + 0.5 / snap.dpr));

    if (view_ == View::Frequency) {
        const double average = history_.average();
        const double y = snap(p.bars.bottom() - p.bars.height() * average / p.top);
        QPen pen(kAverageColour, 2, Qt::DashLine);
        painter.setPen(pen);
        painter.drawLine(QPointF(p.bars.left(), y), QPointF(p.bars.right(), y));
        const QString text = averageText();
        const double w = fm.horizontalAdvance(text) + 6;
        // The value box sits just above the average line, flush with the plot's right edge.
        const QRectF box(p.bars.right() - w, y - fm.height() - 2, w, fm.height());
        // Translucent white keeps the value readable over the bars behind it.
        painter.fillRect(box, QColor(255, 255, 255, 200));
        painter.setPen(kAverageColour);
        painter.drawText(box, Qt::AlignCenter, text);
    }
    painter.restore();
}

double HistoryChartWidget::titleHeight() const
{
    QFont bold = font();
    bold.setBold(true);
    // Rounded up, so the chart area below the title starts on a whole pixel.
    return std::ceil(QFontMetricsF(bold).height() + 12);
}

QImage HistoryChartWidget::renderImage(const QSize &size, qreal scale, const QString &title) const
{
    return renderTitledChart(size, scale, title, font(), titleHeight(),
                             [this](QPainter &painter, const QRectF &area) { paintChart(painter, area); });
}

void HistoryChartWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintChart(painter, QRectF(rect()));
}

bool HistoryChartWidget::event(QEvent *e)
{
    if (e->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(e);
        const int number = numberAt(help->pos());
        // Ignoring the event with the tip hidden leaves no stale tip when the pointer is off the
        // bars or no template is set.
        if (number == 0 || barTip_.isEmpty()) {
            QToolTip::hideText();
            e->ignore();
            return true;
        }
        const int since = history_.sinceLast[static_cast<std::size_t>(number)];
        // The template takes the number, its count, and the draws since it was last drawn, with a
        // dash for a never drawn number.
        QToolTip::showText(help->globalPos(),
                           barTip_.arg(number)
                               .arg(history_.counts[static_cast<std::size_t>(number)])
                               .arg(since < 0 ? QStringLiteral("—") : QString::number(since)),
                           this);
        return true;
    }
    return QWidget::event(e);
}

QImage renderTitledChart(const QSize &size, qreal scale, const QString &title, const QFont &font, double titleHeight,
                         const std::function<void(QPainter &, const QRectF &)> &paintChart)
{
    // The pixel size is size times scale and the device pixel ratio is scale, so painting uses
    // logical coordinates; 400 by 300 at scale 2 gives 800 by 600 pixels.
    QImage image(size * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter painter(&image);
    QRectF area(QPointF(0, 0), QSizeF(size));
    if (!title.isEmpty()) {
        QFont bold = font;
        bold.setBold(true);
        painter.setFont(bold);
        painter.setPen(Qt::black);
        const QRectF line(6, 0, size.width() - 12, titleHeight);
        // A title wider than the line is cut with an ellipsis instead of overflowing.
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetricsF(bold).elidedText(title, Qt::ElideRight, line.width()));
        // The chart gets the area below the title line.
        area.setTop(line.bottom());
    }
    paintChart(painter, area);
    painter.end();
    if (!title.isEmpty())
        image.setText(QStringLiteral("Title"), title);
    return image;
}
