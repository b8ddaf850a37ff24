/*
 * Words the outcome of a timetable import for the teacher. The lesson count comes first, then a
 * line about lessons on days the board does not show, if there are some, then the skipped rows.
 */
#include "timetable/TimetableExcelImportResult.h"

#include "timetable/TimetableWeekday.h"

#include <QStringList>

namespace {

QString daysWord(int days)
{
    // Two words are enough: a seven-day board has no day out of sight, so this is reached with
    // five or six.
    return days <= 5 ? QStringLiteral("五") : QStringLiteral("六");
}

// Saturday shows from six days on, Sunday only with seven.
QString outOfSightLine(int boardDays, const QMap<int, int>& counts)
{
    QStringList days;
    // QMap runs in key order, which puts Saturday (6) before Sunday (7).
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const auto weekday = TimetableWeekday::fromRawValue(it.key());
        days.append(QStringLiteral("%1 节在").arg(it.value()) + (weekday ? weekday->label() : QString()));
    }
    const bool sunday = counts.contains(TimetableWeekday::Sunday);
    return QStringLiteral("其中 ") + days.join(QStringLiteral("、")) + QStringLiteral("，当前课表为") +
           daysWord(boardDays) + QStringLiteral("天制，切换为") +
           (sunday ? QStringLiteral("七天制") : QStringLiteral("六天或七天制")) + QStringLiteral("后可见");
}

} // namespace

QString TimetableExcelImportResult::summary() const
{
    QStringList lines{QStringLiteral("写入 %1 节课").arg(lessonsWritten)};
    if (!writtenOutOfSight.isEmpty()) {
        lines.append(outOfSightLine(boardDays, writtenOutOfSight));
    }
    SkippedSheetRow::appendSummary(lines, skipped);
    return lines.join(QChar(u'\n'));
}
