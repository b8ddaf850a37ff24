#pragma once

#include "timetable/TimetableSnapshot.h"
#include "timetable/TimetableWeekFilter.h"

#include <QColor>
#include <QList>
#include <QString>
#include <functional>

class QWidget;
class TimetablePeriodButton;
class TimetableSlotButton;

// The week grid of the timetable screen, built anew from a snapshot on every
// render: a header of weekdays, then per period its label and one cell per day.
namespace TimetableGrid {

// The tint of today's header and of today's empty cells, in the look in force.
QColor todayTint();

struct Taps {
    std::function<void(TimetablePeriodButton*)> period;
    std::function<void(TimetableSlotButton*)> slot;
};

// Today and the time of day come from the clock.
QWidget* makeGrid(const TimetableSnapshot& snapshot, TimetableWeekFilter filter, const Taps& taps);
// The period in progress (now within start … end, compared as "HH:mm") is drawn stronger.
TimetablePeriodButton* makePeriodLabel(const TimetablePeriod& period, const QString& now);
TimetableSlotButton* makeCell(TimetableWeekday day, const TimetablePeriod& period,
                              const QList<TimetableLesson>& lessons, bool isToday);
// What a cell writes: one lesson with its mark and subtitle, else up to three marked lines.
QString cellText(const QList<TimetableLesson>& lessons);

} // namespace TimetableGrid
