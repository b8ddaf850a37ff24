/*
 * Chooses the message shown to the user from the case: add students first, or try again later.
 */
#include "homework/StudentQRExportError.h"

StudentQRExportError::StudentQRExportError(Case errorCase)
    : CaseError(errorCase, errorCase == Case::NoStudents ? QStringLiteral("还没有学生档案。请先在「学生管理」添加学生。")
                                                : QStringLiteral("无法生成二维码图片，请稍后重试"))
{
}
