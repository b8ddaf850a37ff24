#pragma once

#include <QDate>
#include <QDateTime>

// The one "now" of the program. Every feature reads the current instant and
// today's date here, so tests can hold the time still or move it on.
namespace Clock {

// Milliseconds since 1970.
qint64 nowMs();
// The current instant in the local time zone.
QDateTime now();
// Today's calendar day in the local time zone.
QDate today();

// Tests: hold the time at `instant` until reset() (or until moved with advance()).
void setFixed(const QDateTime& instant);
void advance(qint64 milliseconds);
void reset();
bool isFixed();

} // namespace Clock
