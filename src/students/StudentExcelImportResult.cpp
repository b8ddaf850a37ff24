#include "students/StudentExcelImportResult.h"

#include <QStringList>
#include <algorithm>

namespace {

// The alert names this many skipped rows; the rest only as a count.
constexpr qsizetype kListedStudentRows = 8;

// A count line, the first eight rows and how many more were left out.
void appendStudentRowLines(QStringList& lines, const QList<StudentExcelImportResult::SkippedRow>& rows, const QString& head,
                  const QString& rest)
{
    if (rows.isEmpty()) {
        return;
    }
    lines << head.arg(rows.size());
    for (const StudentExcelImportResult::SkippedRow& row : rows.first(std::min(kListedStudentRows, rows.size()))) {
        lines << QStringLiteral("第%1行：%2").arg(row.row).arg(row.reason);
    }
    if (rows.size() > kListedStudentRows) {
        lines << rest.arg(rows.size() - kListedStudentRows);
    }
}

} // namespace

QString StudentExcelImportResult::summary() const
{
    QStringList lines{QStringLiteral("新增 %1 人，更新 %2 人").arg(created).arg(updated)};
    appendStudentRowLines(lines, skipped, QStringLiteral("跳过 %1 行："), QStringLiteral("…其余 %1 行略"));
    appendStudentRowLines(lines, unreadCells, QStringLiteral("未识别 %1 处："), QStringLiteral("…其余 %1 处略"));
    return lines.join(QLatin1Char('\n'));
}
