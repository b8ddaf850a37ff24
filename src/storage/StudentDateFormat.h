#pragma once

#include <QDate>
#include <QString>

// Calendar days: stored as "yyyy-MM-dd", shown long with the weekday or short
// as "M/d". Gregorian calendar, Chinese names.
namespace StudentDateFormat {

// The storage form of a day, "yyyy-MM-dd".
QString day(const QDate& date);
// Parses the storage form strictly; an invalid QDate when the text is no day.
QDate parseDay(const QString& text);
// A day a student can be born on: not before 1900 and not in a later year
// than the current one, so a two-digit year (10.5.1) is none.
bool isBirthDay(const QDate& date);
// "2025年3月5日 星期三".
QString displayDay(const QDate& date);
// "3/5".
QString shortDay(const QDate& date);
// A stored day in its "M/d" form; any other text comes back unchanged.
QString shortForm(const QString& storedDay);

} // namespace StudentDateFormat
