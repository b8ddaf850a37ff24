/*
 * Paints one dashed line across the widget's width, reading the separator colour afresh at each
 * paint.
 */
#include "ui_kit/DashedHLineView.h"

#include "ui_kit/AppTheme.h"

#include <QPainter>

DashedHLineView::DashedHLineView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("dashedLine"));
    setFixedHeight(8);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Nothing to update in the callback, since no colour is kept here.
    AppTheme::follow(this, [] {});
}

void DashedHLineView::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    QPen pen(AppTheme::Colors::separator().color(), 1);
    // Qt counts dash lengths in pen widths.
    pen.setDashPattern({5, 4});
    painter.setPen(pen);
    // The fixed height of 8 gives 4.0.
    const qreal middle = height() / 2.0;
    painter.drawLine(QPointF(0, middle), QPointF(width(), middle));
}
