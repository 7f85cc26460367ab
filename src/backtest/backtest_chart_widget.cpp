// Painting the backtest's lines: a shaded band of the random replays, a zero line, one line per strategy, a legend.
#include "backtest/backtest_chart_widget.h"

#include "history/history_chart_widget.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {
constexpr double kMargin = 6;

// Nice steps for the value axis: 1, 2 or 5 times a power of ten.
double niceStep(double span, int wanted)
{
    // With span 37 and 6 steps raw is about 6.17 and power 1, so 10 is returned; with span 1.2,
    // raw 0.2 and power 0.1 give 0.2; valueRange keeps span at least 1.1, so the logarithm is
    // always defined.
    const double raw = span / std::max(wanted, 1);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * power)
            return m * power;
    return 10 * power;
}
} // namespace

BacktestChartWidget::BacktestChartWidget(QWidget *parent) : QWidget(parent)
{
    // paintChart fills its whole area white before drawing, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BacktestChartWidget::setResult(const BacktestResult &result)
{
    // The result is kept by value, and update() schedules a repaint instead of painting now.
    result_ = result;
    update();
}

void BacktestChartWidget::setTexts(const QString &caption, const QString &empty, const QStringList &names)
{
    caption_ = caption;
    empty_ = empty;
    names_ = names;
    update();
}

QColor BacktestChartWidget::lineColour(BacktestStrategy s)
{
    switch (s) {
    case BacktestStrategy::Autor:
        return QColor(31, 100, 180);
    case BacktestStrategy::Middle:
        return QColor(230, 120, 0);
    case BacktestStrategy::More:
        return QColor(30, 140, 30);
    case BacktestStrategy::Less:
        return QColor(200, 30, 40);
    case BacktestStrategy::Tickets:
        return QColor(130, 70, 170);
    case BacktestStrategy::Random:
        // The random ticket, like any value not listed, falls through to grey.
        break;
    }
    return QColor(110, 110, 110);
}

BacktestChartWidget::Range BacktestChartWidget::valueRange() const
{
    // The range starts at {0, 0}, so the zero line is always inside it.
    Range r{0, 0};
    const auto take = [&](double v) {
        r.low = std::min(r.low, v);
        r.high = std::max(r.high, v);
    };
    for (const StrategyFigures &f : result_.strategies)
        for (double v : f.path)
            take(v);
    for (double v : result_.bandLow)
        take(v);
    for (double v : result_.bandHigh)
        take(v);
    // Values within 0..0.4 become -0.5..0.9, and the 5% pad of 0.07 gives -0.57..0.97.
    if (r.high - r.low < 1) {
        r.low -= 0.5;
        r.high += 0.5;
    }
    const double pad = (r.high - r.low) * 0.05;
    return {r.low - pad, r.high + pad};
}

QList<QRectF> BacktestChartWidget::legendBoxes(const QRectF &area) const
{
    // Left to right from the plot's left edge, on as many rows as the names need.
    const QFontMetricsF fm(font());
    // The same left edge as plotRect, so the legend lines up with the plot, past the space
    // reserved for value labels as wide as "-0000.0".
    const double left = area.left() + kMargin + fm.horizontalAdvance(QStringLiteral("-0000.0")) + 4;
    const double right = area.right() - kMargin;
    QList<QRectF> boxes;
    double x = left, y = 0;
    for (BacktestStrategy s : kAllBacktestStrategies) {
        const auto i = static_cast<qsizetype>(s);
        if (!result_.figures(s).played || i >= names_.size()) {
            // An empty box keeps the list at one entry per strategy, so boxes[s] matches
            // BacktestStrategy s in paintChart.
            boxes.append(QRectF());
            continue;
        }
        const double width = 20 + fm.horizontalAdvance(names_[i]) + 2;
        // A box moves to a new row only when it would pass the right edge and is not the first on
        // its row, so one overlong name still gets a row of its own.
        if (x > left && x + width > right) {
            x = left;
            y += fm.height() + 2;
        }
        // y is relative to the legend's top; paintChart shifts the boxes into place.
        boxes.append(QRectF(x, y, width, fm.height()));
        x += width + 12;
    }
    return boxes;
}

double BacktestChartWidget::captionHeight(const QRectF &area) const
{
    if (caption_.isEmpty())
        return 0;
    // The huge height lets the text wrap to the available width without being cut, so the measured
    // height is the caption's full height.
    const QRectF box(0, 0, area.width() - 2 * kMargin, 1e6);
    return QFontMetricsF(font()).boundingRect(box, Qt::AlignLeft | Qt::TextWordWrap, caption_).height() + 4;
}

double BacktestChartWidget::legendHeight(const QRectF &area) const
{
    double bottom = 0;
    for (const QRectF &box : legendBoxes(area))
        bottom = std::max(bottom, box.bottom());
    // With no box drawn the legend still takes 4 pixels.
    return bottom + 4;
}

QRectF BacktestChartWidget::plotRect(const QRectF &area) const
{
    const QFontMetricsF fm(font());
    const double top = area.top() + kMargin + captionHeight(area) + legendHeight(area);
    const double left = area.left() + kMargin + fm.horizontalAdvance(QStringLiteral("-0000.0")) + 4;
    const double bottom = area.bottom() - kMargin - fm.height() - 2;
    const double right = area.right() - kMargin - 4;
    // Room is kept above for caption and legend, left for value labels and below for the draw
    // labels; the plot stays at least 10 pixels each way when the widget is tiny.
    return QRectF(QPointF(left, top), QPointF(std::max(left + 10, right), std::max(top + 10, bottom)));
}

QPointF BacktestChartWidget::pointAt(const QRectF &area, int draw, double value) const
{
    const QRectF plot = plotRect(area);
    const Range r = valueRange();
    // At least 1, so a single tested draw does not divide by zero; draw 0 lands on the left edge,
    // draw tested - 1 on the right.
    const int last = std::max(result_.tested - 1, 1);
    const double x = plot.left() + plot.width() * draw / last;
    // Screen y grows downward, so the value's share of the range is measured up from the bottom.
    const double y = plot.bottom() - plot.height() * (value - r.low) / (r.high - r.low);
    return {x, y};
}

double BacktestChartWidget::titleHeight() const
{
    QFont bold = font();
    bold.setBold(true);
    return QFontMetricsF(bold).height() + 10;
}

void BacktestChartWidget::paintChart(QPainter &painter, const QRectF &area) const
{
    painter.save();
    painter.fillRect(area, Qt::white);
    painter.setFont(font());
    const QFontMetricsF fm(font());
    painter.setPen(Qt::black);
    QRectF textArea = area.adjusted(kMargin, kMargin, -kMargin, 0);
    if (!caption_.isEmpty()) {
        const QRectF line(textArea.topLeft(), QSizeF(textArea.width(), captionHeight(area)));
        painter.drawText(line, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, caption_);
    }
    // The band and the random strategy's path both gain one entry per tested draw, so either gives
    // the count of points to draw.
    const int tested = static_cast<int>(
        result_.bandLow.size() > 0 ? result_.bandLow.size() : result_.figures(BacktestStrategy::Random).path.size());
    if (result_.tested == 0 || tested == 0) {
        painter.setPen(QColor(90, 90, 90));
        painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, empty_);
        painter.restore();
        return;
    }
    const QRectF plot = plotRect(area);
    const Range r = valueRange();

    // Every pixel column takes one value at most; 100,000 draws become a few hundred points.
    const int points = std::max(2, std::min(result_.tested, static_cast<int>(plot.width() * 2)));
    const auto index = [&](int j) {
        // Points spread evenly over the draws: j = 0 gives the first draw, j = points - 1 the
        // last; with 1000 draws and 800 points, j = 1 gives round(999/799) = 1.
        return static_cast<int>(std::lround(static_cast<double>(j) * (result_.tested - 1) / (points - 1)));
    };

    // The band of the random replays.
    if (!result_.bandLow.empty()) {
        QPolygonF band;
        // The upper edge left to right and then the lower edge back right to left close the band
        // into one polygon.
        for (int j = 0; j < points; ++j) {
            const int i = index(j);
            band << pointAt(area, i, result_.bandHigh[static_cast<std::size_t>(i)]);
        }
        for (int j = points - 1; j >= 0; --j) {
            const int i = index(j);
            band << pointAt(area, i, result_.bandLow[static_cast<std::size_t>(i)]);
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(215, 220, 235));
        painter.drawPolygon(band);
    }

    // The value axis: grid lines at nice steps, zero drawn darker.
    const double step = niceStep(r.high - r.low, 6);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Lines start at the first multiple of step at or above the range's low end.
    for (double v = std::ceil(r.low / step) * step; v <= r.high; v += step) {
        const double y = pointAt(area, 0, v).y();
        // Half a step of tolerance catches a zero that the repeated additions left slightly off,
        // and the label then shows 0 instead of a tiny value.
        const bool zero = std::abs(v) < step / 2;
        painter.setPen(zero ? QPen(QColor(60, 60, 60), 1) : QPen(QColor(225, 225, 225), 1, Qt::DotLine));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(QColor(60, 60, 60));
        // One decimal when steps are below 1, as with 0.2 or 0.5, none otherwise.
        const QString label = locale().toString(zero ? 0.0 : v, 'f', step < 1 ? 1 : 0);
        painter.drawText(QRectF(area.left(), y - fm.height() / 2, plot.left() - area.left() - 4, fm.height()),
                         Qt::AlignRight | Qt::AlignVCenter, label);
    }
    painter.setPen(QColor(60, 60, 60));
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    // The draw axis: the first and the last tested draw.
    painter.drawText(QRectF(plot.left(), plot.bottom() + 2, 80, fm.height()), Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("1"));
    painter.drawText(QRectF(plot.right() - 80, plot.bottom() + 2, 80, fm.height()), Qt::AlignRight | Qt::AlignTop,
                     locale().toString(result_.tested));

    // One line per strategy, the random ticket dashed.
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (BacktestStrategy s : kAllBacktestStrategies) {
        const StrategyFigures &f = result_.figures(s);
        if (!f.played || f.path.empty())
            continue;
        QPolygonF line;
        for (int j = 0; j < points; ++j) {
            // The index is kept within the path's last entry, so a path shorter than the tested
            // count still draws.
            const int i = std::min(index(j), static_cast<int>(f.path.size()) - 1);
            line << pointAt(area, i, f.path[static_cast<std::size_t>(i)]);
        }
        painter.setPen(QPen(lineColour(s), 1.6, s == BacktestStrategy::Random ? Qt::DashLine : Qt::SolidLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(line);
    }

    // The legend above the plot.
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QList<QRectF> boxes = legendBoxes(area);
    // The legend band ends 2 pixels below where plotRect reserved it, just above the plot.
    const double legendTop = plot.top() - legendHeight(area) + 2;
    for (BacktestStrategy s : kAllBacktestStrategies) {
        const QRectF box = boxes[static_cast<qsizetype>(s)].translated(0, legendTop);
        // Skips the empty boxes legendBoxes keeps for unplayed or unnamed strategies.
        if (box.isNull() || box.isEmpty())
            continue;
        painter.setPen(QPen(lineColour(s), 3));
        painter.drawLine(QPointF(box.left(), box.center().y()), QPointF(box.left() + 16, box.center().y()));
        painter.setPen(Qt::black);
        painter.drawText(box.adjusted(20, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         names_[static_cast<qsizetype>(s)]);
    }
    painter.restore();
}

QImage BacktestChartWidget::renderImage(const QSize &size, qreal scale, const QString &title) const
{
    // paintChart is handed to renderTitledChart to draw the chart inside the area it keeps for it
    // below the bold title.
    return renderTitledChart(size, scale, title, font(), titleHeight(),
                             [this](QPainter &painter, const QRectF &area) { paintChart(painter, area); });
}

void BacktestChartWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // On screen the chart fills the whole widget, with no title.
    paintChart(painter, QRectF(rect()));
}
