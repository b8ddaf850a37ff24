/*
 * Gives an export failure its message: one for an empty list, one for rendering.
 */
#include "worklog/WorkLogExportError.h"

WorkLogExportError::WorkLogExportError(Case errorCase)
    : CaseError(errorCase, errorCase == Case::Empty ? QStringLiteral("这段时间没有可导出的留痕")
                                           : QStringLiteral("无法生成文件，请稍后重试"))
{
}
