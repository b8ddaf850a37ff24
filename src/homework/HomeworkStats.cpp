/*
 * Builds the one-line summary from total and missing alone.
 */
#include "homework/HomeworkStats.h"

#include <algorithm>

QString HomeworkStats::summary() const
{
    if (total == 0) {
        return QStringLiteral("还没有学生");
    }
    if (missing == 0) {
        return QStringLiteral("已交齐 %1/%2").arg(std::max(0, total)).arg(total);
    }
    // With total 2 and missing 3, the clamp shows 0 handed in rather than -1.
    return QStringLiteral("已交 %1/%2  ·  未交 %3").arg(std::max(0, total - missing)).arg(total).arg(missing);
}
