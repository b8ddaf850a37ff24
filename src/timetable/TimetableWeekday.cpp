/*
 * Turns numbers, dates and cell texts into weekdays, and weekdays into their short names. The
 * functions that may return none get their weekday from fromRawValue, whose range check keeps the
 * cast and the later name lookup within the seven days.
 */
#include "timetable/TimetableWeekday.h"

#include "platform/Clock.h"
#include "storage/StudentDateFormat.h"
#include "storage/TextCleanup.h"

#include <algorithm>

std::optional<TimetableWeekday> TimetableWeekday::fromRawValue(int raw)
{
    if (raw < 1 || raw > 7) {
        return std::nullopt;
    }
    return TimetableWeekday(static_cast<Value>(raw));
}

std::optional<TimetableWeekday> TimetableWeekday::from(const QString& ymd)
{
    return of(StudentDateFormat::parseDay(ymd));
}

std::optional<TimetableWeekday> TimetableWeekday::of(const QDate& date)
{
    if (!date.isValid()) {
        return std::nullopt;
    }
    return fromRawValue(date.dayOfWeek());
}

std::optional<TimetableWeekday> TimetableWeekday::today()
{
    return of(Clock::today());
}

std::optional<TimetableWeekday> TimetableWeekday::parse(const QString& text)
{
    QString rest = TextCleanup::compacted(text);
    rest.remove(QStringLiteral("星期"));
    rest.remove(QStringLiteral("周"));
    // The position gives the number: 日, 天 and "7" stand at index 6 and become 7.
    static const QStringList names[] = {
        {"一", "1"}, {"二", "2"}, {"三", "3"}, {"四", "4"}, {"五", "5"}, {"六", "6"}, {"日", "天", "7"},
    };
    for (int index = 0; index < 7; ++index) {
        // Compares the whole remaining text with each name: 周三 leaves 三 and gives 3, while a lone
        // 周 leaves nothing and gives none.
        if (names[index].contains(rest)) {
            return fromRawValue(index + 1);
        }
    }
    return std::nullopt;
}

QList<TimetableWeekday> TimetableWeekday::allCases()
{
    return firstDays(7);
}

QList<TimetableWeekday> TimetableWeekday::firstDays(int count)
{
    QList<TimetableWeekday> days;
    // A count of 3 still gives five days, and 9 gives seven.
    for (int raw = 1; raw <= std::clamp(count, 5, 7); ++raw) {
        days.append(TimetableWeekday(static_cast<Value>(raw)));
    }
    return days;
}

QString TimetableWeekday::shortTitle() const
{
    static const QString titles[] = {"一", "二", "三", "四", "五", "六", "日"};
    return titles[rawValue() - 1];
}
