#pragma once

#include "storage/SyncedRecord.h"
#include "timetable/TimetableBoardKind.h"
#include "timetable/TimetableSettings.h"

#include <QString>
#include <optional>

// One timetable of a class with its term settings. Exactly one live board of a
// class is its current one.
struct TimetableBoard : SyncedRecord {
    QString localId;
    std::optional<QString> serverId;
    QString ownerUserId;
    QString title;
    TimetableBoardKind kind = TimetableBoardKind::Custom;
    int sortOrder = 0;
    bool isCurrent = false;
    int weekdayCount = 5;
    QString termStartDate;
    int totalWeeks = 20;
    int currentWeekOverride = 0;

    // The trimmed title, or the kind's default title when it is blank.
    QString displayTitle() const;
    // The term settings with their bounds: 5–7 days, 1–40 weeks (20 for none),
    // no negative override.
    TimetableSettings settings() const;
    // Takes the four term values of `settings` as they are.
    void applyTermValues(const TimetableSettings& settings);
};
