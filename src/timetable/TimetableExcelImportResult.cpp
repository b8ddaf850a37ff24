#include "timetable/TimetableExcelImportResult.h"

#include <QStringList>

QString TimetableExcelImportResult::summary() const
{
    QStringList lines{QStringLiteral("写入 %1 节课").arg(lessonsWritten)};
    if (!skipped.isEmpty()) {
        lines.append(QStringLiteral("跳过 %1 行：").arg(skipped.size()));
        for (const Skipped& row : skipped.mid(0, 8)) {
            lines.append(QStringLiteral("第%1行：").arg(row.row) + row.reason);
        }
        if (skipped.size() > 8) {
            lines.append(QStringLiteral("…其余 %1 行略").arg(skipped.size() - 8));
        }
    }
    return lines.join(QChar(u'\n'));
}
