/*
 * Turns the figures collected about a student into two separate results: a set of tags and a line
 * of Chinese text. Both begin with the average and add the trend only when a delta exists, so the
 * optional is tested before it is dereferenced. They share the ScoreBands classification, which
 * keeps the band named in the text in step with the academic tag. No state is held here, so the
 * calls need no order.
 */
#include "comments/CommentProfile.h"

#include "storage/ScoreBand.h"
#include "storage/ScoreFormat.h"
#include "storage/StudentCommentProfile.h"

#include <QStringList>

namespace {

CommentTag academicTag(const std::optional<double>& average)
{
    if (!average) {
        return CommentTag::AcademicUnknown;
    }
    switch (ScoreBands::of(*average)) {
    case ScoreBand::Excellent:
        return CommentTag::AcademicExcellent;
    case ScoreBand::Good:
        return CommentTag::AcademicGood;
    case ScoreBand::Pass:
        return CommentTag::AcademicAverage;
    // Fail leaves the switch for the final return, which also catches a value outside the listed
    // bands.
    case ScoreBand::Fail:
        break;
    }
    return CommentTag::AcademicWeak;
}

// Changes of up to 3 points either way count as steady.
constexpr double kSteadyTrend = 3;

CommentTag trendTag(double delta)
{
    if (delta > kSteadyTrend) {
        return CommentTag::TrendUp;
    }
    if (delta < -kSteadyTrend) {
        return CommentTag::TrendDown;
    }
    return CommentTag::TrendStable;
}

// Two marked days or more in the window are worth mentioning; one is not.
constexpr int kAttendanceIssueThreshold = 2;

QString averagePiece(const std::optional<double>& average)
{
    if (!average) {
        return QStringLiteral("暂无成绩");
    }
    return QStringLiteral("百分制均分 ") + ScoreFormat::display(*average) + QStringLiteral("（") +
           ScoreBands::title(ScoreBands::of(*average)) + QStringLiteral("）");
}

QString trendPiece(double delta)
{
    // Zero takes the upward arrow, and a negative delta loses its sign because the arrow carries
    // it: -4 is displayed as 4 after "↓". The steady range is not applied here, so a delta of 2
    // reads "↑" while its tag is TrendStable.
    if (delta >= 0) {
        return QStringLiteral("较上次 ↑") + ScoreFormat::display(delta);
    }
    return QStringLiteral("较上次 ↓") + ScoreFormat::display(-delta);
}

} // namespace

namespace CommentProfile {

CommentTagSet tags(const StudentCommentProfile& profile)
{
    CommentTagSet result{academicTag(profile.average)};
    if (profile.trendDelta) {
        result.insert(trendTag(*profile.trendDelta));
    }
    if (profile.praiseCount > 0) {
        result.insert(CommentTag::Praise);
    }
    if (profile.disciplineCount > 0) {
        result.insert(CommentTag::Discipline);
        // MixedBehavior joins the two tags and does not replace them: 2 praises and 1 discipline
        // record give all three.
        if (profile.praiseCount > 0) {
            result.insert(CommentTag::MixedBehavior);
        }
    }
    if (profile.homeworkIssueCount > 0) {
        // Without homework issues, HomeworkGood still needs a praise or an exam on record; a
        // student with neither gets no homework tag.
        result.insert(CommentTag::HomeworkNeed);
    } else if (profile.praiseCount > 0 || profile.examCount > 0) {
        result.insert(CommentTag::HomeworkGood);
    }
    result.insert(profile.attendanceIssues >= kAttendanceIssueThreshold ? CommentTag::AttendanceIssue
                                                                        : CommentTag::AttendanceGood);
    if (profile.progressCount > 0) {
        result.insert(CommentTag::BehaviorProgress);
    }
    return result;
}

QStringList summaryPieces(const StudentCommentProfile& profile)
{
    QStringList pieces{averagePiece(profile.average)};
    if (profile.trendDelta) {
        pieces << trendPiece(*profile.trendDelta);
    }
    pieces << QStringLiteral("表扬 ") + QString::number(profile.praiseCount)
           << QStringLiteral("纪律 ") + QString::number(profile.disciplineCount)
           << QStringLiteral("作业问题 ") + QString::number(profile.homeworkIssueCount)
           << QStringLiteral("近期出勤异常 ") + QString::number(profile.attendanceIssues);
    return pieces;
}

QString summarySeparator()
{
    return QStringLiteral("  ·  ");
}

QString summaryLine(const StudentCommentProfile& profile)
{
    return summaryPieces(profile).join(summarySeparator());
}

} // namespace CommentProfile
