/*
 * Builds an unsaved assignment in memory: owner, subject and title come from the caller, the due
 * day from the app's clock, and nothing is stored here.
 */
#include "homework/HomeworkAssignment.h"

#include "platform/Clock.h"
#include "storage/FreshRecord.h"
#include "storage/StudentDateFormat.h"

HomeworkAssignment HomeworkAssignment::blank(const QString& ownerUserId, const Subject& subject, const QString& title)
{
    auto assignment = freshRecord<HomeworkAssignment>();
    assignment.ownerUserId = ownerUserId;
    assignment.subject = subject;
    assignment.title = title;
    assignment.dueDate = StudentDateFormat::day(Clock::today());
    return assignment;
}
