/*
 * Checks how a class is turned into a seating chart: profiles are built from scores and records, a
 * mode puts them in order, the chart grows if it is too small, students are seated, and swaps then
 * separate pairs that should not sit together. Most steps are tested alone on small charts with
 * results worked out by hand. The separation is also compared, on seeded random charts, with a
 * slow reference reduction that defines the exact layout expected. The last test gathers profiles
 * from a real store.
 */
#include "SeatingTestSupport.h"
#include "seating/SeatingArrange.h"
#include "seating/SeatingClassArrangement.h"
#include "storage/AttendanceKind.h"
#include "storage/BehaviorKind.h"
#include "storage/ScoreExam.h"
#include "storage/StudentDateFormat.h"
#include "storage/StudentScore.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace SeatingTest;

namespace {

QList<SeatingStudentProfile> plainProfiles(int count, Gender gender = Gender::Male)
{
    QList<SeatingStudentProfile> profiles;
    for (int i = 0; i < count; ++i) {
        // Ids count from s0 and student numbers from 1, so ordering by student number gives s0,
        // s1, s2 and so on.
        profiles.append(SeatingStudentProfile{student(QStringLiteral("s%1").arg(i), QString::number(i + 1), gender)});
    }
    return profiles;
}

// The id doubles as the student number, and discipline stays 0, so a care score from here rests on
// the average and the attendance alone.
SeatingStudentProfile profile(const QString& id, Gender gender, std::optional<double> average, qint64 attendance = 0)
{
    return SeatingStudentProfile{student(id, id, gender), average, attendance, 0};
}

StudentScore score(const QString& studentId, double value, double full)
{
    StudentScore s;
    s.studentLocalId = studentId;
    s.score = value;
    s.fullScore = full;
    return s;
}

// The reduction exactly as first written: every trial a full copy and a full
// recount, the first improvement kept.
SeatingChart plainReduce(SeatingChart chart, const QList<SeatingAvoidPair>& avoid)
{
    // Pairs of seats are tried in a fixed order, and a swap that helps is kept at once, so later
    // trials start from the changed chart. Another order, or picking the best swap of a pass,
    // could end in a different layout with the same count.
    qint64 best = SeatingRandom::violationCount(chart, avoid);
    QList<std::pair<qint64, qint64>> open;
    for (const SeatingSeat& seat : chart.seats) {
        if (!seat.isBlocked) {
            // Empty seats are included, so a student can also move to a free place. Blocked seats
            // are left out and never receive anyone.
            open.append({seat.row, seat.col});
        }
    }
    for (int pass = 0; pass < SeatingArrange::maxReducePasses && best > 0 && !open.isEmpty(); ++pass) {
        bool improved = false;
        for (qsizetype i = 0; i < open.size(); ++i) {
            for (qsizetype j = i + 1; j < open.size(); ++j) {
                SeatingChart trial = chart;
                trial.swapOccupants(open[i].first, open[i].second, open[j].first, open[j].second);
                const qint64 count = SeatingRandom::violationCount(trial, avoid);
                // Only a strictly lower count is accepted. Swaps that leave the count equal are
                // dropped, so the count can only fall.
                if (count < best) {
                    chart = trial;
                    best = count;
                    improved = true;
                    if (best == 0) {
                        return chart;
                    }
                }
            }
        }
        // After a pass without improvement the chart is unchanged, and another pass would repeat
        // the same trials.
        if (!improved) {
            break;
        }
    }
    return chart;
}

} // namespace

TEST(SeatingArrangeTest, ProfilesAverageEveryScoreAsAPercentage)
{
    const QList<StudentListItem> students{student("a", "1"), student("b", "2"), student("c", "3")};
    const QList<StudentScore> scores{score("a", 200, 100), score("a", 50, 100), score("b", 30, 0),
                                     score("b", 120, 100), score("stranger", 10, 100)};
    const auto profiles = SeatingArrange::profiles(students, scores, {{"a", 2}}, {{"c", 3}});
    ASSERT_EQ(profiles.size(), 3);
    // Single percentages are not capped, only their average: 200 and 50 average 125, which is held
    // at 100. Capping each score first would give 75.
    EXPECT_DOUBLE_EQ(*profiles.at(0).avgPercent, 100);
    // A full mark of zero counts as 0 percent and is not skipped, so 乙's place in this list,
    // student b, gets (0 + 120) / 2 = 60.
    EXPECT_DOUBLE_EQ(*profiles.at(1).avgPercent, 60);
    EXPECT_FALSE(profiles.at(2).avgPercent);
    EXPECT_EQ(profiles.at(0).attendanceIssues, 2);
    EXPECT_EQ(profiles.at(2).discipline, 3);
    // Without an average or attendance issues, the score comes from discipline alone, two for each
    // of the 3 records.
    EXPECT_EQ(profiles.at(2).careScore(), 6);

    EXPECT_TRUE(profile("x", Gender::Male, 65).needsCare());
    EXPECT_FALSE(profile("x", Gender::Male, 75).needsCare());
    EXPECT_EQ(profile("x", Gender::Male, 59).careScore(), 3);
}

// Rows grow first, then columns, neither past twelve. 6x6 needs one more row for 40, as 7 x 6 =
// 42. 8x8 stops at 12 x 12 = 144 even for 150 students. 15 rows are already past the limit and
// stay, so a ninth column gives 135 for 130. An exact fit of 64 does not grow, and 13x13 cannot.
// The result tells whether the chart grew, not whether everyone fits.
TEST(SeatingArrangeTest, CapacityGrowsRowsThenColumnsUpToTwelve)
{
    const struct {
        qint64 rows;
        qint64 cols;
        int students;
        bool grew;
        qint64 rowsAfter;
        qint64 colsAfter;
    } cases[] = {{6, 6, 40, true, 7, 6}, {8, 8, 150, true, 12, 12}, {15, 8, 130, true, 15, 9},
                 {8, 8, 64, false, 8, 8}, {13, 13, 200, false, 13, 13}};
    for (const auto& c : cases) {
        SeatingChart chart = chartOf({});
        chart.rows = c.rows;
        chart.cols = c.cols;
        chart.ensureSeats();
        EXPECT_EQ(SeatingArrange::ensureCapacity(chart, c.students), c.grew) << c.rows << "x" << c.cols;
        EXPECT_EQ(chart.rows, c.rowsAfter);
        EXPECT_EQ(chart.cols, c.colsAfter);
        EXPECT_EQ(chart.seats.size(), c.rowsAfter * c.colsAfter);
    }

    // Capacity is rows times columns with blocked seats included: 2 x 3 = 6 is too few for 8, and
    // 3 x 3 = 9 is enough, so only one row is added. Growing clears the occupants and keeps the
    // blocked seats. Aisle 2 is dropped because column 2 is the last one and nothing lies beyond
    // it.
    SeatingChart blocked = chartOf({"a # .", "b . #"}, {1, 2});
    EXPECT_TRUE(SeatingArrange::ensureCapacity(blocked, 8));
    EXPECT_EQ(rowsOf(blocked), QStringList({". # .", ". . #", ". . ."}));
    EXPECT_EQ(blocked.aisles, QList<qint64>({1}));
}

TEST(SeatingArrangeTest, ArrangingSeatsEveryoneAfterGrowing)
{
    SeatingChart sixBySix = chartOf({});
    sixBySix.rows = 6;
    sixBySix.cols = 6;
    // The chart has a size but no seats were made for it, so arranging must create them as well as
    // add the seventh row.
    const auto seated = SeatingArrange::apply(SeatingArrange::Mode::ByStudentNo, sixBySix, plainProfiles(40), {});
    EXPECT_EQ(seated.chart.rows, 7);
    EXPECT_EQ(seated.chart.seatedCount(), 40);
    EXPECT_EQ(seated.unseated, 0);

    SeatingChart eight = chartOf({});
    eight.rows = 8;
    eight.cols = 8;
    const auto crowded = SeatingArrange::apply(SeatingArrange::Mode::Smart, eight, plainProfiles(150), {});
    // The chart can grow only to 144 seats, and the remaining 6 students are counted, not lost
    // silently.
    EXPECT_EQ(crowded.unseated, 6);
}

TEST(SeatingArrangeTest, OrdersOfTheModes)
{
    using Mode = SeatingArrange::Mode;
    const QList<SeatingStudentProfile> numbers{SeatingStudentProfile{student("ten", "10")},
                                               SeatingStudentProfile{student("a3", "a3")},
                                               SeatingStudentProfile{student("two", "2")},
                                               SeatingStudentProfile{student("A2", "A2")}};
    // Plain numbers compare by value, so 2 comes before 10, and they stand ahead of numbers with
    // letters.
    EXPECT_EQ(SeatingArrange::order(Mode::ByStudentNo, numbers), QStringList({"two", "ten", "A2", "a3"}));

    QList<SeatingStudentProfile> named{SeatingStudentProfile{student("1", "", Gender::Male, "王五")},
                                       SeatingStudentProfile{student("2", "", Gender::Male, "李四")},
                                       SeatingStudentProfile{student("3", "", Gender::Male, "张三10")},
                                       SeatingStudentProfile{student("4", "", Gender::Male, "张三9")}};
    // Names follow their pinyin, Li, Wang, Zhang, where plain character codes would put 张 first.
    // Digits inside a name compare as a number, so 9 comes before 10.
    EXPECT_EQ(SeatingArrange::order(Mode::ByName, named), QStringList({"2", "1", "4", "3"}));

    QList<SeatingStudentProfile> mixed;
    for (const char* id : {"b1", "b2", "g1", "b3", "g2", "b4", "b5"}) {
        mixed.append(SeatingStudentProfile{student(id, QString(id).mid(1) + id, id[0] == 'g' ? Gender::Female : Gender::Male)});
    }
    const QStringList alternated = SeatingArrange::order(Mode::GenderAlternate, mixed);
    QString genders;
    for (const QString& id : alternated) {
        genders += id.at(0);
    }
    // The larger group starts, and when the two girls are used up the remaining boys follow one
    // after another.
    EXPECT_EQ(genders, "bgbgbbb");

    const QList<SeatingStudentProfile> weak{profile("none", Gender::Male, std::nullopt), profile("80", Gender::Male, 80),
                                            profile("50", Gender::Male, 50)};
    // A student without an average goes last, as nothing shows that the marks are weak.
    EXPECT_EQ(SeatingArrange::order(Mode::WeakInFront, weak), QStringList({"50", "80", "none"}));
    const QList<SeatingStudentProfile> care{profile("missing", Gender::Male, std::nullopt, 1),
                                            profile("90", Gender::Male, 90, 1), profile("calm", Gender::Male, 50, 0),
                                            profile("late", Gender::Male, 95, 5)};
    // Five attendance issues outweigh a high average, and an average of 50 outweighs a single
    // issue. The last two are level with one issue each, so the lower average goes first and a
    // missing one last.
    EXPECT_EQ(SeatingArrange::order(Mode::CareInFront, care), QStringList({"late", "calm", "90", "missing"}));

    // Care group first (ties by lower average), then the rest by higher average,
    // each list alternated on its own, boys first on a tie.
    const QList<SeatingStudentProfile> smart{
        profile("g-top", Gender::Female, 99), profile("b-65", Gender::Male, 65), profile("g-late", Gender::Female, 90, 2),
        profile("b-mid", Gender::Male, 85),   profile("b-75", Gender::Male, 75), profile("g-new", Gender::Female, std::nullopt),
        profile("g-care", Gender::Female, 50)};
    EXPECT_EQ(SeatingArrange::order(Mode::Smart, smart),
              QStringList({"g-care", "b-65", "g-late", "b-mid", "g-top", "b-75", "g-new"}));
}

TEST(SeatingArrangeTest, ArrangingKeepsBlockedSeatsAndSeparatesPairs)
{
    SeatingChart chart = chartOf({". # . .", ". . . #", ". . . ."});
    chart.seat(0, 1)->studentLocalId = QStringLiteral("s3"); // old data on a blocked seat
    const QList<SeatingAvoidPair> avoid{pair("s0", "s1"), pair("s1", "s2"), pair("s2", "s3")};
    const auto result = SeatingArrange::apply(SeatingArrange::Mode::ByStudentNo, chart, plainProfiles(8), avoid);
    EXPECT_EQ(result.violations, 0);
    EXPECT_EQ(result.unseated, 0);
    EXPECT_EQ(result.chart.seatedCount(), 8);
    // The old s3 must go from the blocked seat, while s3 from the class list is still among the
    // eight seated.
    EXPECT_FALSE(result.chart.seat(0, 1)->studentLocalId);
    EXPECT_FALSE(result.chart.seat(1, 3)->studentLocalId);
    EXPECT_TRUE(result.chart.seat(0, 1)->isBlocked);

    // An empty class is still arranged, and the old occupants a to d are cleared out.
    const auto empty = SeatingArrange::apply(SeatingArrange::Mode::Smart, chartOf({"a b", "c d"}), {}, avoid);
    EXPECT_EQ(empty.chart.seatedCount(), 0);
    EXPECT_EQ(empty.unseated, 0);
}

TEST(SeatingArrangeTest, SeparationEqualsTheFullRecountOnSeededCharts)
{
    // The fixed seed lets a failing round be repeated.
    QRandomGenerator generator(2024);
    for (int round = 0; round < 40; ++round) {
        const int rows = 2 + int(generator.bounded(5));
        const int cols = 2 + int(generator.bounded(5));
        // Runs from no students to two more than there are seats, so some rounds also make the
        // chart grow.
        const int studentCount = int(generator.bounded(rows * cols + 3));
        SeatingChart chart = chartOf({});
        chart.rows = rows;
        chart.cols = cols;
        // An aisle lies after its column, so the last column gets none.
        for (int c = 0; c + 1 < cols; ++c) {
            if (generator.bounded(3) == 0) {
                chart.aisles.append(c);
            }
        }
        chart.ensureSeats();
        for (SeatingSeat& seat : chart.seats) {
            seat.isBlocked = generator.bounded(6) == 0;
        }
        const auto profiles = plainProfiles(studentCount);
        QList<SeatingAvoidPair> avoid;
        for (int p = 0; p < studentCount * 2 / 3 + 1; ++p) {
            // The range takes in one id beyond the last student, so some pairs name somebody who
            // is not seated. It also keeps the bound above zero when there are no students. A pair
            // may repeat or name the same student twice.
            avoid.append(pair(QStringLiteral("s%1").arg(generator.bounded(studentCount + 1)),
                              QStringLiteral("s%1").arg(generator.bounded(studentCount + 1))));
        }
        const auto result = SeatingArrange::apply(SeatingArrange::Mode::ByStudentNo, chart, profiles, avoid);

        const QList<SeatingAvoidPair> none;
        // Arranging without pairs gives the chart as it stands before any separating swap, which
        // is where the reference reduction has to start.
        SeatingChart placed = SeatingArrange::apply(SeatingArrange::Mode::ByStudentNo, chart, profiles, none).chart;
        const SeatingChart expected = plainReduce(placed, avoid);
        // The whole layout is compared, since different layouts can share the same number of
        // violations.
        ASSERT_EQ(rowsOf(result.chart), rowsOf(expected)) << "round " << round;
        EXPECT_EQ(result.violations, SeatingRandom::violationCount(expected, avoid));
    }
}

class SeatingClassArrangementTest : public SeatingStoreFixture {};

TEST_F(SeatingClassArrangementTest, GathersLiveScoresRecentAttendanceAndDiscipline)
{
    // Day offsets in the records and the attendance window both count back from this date, so it
    // is fixed before anything is written.
    Clock::setFixed(QDateTime(QDate(2025, 3, 31), QTime(9, 0)));
    StudentStore& store = StudentStore::shared();
    const QString a = addStudent("甲", "1");
    const QString b = addStudent("乙", "2");
    const auto exam = [&](double full, const QHash<QString, std::optional<double>>& marks) {
        ScoreExam e = ScoreExam::blank(classId);
        e.title = QStringLiteral("测验");
        e.fullScore = full;
        store.saveExam(e);
        store.saveExamScores(e.localId, marks);
        // The id is handed back so that an exam can be deleted again after its marks are saved.
        return e.localId;
    };
    exam(100, {{a, 90}, {b, 50}});
    exam(200, {{a, 100}});
    // If the marks of the deleted exam still counted, 乙 would average 75 and not 50.
    store.deleteExam(exam(100, {{b, 100}}));
    const auto day = [](int daysAgo) { return StudentDateFormat::day(Clock::today().addDays(-daysAgo)); };
    // Thirty days back is March 1 and still counts, thirty-one is February 28 and does not, which
    // leaves one issue for 甲.
    store.markAbnormal(a, day(30), AttendanceKind::late());
    store.markAbnormal(a, day(31), AttendanceKind::absent());
    // Discipline is not held to the attendance window, so a record 200 days old counts. Praise
    // does not.
    store.addBehavior(b, day(200), BehaviorKind::Discipline, "说话");
    store.addBehavior(b, day(1), BehaviorKind::Praise, "帮助同学");

    const auto profiles = SeatingClassArrangement::gatherProfiles(store.list());
    ASSERT_EQ(profiles.size(), 2);
    // 90 of 100 and 100 of 200 are 90 and 50 percent, averaging 70. The full mark has to come from
    // each exam.
    EXPECT_DOUBLE_EQ(*profiles.at(0).avgPercent, 70);
    EXPECT_EQ(profiles.at(0).attendanceIssues, 1);
    EXPECT_EQ(profiles.at(0).discipline, 0);
    EXPECT_DOUBLE_EQ(*profiles.at(1).avgPercent, 50);
    EXPECT_EQ(profiles.at(1).discipline, 1);

    // Without a current class the student passed in must still get a profile, only without an
    // average. An empty list would break first().
    UserDefaults::standard().remove(ClassStore::currentClassKey);
    EXPECT_TRUE(SeatingClassArrangement::gatherProfiles({student("x", "1")}).first().avgPercent == std::nullopt);
}
