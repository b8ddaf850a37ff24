#pragma once

#include <QGraphicsView>
#include <QImage>

class QGraphicsPixmapItem;
class QTimer;

// One photo of the photo viewer, fitted to the page at scale 1 and zoomable to
// 4: a double-click zooms in around the pointer or back to 1, a drag pans
// while zoomed and otherwise asks for the neighbouring page, a single click
// (once it is clear no double-click follows) toggles the bars.
class MistakePhotoZoomPage : public QGraphicsView {
    Q_OBJECT
public:
    MistakePhotoZoomPage(const QImage& image, int index, QWidget* parent = nullptr);

    int index() const { return index_; }
    double zoomScale() const { return zoom_; }
    void setZoomScale(double scale);
    // Zooms as a double-click at `viewPoint` does.
    void toggleZoom(const QPoint& viewPoint);

Q_SIGNALS:
    void tapped();
    // -1 for the page before, +1 for the page after.
    void swiped(int direction);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    double fitScale() const;
    void applyScale();

    int index_ = 0;
    double zoom_ = 1.0;
    QGraphicsPixmapItem* item_ = nullptr;
    QTimer* tapTimer_ = nullptr;
    QPoint pressAt_;
    bool releaseEndsDoubleClick_ = false;
};
