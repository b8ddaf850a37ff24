#pragma once

#include <QWidget>

class QPainter;

// A chart that paints itself: see-through, repainted when the interface style
// changes, and drawn by draw() into any rectangle, so a page can print it too.
class ChartView : public QWidget {
    Q_OBJECT
public:
    explicit ChartView(QWidget* parent = nullptr);

    // Draws the chart into `rect`; the paint pass calls it with the whole view.
    virtual void draw(QPainter& painter, const QRectF& rect) const = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
};
