#include "spreadsheet/SkippedSheetRow.h"

#include <QStringList>
#include <algorithm>

namespace {

// A summary names this many skipped rows; the rest only as a count.
constexpr qsizetype kListedSkippedRows = 8;

} // namespace

QString SkippedSheetRow::line() const
{
    if (column.isEmpty()) {
        return QStringLiteral("第%1行：").arg(row) + reason;
    }
    return QStringLiteral("第%1行「").arg(row) + column + QStringLiteral("」：") + reason;
}

void SkippedSheetRow::appendSummary(QStringList& lines, const QList<SkippedSheetRow>& rows,
                                    const QString& head, const QString& rest)
{
    if (rows.isEmpty()) {
        return;
    }
    lines << head.arg(rows.size());
    for (const SkippedSheetRow& skip : rows.first(std::min(kListedSkippedRows, rows.size()))) {
        lines << skip.line();
    }
    if (rows.size() > kListedSkippedRows) {
        lines << rest.arg(rows.size() - kListedSkippedRows);
    }
}

QString SkippedSheetRow::refusal(const QList<SkippedSheetRow>& rows, const QString& head)
{
    QStringList lines;
    appendSummary(lines, rows, head);
    return lines.join(QLatin1Char('\n'));
}
