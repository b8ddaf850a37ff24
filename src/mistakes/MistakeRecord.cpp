/*
 * Starts a new record from freshRecord and fills in the owner, student, subject and today's day
 * text; the remaining fields stay as freshRecord left them.
 */
#include "mistakes/MistakeRecord.h"

#include "platform/Clock.h"
#include "storage/FreshRecord.h"
#include "storage/StudentDateFormat.h"

MistakeRecord MistakeRecord::blank(const QString& ownerUserId, const std::optional<QString>& studentLocalId,
                                   const Subject& subject)
{
    auto record = freshRecord<MistakeRecord>();
    record.ownerUserId = ownerUserId;
    record.studentLocalId = studentLocalId;
    record.subject = subject;
    record.occurDate = StudentDateFormat::day(Clock::today());
    return record;
}
