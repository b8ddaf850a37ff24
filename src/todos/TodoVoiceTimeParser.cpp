/*
 * Reads times, repeats, weekdays and student names out of spoken Chinese by looking for known
 * words. parseTime takes the day from SpokenDays and then tries ever vaguer hints for the hour: a
 * clock, a relative phrase, 放学后, a part of the day, and last the day alone. Its result is a due,
 * nothing, or a message that the time has passed. For repeating text it may return a due in the
 * past, which firstDue then moves forward to the first fitting day. The functions reading raw text
 * normalise it themselves; clockRanges and dateWordPresent take it as it is.
 */
#include "todos/TodoVoiceTimeParser.h"

#include "platform/ClockOnDay.h"
#include "storage/ClockTime.h"
#include "storage/StudentListItem.h"
#include "storage/StudentStore.h"
#include "storage/TextCleanup.h"
#include "storage/WeekdayNumbering.h"
#include "todos/SpokenClock.h"
#include "todos/SpokenDay.h"
#include "todos/SpokenText.h"

#include <algorithm>

namespace {

using TodoVoiceTimeParser::TimeParse;

std::optional<QDateTime> setOn(const QDate& day, int hour, int minute = 0)
{
    return ClockOnDay::at(day, hour, minute, 0);
}

TimeParse pastMessage(const SpokenDayHint& hint, const QString& label, const QDateTime& now)
{
    // Only today and tomorrow are named; for other days the message carries the time label alone.
    const QDate today = now.toLocalTime().date();
    const QString dayLabel = hint.day == today                ? QStringLiteral("今天")
                             : hint.day == today.addDays(1) ? QStringLiteral("明天")
                                                              : QString();
    return TimeParse::past(QStringLiteral("现在已经过了") + dayLabel + label
                           + QStringLiteral("，没法设到这个时间。请说明天") + label
                           + QStringLiteral("，或换一个还没过的时段。"));
}

// Turns a candidate on the hint's day into a due time, a roll to a later day,
// or the message that it has passed. `label` names the time in the message.
TimeParse resolve(const QDateTime& candidate, const QString& label, const SpokenDayHint& hint, bool repeating,
                  const QDateTime& now)
{
    // A repeating time may lie in the past here, because firstDue steps it forward afterwards. A
    // candidate equal to now counts as passed.
    if (candidate > now || repeating) {
        return TimeParse::dueAt(candidate);
    }
    // With no day named, the next such time is meant: 15:00 asked for at 16:00 becomes tomorrow
    // 15:00.
    if (!hint.explicitDay) {
        const auto tomorrow = ClockOnDay::addDays(candidate, 1);
        return tomorrow ? TimeParse::dueAt(*tomorrow) : TimeParse::none();
    }
    // Only days whose hint allows it move on a week. If that date cannot be made, the message
    // below is the answer.
    if (hint.rollWeekIfPast) {
        if (const auto nextWeek = ClockOnDay::addDays(candidate, 7)) {
            return TimeParse::dueAt(*nextWeek);
        }
    }
    return pastMessage(hint, label, now);
}

// A time still ahead before `end`, on a half-hour mark at least 15 minutes away.
std::optional<QDateTime> upcoming(const QDateTime& now, const QDateTime& end)
{
    constexpr qint64 quarter = 900;
    if (now.secsTo(end) < quarter) {
        return std::nullopt;
    }
    const QTime clock = now.toLocalTime().time();
    const QDate day = now.toLocalTime().date();
    // The next half-hour mark: 14:10 gives 14:30, 14:40 gives 15:00. After 23:30 the mark is
    // midnight, reached through the next day because hour 24 does not exist.
    std::optional<QDateTime> mark = clock.minute() < 30 ? setOn(day, clock.hour(), 30)
                                    : clock.hour() == 23 ? ClockOnDay::startOfDay(day.addDays(1))
                                                         : setOn(day, clock.hour() + 1, 0);
    if (mark) {
        // Too close, so one mark further: at 14:20 the mark 14:30 is only 10 minutes away and
        // becomes 15:00.
        if (now.secsTo(*mark) < quarter) {
            mark = mark->addSecs(1800);
        }
        if (*mark < end && now.secsTo(*mark) >= quarter) {
            return mark;
        }
    }
    // Near the end no mark fits, so a quarter of an hour before the end is used if still ahead.
    // With end 18:00 and now 17:35 the mark 18:00 is not before the end, and the result is 17:45.
    const QDateTime lastChance = end.addSecs(-quarter);
    return lastChance > now ? std::optional(lastChance) : std::nullopt;
}

// The time a period alone means on a day, while it is still ahead.
std::optional<QDateTime> slot(SpokenPeriod period, const QDate& day, const QDateTime& now)
{
    // Before the window, or inside it with the default hour still ahead, the default hour is used.
    // Later in the window upcoming picks a time, and after its end there is none.
    const auto [startHour, endHour] = SpokenPeriods::window(period);
    const std::optional<QDateTime> start = setOn(day, startHour);
    if (!start) {
        return std::nullopt;
    }
    // An end of 24 means the start of the next day. If the end cannot be made it falls back to the
    // start, which leaves an empty window.
    const QDateTime end = (endHour == 24 ? ClockOnDay::startOfDay(day.addDays(1)) : setOn(day, endHour))
                              .value_or(*start);
    const std::optional<QDateTime> preferred = setOn(day, SpokenPeriods::defaultHour(period));
    if (now < *start) {
        return preferred;
    }
    if (now >= end) {
        return std::nullopt;
    }
    if (preferred && *preferred > now) {
        return preferred;
    }
    return upcoming(now, end);
}

int adjustedHour(const SpokenClock& clock, const std::optional<SpokenPeriod>& period, const QString& text,
                 bool& nextDay)
{
    const int hour = clock.hour;
    if (!period) {
        // Without a part of the day, hours 1 to 6 are taken as afternoon, so "三点" is 15:00 while
        // "八点" stays 8:00. 凌晨 anywhere in the text keeps the early hour.
        const bool afternoonHour = hour >= 1 && hour <= 6 && !text.contains(QStringLiteral("凌晨"));
        return afternoonHour ? hour + 12 : hour;
    }
    switch (*period) {
    case SpokenPeriod::Dawn:
        return hour == 12 ? 0 : hour;
    case SpokenPeriod::Morning:
        return hour;
    case SpokenPeriod::Noon:
    case SpokenPeriod::Afternoon:
        return hour < 12 ? hour + 12 : hour;
    case SpokenPeriod::Evening:
        // Twelve at night is the midnight that ends the named day, so the hour becomes 0 and the
        // caller moves to the next date.
        if (hour == 12) {
            nextDay = true;
            return 0;
        }
        return hour < 12 ? hour + 12 : hour;
    }
    return hour;
}

TimeParse parseClock(const SpokenClock& clock, const SpokenDayHint& hint, bool repeating, const QDateTime& now,
                     const QString& text)
{
    // The part of the day said with the clock goes before the one implied by the day word.
    const std::optional<SpokenPeriod> period = clock.period ? clock.period : hint.impliedPeriod;
    bool nextDay = false;
    const int hour = adjustedHour(clock, period, text, nextDay);
    // Checked after the adjustment, so hours such as 25 give no time instead of an invalid
    // candidate.
    if (hour >= 24 || clock.minute >= 60) {
        return TimeParse::none();
    }
    const QDate day = nextDay ? hint.day.addDays(1) : hint.day;
    const std::optional<QDateTime> candidate = setOn(day, hour, clock.minute);
    if (!candidate) {
        return TimeParse::none();
    }
    return resolve(*candidate, ClockTime::format(candidate->time()), hint, repeating, now);
}

// Adds to now without rounding, so 半小时后 said at 14:07 gives 14:37. The words are in normalised
// form, so the text has to be normalised before.
std::optional<QDateTime> relativeDue(const QString& text, const QDateTime& now)
{
    static const QList<std::pair<QString, int>> words{
        {"半小时后", 30}, {"三十分钟后", 30}, {"一个小时后", 60}, {"一小时后", 60}, {"两小时后", 120},
        {"待一会儿", 30}, {"待会儿", 30},     {"一会儿", 30},     {"一会", 30},     {"待会", 30},
        {"马上", 15},     {"等一会", 30},     {"等下", 30},
    };
    for (const auto& [word, minutes] : words) {
        if (text.contains(word)) {
            return now.addSecs(qint64(minutes) * 60);
        }
    }
    return std::nullopt;
}

TimeParse parsePeriod(SpokenPeriod period, const QString& word, const SpokenDayHint& hint, bool repeating,
                      const QDateTime& now)
{
    if (const auto date = slot(period, hint.day, now)) {
        return TimeParse::dueAt(*date);
    }
    const int hour = SpokenPeriods::defaultHour(period);
    if (repeating) {
        const auto date = setOn(hint.day, hour);
        // The slot has passed, but firstDue will move a repeating date on, so the default hour of
        // the hint's day serves as its start. The start of that day and then now stand in if it
        // cannot be made.
        return TimeParse::dueAt(date ? *date : ClockOnDay::startOfDay(hint.day).value_or(now));
    }
    if (hint.explicitDay) {
        // A part of the day never moves on a week.
        return pastMessage(hint, word, now);
    }
    // No day was named and today's part is over, so it means the same part tomorrow, at its
    // default hour.
    const auto nextDay = setOn(hint.day.addDays(1), hour);
    return nextDay ? TimeParse::dueAt(*nextDay) : TimeParse::none();
}

bool isWeekend(const QDate& day)
{
    return day.dayOfWeek() == Qt::Saturday || day.dayOfWeek() == Qt::Sunday;
}

// The student's name with her 学号 written beside it, as the program writes it
// (刘洋（2024017）, either bracket) or after a space, which normalising has
// removed (刘洋2024017); a longer number is another. Outside brackets only a
// full 学号 counts: in a class numbered 1 to 40, "刘洋2点" is a time, not 学号 2.
// None without a 学号.
std::optional<QRegularExpression> nameWithNumber(const StudentListItem& student)
{
    constexpr qsizetype kFullNumberDigits = 4;
    const QString number = student.studentNo.trimmed();
    if (number.isEmpty()) {
        return std::nullopt;
    }
    // Name and number are escaped, so characters with a meaning in patterns match literally.
    const QString name = QRegularExpression::escape(student.name);
    const QString digits = QRegularExpression::escape(number);
    QString pattern = name + QStringLiteral("(?:[（(]") + digits + QStringLiteral("[）)]");
    if (number.size() >= kFullNumberDigits) {
        pattern += QStringLiteral("|") + digits + QStringLiteral("(?![0-9A-Za-z])");
    }
    return QRegularExpression(pattern + QStringLiteral(")"));
}

} // namespace

namespace TodoVoiceTimeParser {

QString normalize(const QString& text)
{
    // Applied from first to last, and the order counts: 後 becomes 后 before 午后 is looked up, so
    // "午後" also ends as 下午. The other functions look for the forms on the right-hand side.
    static const QList<std::pair<QString, QString>> pairs{
        {"０", "0"}, {"１", "1"}, {"２", "2"}, {"３", "3"}, {"４", "4"}, {"５", "5"}, {"６", "6"}, {"７", "7"},
        {"８", "8"}, {"９", "9"}, {"：", ":"}, {"點", "点"}, {"鐘", "钟"}, {"兩", "两"}, {"後", "后"},
        {"週", "周"}, {"禮拜", "周"}, {"礼拜", "周"}, {"星期", "周"}, {"午后", "下午"}, {"黄昏", "晚上"},
        {"傍晚", "下午"},
    };
    QString result = text;
    for (const auto& [from, to] : pairs) {
        result.replace(from, to);
    }
    static const QRegularExpression spaces = SpokenText::pattern(QStringLiteral("\\s+"));
    // Turns a dotted clock into a colon one: "8.30" becomes "8:30". "3.75" is left alone because
    // minutes start with 0 to 5, and so is "8.3", which lacks a second digit.
    static const QRegularExpression dotted =
        SpokenText::pattern(QStringLiteral("(?<![\\d.])(\\d{1,2})\\.([0-5]\\d)(?!\\d)"));
    result.remove(spaces);
    result.replace(dotted, QStringLiteral("\\1:\\2"));
    return result;
}

// The pairs are start and length in the text as given. A caller that cuts by them must cut this
// same text, not its raw form.
QList<std::pair<qsizetype, qsizetype>> clockRanges(const QString& text)
{
    QList<std::pair<qsizetype, qsizetype>> ranges;
    for (const SpokenClockHit& hit : SpokenClocks::find(text)) {
        ranges.append({hit.location, hit.length});
    }
    return ranges;
}

bool dateWordPresent(const QString& text)
{
    return SpokenDays::wordPresent(text);
}

TimeParse parseTime(const QString& rawText, const QDateTime& now)
{
    const QString text = normalize(rawText);
    if (text.isEmpty()) {
        return TimeParse::none();
    }
    const SpokenDayHint hint = SpokenDays::hint(text, now);
    const bool repeating = parseRepeat(text) != TodoRepeat::None;
    // Only the first clock counts, so "三点到四点" is due at its beginning.
    if (const QList<SpokenClockHit> hits = SpokenClocks::find(text); !hits.isEmpty()) {
        return parseClock(hits.first().clock, hint, repeating, now, text);
    }
    // A relative phrase counts from now, so it is ignored when a day is named and would be
    // contradicted by it.
    if (!hint.explicitDay) {
        if (const auto relative = relativeDue(text, now)) {
            return TimeParse::dueAt(*relative);
        }
    }
    // Looked for before the parts of the day, so "下午放学后" gives 17:00 and not the afternoon's
    // default hour.
    if (text.contains(QStringLiteral("放学后"))) {
        const auto candidate = setOn(hint.day, 17);
        return candidate ? resolve(*candidate, QStringLiteral("17:00"), hint, repeating, now) : TimeParse::none();
    }
    std::optional<std::pair<SpokenPeriod, QString>> period = SpokenPeriods::firstIn(text);
    // A part of the day that the day word only implies is used when none is spoken; its canonical
    // word then names it in a message.
    if (!period && hint.impliedPeriod) {
        period = std::make_pair(*hint.impliedPeriod, SpokenPeriods::canonicalWord(*hint.impliedPeriod));
    }
    if (period) {
        return parsePeriod(period->first, period->second, hint, repeating, now);
    }
    if (!hint.explicitDay) {
        return TimeParse::none();
    }
    // A day without any hour is due at 18:00.
    const auto candidate = setOn(hint.day, 18);
    return candidate ? resolve(*candidate, QStringLiteral("18:00"), hint, repeating, now) : TimeParse::none();
}

std::optional<QDateTime> firstDue(TodoRepeat rule, const std::optional<QDateTime>& clockDue, const QDateTime& now,
                                  std::optional<int> weekday)
{
    std::optional<QDateTime> start = clockDue;
    if (!start && rule != TodoRepeat::None) {
        // A repeat without a time starts today at 08:00, or on the first fitting day after it if
        // that has passed.
        start = setOn(now.toLocalTime().date(), 8);
    }
    if (!start || rule == TodoRepeat::None) {
        return start;
    }
    // A weekday outside 1–7 never matches, so it counts as none and the search ends.
    const int wanted = weekday && *weekday >= 1 && *weekday <= 7 ? *weekday : 0;
    // Weekly without a weekday jumps 7 days, which keeps the weekday of the start. In the other
    // cases the search goes day by day until settled accepts a date.
    const int stepDays = rule == TodoRepeat::Weekly && wanted == 0 ? 7 : 1;
    auto settled = [&](const QDateTime& date) {
        if (date <= now) {
            return false;
        }
        // A start on Friday 18:00, asked for on Friday at 19:00, passes over Saturday and Sunday
        // and settles on Monday 18:00.
        if (rule == TodoRepeat::Weekdays) {
            return !isWeekend(date.date());
        }
        if (rule == TodoRepeat::Weekly && wanted != 0) {
            // wanted counts from Sunday as 1, as weeklyWeekday returns it, so Qt's Monday-first
            // number is converted before comparing.
            return WeekdayNumbering::toSundayFirst(date.date().dayOfWeek()) == wanted;
        }
        return true;
    };
    QDateTime date = *start;
    while (!settled(date)) {
        const std::optional<QDateTime> next = ClockOnDay::addDays(date, stepDays);
        // Guards against an endless loop: if no later date can be made, the last one reached is
        // returned.
        if (!next || *next <= date) {
            break;
        }
        date = *next;
    }
    return date;
}

TodoRepeat parseRepeat(const QString& rawText)
{
    // The groups are tried in this order, because the words overlap: "每周一到周五" also contains 每周 and
    // would be read as weekly if Weekdays did not come first.
    static const QList<std::pair<TodoRepeat, QStringList>> groups{
        {TodoRepeat::Weekdays, {"每个工作日", "工作日", "周一到周五", "周一至周五", "周1到周5", "周1至周5"}},
        {TodoRepeat::Daily, {"每天", "每日", "天天", "每一天", "日日", "一天一次"}},
        {TodoRepeat::Weekly, {"每周", "每星期", "每个周", "每一周", "一周一次"}},
    };
    const QString text = normalize(rawText);
    for (const auto& [rule, words] : groups) {
        for (const QString& word : words) {
            if (text.contains(word)) {
                return rule;
            }
        }
    }
    return TodoRepeat::None;
}

std::optional<int> weeklyWeekday(const QString& rawText)
{
    const QString text = normalize(rawText);
    // A span of days names no single weekday, so nothing is returned and the Weekdays rule decides
    // the days.
    for (const char* span : {"周一到", "周一至", "周1到", "周1至"}) {
        if (text.contains(QString::fromUtf8(span))) {
            return std::nullopt;
        }
    }
    // Sunday is 1 and Saturday 7, the numbering firstDue expects.
    static const QList<std::pair<QString, int>> words{
        {"周一", 2}, {"周1", 2}, {"周二", 3}, {"周2", 3}, {"周三", 4}, {"周3", 4}, {"周四", 5}, {"周4", 5},
        {"周五", 6}, {"周5", 6}, {"周六", 7}, {"周6", 7}, {"周日", 1}, {"周天", 1}, {"周7", 1},
    };
    for (const auto& [word, weekday] : words) {
        if (text.contains(word)) {
            return weekday;
        }
    }
    return std::nullopt;
}

QStringList matchStudents(const QString& rawText)
{
    QList<StudentListItem> students;
    try {
        students = StudentStore::shared().list();
    } catch (const std::exception&) {
        // An unreadable roster costs only the student links; the to-do can still be made.
        return {};
    }
    QList<StudentListItem> named;
    for (const StudentListItem& student : students) {
        // A one-character name would be found inside ordinary words, so such students are not
        // matched.
        if (TextCleanup::characterCount(student.name) > 1) {
            named.append(student);
        }
    }
    // Longer names first, so a short name contained in a longer one cannot take its place.
    // Students with names of equal length keep their roster order.
    std::stable_sort(named.begin(), named.end(), [](const StudentListItem& a, const StudentListItem& b) {
        return TextCleanup::characterCount(a.name) > TextCleanup::characterCount(b.name);
    });
    QString working = normalize(rawText);
    QStringList ids;
    // A name with a number beside it is read first: of two 刘洋, "刘洋（2024017）"
    // is the one with that number, whatever the other's place in the roster.
    for (const StudentListItem& student : named) {
        const std::optional<QRegularExpression> written = nameWithNumber(student);
        if (written && working.contains(*written)) {
            ids.append(student.localId);
            // A matched name is blanked so the second pass cannot find it again. The space keeps
            // the words on both sides from joining into another name.
            working.replace(*written, QStringLiteral(" "));
        }
    }
    // Plain names come second. Replacing removes all occurrences, so of two students with the same
    // name only the first in the roster is linked.
    for (const StudentListItem& student : named) {
        if (working.contains(student.name)) {
            // A student already found by number may be named again without it; her id is not added
            // twice.
            if (!ids.contains(student.localId)) {
                ids.append(student.localId);
            }
            working.replace(student.name, QStringLiteral(" "));
        }
    }
    return ids;
}

} // namespace TodoVoiceTimeParser
