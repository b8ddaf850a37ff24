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
    SkippedSheetRow::appendSummary(lines, skipped);
    return lines.join(QLatin1Char('\n'));
}
