/*
 * Turns mouse and pen input into smoothed ink, paints it, and renders the finished strokes to an
 * image. A press from either device sets tracking_ and starts a stroke, moves extend livePath_,
 * and the release folds the result into committedPath_ or dots_ and raises strokeCount_. Screen
 * painting and export share drawInk, but only painting includes the stroke still in progress.
 */
#include "worklog/SignatureCanvasView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTabletEvent>

SignatureCanvasView::SignatureCanvasView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("signatureCanvas"));
    // This attribute promises Qt that paintEvent covers the whole widget, so Qt does not erase it
    // first. The white fill in paintEvent keeps that promise.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TabletTracking, false);
    setMinimumHeight(280);
    setCursor(Qt::CrossCursor);
}

// tracking_ is left as it is, so a button or pen still held down goes on drawing: extendStroke
// finds lastPoint_ empty and starts afresh at the next sample.
void SignatureCanvasView::clear()
{
    committedPath_ = QPainterPath();
    livePath_ = QPainterPath();
    dots_.clear();
    lastPoint_.reset();
    strokeStart_.reset();
    strokeMoved_ = false;
    strokeCount_ = 0;
    update();
}

void SignatureCanvasView::beginStroke(const QPointF& point)
{
    lastPoint_ = point;
    strokeStart_ = point;
    strokeMoved_ = false;
    livePath_ = QPainterPath();
    livePath_.moveTo(point);
    update();
}

void SignatureCanvasView::extendStroke(const QPointF& point)
{
    if (!lastPoint_) {
        // The canvas was cleared mid-stroke: the rest starts a new stroke here.
        livePath_.moveTo(point);
        strokeStart_ = point;
    } else {
        // Each curve bends towards the previous sample and ends halfway to the new one, so
        // neighbouring curves meet without a corner. After a press at (0,0), samples (10,0) and
        // (10,10) give curves ending at (5,0) and (10,5), the second pulled towards (10,0).
        const QPointF mid = (*lastPoint_ + point) / 2;
        livePath_.quadTo(*lastPoint_, mid);
        strokeMoved_ = strokeMoved_ || point != *strokeStart_;
    }
    lastPoint_ = point;
    update();
}

void SignatureCanvasView::finishStroke()
{
    // The path is empty when the canvas was cleared and no sample followed, and then no stroke is
    // counted. A press at (50,50) whose moves all report (50,50) is kept as a dot instead of a
    // path.
    if (livePath_.elementCount() > 0) {
        if (strokeMoved_) {
            committedPath_.addPath(livePath_);
        } else if (strokeStart_) {
            dots_.append(*strokeStart_);
        }
        ++strokeCount_;
    }
    livePath_ = QPainterPath();
    lastPoint_.reset();
    strokeStart_.reset();
    strokeMoved_ = false;
    update();
}

std::optional<QImage> SignatureCanvasView::exportImage() const
{
    if (strokeCount_ < 1) {
        return std::nullopt;
    }
    const qreal ratio = devicePixelRatioF();
    // A canvas of 400 x 280 at ratio 1.5 gives 600 x 420 pixels. With the ratio set on the image
    // as well, drawInk can go on using canvas coordinates.
    QImage image((QSizeF(size()) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    drawInk(painter, false);
    return image;
}

void SignatureCanvasView::drawInk(QPainter& painter, bool withLiveStroke) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(strokeColor, lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(committedPath_);
    if (withLiveStroke) {
        painter.drawPath(livePath_);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(strokeColor);
    for (const QPointF& dot : dots_) {
        painter.drawEllipse(dot, lineWidth / 2, lineWidth / 2);
    }
}

void SignatureCanvasView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    drawInk(painter, true);
}

void SignatureCanvasView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || tracking_) {
        return;
    }
    tracking_ = true;
    beginStroke(event->position());
}

void SignatureCanvasView::mouseMoveEvent(QMouseEvent* event)
{
    if (tracking_) {
        extendStroke(event->position());
    }
}

void SignatureCanvasView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && tracking_) {
        tracking_ = false;
        finishStroke();
    }
}

void SignatureCanvasView::tabletEvent(QTabletEvent* event)
{
    // An accepted tablet event is not repeated by Qt as a mouse event, so one pen stroke does not
    // also arrive through the mouse handlers.
    event->accept();
    switch (event->type()) {
    case QEvent::TabletPress:
        if (!tracking_) {
            tracking_ = true;
            beginStroke(event->position());
        }
        break;
    case QEvent::TabletMove:
        if (tracking_) {
            extendStroke(event->position());
        }
        break;
    case QEvent::TabletRelease:
        if (tracking_) {
            tracking_ = false;
            finishStroke();
        }
        break;
    default:
        event->ignore();
        break;
    }
}
