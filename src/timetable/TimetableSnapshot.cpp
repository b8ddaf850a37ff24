/*
 * Answers questions about slots and days from the loaded lists, without going back to the
 * database. Every query rests on the lookup by weekday and period, which drops deleted lessons and
 * sorts the rest. That order therefore also decides which lesson wins when several cover the same
 * week.
 */
#include "timetable/TimetableSnapshot.h"

#include "platform/Clock.h"

#include <algorithm>

namespace {

// `remainder` is 1 for odd weeks and 0 for even ones. Weeks 2, 4 and 7 cover both parities; an
// empty set covers neither.
bool coversParity(const QSet<int>& weeks, int remainder)
{
    return std::any_of(weeks.begin(), weeks.end(), [remainder](int week) { return week % 2 == remainder; });
}

} // namespace

QList<TimetableLesson> TimetableSnapshot::lessons(TimetableWeekday weekday, const QString& periodId) const
{
    QList<TimetableLesson> result;
    for (const TimetableLesson& lesson : allLessons) {
        if (lesson.weekday == weekday && lesson.periodLocalId == periodId && !lesson.deletedAt) {
            result.append(lesson);
        }
    }
    std::stable_sort(result.begin(), result.end(), [](const TimetableLesson& a, const TimetableLesson& b) {
        if (a.weekRule != b.weekRule) {
            // Compares the enum's numeric values, so reordering TimetableWeekRule would change
            // which lesson comes first. The sort is stable: equal rules and times keep their
            // loaded order.
            return int(a.weekRule) < int(b.weekRule);
        }
        return a.createdAt < b.createdAt;
    });
    return result;
}

QList<TimetableLesson> TimetableSnapshot::lessonsVisible(TimetableWeekday weekday, const QString& periodId,
                                                         TimetableWeekFilter filter, int weekNumber) const
{
    const int total = settings.termLength();
    QList<TimetableLesson> result;
    for (const TimetableLesson& lesson : lessons(weekday, periodId)) {
        bool visible = true;
        switch (filter) {
        case TimetableWeekFilter::All:
            break;
        case TimetableWeekFilter::Current:
            visible = lesson.coveredWeeks(total).contains(weekNumber);
            break;
        case TimetableWeekFilter::Odd:
        case TimetableWeekFilter::Even: {
            const bool odd = filter == TimetableWeekFilter::Odd;
            const TimetableWeekRule same = odd ? TimetableWeekRule::Odd : TimetableWeekRule::Even;
            // A custom lesson in weeks 3 and 5 passes only the odd filter, one in weeks 3 and 4
            // passes both.
            visible = lesson.weekRule == TimetableWeekRule::Every || lesson.weekRule == same ||
                      (lesson.weekRule == TimetableWeekRule::Custom &&
                       coversParity(lesson.coveredWeeks(total), odd ? 1 : 0));
            break;
        }
        }
        if (visible) {
            result.append(lesson);
        }
    }
    return result;
}

std::optional<TimetableLesson> TimetableSnapshot::activeLesson(TimetableWeekday weekday,
                                                               const QString& periodId, const QDate& on) const
{
    return firstInWeek(weekday, periodId, settings.resolvedWeekNumber(on));
}

QList<TimetableSnapshot::PeriodLesson> TimetableSnapshot::lessons(TimetableWeekday on,
                                                                  std::optional<int> weekNumber) const
{
    // A given week is used as it is; only the one worked out from today is held within the term.
    const int week = weekNumber.value_or(settings.resolvedWeekNumber(Clock::today()));
    QList<PeriodLesson> result;
    for (const TimetablePeriod& period : periods) {
        if (const std::optional<TimetableLesson> lesson = firstInWeek(on, period.localId, week)) {
            result.append({period, *lesson});
        }
    }
    return result;
}

std::optional<TimetableLesson> TimetableSnapshot::firstInWeek(TimetableWeekday weekday,
                                                              const QString& periodId, int week) const
{
    const int total = settings.termLength();
    // If an every-week and an odd-week lesson both cover week 3, the every-week one is returned,
    // because it sorts first.
    for (const TimetableLesson& lesson : lessons(weekday, periodId)) {
        if (lesson.coveredWeeks(total).contains(week)) {
            return lesson;
        }
    }
    return std::nullopt;
}
