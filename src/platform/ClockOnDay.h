#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <optional>

// A clock time on a calendar day in the local time zone, settled the same way
// wherever the program needs it: a time that a daylight-saving change skips
// becomes the first time that exists after it (02:30 on a spring-forward day
// is 03:00), and a time that occurs twice takes its first occurrence.
namespace ClockOnDay {

// Nothing for an invalid day or time.
std::optional<QDateTime> at(const QDate& day, const QTime& time);
std::optional<QDateTime> at(const QDate& day, int hour, int minute, int second = 0);
// The same clock time `days` calendar days later (or earlier).
std::optional<QDateTime> addDays(const QDateTime& instant, int days);
// The first instant of the day.
std::optional<QDateTime> startOfDay(const QDate& day);

} // namespace ClockOnDay
