/*
 * Paints a rounded container background and its outline by hand, taking both colours from the
 * theme at each repaint.
 */
#include "ui_kit/SoftCardView.h"

#include "ui_kit/AppTheme.h"

#include <QPainter>
#include <QPainterPath>

SoftCardView::SoftCardView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground, false);
    AppTheme::follow(this, [] {});
}

void SoftCardView::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the 1-px stroke inside the widget: a width of 100 gives edges at
    // 0.5 and 99.5, so the pen covers 0 to 100.
    const QRectF outline = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(outline, 10, 10);
    painter.fillPath(path, AppTheme::Colors::card().color());
    painter.setPen(QPen(AppTheme::Colors::separator().color(), 1));
    painter.drawPath(path);
}
