/*
 * Paints the veil by subtracting a rounded hole from the widget's rectangle, so the dark fill and
 * the white outline share the one shape that cutout computes.
 */
#include "homework/ScanVeilView.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr double kRadius = 16;

} // namespace

ScanVeilView::ScanVeilView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("scanVeil"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QRectF ScanVeilView::cutout() const
{
    const double side = width() * 0.62;
    // At 400 × 600 the side is 248 and the square starts at (76, 164).
    return QRectF((width() - side) / 2, height() / 2.0 - 12 - side / 2, side, side);
}

void ScanVeilView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath veil;
    veil.addRect(rect());
    QPainterPath hole;
    hole.addRoundedRect(cutout(), kRadius, kRadius);
    painter.fillPath(veil.subtracted(hole), QColor(0, 0, 0, int(0.45 * 255)));
    painter.setPen(QPen(Qt::white, 2));
    painter.drawPath(hole);
}
