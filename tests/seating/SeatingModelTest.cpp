/*
 * Checks the chart model without a screen: the grid of seats and its repair after a change of
 * size, the counts and swaps, the presets with their aisle modes, and the text form of an aisle
 * list. Charts are written and compared as rows of text, where a dot is an empty seat, # a blocked
 * one and anything else a student's id. An aisle number n means the gap after column n, counted
 * from 0.
 */
#include "SeatingTestSupport.h"
#include "seating/SeatingAisles.h"
#include "seating/SeatingPreset.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace SeatingTest;

TEST(SeatingChartTest, BlankChartIsAFullEmptyGridOfTheFirstPreset)
{
    const SeatingPreset& first = SeatingPreset::all().first();
    EXPECT_EQ(first.title, "8×8 默认");
    const SeatingChart chart = SeatingChart::blank("class-1", first);
    EXPECT_EQ(chart.title, "当前座位表");
    EXPECT_EQ(chart.syncVersion, 0);
    EXPECT_TRUE(chart.isCurrent);
    ASSERT_EQ(chart.seats.size(), 64);
    static const QRegularExpression lowerUuid(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    for (qsizetype i = 0; i < chart.seats.size(); ++i) {
        const SeatingSeat& seat = chart.seats.at(i);
        // Seats are stored row by row, so index 10 is row 1, column 2.
        EXPECT_EQ(seat.row * 8 + seat.col, i);
        EXPECT_EQ(seat.chartLocalId, chart.localId);
        EXPECT_TRUE(lowerUuid.match(seat.localId).hasMatch()) << seat.localId.toStdString();
        EXPECT_FALSE(seat.studentLocalId || seat.isBlocked);
    }
    EXPECT_EQ(chart.seatedCount(), 0);
    EXPECT_EQ(chart.openCount(), 64);
}

// Going from 2 × 3 to 3 × 2 drops c and f, which sit in column 2, and fills the new third row with
// empty seats. Two seats claim (0, 0), and the one later in the list wins, so z replaces a. Seats
// that stay inside keep their ids.
TEST(SeatingChartTest, EnsureSeatsKeepsInsideSeatsAndTheLaterDuplicate)
{
    SeatingChart chart = chartOf({"a b c", "d # f"});
    const QString keptId = chart.seat(0, 1)->localId;
    chart.seats.append(SeatingSeat{"dup", "chart", 0, 0, QStringLiteral("z"), false});
    chart.rows = 3;
    chart.cols = 2;
    chart.ensureSeats();
    EXPECT_EQ(rowsOf(chart), QStringList({"z b", "d #", ". ."}));
    EXPECT_EQ(chart.seat(0, 0)->localId, "dup");
    EXPECT_EQ(chart.seat(0, 1)->localId, keptId);
    EXPECT_EQ(chart.seatedCount(), 3);
    // Six seats less the blocked one: an occupied seat still counts as open.
    EXPECT_EQ(chart.openCount(), 5);

    chart.rows = 0;
    chart.ensureSeats();
    EXPECT_TRUE(chart.seats.isEmpty());
}

TEST(SeatingChartTest, CountsAislesAndSwaps)
{
    SeatingChart chart = chartOf({"a . #", "x y ."}, {1});
    chart.seat(0, 2)->studentLocalId = QStringLiteral("kept");
    EXPECT_EQ(chart.seatedCount(), 4) << "a blocked seat still holding a student counts";
    EXPECT_EQ(chart.openCount(), 5);

    // The columns may come in either order, but they must be neighbours: the aisle after column 1
    // lies between 1 and 2, while 1 and 3 do not adjoin.
    EXPECT_TRUE(chart.hasAisle(2, 1));
    EXPECT_FALSE(chart.hasAisle(0, 1));
    EXPECT_FALSE(chart.hasAisle(1, 3));
    EXPECT_FALSE(chart.hasAisle(1, 1));

    // Refused in turn: a seat with itself, a seat outside the grid and a blocked seat.
    EXPECT_FALSE(chart.swapOccupants(0, 0, 0, 0));
    EXPECT_FALSE(chart.swapOccupants(0, 0, 5, 5));
    EXPECT_FALSE(chart.swapOccupants(0, 0, 0, 2));
    EXPECT_TRUE(chart.swapOccupants(0, 0, 0, 1));
    // Both seats are empty by now, and the swap still reports success.
    EXPECT_TRUE(chart.swapOccupants(1, 2, 0, 0));
    EXPECT_EQ(rowsOf(chart), QStringList({". a #", "x y ."}));
    EXPECT_EQ(chart.seat(0, 2)->studentLocalId, "kept");
    EXPECT_EQ(chart.seat(9, 9), nullptr);
}

TEST(SeatingPresetTest, ElevenPresetsAndAisleModes)
{
    ASSERT_EQ(SeatingPreset::all().size(), 11);
    EXPECT_EQ(SeatingPreset::all().at(6).aisles, QList<qint64>({1, 3, 5}));
    ASSERT_EQ(SeatingPreset::aisleOptionTitles().size(), 11);
    EXPECT_EQ(SeatingPreset::aisleOptionTitles().at(7), "三道（均分）");

    // The index is the mode, and mode 8 gives a room of eight columns no aisles at all.
    const QList<QList<qint64>> eightColumns = {{},     {3},    {2},       {4}, {1, 3},    {1, 5},
                                               {2, 4}, {1, 3, 5}, {}, {1, 3, 5}, {2, 5}};
    for (int mode = 0; mode <= 10; ++mode) {
        EXPECT_EQ(SeatingPreset::customAisles(8, mode), eightColumns.at(mode)) << mode;
    }
    // The same mode gives other aisles in other widths: mode 5 is {1, 5} for eight columns but {1,
    // 3} for six. Three columns get none in mode 1, and neither does mode 11, which lies past the
    // last option.
    const struct {
        qint64 cols;
        int mode;
        QList<qint64> aisles;
    } more[] = {{6, 1, {2}},   {6, 5, {1, 3}}, {6, 6, {}},           {10, 8, {1, 3, 5, 7}},
                {3, 1, {}},    {8, 11, {}},    {7, 9, {1, 3, 5}},    {6, 10, {2}}};
    for (const auto& c : more) {
        EXPECT_EQ(SeatingPreset::customAisles(c.cols, c.mode), c.aisles) << c.cols << " " << c.mode;
    }

    // The way back from aisles to a mode ignores their order. Lists that no mode produces still
    // get one here by their length: {0} gives 1, {0, 6} gives 4, {0, 2, 6} gives 7 and four aisles
    // give 8.
    const struct {
        QList<qint64> aisles;
        qint64 cols;
        int mode;
    } modes[] = {{{5, 1, 3}, 8, 7}, {{0, 6}, 8, 4}, {{}, 5, 0}, {{2}, 6, 1}, {{0}, 8, 1},
                 {{0, 1, 2, 6}, 8, 8}, {{0, 2, 6}, 8, 7}};
    for (const auto& c : modes) {
        EXPECT_EQ(SeatingPreset::aisleMode(c.aisles, c.cols), c.mode) << c.cols;
    }
}

TEST(SeatingAislesTest, TextForm)
{
    // Parts that are empty or not a number are skipped, but a negative number is kept, so decoding
    // does not check the range.
    EXPECT_EQ(SeatingAisles::decode(QStringLiteral(" 1, x,3,,-2 ")), QList<qint64>({1, 3, -2}));
    EXPECT_EQ(SeatingAisles::decode(std::nullopt), QList<qint64>());
    // A plus sign, a tab and a full-width space around a number are accepted. Inner spaces, a
    // trailing line break and a number too large for 64 bits drop the part.
    EXPECT_EQ(SeatingAisles::decode(QStringLiteral("+4,\u30005\t,1 2,3\n,99999999999999999999")), QList<qint64>({4, 5}));
    // Encoding sorts the numbers but keeps duplicates.
    EXPECT_EQ(SeatingAisles::encode({3, 1, 3}), "1,3,3");
    EXPECT_EQ(SeatingAisles::encode({}), "");
}
