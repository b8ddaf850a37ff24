#include "duty/DutyExcelImportResult.h"

QString DutyExcelImportResult::summary() const
{
    return QStringLiteral("写入 %1 个小组、%2 名成员").arg(groupsWritten).arg(membersWritten);
}
