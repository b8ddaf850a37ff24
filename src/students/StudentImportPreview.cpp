/*
 * Turns the preview's two lists into one-line warnings: the first entry stands for the list, 等 %1
 * 人 adds the full count from two entries on, and an empty list gives an empty string.
 */
#include "students/StudentImportPreview.h"

QString StudentImportPreview::sameNameWarning() const
{
    if (sameNameNewStudents.isEmpty()) {
        return {};
    }
    QString who = sameNameNewStudents.first();
    if (sameNameNewStudents.size() > 1) {
        who += QStringLiteral("等 %1 人").arg(sameNameNewStudents.size());
    }
    return who + QStringLiteral("与本班学生同名但学号不同，导入会新增同名学生");
}

QString StudentImportPreview::renameWarning() const
{
    if (renames.isEmpty()) {
        return {};
    }
    return renames.size() > 1 ? renames.first() + QStringLiteral("等 %1 人").arg(renames.size())
                              : renames.first();
}
