// Line chart of a backtest: each strategy's hits so far minus what chance gives, over the random tickets' band.
#pragma once
#include "backtest/backtest.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QWidget>

class QPainter;

class BacktestChartWidget : public QWidget {
    Q_OBJECT
public:
    explicit BacktestChartWidget(QWidget *parent = nullptr);

    // An empty result shows the `empty` text instead of lines.
    void setResult(const BacktestResult &result);
    const BacktestResult &result() const { return result_; }
    // caption: the line above the plot; names: the legend's name of each strategy, by BacktestStrategy.
    void setTexts(const QString &caption, const QString &empty, const QStringList &names);
    const QString &caption() const { return caption_; }

    static QColor lineColour(BacktestStrategy s);
    // Where the plot of a chart painted into `area` lies, and the point of a value after tested draw i (from 0).
    QRectF plotRect(const QRectF &area) const;
    QPointF pointAt(const QRectF &area, int draw, double value) const;

    // As the history charts: the chart as a picture of `size` logical pixels at `scale`, headed by a title.
    QImage renderImage(const QSize &size, qreal scale, const QString &title = QString()) const;
    double titleHeight() const;
    void paintChart(QPainter &painter, const QRectF &area) const;

    QSize sizeHint() const override { return {400, 320}; }
    QSize minimumSizeHint() const override { return {260, 160}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Range {
        double low = -1, high = 1;
    };
    Range valueRange() const;
    double legendHeight(const QRectF &area) const;
    double captionHeight(const QRectF &area) const;
    // Each strategy's legend entry, by BacktestStrategy (null where none is shown), from the legend's top.
    QList<QRectF> legendBoxes(const QRectF &area) const;

    BacktestResult result_;
    QString caption_, empty_;
    QStringList names_;
};
