/*
 * Fills new swap records with their defaults and decides which stored slot labels an edited record
 * may keep.
 */
#include "timetable/SwapChange.h"

#include "platform/Clock.h"
#include "storage/ClassStore.h"
#include "storage/RecordSync.h"
#include "storage/StudentDateFormat.h"

SwapChange SwapChange::blank(SwapKind kind)
{
    SwapChange change;
    change.localId = RecordSync::newLocalId();
    change.ownerUserId = ClassStore::shared().currentClassId();
    change.kind = kind;
    change.fromDate = StudentDateFormat::day(Clock::today());
    // Date and target start equal, so a Swap or Move passes validation only with two different
    // periods or another date.
    change.toDate = change.fromDate;
    change.coverSubject = Subject::chinese();
    change.madeAt(RecordSync::nowMs());
    return change;
}

// A slot is date and period together: changing just the target period drops toLabel and keeps
// fromLabel.
void SwapChange::keepLabelsOf(const SwapChange& saved)
{
    const bool sameFrom = fromDate == saved.fromDate && fromPeriodId == saved.fromPeriodId;
    const bool sameTarget = toDate == saved.toDate && toPeriodId == saved.toPeriodId;
    fromLabel = sameFrom ? saved.fromLabel : std::nullopt;
    toLabel = sameTarget ? saved.toLabel : std::nullopt;
}
