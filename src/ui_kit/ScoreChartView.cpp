/*
 * Draws a series as a line with a tinted area, dots and axis labels over a grid. The setters store
 * the data and schedule a repaint, and draw() computes the plot rectangle once and passes it to
 * its helpers. The series and both sets of labels each derive the value range from the same
 * points_ and usesPercentScale_, which keeps dots, lines and numbers aligned. With no points, only
 * the grid and the empty note are drawn.
 */
#include "ui_kit/ScoreChartView.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/ChartText.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/ScoreChartLayout.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Four steps make five lines, one for each label from ScoreChartLayout::valueLabels(). It has to
// match the grid steps used there, or labels and lines drift apart.
constexpr double gridLines = 4;

// Strips the points down to the plain numbers that valueRange() takes.
QList<double> valuesOf(const QList<ScoreChartView::Point>& points)
{
    QList<double> values;
    for (const auto& point : points) {
        values.append(point.percent);
    }
    return values;
}

} // namespace

ScoreChartView::ScoreChartView(QWidget* parent)
    : ChartView(parent)
    , lineColor_(AppTheme::Colors::primary().color())
    , emptyText_(QStringLiteral("录入至少 1 次成绩后即可看到波动"))
{
}

void ScoreChartView::setPoints(QList<Point> points)
{
    points_ = std::move(points);
    update();
}

void ScoreChartView::setLineColor(const QColor& color)
{
    lineColor_ = color;
    update();
}

void ScoreChartView::setUsesPercentScale(bool percent)
{
    usesPercentScale_ = percent;
    update();
}

void ScoreChartView::setEmptyText(const QString& text)
{
    emptyText_ = text;
    update();
}

void ScoreChartView::draw(QPainter& painter, const QRectF& rect) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF plot = ScoreChartLayout::plotRect(rect);
    // The grid goes first, so the series is painted over it.
    drawGrid(painter, plot);
    if (points_.isEmpty()) {
        ChartText::drawEmptyNote(painter, emptyText_, plot);
    } else {
        drawSeries(painter, plot);
        drawYLabels(painter, plot);
        drawXLabels(painter, plot);
    }
    painter.restore();
}

void ScoreChartView::drawGrid(QPainter& painter, const QRectF& plot) const
{
    QPainterPath grid;
    for (int k = 0; k <= gridLines; ++k) {
        const double y = plot.top() + plot.height() * k / gridLines;
        grid.moveTo(plot.left(), y);
        grid.lineTo(plot.right(), y);
    }
    painter.strokePath(grid, QPen(AppTheme::Colors::chartGrid().color(), 1));
}

void ScoreChartView::drawSeries(QPainter& painter, const QRectF& plot) const
{
    const auto range = ScoreChartLayout::valueRange(valuesOf(points_), usesPercentScale_);
    const qsizetype count = points_.size();
    QList<QPointF> positions;
    QPainterPath line;
    for (qsizetype i = 0; i < count; ++i) {
        positions.append(ScoreChartLayout::pointPosition(i, count, points_[i].percent, range, plot));
        i == 0 ? line.moveTo(positions.last()) : line.lineTo(positions.last());
    }
    // A filled area needs at least two points; a single one shows only its dot.
    if (count > 1) {
        QPainterPath area = line;
        // The copied line is taken down to the plot's bottom, back under the first point and
        // closed. `line` itself stays open, so the stroke below does not outline the area.
        area.lineTo(positions.last().x(), plot.bottom());
        area.lineTo(positions.first().x(), plot.bottom());
        area.closeSubpath();
        QColor fill = lineColor_;
        fill.setAlphaF(0.12f);
        painter.fillPath(area, fill);
    }
    painter.strokePath(line, QPen(lineColor_, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The card-coloured pen draws a thin ring that sets each dot off from the line, which is why
    // the dots come after the stroke.
    painter.setPen(QPen(AppTheme::Colors::card().color(), 1.5));
    for (qsizetype i = 0; i < count; ++i) {
        // The last point gets the larger dot.
        const double radius = i == count - 1 ? 5 : 3.5;
        painter.setBrush(points_[i].color);
        painter.drawEllipse(positions[i], radius, radius);
    }
    // Clears the last dot's fill, so shapes drawn later with this painter are not filled by
    // accident.
    painter.setBrush(Qt::NoBrush);
}

void ScoreChartView::drawYLabels(QPainter& painter, const QRectF& plot) const
{
    const auto range = ScoreChartLayout::valueRange(valuesOf(points_), usesPercentScale_);
    const QStringList labels = ScoreChartLayout::valueLabels(range, usesPercentScale_);
    painter.setFont(FormStyle::font(11));
    painter.setPen(AppTheme::Colors::subtitle().color());
    for (int k = 0; k < labels.size(); ++k) {
        // Row k uses the same y as grid line k, raised 7 px so the small text stands beside the
        // line rather than hanging under it. When the view's rectangle starts at 0, the plot
        // starts at x = 40, which leaves 36 px for the text.
        ChartText::drawAt(painter, labels[k], QPointF(4, plot.top() + k * plot.height() / gridLines - 7));
    }
}

void ScoreChartView::drawXLabels(QPainter& painter, const QRectF& plot) const
{
    const QFont font = FormStyle::font(11);
    const auto range = ScoreChartLayout::valueRange(valuesOf(points_), usesPercentScale_);
    painter.setFont(font);
    painter.setPen(AppTheme::Colors::subtitle().color());
    const qsizetype count = points_.size();
    // Gives the rectangle a label would take, centred under its point and 4 px below the plot. It
    // serves both the overlap test and the drawing, so what was tested is what is drawn.
    const auto labelRect = [&](qsizetype index) {
        const QSizeF size = ChartText::measure(points_[index].label, font);
        // Only x is used, so the value passed is a dummy 0.
        const double x = ScoreChartLayout::pointPosition(index, count, 0, range, plot).x();
        return QRectF(QPointF(x - size.width() / 2, plot.bottom() + 4), size);
    };
    // labelledIndexes() thins by count alone, then withoutOverlap() thins by the measured text
    // widths.
    for (qsizetype index :
         ScoreChartLayout::withoutOverlap(ScoreChartLayout::labelledIndexes(count), labelRect)) {
        ChartText::drawAt(painter, points_[index].label, labelRect(index).topLeft());
    }
}
