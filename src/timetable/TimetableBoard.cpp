/*
 * Turns a board's stored title and term fields into values fit for display and calculation. The
 * bounds are applied when settings() reads, not when applyTermValues() writes, so the fields
 * themselves may hold numbers outside them.
 */
#include "timetable/TimetableBoard.h"

#include <algorithm>

QString TimetableBoard::displayTitle() const
{
    const QString trimmed = title.trimmed();
    return trimmed.isEmpty() ? TimetableBoardKinds::title(kind) : trimmed;
}

TimetableSettings TimetableBoard::settings() const
{
    TimetableSettings result;
    result.ownerUserId = ownerUserId;
    // A stored 9 is given out as 7 and a stored 0 as 5.
    result.weekdayCount = std::clamp(weekdayCount, 5, 7);
    result.termStartDate = termStartDate;
    result.totalWeeks = TimetableSettings::termLength(totalWeeks);
    result.currentWeekOverride = std::max(currentWeekOverride, 0);
    result.updatedAt = updatedAt;
    return result;
}

void TimetableBoard::applyTermValues(const TimetableSettings& settings)
{
    weekdayCount = settings.weekdayCount;
    termStartDate = settings.termStartDate;
    totalWeeks = settings.totalWeeks;
    currentWeekOverride = settings.currentWeekOverride;
}
