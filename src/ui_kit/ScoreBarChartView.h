#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

class QPainter;

// A bar chart with a value text above and a label below each bar.
class ScoreBarChartView : public QWidget {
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

    // Draws the chart into `rect`; the paint pass calls it with the whole view.
    void draw(QPainter& painter, const QRectF& rect) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<Bar> bars_;
};
