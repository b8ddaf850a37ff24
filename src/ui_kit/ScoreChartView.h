#pragma once

#include "ui_kit/ChartView.h"

#include <QColor>
#include <QList>
#include <QString>

// A line chart of a series of values: scores in percent of the full score, or
// plain counts. The host assigns the data; the view only draws it.
class ScoreChartView : public ChartView {
    Q_OBJECT
public:
    struct Point {
        QString label;
        double percent = 0;
        QColor color;
    };

    explicit ScoreChartView(QWidget* parent = nullptr);

    const QList<Point>& points() const { return points_; }
    void setPoints(QList<Point> points);
    QColor lineColor() const { return lineColor_; }
    void setLineColor(const QColor& color);
    bool usesPercentScale() const { return usesPercentScale_; }
    void setUsesPercentScale(bool percent);
    const QString& emptyText() const { return emptyText_; }
    void setEmptyText(const QString& text);

    void draw(QPainter& painter, const QRectF& rect) const override;

private:
    void drawGrid(QPainter& painter, const QRectF& plot) const;
    void drawSeries(QPainter& painter, const QRectF& plot) const;
    void drawYLabels(QPainter& painter, const QRectF& plot) const;
    void drawXLabels(QPainter& painter, const QRectF& plot) const;

    QList<Point> points_;
    QColor lineColor_;
    bool usesPercentScale_ = true;
    QString emptyText_;
};
