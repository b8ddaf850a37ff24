#include "comments/CommentExcelImportResult.h"

#include <QStringList>
#include <algorithm>

namespace {

// The alert shows this many skipped rows by name; the rest only as a count.
constexpr qsizetype kListedSkippedComments = 8;

} // namespace

QString CommentExcelImportResult::summary() const
{
    QStringList lines{QStringLiteral("写入 %1 条评语").arg(written)};
    if (!skipped.isEmpty()) {
        lines << QStringLiteral("跳过 %1 行：").arg(skipped.size());
        for (const SkippedRow& skip : skipped.first(std::min(kListedSkippedComments, skipped.size()))) {
            lines << QStringLiteral("第%1行：%2").arg(skip.row).arg(skip.reason);
        }
        if (skipped.size() > kListedSkippedComments) {
            lines << QStringLiteral("…其余 %1 行略").arg(skipped.size() - kListedSkippedComments);
        }
    }
    return lines.join(QLatin1Char('\n'));
}
