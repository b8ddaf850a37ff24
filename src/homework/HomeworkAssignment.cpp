#include "homework/HomeworkAssignment.h"

#include "platform/Clock.h"
#include "storage/RecordSync.h"
#include "storage/StudentDateFormat.h"

HomeworkAssignment HomeworkAssignment::blank(const QString& ownerUserId, const Subject& subject, const QString& title)
{
    HomeworkAssignment assignment;
    assignment.localId = RecordSync::newLocalId();
    assignment.ownerUserId = ownerUserId;
    assignment.subject = subject;
    assignment.title = title;
    assignment.dueDate = StudentDateFormat::day(Clock::today());
    const qint64 now = RecordSync::nowMs();
    assignment.createdAt = now;
    assignment.updatedAt = now;
    return assignment;
}
