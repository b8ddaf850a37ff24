#include "duty/DutySettings.h"

#include "platform/Clock.h"
#include "storage/StudentDateFormat.h"

#include <algorithm>

DutySettings DutySettings::blank(const QString& ownerUserId)
{
    DutySettings settings;
    settings.ownerUserId = ownerUserId;
    settings.anchorDate = StudentDateFormat::day(Clock::today());
    settings.updatedAt = Clock::nowMs();
    return settings;
}

qint64 DutySettings::effectiveOffset(const QDate& day) const
{
    if (!autoByDay) {
        return rotateOffset;
    }
    const QDate anchor = StudentDateFormat::parseDay(anchorDate);
    if (!anchor.isValid() || !day.isValid()) {
        return rotateOffset;
    }
    // Calendar days, so a 23- or 25-hour day at a clock change still counts as one.
    return std::max<qint64>(0, anchor.daysTo(day)) + rotateOffset;
}
