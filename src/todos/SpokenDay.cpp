/*
 * Works out which day the words of a spoken text mean, counted from a given today. The readers are
 * tried in a fixed order and the first that finds something decides. Words are searched for as
 * substrings, so a longer word has to be tried before a shorter one inside it. Weekday sums run
 * from Sunday = 1 to Saturday = 7.
 */
#include "todos/SpokenDay.h"

#include "storage/ChineseNumber.h"
#include "storage/WeekdayNumbering.h"
#include "todos/SpokenText.h"

#include <QStringList>

namespace {

bool containsAny(const QString& text, const QStringList& words)
{
    for (const QString& word : words) {
        if (text.contains(word)) {
            return true;
        }
    }
    return false;
}

// 1 = Sunday … 7 = Saturday.
int sundayFirstWeekday(const QDate& day)
{
    return WeekdayNumbering::toSundayFirst(day.dayOfWeek());
}

// The offset counts days from today; the period is set only for words that also name a part of the
// day.
struct DayRule {
    QStringList words;
    int offset;
    std::optional<SpokenPeriod> period;
};

// Rules 3 to 9 of the day hint, after 大后天 and day counts.
const QList<DayRule>& relativeDayRules()
{
    static const QList<DayRule> rules{
        {{QStringLiteral("后天")}, 2, std::nullopt},
        {{QStringLiteral("明晚")}, 1, SpokenPeriod::Evening},
        {{QStringLiteral("明早"), QStringLiteral("明晨")}, 1, SpokenPeriod::Morning},
        {{QStringLiteral("明天"), QStringLiteral("明日")}, 1, std::nullopt},
        {{QStringLiteral("今晚"), QStringLiteral("今夜")}, 0, SpokenPeriod::Evening},
        {{QStringLiteral("今早"), QStringLiteral("今晨")}, 0, SpokenPeriod::Morning},
        {{QStringLiteral("今天"), QStringLiteral("今日")}, 0, std::nullopt},
    };
    return rules;
}

// The table order decides, not the text order: a text with both 周五 and 周一 gives Monday. When next
// or thisWeek is set only the prefixed forms count, and next wins over thisWeek.
std::optional<int> namedWeekdayOffset(const QString& text, int today, bool next, bool thisWeek)
{
    static const QList<std::pair<QString, int>> characters{
        {QStringLiteral("日"), 1}, {QStringLiteral("天"), 1}, {QStringLiteral("一"), 2}, {QStringLiteral("二"), 3},
        {QStringLiteral("三"), 4}, {QStringLiteral("四"), 5}, {QStringLiteral("五"), 6}, {QStringLiteral("六"), 7},
    };
    for (const auto& [character, target] : characters) {
        const QStringList words = next       ? QStringList{"下周" + character, "下个周" + character}
                                  : thisWeek ? QStringList{"本周" + character, "这周" + character}
                                             : QStringList{"周" + character};
        if (!containsAny(text, words)) {
            continue;
        }
        const int diff = target - today;
        if (next) {
            return diff > 0 ? diff : diff + 7;
        }
        if (thisWeek) {
            // Not moved forward, so it can be negative: 本周一 said on a Wednesday gives 2 - 4 = -2.
            return diff;
        }
        // Today's own weekday gives 0; 周一 said on a Wednesday gives 2 - 4 + 7 = 5.
        return diff >= 0 ? diff : diff + 7;
    }
    return std::nullopt;
}

} // namespace

namespace SpokenDays {

// Weaker than an explicit day in hint(): 放学后 or "3月" alone passes here but names no day there. The
// clock search uses it to accept a bare 一点 or 两点.
bool wordPresent(const QString& text)
{
    static const QStringList words{"今天", "今日", "明天", "明日", "后天", "大后天", "今晚", "今夜", "今早",
                                   "今晨", "明早", "明晨", "明晚", "周末", "周",   "本周", "这周", "放学后"};
    if (containsAny(text, words)) {
        return true;
    }
    static const QRegularExpression month = SpokenText::pattern(QStringLiteral("\\d{1,2}月"));
    return month.match(text).hasMatch();
}

std::optional<int> daysOffset(const QString& text)
{
    static const QList<QRegularExpression> patterns{
        SpokenText::pattern(QStringLiteral("过([一二三四五六七八九十两\\d]{1,3})天")),
        SpokenText::pattern(QStringLiteral("([一二三四五六七八九十两\\d]{1,3})天后")),
    };
    for (const QRegularExpression& pattern : patterns) {
        const QRegularExpressionMatch match = pattern.match(text);
        if (!match.hasMatch()) {
            continue;
        }
        const auto value = ChineseNumber::parse(match.captured(1));
        // A count out of range does not end the search; the other pattern is still tried.
        if (value && *value >= 1 && *value <= 30) {
            return int(*value);
        }
    }
    return std::nullopt;
}

std::optional<std::pair<QDate, bool>> weekday(const QString& text, const QDate& today)
{
    const int wd = sundayFirstWeekday(today);
    const bool weekend = wd == 7 || wd == 1;
    // Tested first because it contains 周末. The result is a Saturday: 7 - 4 + 7 = 10 days from a
    // Wednesday, 7 from a Saturday, 6 from a Sunday.
    if (text.contains(QStringLiteral("下周末"))) {
        const int offset = wd == 7 ? 7 : wd == 1 ? 6 : 7 - wd + 7;
        return std::make_pair(today.addDays(offset), false);
    }
    if (text.contains(QStringLiteral("周末"))) {
        // On a Saturday or Sunday this is today; a Wednesday gives 7 - 4 = 3 days, the coming
        // Saturday.
        return std::make_pair(today.addDays(weekend ? 0 : 7 - wd), true);
    }
    const bool next = containsAny(text, {QStringLiteral("下周"), QStringLiteral("下个周")});
    const bool thisWeek = containsAny(text, {QStringLiteral("本周"), QStringLiteral("这周")});
    if (const auto offset = namedWeekdayOffset(text, wd, next, thisWeek)) {
        return std::make_pair(today.addDays(*offset), !next);
    }
    if (next) {
        // 下周 without a day means the coming Monday and never today: 9 - 4 = 5 days from a
        // Wednesday, 7 from a Monday, 1 from a Sunday.
        const int toMonday = 2 - wd > 0 ? 2 - wd : 9 - wd;
        return std::make_pair(today.addDays(toMonday), false);
    }
    return std::nullopt;
}

std::optional<QDate> monthDay(const QString& text, const QDate& today)
{
    static const QRegularExpression pattern = SpokenText::pattern(
        QStringLiteral("(?:(\\d{4})年)?(\\d{1,2}|[一二三四五六七八九十]+)月(\\d{1,2}|[一二三四五六七八九十]+)[日号]"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const auto month = ChineseNumber::parse(match.captured(2));
    const auto dayOfMonth = ChineseNumber::parse(match.captured(3));
    if (!month || *month < 1 || *month > 12 || !dayOfMonth || *dayOfMonth < 1 || *dayOfMonth > 31) {
        return std::nullopt;
    }
    int year = today.year();
    const bool yearSaid = !match.captured(1).isEmpty();
    // A said year below 2000 is not taken over; the current year stays, and the date is not moved
    // on a year either.
    if (const auto said = ChineseNumber::parse(match.captured(1)); yearSaid && said && *said >= 2000) {
        year = int(*said);
    }
    // A day past the end of the month runs on into the next month.
    auto dateIn = [&](int y) { return QDate(y, int(*month), 1).addDays(*dayOfMonth - 1); };
    QDate date = dateIn(year);
    // Today itself stays. On 10 May, 3月5日 becomes 5 March of the next year.
    if (!yearSaid && date.isValid() && date < today) {
        date = dateIn(year + 1);
    }
    return date.isValid() ? std::optional(date) : std::nullopt;
}

SpokenDayHint hint(const QString& text, const QDateTime& now)
{
    const QDate today = now.toLocalTime().date();
    // Has to come before the table, where 后天 would match inside 大后天 and give 2 days instead of 3.
    if (text.contains(QStringLiteral("大后天"))) {
        return {today.addDays(3), true, std::nullopt, false};
    }
    if (const auto offset = daysOffset(text)) {
        return {today.addDays(*offset), true, std::nullopt, false};
    }
    for (const DayRule& rule : relativeDayRules()) {
        if (containsAny(text, rule.words)) {
            return {today.addDays(rule.offset), true, rule.period, false};
        }
    }
    // Comes before the month and day, so a weekday wins when a text says both.
    if (const auto named = weekday(text, today)) {
        return {named->first, true, std::nullopt, named->second};
    }
    if (const auto date = monthDay(text, today)) {
        return {*date, true, std::nullopt, false};
    }
    // The same day as a said 今天; only the false flag tells them apart.
    return {today, false, std::nullopt, false};
}

} // namespace SpokenDays
