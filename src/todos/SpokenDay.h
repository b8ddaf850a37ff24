#pragma once

#include "todos/SpokenPeriod.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

// What the day words of a spoken text say.
struct SpokenDayHint {
    // The named day; today when none is named.
    QDate day;
    bool explicitDay = false;
    // 明晚 implies the evening, 今早 the morning.
    std::optional<SpokenPeriod> impliedPeriod;
    // A passed time on this day moves on a week instead of being refused
    // (weekday and weekend words without 下).
    bool rollWeekIfPast = false;
};

namespace SpokenDays {

// The text names a day: 今天, 明天, 周…, 放学后 and the like, or a month ("3月").
bool wordPresent(const QString& text);
SpokenDayHint hint(const QString& text, const QDateTime& now);
// A day count of 1 to 30: 过三天, 三天后, 两天后.
std::optional<int> daysOffset(const QString& text);
// The day a weekday or weekend word names, and whether a passed time on it rolls a week.
std::optional<std::pair<QDate, bool>> weekday(const QString& text, const QDate& today);
// The day a month-and-day text names (next year when it has passed and no year is said).
std::optional<QDate> monthDay(const QString& text, const QDate& today);

} // namespace SpokenDays
