/*
 * Defines the tags, the code string of each, and the hash that lets them be kept in a QSet. The
 * enum and the table list the same tags, so a new tag has to be added to both.
 */
#pragma once

#include "storage/StoredCodes.h"

#include <QHashFunctions>
#include <QSet>

// A fact about a student that a bank sentence may be written for. Tags live
// only in memory; the code of each is its name as written here.
enum class CommentTag {
    AcademicExcellent,
    AcademicGood,
    AcademicAverage,
    AcademicWeak,
    // Stands in place of a score band when the student has no average.
    AcademicUnknown,
    TrendUp,
    TrendDown,
    TrendStable,
    Praise,
    Discipline,
    // Set together with Praise and Discipline when a student has both.
    MixedBehavior,
    HomeworkGood,
    HomeworkNeed,
    AttendanceGood,
    AttendanceIssue,
    BehaviorProgress,
    Notice,
};

template <> struct StoredCodes<CommentTag> {
    static constexpr std::pair<CommentTag, const char*> table[] = {
        {CommentTag::AcademicExcellent, "academicExcellent"},
        {CommentTag::AcademicGood, "academicGood"},
        {CommentTag::AcademicAverage, "academicAverage"},
        {CommentTag::AcademicWeak, "academicWeak"},
        {CommentTag::AcademicUnknown, "academicUnknown"},
        {CommentTag::TrendUp, "trendUp"},
        {CommentTag::TrendDown, "trendDown"},
        {CommentTag::TrendStable, "trendStable"},
        {CommentTag::Praise, "praise"},
        {CommentTag::Discipline, "discipline"},
        {CommentTag::MixedBehavior, "mixedBehavior"},
        {CommentTag::HomeworkGood, "homeworkGood"},
        {CommentTag::HomeworkNeed, "homeworkNeed"},
        {CommentTag::AttendanceGood, "attendanceGood"},
        {CommentTag::AttendanceIssue, "attendanceIssue"},
        {CommentTag::BehaviorProgress, "behaviorProgress"},
        {CommentTag::Notice, "notice"},
    };
};

inline size_t qHash(CommentTag tag, size_t seed = 0) noexcept
{
    // The cast selects Qt's overload for int; passing the tag itself would call this function
    // again without end.
    return ::qHash(static_cast<int>(tag), seed);
}

using CommentTagSet = QSet<CommentTag>;
