#pragma once

#include <QString>
#include <QTime>
#include <optional>

// "HH:mm" clock times as periods, to-dos, shortcuts and the time picker keep them.
namespace ClockTime {

// Parses a zero-padded "HH:mm" ("08:00"); "8:00", "24:00" and "08:60" give none.
std::optional<QTime> parse(const QString& text);
// "HH:mm" of a time (seconds dropped).
QString format(const QTime& time);
// "HH:mm" of minutes after midnight, taken modulo one day.
QString format(int minutesSinceMidnight);
// True exactly when parse() gives a time.
bool isValid(const QString& text);
// The lenient reading: pieces split at ":" with empty pieces dropped, exactly two
// plain integers, hour 0–23 and minute 0–59 ("8:5" gives 485, "08::30" 510).
std::optional<int> minutesSinceMidnight(const QString& text);

} // namespace ClockTime
