/*
 * Loads the ball's icon and paints it in two styles, both through one helper that clips the icon
 * to a circle. The painters take the icon as an argument and accept a null one, which leaves the
 * plain disc or ring.
 */
#include "shell/FloatBallArtwork.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

namespace {

constexpr int iconPixels = 80; // 40 px at twice the density

// Scales the icon to fit the circle's box without distortion and centres it: in a 36 x 36 box an
// 80 x 80 icon becomes 36 x 36, an 80 x 40 one 36 x 18. The final restore lifts the clip, so later
// drawing with the same painter is not limited to the circle.
void paintIcon(QPainter& painter, const QRectF& area, const QPixmap& icon)
{
    if (icon.isNull()) {
        return;
    }
    QPainterPath clip;
    clip.addEllipse(area);
    painter.save();
    painter.setClipPath(clip);
    const QSizeF fitted = icon.size().scaled(area.size().toSize(), Qt::KeepAspectRatio);
    QRectF target(QPointF(), fitted);
    target.moveCenter(area.center());
    painter.drawPixmap(target, icon, QRectF(icon.rect()));
    painter.restore();
}

} // namespace

QPixmap FloatBallArtwork::icon()
{
    QSvgRenderer renderer(QStringLiteral(":/kivora/shell/AppLaunchIcon.svg"));
    if (renderer.isValid()) {
        QPixmap pixmap(iconPixels, iconPixels);
        // A new pixmap has undefined content, so it is cleared before the icon is drawn.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        return pixmap;
    }
    const QIcon windowIcon = QGuiApplication::windowIcon();
    return windowIcon.isNull() ? QPixmap() : windowIcon.pixmap(iconPixels, iconPixels);
}

void FloatBallArtwork::paintDisc(QPainter& painter, const QRectF& bounds, const QPixmap& icon)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(QPen(QColor(0, 0, 0, 40), 1));
    painter.setBrush(Qt::white);
    // A 1 px pen is centred on its path, so the half-pixel inset keeps the outline inside the
    // bounds.
    painter.drawEllipse(bounds.adjusted(0.5, 0.5, -0.5, -0.5));
    paintIcon(painter, bounds.adjusted(2, 2, -2, -2), icon);
}

void FloatBallArtwork::paintRing(QPainter& painter, const QRectF& bounds, const QPixmap& icon)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    paintIcon(painter, bounds, icon);
    // Drawn after the icon so the ring covers its clipped edge; the 1 px inset puts the outer side
    // of the 2 px pen on the bounds.
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(bounds.adjusted(1, 1, -1, -1));
}
