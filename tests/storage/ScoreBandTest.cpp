/*
 * Checks how percentages map to score bands, how bands convert to raw values and back, and how
 * student numbers are ordered.
 */
#include "storage/ScoreBand.h"
#include "storage/StudentNumberOrder.h"
#include "KivoraTest.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

TEST(ScoreBandTest, BandsOfPercentages)
{
    // Lower bounds are inclusive and nothing is rounded up: 89.99 is Good and 90 is Excellent.
    // Values above 100 stay Excellent, and NaN lands in Fail.
    const struct {
        double percent;
        ScoreBand band;
    } cases[] = {
        {150, ScoreBand::Excellent}, {90, ScoreBand::Excellent}, {89.99, ScoreBand::Good}, {80, ScoreBand::Good},
        {60, ScoreBand::Pass},       {59.9, ScoreBand::Fail},    {0, ScoreBand::Fail},     {std::nan(""), ScoreBand::Fail},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScoreBands::of(c.percent), c.band) << c.percent;
    }
    EXPECT_EQ(ScoreBands::title(ScoreBand::Fail), "待及格");
    EXPECT_EQ(ScoreBands::rangeLabel(ScoreBand::Good), "80–89");
    for (const ScoreBand band : ScoreBands::all) {
        EXPECT_EQ(ScoreBands::fromRawValue(ScoreBands::rawValue(band)), band);
    }
    EXPECT_EQ(ScoreBands::fromRawValue("Excellent"), std::nullopt);
}

TEST(StudentNumberOrderTest, PlainCompareMatchesTheCollatorOnStudentNumbers)
{
    QStringList numbers{"10", "2", "a3", "A2", "1", "2024001", "02", "B1", "b10", "b9", ""};
    QStringList plain = numbers;
    // The sort has to be stable because "2" and "02" compare equal; they keep their input order,
    // "2" first.
    std::stable_sort(plain.begin(), plain.end(), [](const QString& a, const QString& b) {
        return StudentNumberOrder::compareNumbersPlain(a, b) < 0;
    });
    EXPECT_EQ(plain, QStringList({"", "1", "2", "02", "10", "2024001", "A2", "a3", "B1", "b9", "b10"}));
    EXPECT_EQ(StudentNumberOrder::compareNumbersPlain("02", "2"), 0);
    // Digit runs compare by value and letters ignore case, so 3 < 10 decides here.
    EXPECT_LT(StudentNumberOrder::compareNumbersPlain("A3", "a10"), 0);
    EXPECT_GT(StudentNumberOrder::compareNumbersPlain("10", "9"), 0);
}
