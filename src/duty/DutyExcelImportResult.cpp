#include "duty/DutyExcelImportResult.h"

#include <QStringList>

namespace {

constexpr int kListedSkips = 8;

} // namespace

QString DutyExcelImportResult::summary() const
{
    QStringList lines{QStringLiteral("写入 %1 个小组、%2 名成员").arg(groupsWritten).arg(membersWritten)};
    if (!skipped.isEmpty()) {
        lines.append(QStringLiteral("跳过 %1 行：").arg(skipped.size()));
    }
    for (const SkippedRow& row : skipped.mid(0, kListedSkips)) {
        lines.append(QStringLiteral("第%1行：%2").arg(row.row).arg(row.reason));
    }
    if (skipped.size() > kListedSkips) {
        lines.append(QStringLiteral("…其余 %1 行略").arg(skipped.size() - kListedSkips));
    }
    return lines.join(QLatin1Char('\n'));
}
