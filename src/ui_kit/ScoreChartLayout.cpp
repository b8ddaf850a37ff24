/*
 * Computes the geometry of the line and bar charts from plain numbers and rectangles, keeping no
 * state between calls. For the line chart, plotRect() and valueRange() come first, and their
 * results feed pointPosition() and valueLabels(). For the bar chart, barArea() and barScale() feed
 * barRect(). Empty, single-value and flat data are handled here so that the divisions stay
 * defined.
 */
#include "ui_kit/ScoreChartLayout.h"

#include "storage/ScoreFormat.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace ScoreChartLayout {

namespace {

constexpr double percentMargin = 8;
constexpr double percentCeiling = 110;
constexpr double minimumPercentSpan = 10;
constexpr double barGap = 10;
constexpr double barBaselineInset = 22;
constexpr double barTopReserve = 28;
constexpr double gridSteps = 4;
constexpr double labelGap = 6;

} // namespace

double Range::span() const
{
    return std::max(1.0, hi - lo);
}

QRectF plotRect(const QRectF& bounds)
{
    // The shift makes the margins uneven: 40 left, 14 top, 32 right and 22 bottom. Bounds of 400 x
    // 200 give a plot of 328 x 164 at (40, 14), with room for labels on the left and below.
    return bounds.adjusted(36, 18, -36, -18).translated(4, -4);
}

Range valueRange(const QList<double>& values, bool usesPercentScale)
{
    // For an empty list both iterators are end(), so they are read only after the isEmpty()
    // checks.
    const auto [minIt, maxIt] = std::minmax_element(values.begin(), values.end());
    const double smallest = values.isEmpty() ? 0 : *minIt;
    const double largest = values.isEmpty() ? 0 : *maxIt;
    // A largest value of 7 gives a top of 8, and 8 gives 12, so the highest point stays below the
    // top line. No values give 0 to 4.
    if (!usesPercentScale) {
        // Counts: a top that four divides puts every grid line on a whole
        // number, so each label reads the value its line stands at.
        return {0, std::ceil(std::max(4.0, largest + 1) / gridSteps) * gridSteps};
    }
    // Scores from 72 to 95 give 64 to 103. A lone 100 gives 92 to 108, and an empty list gives 0
    // to 10.
    const double lo = std::max(0.0, smallest - percentMargin);
    double hi = std::min(percentCeiling, std::max(largest + percentMargin, lo + minimumPercentSpan));
    // Values far above the ceiling would otherwise put the top under the bottom.
    hi = std::max(hi, lo + minimumPercentSpan);
    return {lo, hi};
}

QPointF pointPosition(qsizetype index, qsizetype count, double value, const Range& range, const QRectF& plot)
{
    // A single point sits in the middle, which also avoids dividing by count - 1 = 0.
    const double x =
        count == 1 ? plot.center().x() : plot.left() + double(index) * plot.width() / double(count - 1);
    // Screen y grows downwards, so `lo` lands on the bottom edge. In a range of 64 to 103, the
    // value 83.5 lands halfway up.
    const double y = plot.bottom() - (value - range.lo) / range.span() * plot.height();
    return {x, y};
}

QStringList valueLabels(const Range& range, bool usesPercentScale)
{
    QStringList labels;
    for (int k = 0; k <= 4; ++k) {
        // A range of 0 to 8 gives 8, 6, 4, 2, 0.
        const double value = range.hi - (range.hi - range.lo) * k / 4.0;
        labels.append(usesPercentScale ? ScoreFormat::display(value)
                                       : QString::number(static_cast<qint64>(std::round(value))));
    }
    return labels;
}

QList<qsizetype> labelledIndexes(qsizetype count)
{
    QList<qsizetype> indexes;
    if (count <= 0) {
        return indexes;
    }
    // Below 6 points the division would give a step of 0 and the loop would never end. For 12
    // points the step is 2: indexes 0, 2, 4, 6, 8, 10, and then 11 is added as the last.
    const qsizetype step = count < 6 ? 1 : (count - 1) / 5;
    for (qsizetype i = 0; i < count; i += step) {
        indexes.append(i);
    }
    if (indexes.last() != count - 1) {
        indexes.append(count - 1);
    }
    return indexes;
}

QList<qsizetype> withoutOverlap(const QList<qsizetype>& indexes,
                                const std::function<QRectF(qsizetype)>& labelRect)
{
    const auto clear = [&](qsizetype before, qsizetype after) {
        return labelRect(before).right() + labelGap <= labelRect(after).left();
    };
    QList<qsizetype> kept;
    for (qsizetype index : indexes) {
        // With indexes 8, 10 and 11, a label at 10 that comes within 6 px of the one at 11 is
        // dropped, then 8 is tested in turn. The indexes must be distinct, because the last one is
        // recognised by its value.
        if (index == indexes.last()) {
            // The last label always shows; the ones it would touch give way.
            while (!kept.isEmpty() && !clear(kept.last(), index)) {
                kept.removeLast();
            }
            kept.append(index);
        } else if (kept.isEmpty() || clear(kept.last(), index)) {
            kept.append(index);
        }
    }
    return kept;
}

QRectF barArea(const QRectF& bounds)
{
    return bounds.adjusted(12, 16, -12, -16);
}

double barScale(const QList<double>& values)
{
    // Starting at 1 keeps the divisor in barRect() above zero for empty or all-zero values.
    double largest = 1;
    for (double value : values) {
        largest = std::max(largest, value);
    }
    return largest;
}

QRectF barRect(qsizetype index, qsizetype count, double value, double scale, const QRectF& area)
{
    // Four bars in an area 376 wide share 376 - 30 = 346, so each is 86.5 wide and starts 96.5
    // after the one before. `count` must be at least 1.
    const double width = (area.width() - double(count - 1) * barGap) / double(count);
    const double x = area.left() + double(index) * (width + barGap);
    // A bar at full scale ends 28 - 22 = 6 px below the area's top.
    const double height = (area.height() - barTopReserve) * value / scale;
    const double top = area.bottom() - barBaselineInset - height;
    return {x, top, width, std::max(2.0, height)};
}

} // namespace ScoreChartLayout
