/*
 * Shows one picture in a graphics scene and turns mouse input into zooming, panning, page swipes
 * or taps. The zoom is stored relative to the size at which the picture fits the viewport, so
 * applyScale multiplies the two and runs again after a resize or a zoom change. A press records
 * where it began and the release tells a swipe from a tap; the tap then waits on a timer that a
 * double-click stops.
 */
#include "ui_kit/MistakePhotoZoomPage.h"

#include <QApplication>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace {

constexpr double kMaximumZoom = 4.0;
constexpr double kZoomedAbove = 1.01;
constexpr int kZoomSquare = 80;
constexpr int kSwipeDistance = 60;

} // namespace

MistakePhotoZoomPage::MistakePhotoZoomPage(const QImage& image, int index, QWidget* parent)
    : QGraphicsView(parent)
    , index_(index)
{
    setObjectName(QStringLiteral("photoZoomPage"));
    setFocusPolicy(Qt::NoFocus);
    setScene(new QGraphicsScene(this));
    item_ = scene()->addPixmap(QPixmap::fromImage(image));
    item_->setTransformationMode(Qt::SmoothTransformation);
    setBackgroundBrush(Qt::black);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTransformationAnchor(QGraphicsView::AnchorViewCenter);
    setAlignment(Qt::AlignCenter);
    tapTimer_ = new QTimer(this);
    tapTimer_->setSingleShot(true);
    tapTimer_->setInterval(QApplication::doubleClickInterval());
    connect(tapTimer_, &QTimer::timeout, this, &MistakePhotoZoomPage::tapped);
    applyScale();
}

double MistakePhotoZoomPage::fitScale() const
{
    const QRectF bounds = item_->boundingRect();
    if (bounds.isEmpty() || viewport()->width() <= 0 || viewport()->height() <= 0) {
        // Nothing to fit yet: 1.0 avoids a division by zero for an empty picture or viewport.
        return 1.0;
    }
    // The smaller ratio keeps the whole picture visible: 4000 x 2000 in an 800 x 600 viewport
    // gives min(0.2, 0.3) = 0.2.
    return std::min(viewport()->width() / bounds.width(), viewport()->height() / bounds.height());
}

void MistakePhotoZoomPage::applyScale()
{
    const double scale = fitScale() * zoom_;
    setTransform(QTransform::fromScale(scale, scale));
    setDragMode(zoom_ > kZoomedAbove ? QGraphicsView::ScrollHandDrag : QGraphicsView::NoDrag);
}

void MistakePhotoZoomPage::setZoomScale(double scale)
{
    zoom_ = std::clamp(scale, 1.0, kMaximumZoom);
    applyScale();
}

void MistakePhotoZoomPage::toggleZoom(const QPoint& viewPoint)
{
    if (zoom_ > kZoomedAbove) {
        setZoomScale(1.0);
        return;
    }
    // The 80-px square around the point fills the page, as far as the maximum allows.
    const QPointF target = mapToScene(viewPoint);
    // An 800 x 600 viewport gives 600 / 80 = 7.5, which setZoomScale cuts to 4. The target is in
    // scene coordinates, taken before the scale changes, so centerOn still finds it.
    const double fill = std::min(viewport()->width(), viewport()->height()) / double(kZoomSquare);
    setZoomScale(fill);
    centerOn(target);
}

void MistakePhotoZoomPage::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    applyScale();
}

void MistakePhotoZoomPage::mousePressEvent(QMouseEvent* event)
{
    pressAt_ = event->position().toPoint();
    QGraphicsView::mousePressEvent(event);
}

void MistakePhotoZoomPage::mouseReleaseEvent(QMouseEvent* event)
{
    QGraphicsView::mouseReleaseEvent(event);
    // Qt sends a second release after a double-click; taking it for a tap would start the timer
    // again and emit tapped.
    if (std::exchange(releaseEndsDoubleClick_, false)) {
        return;
    }
    const QPoint moved = event->position().toPoint() - pressAt_;
    // A move of (-70, 20) asks for the next page; (-70, 90) is mostly vertical and does nothing.
    if (zoom_ <= kZoomedAbove && std::abs(moved.x()) >= kSwipeDistance && std::abs(moved.x()) > std::abs(moved.y())) {
        Q_EMIT swiped(moved.x() < 0 ? 1 : -1);
        return;
    }
    if (moved.manhattanLength() < QApplication::startDragDistance()) {
        tapTimer_->start();
    }
}

void MistakePhotoZoomPage::mouseDoubleClickEvent(QMouseEvent* event)
{
    tapTimer_->stop();
    releaseEndsDoubleClick_ = true;
    toggleZoom(event->position().toPoint());
}

void MistakePhotoZoomPage::keyPressEvent(QKeyEvent* event)
{
    // Left and Right turn the viewer's pages rather than scroll this one.
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        event->ignore();
        return;
    }
    QGraphicsView::keyPressEvent(event);
}
