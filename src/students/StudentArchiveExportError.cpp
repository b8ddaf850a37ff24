/*
 * Picks the message for each case: one for an empty selection, another for failed rendering.
 */
#include "students/StudentArchiveExportError.h"

StudentArchiveExportError::StudentArchiveExportError(Case errorCase)
    : CaseError(errorCase, errorCase == Case::EmptySelection ? QStringLiteral("请至少勾选一项内容")
                                                             : QStringLiteral("无法生成文件，请稍后重试"))
{
}
