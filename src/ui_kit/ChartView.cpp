/*
 * Connects a chart's draw() to Qt's painting: paintEvent() passes the whole widget rectangle, and
 * a style change schedules a repaint.
 */
#include "ui_kit/ChartView.h"

#include "ui_kit/AppTheme.h"

#include <QPainter>

ChartView::ChartView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    connect(&AppTheme::instance(), &AppTheme::styleChanged, this, qOverload<>(&QWidget::update));
}

void ChartView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    draw(painter, QRectF(rect()));
}
