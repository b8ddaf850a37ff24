#pragma once

#include <QDate>
#include <QString>
#include <optional>

// The period a statistics screen covers, counted back from today (today
// included): the last 7, 30 or 90 days, or every record. The attendance and
// mistake statistics share it; a chip's number is the raw value.
enum class StatsRange { Days7 = 0, Days30 = 1, Days90 = 2, All = 3 };

namespace StatsRanges {

// In chip order.
inline constexpr StatsRange all[] = {StatsRange::Days7, StatsRange::Days30, StatsRange::Days90, StatsRange::All};

// "近 7 天", "近 30 天", "近 3 个月", "全部".
QString title(StatsRange range);
// The first day included, "yyyy-MM-dd"; none for All.
std::optional<QString> startDateString(StatsRange range, const QDate& today);

} // namespace StatsRanges
