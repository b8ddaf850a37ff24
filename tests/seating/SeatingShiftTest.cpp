/*
 * Checks how SeatingShift rotates a chart sideways and front to back. Charts are written as text
 * rows, turned into seats by chartOf(), shifted, and read back with rowsOf() for comparison.
 */
#include "SeatingTestSupport.h"
#include "seating/SeatingShift.h"

#include <gtest/gtest.h>

using namespace SeatingTest;
using Direction = SeatingShift::Direction;

TEST(SeatingShiftTest, RowsTurnOverTheirOpenSeats)
{
    // Blocked cells, written #, keep their place and the open ones rotate around them, empty seats
    // included. In "A # B C" shifted right, C wraps to the front, A jumps the block and B moves
    // one on, giving "C # A B".
    const struct {
        QString row;
        Direction direction;
        QString shifted;
    } cases[] = {
        {"A B C D", Direction::ColumnsRight, "D A B C"}, {"A B C D", Direction::ColumnsLeft, "B C D A"},
        {"A # B C", Direction::ColumnsRight, "C # A B"}, {"A . B", Direction::ColumnsRight, "B A ."},
        {"A # # .", Direction::ColumnsLeft, ". # # A"},  {"# A #", Direction::ColumnsRight, "# A #"},
    };
    for (const auto& c : cases) {
        // The lower-case copy as a second row shows that each row turns within itself. The aisle
        // must stay where it is.
        const SeatingChart chart = chartOf({c.row, c.row.toLower()}, {1});
        const SeatingChart shifted = SeatingShift::apply(c.direction, chart);
        EXPECT_EQ(rowsOf(shifted), QStringList({c.shifted, c.shifted.toLower()})) << c.row.toStdString();
        EXPECT_EQ(shifted.aisles, QList<qint64>({1}));
    }
}

TEST(SeatingShiftTest, ColumnsMoveTowardThePodiumAndBack)
{
    // Each column turns separately: a, b, c becomes b, c, a, while x, #, y has only two open seats
    // and swaps them.
    const SeatingChart chart = chartOf({"a x", "b #", "c y"});
    const SeatingChart forward = SeatingShift::apply(Direction::RowsForward, chart);
    EXPECT_EQ(rowsOf(forward), QStringList({"b y", "c #", "a x"}));
    // The blocked cell keeps its seat id as well as its position.
    EXPECT_EQ(forward.seat(1, 1)->localId, chart.seat(1, 1)->localId);
    EXPECT_EQ(rowsOf(SeatingShift::apply(Direction::RowsBackward, forward)), rowsOf(chart));

    const SeatingChart open = chartOf({"a x", "b y", "c z"});
    SeatingChart round = open;
    // With three open rows, only the third step brings the starting order back.
    for (int i = 0; i < 3; ++i) {
        round = SeatingShift::apply(Direction::RowsForward, round);
        EXPECT_EQ(rowsOf(round) == rowsOf(open), i == 2) << i;
    }
}
