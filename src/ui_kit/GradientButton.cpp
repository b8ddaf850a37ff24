/*
 * Paints a push button entirely by itself: a rounded gradient, a tint for the pressed or disabled
 * state, then the title. The base class's painting is not called, so a style's own frame, focus
 * mark or icon does not appear.
 */
#include "ui_kit/GradientButton.h"

#include "ui_kit/AppTheme.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

GradientButton::GradientButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
    QFont font = this->font();
    font.setPixelSize(16);
    font.setWeight(QFont::DemiBold);
    setFont(font);
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
    // The callback is empty because paintEvent() asks AppTheme for the gradient on each paint.
    AppTheme::follow(this, [] {});
}

void GradientButton::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 14, 14);
    painter.setClipPath(path);
    painter.fillPath(path, AppTheme::primaryGradient(QRectF(rect())));
    if (isDown()) {
        // Black at 30 of 255, about 12 %, darkens the gradient while pressed.
        painter.fillPath(path, QColor(0, 0, 0, 30));
    }
    if (!isEnabled()) {
        painter.fillPath(path, QColor(255, 255, 255, 90));
    }
    painter.setPen(Qt::white);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text());
}
