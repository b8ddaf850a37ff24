#include "storage/ScoreExam.h"

#include "platform/Clock.h"
#include "storage/RecordSync.h"
#include "storage/StudentDateFormat.h"
#include "storage/SubjectCatalog.h"

namespace {

// Only the three school stages have their own full scores; any other preferred
// stage counts as primary.
SchoolStage fullScoreStage()
{
    const SchoolStage preferred = SubjectCatalog::preferredStage();
    switch (preferred) {
    case SchoolStage::Primary:
    case SchoolStage::Junior:
    case SchoolStage::Senior:
        return preferred;
    default:
        return SchoolStage::Primary;
    }
}

} // namespace

ScoreExam ScoreExam::blank(const QString& ownerUserId)
{
    const qint64 now = RecordSync::nowMs();
    ScoreExam exam;
    exam.localId = RecordSync::newLocalId();
    exam.ownerUserId = ownerUserId;
    exam.examDate = StudentDateFormat::day(Clock::today());
    exam.fullScore = SubjectCatalog::defaultFullScore(exam.subject, fullScoreStage());
    exam.createdAt = now;
    exam.updatedAt = now;
    return exam;
}
