#include "shell/FloatBallArtwork.h"

#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int iconPixels = 80; // 40 px at twice the density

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
    const QString asset = QStringLiteral(":/AppLaunchIcon");
    if (QFile::exists(asset)) {
        return QIcon(asset).pixmap(iconPixels, iconPixels);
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
    painter.drawEllipse(bounds.adjusted(0.5, 0.5, -0.5, -0.5));
    paintIcon(painter, bounds.adjusted(2, 2, -2, -2), icon);
}

void FloatBallArtwork::paintRing(QPainter& painter, const QRectF& bounds, const QPixmap& icon)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    paintIcon(painter, bounds, icon);
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(bounds.adjusted(1, 1, -1, -1));
}
