/*
 * Checks the attendance statistics screen against marks written straight to the store: the summary
 * line, the trend chart, the chart by kind and the student ranking. Each screen test fills the
 * store, pushes the screen, picks a range where it matters, and reads the texts and chart data
 * from the child widgets. Marks are placed by counting days back from the fixture's fixed date, so
 * the expected day and week counts hold on any date the tests run. The number format used in the
 * summary is also tested alone, without a screen.
 */
#include "AttendanceScreenFixture.h"
#include "attendance/AttendanceStats.h"
#include "attendance/AttendanceStatsViewController.h"
#include "storage/AttendanceKindDef.h"
#include "storage/StudentDateFormat.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/ChipRow.h"
#include "ui_kit/ScoreBarChartView.h"
#include "ui_kit/ScoreChartView.h"

#include <QPushButton>

class AttendanceStatsTest : public AttendanceScreenFixture {
protected:
    AttendanceStatsViewController* open() { return push(new AttendanceStatsViewController); }

    // Counts from the fixture's fixed day: dayBack(0) is 2025-03-04 and dayBack(90) is 2024-12-04.
    static QString dayBack(int days) { return StudentDateFormat::day(QDate(2025, 3, 4).addDays(-days)); }

    static void chooseRange(AttendanceStatsViewController* screen, AttendanceStats::RangeKind range)
    {
        // The enum value serves as the chip index, so the chips must stand in the order of
        // RangeKind.
        QTest::mouseClick(screen->findChild<ChipRow*>("attendanceRangeChips")->chip(int(range)), Qt::LeftButton);
        QApplication::processEvents();
    }

    static QList<ScoreChartView::Point> trend(QWidget* screen)
    {
        return screen->findChild<ScoreChartView*>("attendanceTrendChart")->points();
    }

    static QStringList rankTexts(QWidget* screen, const QString& objectName)
    {
        QStringList texts;
        for (QPushButton* row : screen->findChildren<QPushButton*>("attendanceRankRow")) {
            // The rows share one object name, so hidden ones are skipped, and the label is then
            // looked up inside its own row.
            if (row->isVisibleTo(screen)) {
                texts.append(labelText(row, objectName));
            }
        }
        return texts;
    }
};

// The daily average divides marks by days, and the rate divides them by roster times days. 12
// marks over 30 days give 0.4, and 12 of 40 × 30 give 1.0%; 15 marks over 7 days give 2.1, and 15
// of 3 × 7 give 71%.
TEST_F(AttendanceStatsTest, SummaryAveragesAndRatesByPeriod)
{
    struct Case {
        int roster;
        int markedStudents;
        int marks;
        AttendanceStats::RangeKind range;
        QString expected;
    };
    const QList<Case> cases{
        {40, 5, 12, AttendanceStats::RangeKind::Days30,
         QStringLiteral("异常 12 人次  ·  涉及 5 人  ·  覆盖 30 天\n日均 0.4 人次  ·  异常率 1.0%")},
        {3, 3, 15, AttendanceStats::RangeKind::Days7,
         QStringLiteral("异常 15 人次  ·  涉及 3 人  ·  覆盖 7 天\n日均 2.1 人次  ·  异常率 71%")},
    };
    for (const Case& c : cases) {
        // A class for each case keeps the first one's 40 students and 12 marks out of the second
        // one's figures.
        ClassStore::shared().switchTo(addClass(QStringLiteral("班%1").arg(c.roster)));
        const QStringList ids = addNumbered(c.roster);
        for (int i = 0; i < c.marks; ++i) {
            // The remainder picks the student and the quotient the day, so no student is marked
            // twice on one day. With 12 marks over 5 students, marks 0–4 fall today, 5–9 yesterday
            // and 10–11 the day before; 15 over 3 fill five days, inside the 7-day range.
            store().markAbnormal(ids[i % c.markedStudents], dayBack(i / c.markedStudents), AttendanceKind::late());
        }
        AttendanceStatsViewController* screen = open();
        chooseRange(screen, c.range);
        EXPECT_EQ(labelText(screen, "attendanceStatsSummary"), c.expected);
        // Takes the screen off the stack, so the next case does not push on top of it.
        nav->pop();
    }
}

TEST_F(AttendanceStatsTest, AllTimeTrendTurnsWeeklyFromNinetyOneDaysBack)
{
    const QString id = addNumbered(1).first();
    store().markAbnormal(id, dayBack(90), AttendanceKind::late());
    AttendanceStatsViewController* screen = open();
    chooseRange(screen, AttendanceStats::RangeKind::All);
    // Both ends count: from 90 days back through today is 91 days, still drawn with a point for
    // each.
    EXPECT_EQ(trend(screen).size(), 91);
    EXPECT_TRUE(labelText(screen, "attendanceStatsSummary").contains(QStringLiteral("覆盖 91 天")));

    // 91 days back is Tuesday 2024-12-03, whose week starts on Sunday 12/1.
    store().markAbnormal(addStudent(QStringLiteral("李四"), QStringLiteral("02")), dayBack(91), AttendanceKind::late());
    // The screen stays open and the range is not picked again; the chart has to follow the store
    // by itself.
    QApplication::processEvents();
    const QList<ScoreChartView::Point> weekly = trend(screen);
    ASSERT_FALSE(weekly.isEmpty());
    EXPECT_EQ(weekly.first().label, QStringLiteral("12/1"));
    // The week from 12/1 to 12/7 holds the marks of 12-03 and 12-04. The field named percent
    // carries a plain count here.
    EXPECT_EQ(weekly.first().percent, 2) << "both marks fall in that week";
    // The fixed Tuesday, 2025-03-04, belongs to the week that starts on Sunday 3/2.
    EXPECT_EQ(weekly.last().label, QStringLiteral("3/2"));

    // A bounded period without marks is a flat line, not the empty text.
    chooseRange(screen, AttendanceStats::RangeKind::Days7);
    // Both marks are about three months old, so these seven points all stand for days without one.
    EXPECT_EQ(trend(screen).size(), 7);
}

TEST_F(AttendanceStatsTest, KindsIncludeDeletedCodesAndTheRankingShowsTenStudents)
{
    AttendanceKindDef custom{{1, 1, std::nullopt, SyncStatus::PendingCreate, 1},
                             QStringLiteral("k1"), classId, QStringLiteral("c_0123456789ab"), QStringLiteral("值日缺席"),
                             0x6366F1, 9, false};
    store().saveAttendanceKind(custom);
    const QStringList ids = addNumbered(11);
    // The first student ends with three marks, the second with two and the other nine with one
    // each. That fixes the top two places and leaves eleven students for ten rows.
    store().markAbnormal(ids[0], dayBack(0), AttendanceKind::late());
    store().markAbnormal(ids[0], dayBack(1), AttendanceKind::late());
    store().markAbnormal(ids[0], dayBack(2), AttendanceKind::leaveEarly());
    store().markAbnormal(ids[1], dayBack(0), AttendanceKind{custom.code});
    store().markAbnormal(ids[1], dayBack(1), AttendanceKind::late());
    for (int i = 2; i < 11; ++i) {
        store().markAbnormal(ids[i], dayBack(0), AttendanceKind::absent());
    }
    // Deleted after the mark was written, so the store is left with a mark whose kind is no longer
    // on offer.
    for (const AttendanceKindDef& def : store().listAttendanceKinds()) {
        if (def.code == custom.code) {
            store().deleteAttendanceKind(def);
        }
    }
    AttendanceStatsViewController* screen = open();

    const QList<ScoreBarChartView::Bar> bars = screen->findChild<ScoreBarChartView*>("attendanceKindChart")->bars();
    ASSERT_EQ(bars.size(), 6);
    EXPECT_EQ(bars.last().label, QStringLiteral("已删除的类型"));
    // The bar takes the subtitle colour, not the 0x6366F1 the kind was saved with.
    EXPECT_EQ(bars.last().color, AppTheme::Colors::subtitle().color());
    EXPECT_EQ(bars.last().value, 1);
    // Three late marks: two of the first student and one of the second. Nine absences do not push
    // this bar from first place, so the bars are not sorted by size.
    EXPECT_EQ(bars.first().detail, QStringLiteral("3"));

    EXPECT_EQ(screen->rankedIds().size(), 10);
    EXPECT_EQ(rankTexts(screen, "attendanceRankTitle").first(), QStringLiteral("学生1  ·  3 次"));
    EXPECT_EQ(rankTexts(screen, "attendanceRankSubtitle").first(), QStringLiteral("迟到2  早退1"));
    EXPECT_EQ(rankTexts(screen, "attendanceRankSubtitle").at(1), QStringLiteral("迟到1  已删除的类型1"));

    // A row opens the student's page through the registry.
    QString opened;
    // The hook writes to a local of this test, so it must not be called once the test body has
    // ended; TearDown drops it with the registry.
    ScreenRegistry::shared().studentDetail = [&opened](const QString& id) {
        opened = id;
        return new ViewController;
    };
    QTest::mouseClick(screen->findChildren<QPushButton*>("attendanceRankRow").at(1), Qt::LeftButton);
    EXPECT_EQ(opened, ids[1]);
}

// Two 刘洋 among the students to watch: each row says which one.
TEST_F(AttendanceStatsTest, TheRankingTellsTwoStudentsOfOneNameApart)
{
    const QString first = addStudent("刘洋", "2024004");
    const QString second = addStudent("刘洋", "2024017");
    store().markAbnormal(first, dayBack(0), AttendanceKind::late());
    store().markAbnormal(first, dayBack(1), AttendanceKind::late());
    store().markAbnormal(second, dayBack(0), AttendanceKind::absent());
    AttendanceStatsViewController* screen = open();
    // The number in brackets appears for a shared name; 学生1 in the test before has none.
    EXPECT_EQ(rankTexts(screen, "attendanceRankTitle"),
              QStringList({"刘洋（2024004）  ·  2 次", "刘洋（2024017）  ·  1 次"}));
}

TEST(AttendanceStatsFormat, CountsBelowTenKeepOneDecimal)
{
    // The form is chosen before rounding: 9.96 is below ten, so it keeps its decimal and reads
    // 10.0, not 10. From ten up the result is whole, and 12.5 rounds up to 13.
    const QList<std::pair<double, QString>> cases{
        {0.4, "0.4"}, {2.142857, "2.1"}, {9.96, "10.0"}, {12.5, "13"}, {26.67, "27"}, {71.43, "71"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(AttendanceStats::formatCount(value), text) << value;
    }
}
