#pragma once

#include <QDateTime>
#include <optional>

// When a notification fires: the date components it matches (unset ones
// match anything; the weekday counts as QDate does, 1 = Monday … 7 = Sunday),
// at the start of the minute, once or every time they match. A repeating
// trigger never fires before `notBefore`.
struct CalendarTrigger {
    std::optional<int> year;
    std::optional<int> month;
    std::optional<int> day;
    std::optional<int> weekday;
    int hour = 0;
    int minute = 0;
    bool repeats = false;
    std::optional<QDateTime> notBefore;

    // The first matching instant strictly after `after`; nothing when none comes.
    std::optional<QDateTime> nextFireDate(const QDateTime& after) const;

    // The year, month, day, hour and minute of one instant, firing once.
    static CalendarTrigger once(const QDateTime& instant);
    // Every day at the instant's clock time.
    static CalendarTrigger daily(const QDateTime& first);
    // Every week on the instant's weekday at its clock time.
    static CalendarTrigger weekly(const QDateTime& first);
};
