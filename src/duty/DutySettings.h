#pragma once

#include "duty/DutyScheduleMode.h"

#include <QDate>
#include <QString>

// The one rotation settings row of a class.
struct DutySettings {
    QString ownerUserId;
    // Positions the rotation was moved on by hand.
    qint64 rotateOffset = 0;
    // Also move on one position every day counted from anchorDate.
    bool autoByDay = true;
    QString anchorDate;
    DutyScheduleMode scheduleMode = DutyScheduleMode::GroupRotate;
    qint64 updatedAt = 0;

    // The defaults: offset 0, automatic advance from today, group rotation.
    static DutySettings blank(const QString& ownerUserId);

    // Positions moved on by `day`: the offset, plus with automatic advance the
    // whole days from the anchor (never below 0; an unreadable anchor counts 0).
    qint64 effectiveOffset(const QDate& day) const;
};
