#include "seating/SeatingExcelImportResult.h"

#include <QStringList>

QString SeatingExcelImportResult::summary() const
{
    constexpr qsizetype listed = 8;
    QStringList lines{QStringLiteral("已安排 %1 个座位").arg(placed)};
    if (blocked > 0) {
        lines.append(QStringLiteral("标记不排 %1 格").arg(blocked));
    }
    if (!skipped.isEmpty()) {
        lines.append(QStringLiteral("跳过 %1 行：").arg(skipped.size()));
        for (qsizetype i = 0; i < std::min(listed, skipped.size()); ++i) {
            lines.append(QStringLiteral("第%1行：").arg(skipped.at(i).row) + skipped.at(i).reason);
        }
        if (skipped.size() > listed) {
            lines.append(QStringLiteral("…其余 %1 行略").arg(skipped.size() - listed));
        }
    }
    return lines.join(u'\n');
}
