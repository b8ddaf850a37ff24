#pragma once

#include "storage/Subject.h"
#include "storage/SyncedRecord.h"
#include "timetable/SwapKind.h"

#include <QString>
#include <optional>

// One lesson-swap record of a class. Days are "yyyy-MM-dd"; the period ids are
// those of the current board's periods.
struct SwapChange : SyncedRecord {
    QString localId;
    QString ownerUserId;
    SwapKind kind = SwapKind::Swap;
    QString fromDate;
    QString fromPeriodId;
    std::optional<QString> toDate;
    std::optional<QString> toPeriodId;
    std::optional<Subject> coverSubject;
    std::optional<QString> coverTeacher;
    std::optional<QString> reason;
    // When the record was last written into the weekly timetable.
    std::optional<qint64> appliedWeeklyAt;
    // The from and target slots as SwapAssist::slotLabel read them when the
    // record was saved, before any write into the timetable: the notice keeps
    // describing the lessons as they were.
    std::optional<QString> fromLabel;
    std::optional<QString> toLabel;

    // A new, unsaved record of the current class dated today.
    static SwapChange blank(SwapKind kind);
    bool needsTarget() const { return SwapKinds::needsTarget(kind); }
    // Dated `day` ("yyyy-MM-dd") by its from or target date.
    bool fallsOn(const QString& day) const { return fromDate == day || toDate == day; }
    // Not yet past on `day`: a from or target date on or after it.
    bool isDueFrom(const QString& day) const { return fromDate >= day || toDate.value_or(QString()) >= day; }
    // Takes the slot labels of `saved` for the slots this record still shares
    // with it, and forgets the labels of slots that changed.
    void keepLabelsOf(const SwapChange& saved);
};
