/*
 * Draws one rounded bar per entry, with its detail text above and its label below. draw() takes
 * all geometry from ScoreChartLayout: first the area, then one scale shared by the bars, then each
 * bar's rectangle, from which both texts are placed. setBars() replaces the data and schedules a
 * repaint.
 */
#include "ui_kit/ScoreBarChartView.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/ChartText.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/ScoreChartLayout.h"

#include <QPainter>
#include <QPainterPath>

ScoreBarChartView::ScoreBarChartView(QWidget* parent)
    : ChartView(parent)
{
}

void ScoreBarChartView::setBars(QList<Bar> bars)
{
    bars_ = std::move(bars);
    update();
}

void ScoreBarChartView::draw(QPainter& painter, const QRectF& rect) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = ScoreChartLayout::barArea(rect);
    if (bars_.isEmpty()) {
        ChartText::drawEmptyNote(painter, QStringLiteral("暂无统计数据"), area);
        // This early exit needs its own restore() to balance the save() above.
        painter.restore();
        return;
    }
    QList<double> values;
    for (const Bar& bar : bars_) {
        values.append(bar.value);
    }
    // The scale comes from the whole set before any bar is drawn, so bar heights can be compared
    // with each other.
    const double scale = ScoreChartLayout::barScale(values);
    const QFont detailFont = FormStyle::font(12, QFont::DemiBold);
    const QFont labelFont = FormStyle::font(11);
    for (qsizetype i = 0; i < bars_.size(); ++i) {
        const Bar& bar = bars_[i];
        const QRectF rectOfBar = ScoreChartLayout::barRect(i, bars_.size(), bar.value, scale, area);
        QPainterPath shape;
        shape.addRoundedRect(rectOfBar, 6, 6);
        painter.fillPath(shape, bar.color);

        const QSizeF detailSize = ChartText::measure(bar.detail, detailFont);
        painter.setFont(detailFont);
        painter.setPen(AppTheme::Colors::title().color());
        // Centred on the bar, with the text's measured height ending 2 px above the bar's top.
        ChartText::drawAt(painter, bar.detail,
                          QPointF(rectOfBar.center().x() - detailSize.width() / 2,
                                  rectOfBar.top() - 2 - detailSize.height()));

        painter.setFont(labelFont);
        painter.setPen(AppTheme::Colors::subtitle().color());
        // barRect() puts the baseline 22 px above the area's bottom, so a label placed at 16 px
        // starts 6 px under the baseline.
        ChartText::drawAt(
            painter, bar.label,
            QPointF(rectOfBar.center().x() - ChartText::measure(bar.label, labelFont).width() / 2,
                    area.bottom() - 16));
    }
    painter.restore();
}
