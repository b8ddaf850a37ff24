#pragma once

#include "storage/StoredCodes.h"

#include <QString>

// The ten built-in categories of the sentence bank, in their display order.
// A stored code is the category's id; custom categories have UUIDs instead.
enum class CommentCategory {
    Opening,
    Study,
    Classroom,
    Homework,
    Conduct,
    Attendance,
    Progress,
    Character,
    Concern,
    Closing
};

template <> struct StoredCodes<CommentCategory> {
    static constexpr std::pair<CommentCategory, const char*> table[] = {
        {CommentCategory::Opening, "opening"},     {CommentCategory::Study, "study"},
        {CommentCategory::Classroom, "classroom"}, {CommentCategory::Homework, "homework"},
        {CommentCategory::Conduct, "conduct"},     {CommentCategory::Attendance, "attendance"},
        {CommentCategory::Progress, "progress"},   {CommentCategory::Character, "character"},
        {CommentCategory::Concern, "concern"},     {CommentCategory::Closing, "closing"},
    };
};

// "开头", "学习", "课堂", "作业", "纪律", "出勤", "进步", "品德", "需改进", "结语".
QString commentCategoryTitle(CommentCategory category);
