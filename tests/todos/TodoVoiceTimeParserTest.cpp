/*
 * Checks how spoken Chinese is read into a due time, a repeat rule, a weekday and linked students,
 * plus the reading of typed integers. Most time tests are tables of a sentence, a current time and
 * an expected outcome, run through one shared check. parseTime gets the current time as an
 * argument, so a row can use another moment without touching the fixed clock. Student tests
 * instead go through the current class, whose roster they fill first.
 */
#include "TodoTestSupport.h"
#include "storage/TextCleanup.h"
#include "todos/TodoVoiceTimeParser.h"

using namespace TodoVoiceTimeParser;

namespace {

// What a reading should give: a due time, a past message, or nothing.
struct Expect {
    std::optional<QDateTime> due;
    QString past;
    bool none = false;
};

Expect due(const QDateTime& at) { return {at, {}, false}; }
Expect past(const QString& message) { return {std::nullopt, message, false}; }
Expect nothing() { return {std::nullopt, {}, true}; }

// Puts the actual reading into the failure label, since a mismatch of kinds alone would not show
// which time was read.
std::string describe(const TimeParse& parsed)
{
    switch (parsed.kind) {
    case TimeParse::Kind::Due:
        return "due " + parsed.due.toString(Qt::ISODate).toStdString();
    case TimeParse::Kind::Past:
        return "past " + parsed.message.toStdString();
    case TimeParse::Kind::None:
        break;
    }
    return "none";
}

} // namespace

class TodoVoiceTimeParserTest : public TodoTest {
protected:
    struct Case {
        QString text;
        QDateTime now;
        Expect expected;
    };

    // Uses EXPECT throughout, so one failing row does not hide the rows after it.
    static void check(const QList<Case>& cases)
    {
        for (const Case& c : cases) {
            const TimeParse parsed = parseTime(c.text, c.now);
            const std::string label = c.text.toStdString() + " at " + c.now.toString(Qt::ISODate).toStdString()
                                      + " gave " + describe(parsed);
            if (c.expected.due) {
                EXPECT_EQ(parsed.kind, TimeParse::Kind::Due) << label;
                EXPECT_EQ(parsed.due, *c.expected.due) << label;
            } else if (!c.expected.past.isEmpty()) {
                EXPECT_EQ(parsed.kind, TimeParse::Kind::Past) << label;
                EXPECT_EQ(parsed.message, c.expected.past) << label;
            } else {
                EXPECT_EQ(parsed.kind, TimeParse::Kind::None) << label;
            }
        }
    }

    // The same moment at which the fixture holds the clock.
    const QDateTime wednesday = at(2026, 3, 11, 10, 0);
};

TEST_F(TodoVoiceTimeParserTest, ClockTimes)
{
    // A bare small hour is taken as afternoon, 3点 as 15:00, while 8点 stays in the morning. With no
    // day named, a passed hour moves on a day: 8点 at 10:00 gives 12 March at 08:00. 一点 alone can
    // mean "a little" and gives nothing, but 一点半 or 明天一点 is a clock. 晚上12点 is the midnight that
    // ends the day, hence 12 March at 00:00. A range gives its start. 每天8点 keeps today's 08:00
    // though it has passed; firstDue, tested further down, works out where a repeat begins.
    check({
        {"3点", wednesday, due(at(2026, 3, 11, 15, 0))},
        {"下午3点", wednesday, due(at(2026, 3, 11, 15, 0))},
        {"3点", at(2026, 3, 11, 16, 0), due(at(2026, 3, 12, 15, 0))},
        {"8点", wednesday, due(at(2026, 3, 12, 8, 0))},
        {"晚上8点", wednesday, due(at(2026, 3, 11, 20, 0))},
        {"早上8点", wednesday, due(at(2026, 3, 12, 8, 0))},
        {"中午1点", wednesday, due(at(2026, 3, 11, 13, 0))},
        {"12点", wednesday, due(at(2026, 3, 11, 12, 0))},
        {"一点", wednesday, nothing()},
        {"一点半", wednesday, due(at(2026, 3, 11, 13, 30))},
        {"明天一点", wednesday, due(at(2026, 3, 12, 13, 0))},
        {"三点开会", wednesday, due(at(2026, 3, 11, 15, 0))},
        {"10.30交材料", wednesday, due(at(2026, 3, 11, 10, 30))},
        {"10：30交材料", wednesday, due(at(2026, 3, 11, 10, 30))},
        {"晚上12点", wednesday, due(at(2026, 3, 12, 0, 0))},
        {"凌晨12点", wednesday, due(at(2026, 3, 12, 0, 0))},
        {"半夜12点", wednesday, due(at(2026, 3, 11, 12, 0))},
        {"3点到5点", wednesday, due(at(2026, 3, 11, 15, 0))},
        {"十点一刻点名", wednesday, due(at(2026, 3, 11, 10, 15))},
        {"明天　３点", wednesday, due(at(2026, 3, 12, 15, 0))},
        {"每天8点", wednesday, due(at(2026, 3, 11, 8, 0))},
        {"", wednesday, nothing()},
        {" 　", wednesday, nothing()},
    });
}

// 点 followed by 开 opens something (点开链接) unless a meeting follows or a
// period word comes before the hour: then it is the meeting's clock.
TEST_F(TodoVoiceTimeParserTest, AClockBefore开会IsKeptWhile点开IsNoClock)
{
    // The shared rows with a minute before 开 come first, so this parser is held to the same list
    // as other users of the helper.
    QList<Case> cases;
    for (const MinuteBeforeOpenCase& c : minuteBeforeOpenCases()) {
        cases.append({c.sentence, wednesday, due(c.due)});
    }
    // 明天点开链接 and 明天三点开门 have no clock, so they fall back to 18:00, the due of a day named without
    // a time. In 明天带一点开心果，下午开班会 the 一点 is an amount, and 下午 alone gives 15:00. 开始, 开考, 开学 and 开课
    // keep the hour as a meeting does. 十点名 holds 点名, a roll call, and so gives nothing.
    cases.append({
        {"明天上午十点开会", wednesday, due(at(2026, 3, 12, 10, 0))},
        {"明天晚上七点开家长会", wednesday, due(at(2026, 3, 12, 19, 0))},
        {"下午三点开会", wednesday, due(at(2026, 3, 11, 15, 0))},
        {"明天三点开会", wednesday, due(at(2026, 3, 12, 15, 0))},
        {"明天8点开会", wednesday, due(at(2026, 3, 12, 8, 0))},
        {"后天九点开班会", wednesday, due(at(2026, 3, 13, 9, 0))},
        {"下午四点开", wednesday, due(at(2026, 3, 11, 16, 0))},
        {"明天两点开教研会", wednesday, due(at(2026, 3, 12, 14, 0))},
        {"三点开个会", wednesday, due(at(2026, 3, 11, 15, 0))},
        {"明天十点开表彰大会", wednesday, due(at(2026, 3, 12, 10, 0))},
        {"三点开全体教职工会", wednesday, due(at(2026, 3, 11, 15, 0))},
        {"明天八点开始考试", wednesday, due(at(2026, 3, 12, 8, 0))},
        {"三点开始大扫除", wednesday, due(at(2026, 3, 11, 15, 0))},
        {"明天九点开考", wednesday, due(at(2026, 3, 12, 9, 0))},
        {"下周一八点开学", wednesday, due(at(2026, 3, 16, 8, 0))},
        {"明天两点开课", wednesday, due(at(2026, 3, 12, 14, 0))},
        {"明天点开链接", wednesday, due(at(2026, 3, 12, 18, 0))},
        {"明天三点开门", wednesday, due(at(2026, 3, 12, 18, 0))},
        {"明天带一点开心果，下午开班会", wednesday, due(at(2026, 3, 12, 15, 0))},
        {"十点名", wednesday, nothing()},
    });
    check(cases);
}

TEST_F(TodoVoiceTimeParserTest, PassedTimesSayWhatToSayInstead)
{
    // Naming today or a full date pins the day, so a passed time is reported and not moved on:
    // 早上8点 rolls to tomorrow, 今天早上8点 does not. The message repeats the clock if there is one,
    // including the implied 18:00 or 17:00, but names the period when just a period was spoken. At
    // 23:50 今晚 is over, because the next half-hour mark already belongs to tomorrow.
    check({
        {"今天早上8点", wednesday,
         past("现在已经过了今天08:00，没法设到这个时间。请说明天08:00，或换一个还没过的时段。")},
        {"今天下午", at(2026, 3, 11, 19, 0),
         past("现在已经过了今天下午，没法设到这个时间。请说明天下午，或换一个还没过的时段。")},
        {"2026年3月5日", wednesday,
         past("现在已经过了18:00，没法设到这个时间。请说明天18:00，或换一个还没过的时段。")},
        {"今天", at(2026, 3, 11, 19, 0),
         past("现在已经过了今天18:00，没法设到这个时间。请说明天18:00，或换一个还没过的时段。")},
        {"今天放学后", at(2026, 3, 11, 18, 0),
         past("现在已经过了今天17:00，没法设到这个时间。请说明天17:00，或换一个还没过的时段。")},
        {"今天凌晨12点", wednesday,
         past("现在已经过了今天00:00，没法设到这个时间。请说明天00:00，或换一个还没过的时段。")},
        {"今晚", at(2026, 3, 11, 23, 50),
         past("现在已经过了今天晚上，没法设到这个时间。请说明天晚上，或换一个还没过的时段。")},
    });
}

TEST_F(TodoVoiceTimeParserTest, DayWordsPeriodsAndRelativeTimes)
{
    // A day alone is due at 18:00. 周二 said on Wednesday is next Tuesday, 17 March, and 3月5日
    // without a year moves to 2027. A period already running gives a coming half-hour mark,
    // skipping one just ten minutes away: 20:10 gives 20:30, but 20:20 gives 21:00. 31天后 is beyond
    // the accepted count and gives nothing. 半小时后 keeps the seconds, and a day word beside it takes
    // over, so 明天半小时后 is 18:00 tomorrow.
    check({
        {"周三", wednesday, due(at(2026, 3, 11, 18, 0))},
        {"周二", wednesday, due(at(2026, 3, 17, 18, 0))},
        {"下周三", wednesday, due(at(2026, 3, 18, 18, 0))},
        {"下周三", at(2026, 3, 9, 10, 0), due(at(2026, 3, 11, 18, 0))},
        {"本周一", wednesday, due(at(2026, 3, 16, 18, 0))},
        {"下周", wednesday, due(at(2026, 3, 16, 18, 0))},
        {"周末", wednesday, due(at(2026, 3, 14, 18, 0))},
        {"下周末", wednesday, due(at(2026, 3, 21, 18, 0))},
        {"礼拜天", wednesday, due(at(2026, 3, 15, 18, 0))},
        {"3月5日", wednesday, due(at(2027, 3, 5, 18, 0))},
        {"三天后", wednesday, due(at(2026, 3, 14, 18, 0))},
        {"过两天", wednesday, due(at(2026, 3, 13, 18, 0))},
        {"31天后", wednesday, nothing()},
        {"明天", wednesday, due(at(2026, 3, 12, 18, 0))},
        {"放学后", wednesday, due(at(2026, 3, 11, 17, 0))},
        {"放学后", at(2026, 3, 11, 18, 0), due(at(2026, 3, 12, 17, 0))},
        {"上午", at(2026, 3, 11, 10, 20), due(at(2026, 3, 11, 11, 0))},
        {"下午", at(2026, 3, 11, 19, 0), due(at(2026, 3, 12, 15, 0))},
        {"今晚", at(2026, 3, 11, 20, 10), due(at(2026, 3, 11, 20, 30))},
        {"今晚", at(2026, 3, 11, 20, 20), due(at(2026, 3, 11, 21, 0))},
        {"明晚", wednesday, due(at(2026, 3, 12, 20, 0))},
        {"半小时后", at(2026, 3, 11, 10, 0, 20), due(at(2026, 3, 11, 10, 30, 20))},
        {"明天半小时后", wednesday, due(at(2026, 3, 12, 18, 0))},
        {"周三下午3点", at(2026, 3, 11, 16, 0), due(at(2026, 3, 18, 15, 0))},
        // The numeral after 周 is the day; the hour is the one after it.
        {"周三三点开会", wednesday, due(at(2026, 3, 11, 15, 0))},
        {"周五四点交材料", wednesday, due(at(2026, 3, 13, 16, 0))},
        {"下周一八点", wednesday, due(at(2026, 3, 16, 8, 0))},
        {"星期四四点半", wednesday, due(at(2026, 3, 12, 16, 30))},
        {"礼拜五五点", wednesday, due(at(2026, 3, 13, 17, 0))},
        {"周二十点", wednesday, due(at(2026, 3, 17, 10, 0))},
        {"周六10:30", wednesday, due(at(2026, 3, 14, 10, 30))},
        {"周三下午", at(2026, 3, 11, 19, 0),
         past("现在已经过了今天下午，没法设到这个时间。请说明天下午，或换一个还没过的时段。")},
    });
}

TEST_F(TodoVoiceTimeParserTest, TypedIntegersFollowTheSharedRule)
{
    // Spaces around the number and a single sign are accepted. A fraction, a trailing unit or a
    // doubled sign rejects the whole text instead of reading its first digits. The twenty-digit
    // number does not fit in 64 bits and gives no value, not a wrapped one.
    const QList<std::pair<QString, std::optional<qint64>>> cases{
        {" 7 ", 7}, {"+3", 3}, {"-2", -2}, {"2.5", std::nullopt}, {"3分", std::nullopt}, {"--2", std::nullopt},
        {"", std::nullopt}, {"12345678901234567890", std::nullopt},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(TextCleanup::typedInteger(text), value) << text.toStdString();
    }
}

TEST_F(TodoVoiceTimeParserTest, FirstDueFollowsTheRepeatAndAlwaysEnds)
{
    // Hides the fixture's Case inside this test, because these rows need a rule, a clock due and a
    // weekday.
    struct Case {
        const char* name;
        TodoRepeat rule;
        std::optional<QDateTime> clockDue;
        QDateTime now;
        std::optional<int> weekday;
        std::optional<QDateTime> expected;
    };
    // One hour after the 18:00 due of the weekday row, so that the next working day is Monday 16
    // March.
    const QDateTime friday = at(2026, 3, 13, 19, 0);
    // Weekdays count from Sunday as 1, so 5 is Thursday and moves 11 March to 12 March. A weekday
    // of 9 matches no day, and a day-by-day search for it would not end; it is expected to give
    // the same as no weekday, one week on. Without a repeat the due comes back unchanged even when
    // it has passed, and a daily repeat without a due starts at the next 08:00.
    const QList<Case> cases{
        {"none without due", TodoRepeat::None, std::nullopt, wednesday, std::nullopt, std::nullopt},
        {"none keeps a past due", TodoRepeat::None, at(2026, 3, 1, 8, 0), wednesday, std::nullopt,
         at(2026, 3, 1, 8, 0)},
        {"daily without due", TodoRepeat::Daily, std::nullopt, wednesday, std::nullopt, at(2026, 3, 12, 8, 0)},
        {"weekdays over the weekend", TodoRepeat::Weekdays, at(2026, 3, 13, 18, 0), friday, std::nullopt,
         at(2026, 3, 16, 18, 0)},
        {"weekly on Thursday", TodoRepeat::Weekly, at(2026, 3, 11, 15, 0), wednesday, 5, at(2026, 3, 12, 15, 0)},
        {"weekly without weekday", TodoRepeat::Weekly, at(2026, 3, 11, 8, 0), wednesday, std::nullopt,
         at(2026, 3, 18, 8, 0)},
        {"weekday out of range", TodoRepeat::Weekly, at(2026, 3, 11, 8, 0), wednesday, 9, at(2026, 3, 18, 8, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(firstDue(c.rule, c.clockDue, c.now, c.weekday), c.expected) << c.name;
    }
}

TEST_F(TodoVoiceTimeParserTest, RepeatsAndWeeklyWeekdays)
{
    // 每周一到周五 also contains 每周, so the range has to win over the weekly reading. 下周三 names a single
    // day and is no repeat.
    const QList<std::pair<QString, TodoRepeat>> repeats{
        {"每周一到周五", TodoRepeat::Weekdays}, {"星期一至星期五", TodoRepeat::Weekdays},
        {"每个星期", TodoRepeat::Weekly},       {"每天", TodoRepeat::Daily},
        {"下周三", TodoRepeat::None},           {"", TodoRepeat::None},
    };
    for (const auto& [text, rule] : repeats) {
        EXPECT_EQ(parseRepeat(text), rule) << text.toStdString();
    }
    // Numbered from Sunday as 1, the same as the weekday firstDue takes: 每周三 is 4. A range has no
    // single weekday and gives none, and 礼拜天 is read even without 每.
    const QList<std::pair<QString, std::optional<int>>> weekdays{
        {"每周三", 4}, {"礼拜天", 1}, {"每周一到周五", std::nullopt}, {"每周", std::nullopt}};
    for (const auto& [text, weekday] : weekdays) {
        EXPECT_EQ(weeklyWeekday(text), weekday) << text.toStdString();
    }
}

TEST_F(TodoVoiceTimeParserTest, StudentsMatchLongerNamesFirst)
{
    // The three names are nested in one another, so a plain search for each would link too many
    // students.
    const QString zhangXiaoming = addStudent("张小明", "1");
    const QString xiaoming = addStudent("小明", "2");
    addStudent("明", "3");
    // The ids do not follow the spoken order: 小明 is said first but comes second.
    EXPECT_EQ(matchStudents("小明和张小明"), QStringList({zhangXiaoming, xiaoming}));
    // Once 张小明 has matched, its characters are used up and 小明 inside it is not linked as well.
    EXPECT_EQ(matchStudents("张小明交作业"), QStringList{zhangXiaoming});
    // The student named 明 must not be linked by an everyday word, so a one-character name does not
    // match here.
    EXPECT_TRUE(matchStudents("明天").isEmpty());
    // With no current class there is no roster to match against, so the same name now gives an
    // empty list.
    leaveWithoutClass();
    EXPECT_TRUE(matchStudents("张小明").isEmpty());
}

// Of two 刘洋, the one whose 学号 is written beside the name is linked; a
// number that is nobody's, or another student's, leaves the bare-name rule:
// the first by 学号.
TEST_F(TodoVoiceTimeParserTest, ANumberBesideASharedNamePicksThatStudent)
{
    const QString first = addStudent("刘洋", "2024004");
    const QString wang = addStudent("王芳", "2024005");
    const QString second = addStudent("刘洋", "2024017");
    // Brackets of either width, a space or full-width digits may carry the number. 20240170 begins
    // with the second student's number but is longer, so it must be compared whole and falls back
    // to the first. When both numbers are spoken both students are linked, listed by number and
    // not in spoken order.
    const QList<std::pair<QString, QStringList>> cases{
        {"通知家长刘洋（2024017）", {second}},
        {"通知家长刘洋(2024017)", {second}},
        {"通知家长刘洋 2024017", {second}},
        {"通知家长刘洋２０２４０１７来校", {second}},
        {"通知家长刘洋", {first}},
        {"通知家长刘洋（2024005）", {first}},
        {"通知家长刘洋（2024099）", {first}},
        {"通知家长刘洋 20240170", {first}},
        {"刘洋（2024017）和王芳", {second, wang}},
        {"刘洋（2024017）和刘洋（2024004）", {first, second}},
    };
    for (const auto& [text, ids] : cases) {
        EXPECT_EQ(matchStudents(text), ids) << text;
    }
}

TEST_F(TodoVoiceTimeParserTest, AShortNumberLinksANamesakeOnlyInBrackets)
{
    // A class numbered 1 to 40: a number after the name may be the hour.
    const QString first = addStudent("刘洋", "2");
    const QString second = addStudent("刘洋", "17");
    // Brackets mark the 17 as a student number, however short it is.
    EXPECT_EQ(matchStudents("通知刘洋（17）"), QStringList{second});
    // Here 17 is the hour, so the bare-name rule applies and picks number 2, although "17" would
    // sort before "2" as text.
    EXPECT_EQ(matchStudents("刘洋17点到办公室"), QStringList{first});
}
