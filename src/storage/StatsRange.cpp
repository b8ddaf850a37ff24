/*
 * Keeps each period's title and length in one table, and both functions look up their row there by
 * case.
 */
#include "storage/StatsRange.h"

#include "storage/CaseTable.h"
#include "storage/StudentDateFormat.h"

#include <array>

namespace {

struct StatsRangeRow {
    StatsRange value;
    const char* title;
    // How many days back the period reaches; 0 for every record.
    int days;
};

constexpr std::array<StatsRangeRow, 4> statsRangeRows{{
    {StatsRange::Days7, "近 7 天", 7},
    {StatsRange::Days30, "近 30 天", 30},
    {StatsRange::Days90, "近 3 个月", 90},
    {StatsRange::All, "全部", 0},
}};

} // namespace

namespace StatsRanges {

QString title(StatsRange range)
{
    return QString::fromUtf8(rowOf(statsRangeRows, range).title);
}

std::optional<QString> startDateString(StatsRange range, const QDate& today)
{
    const int days = rowOf(statsRangeRows, range).days;
    if (days == 0) {
        return std::nullopt;
    }
    // Today is itself one of the days, hence the 1: with 7 days on the 10th of a month, adding -6
    // gives the 4th.
    return StudentDateFormat::day(today.addDays(1 - days));
}

} // namespace StatsRanges
