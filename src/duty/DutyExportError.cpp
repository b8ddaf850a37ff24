#include "duty/DutyExportError.h"

namespace {

QString messageOf(DutyExportError::Case errorCase)
{
    switch (errorCase) {
    case DutyExportError::Case::NoGroups:
        return QStringLiteral("还没有值日小组，请先在「管理」里建组");
    case DutyExportError::Case::EmptyToday:
        return QStringLiteral("今天没有值日安排（例如周末按周固定不排）");
    case DutyExportError::Case::RenderFailed:
        break;
    }
    return QStringLiteral("无法生成文件，请稍后重试");
}

} // namespace

DutyExportError::DutyExportError(Case errorCase)
    : KivoraError(messageOf(errorCase))
    , case_(errorCase)
{
}
