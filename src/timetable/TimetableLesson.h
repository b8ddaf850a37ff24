#pragma once

#include "storage/Subject.h"
#include "storage/SyncedRecord.h"
#include "timetable/TimetableColorChoice.h"
#include "timetable/TimetableWeekRule.h"
#include "timetable/TimetableWeekday.h"

#include <QColor>
#include <QSet>
#include <QString>
#include <optional>

// One lesson at a weekday and period of a board. Several lessons may share a
// slot when their teaching weeks do not overlap.
struct TimetableLesson : SyncedRecord {
    QString localId;
    std::optional<QString> serverId;
    QString ownerUserId;
    QString boardLocalId;
    TimetableWeekday weekday = TimetableWeekday::Monday;
    QString periodLocalId;
    Subject subject = Subject::chinese();
    std::optional<QString> classroom;
    std::optional<QString> teacher;
    std::optional<QString> note;
    TimetableWeekRule weekRule = TimetableWeekRule::Every;
    // The custom week list, used with the custom rule ("1,3,5-8").
    std::optional<QString> weekCustom;
    // 0xRRGGBB; 0 takes the subject's colour.
    quint32 colorHex = 0;

    // A new lesson of a slot with every field well-formed: a fresh id, 语文,
    // every week (or `rule`), times now.
    static TimetableLesson blank(const QString& ownerUserId, const QString& boardLocalId,
                                 TimetableWeekday weekday, const QString& periodLocalId,
                                 TimetableWeekRule rule = TimetableWeekRule::Every);

    // The teaching weeks of the lesson within the lesson span of `totalWeeks`.
    QSet<int> coveredWeeks(int totalWeeks) const;
    // Classroom and teacher, trimmed, the non-empty ones joined by " · ".
    QString subtitle() const;
    // "" every week, "单", "双", or the custom list ("自" when it names no week).
    QString weekBadge() const;
    QColor tintColor() const;

    // "跟科目" followed by the ten shared colours.
    static QList<TimetableColorChoice> colorPalette();
};
