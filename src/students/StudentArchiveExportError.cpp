#include "students/StudentArchiveExportError.h"

namespace {

QString messageOf(StudentArchiveExportError::Case errorCase)
{
    return errorCase == StudentArchiveExportError::Case::EmptySelection ? QStringLiteral("请至少勾选一项内容")
                                                                       : QStringLiteral("无法生成文件，请稍后重试");
}

} // namespace

StudentArchiveExportError::StudentArchiveExportError(Case errorCase)
    : KivoraError(messageOf(errorCase))
    , case_(errorCase)
{
}
