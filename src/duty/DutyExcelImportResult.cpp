/*
 * Turns an import's counts into display text, followed by the rows it passed over.
 */
#include "duty/DutyExcelImportResult.h"

QString DutyExcelImportResult::summary() const
{
    QStringList lines{QStringLiteral("写入 %1 个小组、%2 名成员").arg(groupsWritten).arg(membersWritten)};
    SkippedSheetRow::appendSummary(lines, skipped);
    return lines.join(QLatin1Char('\n'));
}
