/*
 * Builds the message line by line: the placed count even at 0, blocked seats only if there are
 * some.
 */
#include "seating/SeatingExcelImportResult.h"

#include <QStringList>

QString SeatingExcelImportResult::summary() const
{
    QStringList lines{QStringLiteral("已安排 %1 个座位").arg(placed)};
    if (blocked > 0) {
        lines.append(QStringLiteral("标记不排 %1 格").arg(blocked));
    }
    SkippedSheetRow::appendSummary(lines, skipped);
    return lines.join(u'\n');
}
