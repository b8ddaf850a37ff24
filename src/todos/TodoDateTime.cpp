/*
 * Turns day and clock texts into instants and instants back into list texts, working in local time
 * throughout. Calendar steps go through ClockOnDay, and each optional result it gives is either
 * passed on or replaced by a fallback.
 */
#include "todos/TodoDateTime.h"

#include "platform/Clock.h"
#include "platform/ClockOnDay.h"
#include "storage/ClockTime.h"
#include "storage/StudentDateFormat.h"

namespace {

QString repeatPrefix(TodoRepeat rule)
{
    switch (rule) {
    case TodoRepeat::Daily:
        return QStringLiteral("每天 ");
    case TodoRepeat::Weekdays:
        return QStringLiteral("工作日 ");
    case TodoRepeat::Weekly:
        return QStringLiteral("每周 ");
    case TodoRepeat::None:
        break;
    }
    return QString();
}

} // namespace

namespace TodoDateTime {

QString display(const QDateTime& instant)
{
    return instant.toLocalTime().toString(QStringLiteral("M月d日 HH:mm"));
}

// A missing day gives nothing even when the time reads well, so a time alone does not make a due
// time.
std::optional<QDateTime> combine(const std::optional<QString>& day, const QString& time)
{
    if (!day) {
        return std::nullopt;
    }
    const QDate date = StudentDateFormat::parseDay(*day);
    const std::optional<QTime> clock = ClockTime::parse(time);
    if (!date.isValid() || !clock) {
        return std::nullopt;
    }
    return ClockOnDay::at(date, clock->hour(), clock->minute());
}

QDateTime defaultDue(const QDateTime& now)
{
    const QDateTime local = now.toLocalTime();
    const QDateTime evening = ClockOnDay::at(local.date(), 18, 0).value_or(local);
    // Strictly later, so 17:59 gives today and 18:00 sharp gives tomorrow. If 18:00 could not be
    // built, evening equals local and the result is a day from now.
    if (evening > local) {
        return evening;
    }
    return ClockOnDay::addDays(evening, 1).value_or(evening);
}

QString dueText(const QDateTime& due, TodoRepeat rule)
{
    const QDateTime local = due.toLocalTime();
    const QString prefix = repeatPrefix(rule);
    const QString clock = ClockTime::format(local.time());
    // Counts calendar days, not 24-hour spans: at 23:50, a due time of 00:10 is already "明天".
    const qint64 days = Clock::today().daysTo(local.date());
    if (days == 0) {
        return prefix + QStringLiteral("今天 ") + clock;
    }
    if (days == 1) {
        return prefix + QStringLiteral("明天 ") + clock;
    }
    if (days == -1) {
        return prefix + QStringLiteral("昨天 ") + clock;
    }
    return prefix + display(local);
}

qint64 startOfTomorrowMs()
{
    const QDate tomorrow = Clock::today().addDays(1);
    return ClockOnDay::startOfDay(tomorrow).value_or(QDateTime(tomorrow, QTime(0, 0))).toMSecsSinceEpoch();
}

} // namespace TodoDateTime
