/*
 * Checks the orders a roster can be listed in and the ranks its scores give. Sorting takes a list
 * and returns the ordered one; scores arrive in a hash keyed by local id, where a missing entry
 * means no score. Order and rank read the same hash and must agree on which students tie. Small
 * helpers build the items and reduce a sorted list to its ids.
 */
#include "KivoraTest.h"
#include "storage/StudentListItem.h"
#include "storage/StudentNumberOrder.h"
#include "storage/StudentRosterRank.h"
#include "storage/StudentRosterSort.h"

#include <QCollator>
#include <QLocale>

namespace {

// The name falls back to the id, so a test spells out a name only where it matters.
StudentListItem item(const QString& id, const QString& number, const QString& name = QString(), qint64 updated = 0)
{
    StudentListItem student;
    student.localId = id;
    student.studentNo = number;
    student.name = name.isEmpty() ? id : name;
    student.updatedAt = updated;
    return student;
}

QStringList ids(const QList<StudentListItem>& items)
{
    QStringList result;
    for (const StudentListItem& student : items) {
        result.append(student.localId);
    }
    return result;
}

} // namespace

// The roster order relies on ICU collation in numeric mode; without it "10"
// would sort before "2".
TEST(StudentNumberOrderTest, CollationIsReallyNumericAndChineseOnThisBuild)
{
    // The collator is first tried on its own, so a failure shows whether the build's collation or
    // the comparison built on it is at fault.
    QCollator collator(QLocale(QStringLiteral("zh_CN")));
    collator.setNumericMode(true);
    EXPECT_LT(collator.compare(QStringLiteral("2"), QStringLiteral("10")), 0);
    EXPECT_LT(StudentNumberOrder::compareNumbers("2", "10"), 0);
    // Case is ignored, so 2 against 10 decides here. "a1" and "A1" are fully equal, which leaves
    // the name to break the tie.
    EXPECT_LT(StudentNumberOrder::compareNumbers("A2", "a10"), 0);
    EXPECT_EQ(StudentNumberOrder::compareNumbers("a1", "A1"), 0);
    // Pinyin order: 安 (an) before 张 (zhang), which byte order would reverse.
    EXPECT_LT(StudentNumberOrder::compareNames(QStringLiteral("安"), QStringLiteral("张")), 0);
}

TEST(StudentNumberOrderTest, NumberThenNameThenInputOrder)
{
    // The two b7 items tie on number, so 安娜 comes before 张三. The two items numbered 20 tie on name
    // as well and must keep their input order, which takes a stable sort.
    const QList<StudentListItem> roster{item("ten", "10"), item("two", "2"), item("one", "1"),
                                        item("lowerB", "b7", QStringLiteral("张三")),
                                        item("upperB", "B7", QStringLiteral("安娜")),
                                        item("first", "20", "同名"), item("second", "20", "同名")};
    EXPECT_EQ(ids(sortedByStudentNo(roster)),
              QStringList({"one", "two", "ten", "first", "second", "upperB", "lowerB"}));
}

TEST(StudentRosterSortTest, OrdersAndTieBreaks)
{
    const QList<StudentListItem> roster{item("c", "3", QStringLiteral("张"), 10), item("a", "1", QStringLiteral("李"), 30),
                                        item("b", "2", QStringLiteral("安"), 30)};
    // By pinyin the names read an, li, zhang, hence b, a, c.
    EXPECT_EQ(ids(StudentRosterSort(StudentRosterSort::Case::Name).applied(roster, {})), QStringList({"b", "a", "c"}));
    // The latest update comes first: a and b share 30 and fall back to numbers 1 and 2, and c with
    // 10 is last.
    EXPECT_EQ(ids(StudentRosterSort(StudentRosterSort::Case::Updated).applied(roster, {})),
              QStringList({"a", "b", "c"}));
    const StudentRosterSort points(StudentRosterSort::Case::Points);
    // No scores at all: student numbers.
    EXPECT_EQ(ids(points.applied(roster, {})), QStringList({"a", "b", "c"}));
    // Scored before unscored whatever the numbers; equal scores by number.
    EXPECT_EQ(ids(points.applied(roster, {{"c", 3}, {"b", 5}})), QStringList({"b", "c", "a"}));
    // b and c tie at 4 and go by number, 2 before 3; a has the lowest number but also the lowest
    // score, so it ends up last.
    EXPECT_EQ(ids(points.applied(roster, {{"c", 4}, {"b", 4}, {"a", 1}})), QStringList({"b", "c", "a"}));
}

TEST(StudentRosterSortTest, CodesAreExact)
{
    EXPECT_EQ(StudentRosterSort::fromCode("subjectScore"), StudentRosterSort(StudentRosterSort::Case::SubjectScore));
    EXPECT_FALSE(StudentRosterSort::fromCode("StudentNo"));
    EXPECT_EQ(StudentRosterSort::allCases().size(), 6);
    EXPECT_EQ(StudentRosterSort(StudentRosterSort::Case::TotalScore).code(), "totalScore");
}

TEST(StudentRosterRankTest, CompetitionRanks)
{
    // b and c share rank 2 at 95, so rank 3 is skipped and d gets 4. The unscored item between
    // them gets no rank, uses up no place and does not split the tie.
    const QList<StudentListItem> roster{item("a", "1"), item("b", "2"), item("gap", "3"), item("c", "4"),
                                        item("d", "5")};
    const QHash<QString, double> scores{{"a", 98}, {"b", 95}, {"c", 95}, {"d", 90}};
    const QHash<QString, int> ranks = StudentRosterRank::competition(roster, scores);
    EXPECT_EQ(ranks, (QHash<QString, int>{{"a", 1}, {"b", 2}, {"c", 2}, {"d", 4}}));
    EXPECT_FALSE(ranks.contains("gap"));
    EXPECT_TRUE(StudentRosterRank::competition(roster, {}).isEmpty());
}

// Totals are sums of doubles: 60.1 + 90.1 + 0.1 and 90.2 + 60.1 both read
// "150.3" but differ in the last bits. Students who read alike tie.
TEST(StudentRosterRankTest, TotalsThatReadAlikeTieInOrderAndRank)
{
    const double sumOfThree = 60.1 + 90.1 + 0.1;
    const double sumOfTwo = 90.2 + 60.1;
    // If the two sums were equal, the test would pass without proving anything.
    ASSERT_NE(sumOfThree, sumOfTwo);
    const QList<StudentListItem> roster{item("top", "1"), item("b", "3"), item("a", "2"), item("low", "4")};
    // 150.29 would also become 150.3 if rounded to one decimal, yet it must stay below the tie and
    // rank 4.
    const QHash<QString, double> totals{{"top", 200}, {"a", sumOfThree}, {"b", sumOfTwo}, {"low", 150.29}};
    const QList<StudentListItem> ordered =
        StudentRosterSort(StudentRosterSort::Case::TotalScore).applied(roster, totals);
    // Tied by number, not by the invisible difference.
    EXPECT_EQ(ids(ordered), QStringList({"top", "a", "b", "low"}));
    EXPECT_EQ(StudentRosterRank::competition(ordered, totals),
              (QHash<QString, int>{{"top", 1}, {"a", 2}, {"b", 2}, {"low", 4}}));
}
