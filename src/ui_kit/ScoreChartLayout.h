#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QStringList>
#include <functional>

// The arithmetic of the score charts: plot areas, value ranges, positions and
// axis labels, kept apart from the drawing so it can be checked directly.
namespace ScoreChartLayout {

struct Range {
    double lo = 0;
    double hi = 0;
    // Never below 1, so a flat series still has a height to divide by.
    double span() const;
};

// Line chart: the plot area inside the view's rectangle.
QRectF plotRect(const QRectF& bounds);
Range valueRange(const QList<double>& values, bool usesPercentScale);
QPointF pointPosition(qsizetype index, qsizetype count, double value, const Range& range, const QRectF& plot);
// The five value labels from the top grid line down.
QStringList valueLabels(const Range& range, bool usesPercentScale);
// The indexes of the points that get a label under them, increasing.
QList<qsizetype> labelledIndexes(qsizetype count);
// Of those indexes, the ones whose labels (`labelRect` of an index) stand
// clear of the label before them; the last index always stays.
QList<qsizetype> withoutOverlap(const QList<qsizetype>& indexes,
                                const std::function<QRectF(qsizetype)>& labelRect);

// Bar chart: the area inside the view's rectangle and one bar's rectangle
// (at least 2 high, hanging from the baseline when the value is zero).
QRectF barArea(const QRectF& bounds);
double barScale(const QList<double>& values);
QRectF barRect(qsizetype index, qsizetype count, double value, double scale, const QRectF& area);

} // namespace ScoreChartLayout
