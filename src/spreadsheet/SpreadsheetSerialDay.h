#pragma once

#include <QDate>
#include <QTime>
#include <optional>

// Spreadsheet serial numbers as calendar days and times of day. Days count
// from 1899-12-30 (or from 1904-01-01 in workbooks of the 1904 date system);
// the fraction is the time of day. No time zone is involved anywhere.
namespace SpreadsheetSerialDay {

// The calendar day of the serial's whole part, rounded down (a negative
// serial is a day before the epoch, as LibreOffice writes one); nothing for
// non-finite values or days outside 0001-01-01 … 9999-12-31.
std::optional<QDate> toDate(double serial, bool date1904 = false);

// The time of day of the serial's fraction, rounded to the second (a fraction
// that rounds up to midnight gives 00:00:00); nothing for non-finite or
// negative values.
std::optional<QTime> toTime(double serial);

// A day with its time, rounded to the second first, so 0.99999999 of a day
// becomes the next midnight as a spreadsheet program shows it.
struct DateTime {
    QDate date;
    QTime time;
};
std::optional<DateTime> toDateTime(double serial, bool date1904 = false);

} // namespace SpreadsheetSerialDay
