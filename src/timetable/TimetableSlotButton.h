#pragma once

#include "timetable/TimetableGridButton.h"
#include "timetable/TimetableLesson.h"
#include "timetable/TimetablePeriod.h"

#include <QList>
#include <optional>

// One cell of the grid: a weekday and period with every lesson the week filter
// lets through (also those beyond the three it writes out).
class TimetableSlotButton : public TimetableGridButton {
    Q_OBJECT
public:
    explicit TimetableSlotButton(QWidget* parent = nullptr)
        : TimetableGridButton(parent)
    {
    }

    TimetableWeekday weekday = TimetableWeekday::Monday;
    std::optional<TimetablePeriod> period;
    QList<TimetableLesson> lessons;
};
