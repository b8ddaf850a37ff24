#pragma once

#include "timetable/TimetableGridButton.h"
#include "timetable/TimetablePeriod.h"

#include <optional>

// The label of a grid row: a period's title and start time; a click edits it.
class TimetablePeriodButton : public TimetableGridButton {
    Q_OBJECT
public:
    explicit TimetablePeriodButton(QWidget* parent = nullptr)
        : TimetableGridButton(parent)
    {
    }

    std::optional<TimetablePeriod> period;
};
