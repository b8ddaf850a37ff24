#pragma once

#include "ui_kit/ChartView.h"

#include <QColor>
#include <QList>
#include <QString>

// A bar chart with a value text above and a label below each bar.
class ScoreBarChartView : public ChartView {
    Q_OBJECT
public:
    struct Bar {
        QString label;
        double value = 0;
        QColor color;
        QString detail;
    };

    explicit ScoreBarChartView(QWidget* parent = nullptr);

    const QList<Bar>& bars() const { return bars_; }
    void setBars(QList<Bar> bars);

    void draw(QPainter& painter, const QRectF& rect) const override;

private:
    QList<Bar> bars_;
};
