#include "timetable/TimetableExcelImportResult.h"

#include <QStringList>

QString TimetableExcelImportResult::summary() const
{
    QStringList lines{QStringLiteral("写入 %1 节课").arg(lessonsWritten)};
    SkippedSheetRow::appendSummary(lines, skipped);
    return lines.join(QChar(u'\n'));
}
