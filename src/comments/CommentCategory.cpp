/*
 * Gives each built-in category the Chinese heading shown for it, apart from the code that is
 * stored.
 */
#include "comments/CommentCategory.h"

QString commentCategoryTitle(CommentCategory category)
{
    // Without a default label, compilers can warn when a new category has no title.
    switch (category) {
    case CommentCategory::Opening:
        return QStringLiteral("开头");
    case CommentCategory::Study:
        return QStringLiteral("学习");
    case CommentCategory::Classroom:
        return QStringLiteral("课堂");
    case CommentCategory::Homework:
        return QStringLiteral("作业");
    case CommentCategory::Conduct:
        return QStringLiteral("纪律");
    case CommentCategory::Attendance:
        return QStringLiteral("出勤");
    case CommentCategory::Progress:
        return QStringLiteral("进步");
    case CommentCategory::Character:
        return QStringLiteral("品德");
    case CommentCategory::Concern:
        return QStringLiteral("需改进");
    case CommentCategory::Closing:
        return QStringLiteral("结语");
    }
    // Reached only by a value outside the enumerators; yields a null string.
    return {};
}
