#include "KivoraTest.h"
#include "RecordingPaintDevice.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/ScoreBarChartView.h"
#include "ui_kit/ScoreChartLayout.h"
#include "ui_kit/ScoreChartView.h"

#include <QDate>
#include <QFontMetricsF>
#include <QPainter>

namespace {

using ScoreChartLayout::Range;

Range range(const QList<double>& values, bool percent = true)
{
    return ScoreChartLayout::valueRange(values, percent);
}

TEST(ScoreChartLayoutTest, ValueRanges)
{
    const struct {
        QList<double> values;
        bool percent;
        double lo, hi;
    } cases[] = {
        {{95, 100, 104}, true, 87, 110},
        {{0, 0, 0}, true, 0, 10},
        {{90}, true, 82, 98},
        {{0, 1, 0}, false, 0, 4},
        // Counts: the top is the next multiple of four, so grid lines fall on whole numbers.
        {{3, 12}, false, 0, 16},
        {{0, 5, 2}, false, 0, 8},
        // Everything above the ceiling still gives a range of at least 10, top above bottom.
        {{125, 130}, true, 117, 127},
        {{119}, true, 111, 121},
    };
    for (const auto& c : cases) {
        const Range r = range(c.values, c.percent);
        EXPECT_DOUBLE_EQ(r.lo, c.lo);
        EXPECT_DOUBLE_EQ(r.hi, c.hi);
        EXPECT_GE(r.hi, r.lo + 1);
    }
}

TEST(ScoreChartLayoutTest, ValueLabelsFromTopToBottom)
{
    EXPECT_EQ(ScoreChartLayout::valueLabels(range({0, 0, 0}), true),
              QStringList({"10", "7.5", "5", "2.5", "0"}));
    EXPECT_EQ(ScoreChartLayout::valueLabels(range({95, 100, 104}), true),
              QStringList({"110", "104.25", "98.5", "92.75", "87"}));
    EXPECT_EQ(ScoreChartLayout::valueLabels(range({0, 1, 0}, false), false),
              QStringList({"4", "3", "2", "1", "0"}));
    // Each count label reads the value its grid line stands at.
    EXPECT_EQ(ScoreChartLayout::valueLabels(range({4}, false), false),
              QStringList({"8", "6", "4", "2", "0"}));
    EXPECT_EQ(ScoreChartLayout::valueLabels(range({5, 0}, false), false),
              QStringList({"8", "6", "4", "2", "0"}));
}

TEST(ScoreChartLayoutTest, LabelledPointIndexes)
{
    EXPECT_EQ(ScoreChartLayout::labelledIndexes(12), QList<qsizetype>({0, 2, 4, 6, 8, 10, 11}));
    EXPECT_EQ(ScoreChartLayout::labelledIndexes(5), QList<qsizetype>({0, 1, 2, 3, 4}));
    EXPECT_EQ(ScoreChartLayout::labelledIndexes(11), QList<qsizetype>({0, 2, 4, 6, 8, 10}));
    EXPECT_EQ(ScoreChartLayout::labelledIndexes(1), QList<qsizetype>({0}));
    EXPECT_TRUE(ScoreChartLayout::labelledIndexes(0).isEmpty());
}

TEST(ScoreChartLayoutTest, LabelsThatWouldTouchGiveWayAndTheLastAlwaysShows)
{
    // Labels 30 wide centred 20 apart: every other one fits; the last pushes out its neighbour.
    const auto labelAt = [](qsizetype index) { return QRectF(20.0 * double(index) - 15, 0, 30, 12); };
    EXPECT_EQ(ScoreChartLayout::withoutOverlap({0, 1, 2, 3, 4, 5}, labelAt), QList<qsizetype>({0, 2, 5}));
    EXPECT_EQ(ScoreChartLayout::withoutOverlap({0, 2, 4}, labelAt), QList<qsizetype>({0, 2, 4}));
    EXPECT_EQ(ScoreChartLayout::withoutOverlap({0}, labelAt), QList<qsizetype>({0}));
    EXPECT_TRUE(ScoreChartLayout::withoutOverlap({}, labelAt).isEmpty());
}

TEST(ScoreChartLayoutTest, PlotAndPointPositions)
{
    const QRectF plot = ScoreChartLayout::plotRect(QRectF(0, 0, 300, 200));
    EXPECT_EQ(plot, QRectF(40, 14, 228, 164));
    const Range r{80, 100};
    EXPECT_EQ(ScoreChartLayout::pointPosition(0, 1, 90, r, plot), QPointF(154, 96));
    EXPECT_EQ(ScoreChartLayout::pointPosition(0, 3, 80, r, plot), QPointF(40, 178));
    EXPECT_EQ(ScoreChartLayout::pointPosition(2, 3, 100, r, plot), QPointF(268, 14));
    // Above the range is drawn above the plot, not clipped.
    EXPECT_LT(ScoreChartLayout::pointPosition(1, 3, 120, r, plot).y(), plot.top());
}

TEST(ScoreChartLayoutTest, Bars)
{
    const QRectF area = ScoreChartLayout::barArea(QRectF(0, 0, 224, 160));
    EXPECT_EQ(area, QRectF(12, 16, 200, 128));
    EXPECT_DOUBLE_EQ(ScoreChartLayout::barScale({0, 0}), 1);
    EXPECT_DOUBLE_EQ(ScoreChartLayout::barScale({0.5, 30}), 30);
    // Two bars 10 apart, tallest reaching 6 below the top; a zero bar is a sliver at the baseline.
    EXPECT_EQ(ScoreChartLayout::barRect(1, 2, 30, 30, area), QRectF(117, 22, 95, 100));
    EXPECT_EQ(ScoreChartLayout::barRect(0, 2, 0, 30, area), QRectF(12, 122, 95, 2));
}

class ScoreChartDrawingTest : public KivoraTest {};

TEST_F(ScoreChartDrawingTest, LineChartDrawsLabelsOrTheEmptyText)
{
    ScoreChartView chart;
    RecordingPaintDevice empty(300, 200);
    {
        QPainter painter(&empty);
        chart.draw(painter, QRectF(0, 0, 300, 200));
    }
    // Mixed scripts come as several runs of one line.
    EXPECT_EQ(empty.textStrings().join(""), "录入至少 1 次成绩后即可看到波动");

    chart.setPoints({{"3/1", 0, Qt::red}, {"3/8", 0, Qt::red}, {"3/15", 0, Qt::blue}});
    RecordingPaintDevice drawn(300, 200);
    {
        QPainter painter(&drawn);
        chart.draw(painter, QRectF(0, 0, 300, 200));
    }
    EXPECT_EQ(drawn.textStrings(), QStringList({"10", "7.5", "5", "2.5", "0", "3/1", "3/8", "3/15"}));
}

TEST_F(ScoreChartDrawingTest, WeeklyDateLabelsNeverOverlap)
{
    // Twenty weeks of counts in a narrow chart, as at the smallest window
    QList<ScoreChartView::Point> weeks;
    for (int week = 0; week < 20; ++week) {
        weeks.append({QDate(2025, 2, 17).addDays(7 * week).toString(QStringLiteral("M/d")), double(week % 3),
                      Qt::red});
    }
    ScoreChartView chart;
    chart.setUsesPercentScale(false);
    chart.setPoints(weeks);
    RecordingPaintDevice drawn(320, 200);
    {
        QPainter painter(&drawn);
        chart.draw(painter, QRectF(0, 0, 320, 200));
    }

    // Then the labels under the plot stand apart, the first and the last among them
    const QFontMetricsF metrics(FormStyle::font(11));
    QList<QRectF> under;
    QStringList shown;
    for (const auto& text : drawn.texts) {
        if (text.baseline.y() > 188) {
            under.append(QRectF(text.baseline.x(), 0, metrics.horizontalAdvance(text.text), 1));
            shown.append(text.text);
        }
    }
    ASSERT_GE(under.size(), 3);
    EXPECT_EQ(shown.first(), weeks.first().label);
    EXPECT_EQ(shown.last(), weeks.last().label);
    for (qsizetype i = 1; i < under.size(); ++i) {
        EXPECT_LT(under[i - 1].right(), under[i].left()) << shown[i].toStdString();
    }
}

TEST_F(ScoreChartDrawingTest, BarChartDrawsDetailsAndLabelsOrTheEmptyText)
{
    ScoreBarChartView chart;
    RecordingPaintDevice empty(224, 160);
    {
        QPainter painter(&empty);
        chart.draw(painter, QRectF(0, 0, 224, 160));
    }
    EXPECT_EQ(empty.textStrings(), QStringList{"暂无统计数据"});
    EXPECT_TRUE(empty.shapes.empty());

    chart.setBars({{"语文", 0, Qt::red, "0"}, {"数学", 0, Qt::blue, "0"}});
    RecordingPaintDevice drawn(224, 160);
    {
        QPainter painter(&drawn);
        chart.draw(painter, QRectF(0, 0, 224, 160));
    }
    EXPECT_EQ(drawn.textStrings(), QStringList({"0", "语文", "0", "数学"}));
    ASSERT_EQ(drawn.shapes.size(), 2u);
    EXPECT_NEAR(drawn.shapes[0].height(), 2, 0.01);
    EXPECT_NEAR(drawn.shapes[0].top(), 122, 0.01);
    // The detail sits above the sliver, the label 16 above the area's bottom.
    EXPECT_LT(drawn.texts[0].baseline.y(), 122);
    EXPECT_GT(drawn.texts[1].baseline.y(), 128);
}

} // namespace
