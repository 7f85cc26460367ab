// Bar chart of the past draws: times drawn per number, or numbers ranked by the draws since they were last drawn.
#pragma once
#include "history/draw_history.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QPainter;

class HistoryChartWidget : public QWidget {
    Q_OBJECT
public:
    enum class View {
        Frequency, // numbers 1..N in order, bar = times drawn, with the average as a line
        Overdue,   // numbers ranked by draws since last drawn, never drawn first (hatched, marked "*")
    };
    HistoryChartWidget(View view, QWidget *parent = nullptr);

    View view() const { return view_; }
    void setHistory(const NumberHistory &history);
    const NumberHistory &history() const { return history_; }
    // Marks of the board by number (Selected, Eliminated, anything else neutral); index 1..99.
    void setMarks(const std::array<std::int8_t, 100> &marks);
    // caption: the line above the bars; empty: shown instead of bars when no draw is known;
    // barTip: tooltip of a bar, %1 number, %2 times drawn, %3 draws since last drawn ("—" never).
    void setTexts(const QString &caption, const QString &empty, const QString &barTip);
    const QString &caption() const { return caption_; }
    // The average times drawn as the dashed line's label writes it: one decimal, in the widget's locale
    // (a decimal comma in Russian).
    QString averageText() const;

    // The numbers in the order of the bars, left to right.
    const std::vector<int> &order() const { return order_; }
    // The bar of a number in a chart painted into `area` (empty rectangle when the number has none).
    QRectF barRect(int number, const QRectF &area) const;
    // The number whose bar slot lies under a point of the widget, or 0.
    int numberAt(const QPointF &pos) const;
    // The colour a number's bar is painted in.
    QColor barColour(int number) const;

    // The chart as a picture of `size` logical pixels at `scale` device pixels each. A title, when given,
    // heads the picture in bold (titleHeight() pixels) and is kept as the PNG's "Title" text; the chart
    // fills the rest.
    QImage renderImage(const QSize &size, qreal scale, const QString &title = QString()) const;
    double titleHeight() const;
    // Paints the whole chart, caption included, into `area`.
    void paintChart(QPainter &painter, const QRectF &area) const;

    // A number's label under its bar: the box its text takes (upright labels turned on their side).
    struct Label {
        int number = 0;
        QString text;
        QRectF box;
        bool marked = false;  // bold, in the bar's colour
        bool upright = false; // turned to read upwards, when a slot is narrower than two digits
    };
    // The labels of a chart painted into `area`: the marked numbers first, then numbers at an even step,
    // then any other that still fits; no two boxes closer than two pixels.
    std::vector<Label> labels(const QRectF &area) const;

    QSize sizeHint() const override { return {860, 380}; }
    QSize minimumSizeHint() const override { return {320, 180}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    struct Plot {
        QRectF bars;  // where the bars stand, bottom = zero line
        double top = 1; // the value at bars.top()
        double slot = 1;
    };
    Plot plotFor(const QRectF &area) const;
    int valueOf(int number) const; // bar height in counts or draws
    bool neverDrawn(int number) const;
    QString widestLabel() const;
    bool uprightLabels(const Plot &p) const;

    View view_;
    NumberHistory history_;
    std::vector<int> order_;
    std::array<std::int8_t, 100> marks_{};
    QString caption_, empty_, barTip_;
};

class QPainter;
// A chart drawn into a white picture of `size` (device-independent pixels) at `scale`: under a bold title line
// `titleHeight` high when a title is given (kept as the PNG's "Title" text), paintChart fills the rest.
QImage renderTitledChart(const QSize &size, qreal scale, const QString &title, const QFont &font, double titleHeight,
                         const std::function<void(QPainter &, const QRectF &)> &paintChart);
