#include "mistakes/MistakeRecord.h"

#include "platform/Clock.h"
#include "storage/RecordSync.h"
#include "storage/StudentDateFormat.h"

MistakeRecord MistakeRecord::blank(const QString& ownerUserId, const std::optional<QString>& studentLocalId,
                                   const Subject& subject)
{
    MistakeRecord record;
    record.localId = RecordSync::newLocalId();
    record.ownerUserId = ownerUserId;
    record.studentLocalId = studentLocalId;
    record.subject = subject;
    record.occurDate = StudentDateFormat::day(Clock::today());
    record.madeAt(Clock::nowMs());
    return record;
}
