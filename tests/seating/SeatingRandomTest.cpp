/*
 * Checks the count of broken keep-apart rules and the shuffle that tries to avoid them. The caller
 * hands the shuffle a random generator, which is seeded here so that runs repeat. Apart from seats
 * that must not change, the tests check counts and not positions, so they do not depend on where a
 * given seed puts a student.
 */
#include "SeatingTestSupport.h"
#include "seating/SeatingRandom.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace SeatingTest;

// Each case varies one thing around a and b: an aisle between them, an aisle elsewhere, front and
// back, diagonal, a seat between them, and b not seated. An aisle splits only left and right
// neighbours.
TEST(SeatingRandomTest, SideBySideIsFrontBackLeftRightNotAcrossAnAisle)
{
    const struct {
        QStringList rows;
        QList<qint64> aisles;
        qint64 violations;
    } cases[] = {
        {{". a b", ". . ."}, {1}, 0},
        {{". a b", ". . ."}, {0}, 1},
        {{". a .", ". b ."}, {1}, 1},
        {{". a .", ". . b"}, {}, 0},
        {{"a . b", ". . ."}, {}, 0},
        {{"a . .", ". . ."}, {}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SeatingRandom::violationCount(chartOf(c.rows, c.aisles), {pair("a", "b")}), c.violations)
            << c.rows.join('/').toStdString();
    }
    const SeatingChart stacked = chartOf({"a", "b"});
    // Each entry in the list is counted, so the same pair given again in reverse order counts
    // twice.
    EXPECT_EQ(SeatingRandom::violationCount(stacked, {pair("a", "b"), pair("b", "a")}), 2);
}

// Nine seats less two blocked leave seven for eight students, so one is left over. The shuffle
// returns its own chart, and the second call can start from the first chart again.
TEST(SeatingRandomTest, WholeClassReseatsOnOpenSeatsOnly)
{
    SeatingChart chart = chartOf({"x # .", ". # y", ". . ."});
    chart.seat(0, 1)->studentLocalId = QStringLiteral("x"); // old data: a blocked seat still holding a student
    QRandomGenerator generator(7);
    const SeatingRandom::Result result =
        SeatingRandom::shuffle(chart, {"x", "y", "z", "w", "v", "u", "t", "s"}, {}, false, generator);
    EXPECT_EQ(result.unseated, 1);
    EXPECT_EQ(result.chart.seatedCount(), 7);
    EXPECT_FALSE(result.chart.seat(0, 1)->studentLocalId) << "the blocked seat lets its student go";
    EXPECT_FALSE(result.chart.seat(1, 1)->studentLocalId);
    EXPECT_TRUE(result.chart.seat(0, 1)->isBlocked);

    // With no students to place, those already seated are cleared as well.
    const SeatingRandom::Result empty = SeatingRandom::shuffle(chart, {}, {}, false, generator);
    EXPECT_EQ(empty.chart.seatedCount(), 0);
    EXPECT_EQ(empty.unseated, 0);
}

TEST(SeatingRandomTest, FillEmptyOnlyMovesNobodySeated)
{
    const SeatingChart chart = chartOf({"a b . .", ". # c .", ". . . ."});
    const QList<SeatingAvoidPair> avoid{pair("a", "b"), pair("c", "n1"), pair("c", "n2")};
    QRandomGenerator generator(11);
    const SeatingRandom::Result result =
        SeatingRandom::shuffle(chart, {"a", "b", "c", "n1", "n2", "gone"}, avoid, true, generator);
    for (const char* id : {"a", "b", "c"}) {
        // None of n1, n2 and gone contains the letters a, b or c, so counting a letter counts the
        // seats of that student.
        EXPECT_EQ(rowsOf(result.chart).join(' ').count(id), 1);
    }
    EXPECT_EQ(result.chart.seat(0, 0)->studentLocalId, "a");
    EXPECT_EQ(result.chart.seat(1, 2)->studentLocalId, "c");
    // The pair a and b was already side by side and neither may move, so this one violation cannot
    // be avoided; n1 and n2 must still stay clear of c.
    EXPECT_EQ(result.violations, 1) << "a and b stay side by side";
    EXPECT_EQ(result.unseated, 0);

    const SeatingChart full = chartOf({"a b", "c #"});
    // The one seat without a student is blocked, so z and y find no place. b and c keep their
    // seats though they are not in the list.
    const SeatingRandom::Result none = SeatingRandom::shuffle(full, {"a", "z", "y"}, {}, true, generator);
    EXPECT_EQ(rowsOf(none.chart), rowsOf(full));
    EXPECT_EQ(none.unseated, 2);
}

TEST(SeatingRandomTest, KeepsPairsApartAndRepeatsWithTheSameGenerator)
{
    const SeatingChart chart = chartOf({". . . .", ". . . .", ". . . ."});
    QStringList students;
    QList<SeatingAvoidPair> avoid;
    for (int i = 0; i < 10; ++i) {
        students.append(QStringLiteral("s%1").arg(i));
    }
    // Nine rules chain the ten students, each with the next, on twelve seats.
    for (int i = 0; i + 1 < 10; ++i) {
        avoid.append(pair(students.at(i), students.at(i + 1)));
    }
    // Two generators with the same seed are needed, because a run advances the one it uses.
    QRandomGenerator first(42);
    QRandomGenerator second(42);
    const auto a = SeatingRandom::shuffle(chart, students, avoid, false, first);
    const auto b = SeatingRandom::shuffle(chart, students, avoid, false, second);
    EXPECT_EQ(rowsOf(a.chart), rowsOf(b.chart));
    EXPECT_EQ(a.violations, SeatingRandom::violationCount(a.chart, avoid));
    EXPECT_EQ(a.violations, 0);
    EXPECT_EQ(a.unseated, 0);
}
