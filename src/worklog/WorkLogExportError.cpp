#include "worklog/WorkLogExportError.h"

WorkLogExportError::WorkLogExportError(Case errorCase)
    : KivoraError(errorCase == Case::Empty ? QStringLiteral("这段时间没有可导出的留痕")
                                           : QStringLiteral("无法生成文件，请稍后重试"))
    , case_(errorCase)
{
}
