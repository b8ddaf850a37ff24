/*
 * Pairs each failure case of the duty export with its Chinese message, which the constructor looks
 * up and hands to CaseError.
 */
#include "duty/DutyExportError.h"

#include "storage/CaseTable.h"

namespace {

constexpr std::pair<DutyExportError::Case, const char*> kDutyExportTexts[] = {
    {DutyExportError::Case::NoGroups, "还没有值日小组，请先在「管理」里建组"},
    {DutyExportError::Case::EmptyToday, "今天没有值日安排（例如周末按周固定不排）"},
    {DutyExportError::Case::RenderFailed, "无法生成文件，请稍后重试"},
};

} // namespace

DutyExportError::DutyExportError(Case errorCase)
    : CaseError(errorCase, caseText(kDutyExportTexts, errorCase))
{
}
