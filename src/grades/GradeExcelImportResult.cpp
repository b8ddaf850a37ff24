/*
 * Turns an import's counts into the lines of its alert: the written scores are stated even at 0,
 * the other counts only above 0, and skipped rows come last.
 */
#include "grades/GradeExcelImportResult.h"

#include <QStringList>

QString GradeExcelImportResult::summary() const
{
    QStringList lines{QStringLiteral("写入 %1 条成绩").arg(scoresWritten)};
    if (examCreated > 0) {
        lines.append(QStringLiteral("新建考试 %1 场").arg(examCreated));
    }
    if (examUpdated > 0) {
        lines.append(QStringLiteral("更新已有考试 %1 场").arg(examUpdated));
    }
    if (otherClassRows > 0) {
        lines.append(otherClassLine(otherClassRows));
    }
    SkippedSheetRow::appendSummary(lines, skipped);
    return lines.join(QLatin1Char('\n'));
}

QString GradeExcelImportResult::otherClassLine(int rows)
{
    return QStringLiteral("其他班级 %1 行，未导入").arg(rows);
}
