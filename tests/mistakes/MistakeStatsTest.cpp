/*
 * Checks the counting, trend, summary, bar and ranking functions on small hand-built records. The
 * records stay in memory and are never saved, so each expected number follows from the lists in
 * the test itself. Functions that depend on the current day get it as an argument, which keeps
 * windows and labels fixed.
 */
#include "MistakeTestSupport.h"
#include "mistakes/MistakeStats.h"
#include "storage/StudentDateFormat.h"

using namespace MistakeStats;

namespace {

// A Tuesday in a leap year: the seven days ending here start on 2/28, because February has a 29th.
const QDate today(2024, 3, 5);

MistakeRecord on(const QString& day, const QString& subject = "math", std::optional<QString> students = std::nullopt,
                 bool mastered = false, MistakeWrongType cause = MistakeWrongType::Other)
{
    MistakeRecord r;
    r.occurDate = day;
    r.subject = Subject(subject);
    r.studentLocalId = students;
    r.wrongType = cause;
    if (mastered) {
        // Being set is what marks a record as mastered here; the time itself plays no part in
        // these tests.
        r.masteredAt = 1;
    }
    return r;
}

// Joins each bar to "label=detail" so that one comparison covers names, counts and order.
QStringList labels(const QList<Bar>& bars)
{
    QStringList result;
    for (const Bar& bar : bars) {
        result << bar.label + "=" + bar.detail;
    }
    return result;
}

} // namespace

class MistakeStatsTest : public MistakeFixture {};

TEST_F(MistakeStatsTest, MasteryRatesRoundHalvesAway)
{
    EXPECT_EQ(masteryPercent(1, 3), 33);
    EXPECT_EQ(masteryPercent(2, 3), 67);
    // 1/8 is 12.5 percent and goes up to 13. Zero of zero gives 0 instead of dividing by zero.
    EXPECT_EQ(masteryPercent(1, 8), 13);
    EXPECT_EQ(masteryPercent(0, 0), 0);
    // The argument is not a number of days: 7 gives the 30-day range.
    EXPECT_EQ(rangeFromNumber(7), RangeKind::Days30);
}

TEST_F(MistakeStatsTest, PeriodsKeepTheirDaysAndTrendsTheirPoints)
{
    // Only 2/27 falls outside the seven days. The range has no upper end, so the record dated 4/1,
    // after today, still counts, which makes two.
    const QList<MistakeRecord> all{on("2024-02-28"), on("2024-02-27"), on("2024-04-01")};
    EXPECT_EQ(applyRange(all, RangeKind::Days7, today).size(), 2);
    EXPECT_EQ(applyRange(all, RangeKind::All, today).size(), 3);

    // Each day gets a point even with no records, and today is the last one.
    for (const auto& [range, points] : {std::pair{RangeKind::Days7, 7}, {RangeKind::Days30, 30}, {RangeKind::Days90, 90}}) {
        const QList<TrendPoint> trend = trendPoints({}, {}, range, today);
        ASSERT_EQ(trend.size(), points);
        EXPECT_EQ(trend.last().label, "3/5");
        EXPECT_EQ(trend.last().value, 0);
    }
    const QList<TrendPoint> week = trendPoints(applyRange(all, RangeKind::Days7, today), all, RangeKind::Days7, today);
    EXPECT_EQ(week.first().label, "2/28");
    EXPECT_EQ(week.first().value, 1);

    EXPECT_TRUE(trendPoints({}, {}, RangeKind::All, today).isEmpty());
    // With no fixed range the first record sets the start. Ninety days back is 2023-12-06, and
    // counting both ends gives 91 daily points.
    const QList<MistakeRecord> ninety{on(StudentDateFormat::day(today.addDays(-90)))};
    EXPECT_EQ(trendPoints(ninety, ninety, RangeKind::All, today).size(), 91);
    // One day more switches to weekly points. 2023-12-05 belongs to the week of Monday 12/4, and
    // from there to Monday 3/4 are 13 steps, so 14 points.
    const QList<MistakeRecord> longAgo{on(StudentDateFormat::day(today.addDays(-91))), on("2024-03-04")};
    const QList<TrendPoint> weekly = trendPoints(longAgo, longAgo, RangeKind::All, today);
    EXPECT_EQ(weekly.size(), 14);
    EXPECT_EQ(weekly.first().label, "12/4"); // the Monday of that week
    EXPECT_EQ(weekly.first().value, 1);
    EXPECT_EQ(weekly.last().label, "3/4");

    // A damaged day far back never makes more than ten years of weeks.
    const QList<MistakeRecord> damaged{on("0001-01-01")};
    // Counted from year 1, the weeks would come to more than 100,000 points.
    EXPECT_LE(trendPoints(damaged, damaged, RangeKind::All, today).size(), 523);
}

TEST_F(MistakeStatsTest, OverviewText)
{
    EXPECT_EQ(overviewText({}, true), "这段时间还没有错题。拍试卷入库后，这里会按科目、错因和掌握情况汇总。");
    // Two pending and one mastered give 33%. The students are a and b, b counted once though named
    // twice, and the record without students is the class-wide one. Math and carelessness each
    // lead with two of three.
    const QList<MistakeRecord> records{on("2024-03-01", "math", "a,b", false, MistakeWrongType::Careless),
                                       on("2024-03-01", "math", std::nullopt, true, MistakeWrongType::Careless),
                                       on("2024-03-01", "english", "b")};
    EXPECT_EQ(overviewText(records, true),
              "共 3 题  ·  待订正 2  ·  已掌握 1  ·  掌握率 33%\n涉及 2 人  ·  全班共性 1 题\n高频科目 数学  ·  高频错因 粗心");
    EXPECT_FALSE(overviewText(records, false).contains("涉及"));
}

TEST_F(MistakeStatsTest, BarsFoldTheRareSubjectsIntoOther)
{
    const QStringList codes{"chinese", "math", "english", "physics", "chemistry", "biology", "history", "geography"};
    QList<MistakeRecord> records;
    // The counts fall from 8 for chinese to 1 for geography, so the order of the bars is known.
    // The six largest keep their own bar, and history with 2 and geography with 1 become 其他=3.
    for (qsizetype i = 0; i < codes.size(); ++i) {
        for (qsizetype n = 0; n < codes.size() - i; ++n) {
            records << on("2024-03-01", codes.at(i));
        }
    }
    QList<Bar> bars = subjectBars(records);
    ASSERT_EQ(bars.size(), 7);
    EXPECT_EQ(bars.at(0).label, "语文");
    EXPECT_EQ(labels(bars).last(), "其他=3");
    // With seven subjects the seventh is still folded, alone, as 其他=2. With six there is nothing
    // to fold and no extra bar.
    records.removeIf([](const MistakeRecord& r) { return r.subject.code() == "geography"; });
    EXPECT_EQ(labels(subjectBars(records)).last(), "其他=2");
    records.removeIf([](const MistakeRecord& r) { return r.subject.code() == "history"; });
    EXPECT_EQ(subjectBars(records).size(), 6);

    // Causes and sources have a fixed list of bars, shown at zero too, unlike the subjects.
    EXPECT_EQ(labels(causeBars({})), QStringList({"计算=0", "概念=0", "粗心=0", "审题=0", "其他=0"}));
    EXPECT_EQ(labels(sourceBars({on("2024-03-01")})), QStringList({"作业=1", "考试=0", "课堂=0", "其他=0"}));
}

TEST_F(MistakeStatsTest, RankingOfStudentsAndOfAStudentsSubjects)
{
    QHash<QString, StudentListItem> students;
    for (int i = 0; i < 11; ++i) {
        StudentListItem s;
        s.localId = QString("s%1").arg(i);
        s.name = QString("学生%1号").arg(i);
        students.insert(s.localId, s);
    }
    // Eleven ids have one pending mistake each: s0, s1, ghost and s3 to s10. That is one more than
    // the ten rows kept, so s2 with none pending cannot get in.
    QList<MistakeRecord> records{on("2024-03-01", "math", "s0,s1"), on("2024-03-01", "math", "s2", true),
                                 on("2024-03-01", "math", "ghost")};
    for (int i = 3; i < 11; ++i) {
        records << on("2024-03-01", "math", QString("s%1").arg(i));
    }
    const Ranking ranked = ranking(records, students, true);
    ASSERT_EQ(ranked.rows.size(), 10);
    EXPECT_EQ(ranked.rows.at(0).title, "学生0号  ·  待订正 1");
    EXPECT_EQ(ranked.rows.at(0).subtitle, "共 1 题，点进去看这个学生的错题本");
    // An id missing from the student list keeps its place under the plain word 学生.
    EXPECT_EQ(ranked.rows.at(2).title, "学生  ·  待订正 1");
    EXPECT_FALSE(ranked.rankedIds.contains("s2")); // only mastered: ranked below all the pending, then cut
    EXPECT_EQ(ranked.rows.at(9).tag, 9);
    EXPECT_EQ(ranking({on("2024-03-01")}, students, true).emptyText,
              "还没有记到具体学生的错题。拍照入库时选学生后，这里会排出待订正最多的人。");

    // The last argument false ranks subjects instead of students; such a row has tag -1, where a
    // student's row carries its index.
    const Ranking subjects = ranking({on("2024-03-01", "math"), on("2024-03-01", "english"), on("2024-03-01", "english")},
                                     students, false);
    ASSERT_EQ(subjects.rows.size(), 2);
    EXPECT_EQ(subjects.rows.at(0).title, "英语  ·  待订正 2");
    EXPECT_EQ(subjects.rows.at(0).tag, -1);
    EXPECT_EQ(ranking({}, students, false).emptyText, "这段时间没有待订正的错题。");
}
