/*
 * Renders an import's outcome as lines of text, the written count first and skipped rows after.
 */
#include "comments/CommentExcelImportResult.h"

#include <QStringList>

QString CommentExcelImportResult::summary() const
{
    QStringList lines{QStringLiteral("写入 %1 条评语").arg(written)};
    SkippedSheetRow::appendSummary(lines, skipped);
    return lines.join(QLatin1Char('\n'));
}
