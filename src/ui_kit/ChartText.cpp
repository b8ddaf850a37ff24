#include "ui_kit/ChartText.h"

#include <QFontMetricsF>
#include <QPainter>

namespace ChartText {

QSizeF measure(const QString& text, const QFont& font)
{
    const QFontMetricsF metrics(font);
    return {metrics.horizontalAdvance(text), metrics.height()};
}

void drawAt(QPainter& painter, const QString& text, const QPointF& topLeft)
{
    const QFontMetricsF metrics(painter.font());
    painter.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), text);
}

} // namespace ChartText
