/*
 * Turns a calendar day into a teaching week by counting from Monday to Monday between the term's
 * start and that day, unless a week is fixed by hand.
 */
#include "timetable/TimetableSettings.h"

#include "storage/StudentDateFormat.h"

#include <algorithm>

int TimetableSettings::termLength(int totalWeeks)
{
    return totalWeeks < 1 ? 20 : std::min(totalWeeks, 40);
}

int TimetableSettings::resolvedWeekNumber(const QDate& on) const
{
    const int length = termLength();
    if (currentWeekOverride > 0) {
        return std::min(currentWeekOverride, length);
    }
    QDate start = StudentDateFormat::parseDay(termStartDate);
    if (!start.isValid()) {
        start = suggestedTermStart(on);
    }
    // Calendar days, not instants, so a clock change in between counts for nothing.
    const qint64 days = startOfWeekMonday(start).daysTo(startOfWeekMonday(on));
    // With a term starting Wednesday, September 3, counting begins on Monday, September 1, so
    // Monday, September 8 gives 7 / 7 + 1 = week 2. Days before the term are raised to 1.
    const qint64 week = days / 7 + 1;
    return int(std::clamp<qint64>(week, 1, length));
}

QDate TimetableSettings::suggestedTermStart(const QDate& on)
{
    const int month = on.month();
    if (month == 1) {
        return QDate(on.year() - 1, 9, 1);
    }
    if (month <= 7) {
        return QDate(on.year(), 2, 1);
    }
    return QDate(on.year(), 9, 1);
}

QDate TimetableSettings::startOfWeekMonday(const QDate& date)
{
    return date.addDays(1 - date.dayOfWeek());
}
