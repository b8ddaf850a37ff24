#include "grades/GradeExcelImportResult.h"

#include <QStringList>

namespace {

constexpr int kListedSkips = 8;

} // namespace

QString GradeExcelImportResult::summary() const
{
    QStringList lines{QStringLiteral("写入 %1 条成绩").arg(scoresWritten)};
    if (examCreated > 0) {
        lines.append(QStringLiteral("新建考试 %1 场").arg(examCreated));
    }
    if (examUpdated > 0) {
        lines.append(QStringLiteral("更新已有考试 %1 场").arg(examUpdated));
    }
    if (!skipped.isEmpty()) {
        lines.append(QStringLiteral("跳过 %1 行：").arg(skipped.size()));
        for (const SkippedRow& row : skipped.mid(0, kListedSkips)) {
            lines.append(QStringLiteral("第%1行：").arg(row.row) + row.reason);
        }
        if (skipped.size() > kListedSkips) {
            lines.append(QStringLiteral("…其余 %1 行略").arg(skipped.size() - kListedSkips));
        }
    }
    return lines.join(QLatin1Char('\n'));
}
