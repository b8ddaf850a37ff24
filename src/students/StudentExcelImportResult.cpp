#include "students/StudentExcelImportResult.h"

#include <QStringList>
#include <algorithm>

namespace {

// The alert names this many skipped rows; the rest only as a count.
constexpr qsizetype kListedSkips = 8;

} // namespace

QString StudentExcelImportResult::summary() const
{
    QStringList lines{QStringLiteral("新增 %1 人，更新 %2 人").arg(created).arg(updated)};
    if (!skipped.isEmpty()) {
        lines << QStringLiteral("跳过 %1 行：").arg(skipped.size());
        for (const SkippedRow& skip : skipped.first(std::min(kListedSkips, skipped.size()))) {
            lines << QStringLiteral("第%1行：%2").arg(skip.row).arg(skip.reason);
        }
        if (skipped.size() > kListedSkips) {
            lines << QStringLiteral("…其余 %1 行略").arg(skipped.size() - kListedSkips);
        }
    }
    return lines.join(QLatin1Char('\n'));
}
