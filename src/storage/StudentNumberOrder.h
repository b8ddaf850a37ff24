#pragma once

#include <QString>

// The order in which rosters are shown: student numbers compared the way a
// Chinese teacher reads them (case-insensitive, runs of digits by value, so
// 2 comes before 10), then names in Chinese order.
namespace StudentNumberOrder {

// Negative, zero or positive, like QString::compare.
int compareNumbers(const QString& a, const QString& b);
// The same order without the zh_CN collator, for hot loops and any thread:
// letters compared case-insensitively by code point, runs of ASCII digits by
// value ("2" before "10"; "01" and "1" are equal).
int compareNumbersPlain(const QString& a, const QString& b);
int compareNames(const QString& a, const QString& b);

// True when (aNumber, aName) comes before (bNumber, bName).
bool lessByNumberThenName(const QString& aNumber, const QString& aName, const QString& bNumber,
                          const QString& bName);

} // namespace StudentNumberOrder
