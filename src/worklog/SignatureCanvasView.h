#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QWidget>
#include <optional>

// The white surface a signature is written on, by mouse or pen. Strokes are
// smoothed as quadratic curves through the midpoints of their samples; a
// press without movement leaves a dot of the line width.
class SignatureCanvasView : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal lineWidth = 3;
    static inline const QColor strokeColor = QColor(17, 24, 39);

    explicit SignatureCanvasView(QWidget* parent = nullptr);

    void clear();
    int strokeCount() const { return strokeCount_; }
    // Nothing before the first stroke; else an opaque white picture of the
    // canvas at the screen's pixel ratio with the finished strokes.
    std::optional<QImage> exportImage() const;

    // The stroke steps, in canvas coordinates.
    void beginStroke(const QPointF& point);
    void extendStroke(const QPointF& point);
    void finishStroke();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void tabletEvent(QTabletEvent* event) override;

private:
    void drawInk(QPainter& painter, bool withLiveStroke) const;

    QPainterPath committedPath_;
    QPainterPath livePath_;
    QList<QPointF> dots_;
    std::optional<QPointF> lastPoint_;
    std::optional<QPointF> strokeStart_;
    bool strokeMoved_ = false;
    bool tracking_ = false;
    int strokeCount_ = 0;
};
