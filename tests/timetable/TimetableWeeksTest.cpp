/*
 * Checks the week and weekday rules of the timetable as plain value calculations, with no database
 * or screen. A start date, a typed week list or a cell text goes in, and a week number, a set of
 * weeks or display text comes out. Tables of cases are walked in loops, and the loops stream the
 * case's input so that a failing row can be told from its neighbours. Settings, lessons and boards
 * are built by hand, and the lesson and board are changed between assertions, so the order there
 * matters.
 */
#include "EnvironmentScope.h"
#include "KivoraTest.h"
#include "timetable/TimetableBoard.h"
#include "timetable/TimetableLesson.h"
#include "timetable/TimetableSettings.h"
#include "timetable/TimetableWeekCustom.h"

#include <QDate>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// The start stays text so that unreadable dates can be tried too. An override of 0 leaves the week
// to be worked out from the day.
TimetableSettings term(const QString& start, int totalWeeks = 20, int override = 0)
{
    TimetableSettings settings;
    settings.termStartDate = start;
    settings.totalWeeks = totalWeeks;
    settings.currentWeekOverride = override;
    return settings;
}

// Both ends are included: range(1, 17, 2) gives 1, 3, 5 and so on up to 17. The step must be above
// zero, or the loop would not move forward.
QSet<int> range(int first, int last, int step = 1)
{
    QSet<int> weeks;
    for (int week = first; week <= last; week += step) {
        weeks.insert(week);
    }
    return weeks;
}

} // namespace

TEST(TimetableWeeksTest, TeachingWeekOfADay)
{
    // The Monday of 2024-09-04 is 2 September, so the 8th is still week 1 and the 9th starts week
    // 2. Results are held between 1 and the total: an earlier day gives 1, and a day 30 weeks on
    // gives 18 of 18. A total of 0 counts as 20 and 60 is cut to 40. A positive override wins but
    // is cut to the total as well, while -3 is ignored.
    const struct {
        TimetableSettings settings;
        QDate day;
        int week;
    } cases[] = {
        // A Wednesday start counts from its Monday.
        {term("2024-09-04"), QDate(2024, 9, 8), 1},
        {term("2024-09-04"), QDate(2024, 9, 9), 2},
        {term("2024-09-04"), QDate(2024, 8, 20), 1},
        {term("2024-09-04", 18), QDate(2024, 9, 4).addDays(30 * 7), 18},
        {term("2024-09-04", 0), QDate(2025, 6, 1), 20},
        {term("2024-09-04", 60), QDate(2025, 8, 1), 40},
        {term("2024-09-04", 18, 50), QDate(2024, 9, 9), 18},
        {term("2024-09-04", 20, 5), QDate(2025, 1, 1), 5},
        {term("2024-09-04", 20, -3), QDate(2024, 9, 9), 2},
        // Without a start (or with one that does not read) the suggested start counts.
        {term(""), QDate(2025, 3, 10), 7},
        {term("2025/02/01"), QDate(2025, 3, 10), 7},
        {term(""), QDate(2025, 8, 20), 1},
        // Across the autumn and spring clock changes.
        {term("2024-10-21"), QDate(2024, 10, 28), 2},
        {term("2025-03-24"), QDate(2025, 3, 31), 2},
    };
    for (const char* zone : {"UTC", "Europe/Berlin"}) {
        // The scope lives for one pass, so the whole table runs under each zone. In Berlin the
        // week from 24 March 2025 has 167 hours; dividing hours by 24 would lose a day and give
        // week 1.
        const EnvironmentScope scope{{"TZ", zone}};
        for (const auto& c : cases) {
            EXPECT_EQ(c.settings.resolvedWeekNumber(c.day), c.week)
                << zone << " " << c.settings.termStartDate.toStdString() << " "
                << c.day.toString(Qt::ISODate).toStdString();
        }
    }
    // January still belongs to the autumn term of the year before, and late August already looks
    // ahead to September.
    EXPECT_EQ(TimetableSettings::suggestedTermStart(QDate(2025, 1, 15)), QDate(2024, 9, 1));
    EXPECT_EQ(TimetableSettings::suggestedTermStart(QDate(2025, 3, 15)), QDate(2025, 2, 1));
    EXPECT_EQ(TimetableSettings::suggestedTermStart(QDate(2025, 8, 20)), QDate(2025, 9, 1));
}

TEST(TimetableWeeksTest, CustomWeekLists)
{
    const struct {
        const char* text;
        int total;
        QSet<int> weeks;
    } cases[] = {
        {"1，3, 5-8", 20, {1, 3, 5, 6, 7, 8}},
        {"8\u20135", 20, {5, 6, 7, 8}},
        {"3\u20142", 20, {2, 3}},
        {"0-3", 20, {}},
        {"-5", 20, {}},
        {"5-", 20, {}},
        {"1-2-3", 20, {}},
        {"1、3", 20, {}},
        {"abc", 20, {}},
        {"", 20, {}},
        {"18-25", 20, {18, 19, 20}},
        {"25", 20, {}},
        {"+3", 20, {3}},
        {"1-99999999999", 40, range(1, 40)},
        {"2", 0, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimetableWeekCustom::parse(QString::fromUtf8(c.text), c.total), c.weeks) << c.text;
    }
    EXPECT_TRUE(TimetableWeekCustom::parse(std::nullopt, 20).isEmpty());
    // Normalizing sorts and drops duplicates. When no week is left it gives no value, where
    // display gives empty text.
    EXPECT_EQ(TimetableWeekCustom::normalize("5-8,1,3,3", 20), std::optional<QString>("1,3,5,6,7,8"));
    EXPECT_EQ(TimetableWeekCustom::normalize("x", 20), std::nullopt);
    // The display reads 30 weeks whatever the board's term.
    EXPECT_EQ(TimetableWeekCustom::display("28-35"), "28,29,30");
    EXPECT_EQ(TimetableWeekCustom::display("x"), "");
}

TEST(TimetableWeeksTest, CoveredWeeksBadgesAndSubtitles)
{
    // A total of 0 is treated as a term of one week, so the every-week rule covers week 1 and the
    // even rule covers nothing.
    TimetableLesson lesson;
    lesson.weekRule = TimetableWeekRule::Every;
    EXPECT_EQ(lesson.coveredWeeks(0), QSet<int>{1});
    EXPECT_EQ(lesson.weekBadge(), "");
    lesson.weekRule = TimetableWeekRule::Even;
    EXPECT_TRUE(lesson.coveredWeeks(0).isEmpty());
    EXPECT_EQ(lesson.weekBadge(), "双");
    lesson.weekRule = TimetableWeekRule::Odd;
    EXPECT_EQ(lesson.coveredWeeks(18), range(1, 17, 2));
    EXPECT_EQ(lesson.weekBadge(), "单");
    lesson.weekRule = TimetableWeekRule::Custom;
    lesson.weekCustom = "8-5,2";
    EXPECT_EQ(lesson.weekBadge(), "2,5,6,7,8");
    // A custom list that is unreadable or absent still gets a badge, the fallback sign.
    lesson.weekCustom = "x";
    EXPECT_EQ(lesson.weekBadge(), "自");
    lesson.weekCustom.reset();
    EXPECT_EQ(lesson.weekBadge(), "自");

    // Each part is trimmed, and a blank one goes together with its separator.
    lesson.classroom = " 301 ";
    lesson.teacher = "王老师";
    EXPECT_EQ(lesson.subtitle(), "301 · 王老师");
    lesson.classroom.reset();
    lesson.teacher = " \n";
    EXPECT_EQ(lesson.subtitle(), "");

    TimetableBoard board;
    board.kind = TimetableBoardKind::Personal;
    board.title = "  ";
    EXPECT_EQ(board.displayTitle(), "个人课表");
    board.title = " 期中课表 ";
    EXPECT_EQ(board.displayTitle(), "期中课表");
}

TEST(TimetableWeeksTest, WeekdaysOfDaysAndCells)
{
    EXPECT_EQ(TimetableWeekday::from("2024-09-08"), TimetableWeekday::Sunday);
    EXPECT_EQ(TimetableWeekday::from("2024-09-09"), TimetableWeekday::Monday);
    EXPECT_EQ(TimetableWeekday::from("2024-13-01"), std::nullopt);
    EXPECT_EQ(TimetableWeekday::fromRawValue(0), std::nullopt);
    EXPECT_EQ(TimetableWeekday::fromRawValue(8), std::nullopt);
    // The prefix may be either of two forms or missing, and both words for Sunday count, as does
    // 7. A third prefix and English names give no value.
    const struct {
        const char* cell;
        std::optional<TimetableWeekday> day;
    } cells[] = {
        {"周一", TimetableWeekday::Monday},
        {"星期三", TimetableWeekday::Wednesday},
        {" 5 ", TimetableWeekday::Friday},
        {"星期天", TimetableWeekday::Sunday},
        {"周日", TimetableWeekday::Sunday},
        {"日", TimetableWeekday::Sunday},
        {"天", TimetableWeekday::Sunday},
        {"7", TimetableWeekday::Sunday},
        {"礼拜一", std::nullopt},
        {"Monday", std::nullopt},
        {"8", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cells) {
        EXPECT_EQ(TimetableWeekday::parse(QString::fromUtf8(c.cell)), c.day) << c.cell;
    }
}
