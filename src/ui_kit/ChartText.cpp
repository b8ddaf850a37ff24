/*
 * Measures and draws single lines of chart text, converting between the top-left corner callers
 * use and the baseline QPainter expects.
 */
#include "ui_kit/ChartText.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"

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
    // drawText() takes the baseline here: a top at 20 with an ascent of 13 draws at y = 33.
    painter.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), text);
}

void drawEmptyNote(QPainter& painter, const QString& text, const QRectF& area)
{
    const QFont font = FormStyle::font(14);
    const QSizeF size = measure(text, font);
    painter.setFont(font);
    painter.setPen(AppTheme::Colors::placeholder().color());
    drawAt(painter, text, area.center() - QPointF(size.width() / 2, size.height() / 2));
}

} // namespace ChartText
