#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// How an event comes back: every day, or every week on the start's weekday
// or on the listed weekdays (1 = Monday … 7 = Sunday, as QDate counts).
struct CalendarRecurrence {
    enum class Frequency { Daily, Weekly };
    Frequency frequency = Frequency::Daily;
    QList<int> weekdays;

    bool operator==(const CalendarRecurrence&) const = default;
};

// One event of the program's calendar file.
struct CalendarEvent {
    // The event's UID; empty for an event not saved yet.
    QString identifier;
    QString title;
    QDateTime start;
    QDateTime end;
    QString notes;
    // One alarm this many seconds after the start (negative: before it).
    std::optional<qint64> alarmOffsetSeconds;
    std::optional<CalendarRecurrence> recurrence;
};
