/*
 * Paints an image whole and centred on a white rounded card whose height follows its width by a
 * fixed ratio. The setters only store their value and ask for a repaint; the card's size never
 * depends on the image.
 */
#include "homework/FittedImageView.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

FittedImageView::FittedImageView(double heightPerWidth, int cornerRadius, QWidget* parent)
    : QWidget(parent)
    , heightPerWidth_(heightPerWidth)
    , cornerRadius_(cornerRadius)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Layouts ask heightForWidth only when the policy carries this flag.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void FittedImageView::setImage(const QImage& image)
{
    image_ = image;
    update();
}

void FittedImageView::setBorderColor(const QColor& color)
{
    borderColor_ = color;
    update();
}

int FittedImageView::heightForWidth(int width) const
{
    // Rounded up, so a ratio of 1.414 at width 100 gives 142, not 141.
    return qCeil(width * heightPerWidth_);
}

QSize FittedImageView::sizeHint() const
{
    // A maximum width of 300 gives a hint 300 wide; without a maximum it is 420.
    const int width = qMin(maximumWidth(), 420);
    return {width, heightForWidth(width)};
}

void FittedImageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath shape;
    // The half-pixel inset puts the 1-pixel border on whole pixels and keeps it inside the widget.
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    shape.addRoundedRect(bounds, cornerRadius_, cornerRadius_);
    painter.fillPath(shape, Qt::white);
    if (!image_.isNull()) {
        painter.save();
        painter.setClipPath(shape);
        // A 100 by 200 image in bounds of 300 by 300 becomes 150 by 300, with white left at both
        // sides.
        const QSizeF fitted = QSizeF(image_.size()).scaled(bounds.size(), Qt::KeepAspectRatio);
        const QRectF target(bounds.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
        painter.drawImage(target, image_);
        painter.restore();
    }
    // Drawn last and without the clip, so the image cannot cover the border and its outer half is
    // not cut off.
    if (borderColor_.isValid()) {
        painter.setPen(QPen(borderColor_, 1));
        painter.drawPath(shape);
    }
}
