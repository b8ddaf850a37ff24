/*
 * Puts the outcome of one import into a single text, counts first and then the rows and cells left
 * out, one entry per line.
 */
#include "students/StudentExcelImportResult.h"

#include <QStringList>

QString StudentExcelImportResult::summary() const
{
    QStringList lines{QStringLiteral("新增 %1 人，更新 %2 人").arg(created).arg(updated)};
    if (otherClassRows > 0) {
        lines.append(QStringLiteral("其他班级 %1 人，未导入").arg(otherClassRows));
    }
    SkippedSheetRow::appendSummary(lines, skipped);
    SkippedSheetRow::appendSummary(lines, unreadCells, QStringLiteral("未识别 %1 处："),
                                   QStringLiteral("…其余 %1 处略"));
    return lines.join(QLatin1Char('\n'));
}
