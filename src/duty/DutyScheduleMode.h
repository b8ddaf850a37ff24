#pragma once

#include <QString>
#include <optional>

// How groups take their turns.
enum class DutyScheduleMode {
    GroupRotate, // one group a day, the next group the next day
    Weekday,     // Monday to Friday each have their group, weekends none
    WithinGroup, // every group every day; roles rotate inside each group
};

namespace DutyScheduleModes {

inline constexpr DutyScheduleMode all[] = {DutyScheduleMode::GroupRotate, DutyScheduleMode::Weekday,
                                           DutyScheduleMode::WithinGroup};

// "group_rotate", "weekday", "within_group".
QString code(DutyScheduleMode mode);
std::optional<DutyScheduleMode> fromCode(const QString& code);
// "整组轮班", "按周固定", "组内轮岗".
QString title(DutyScheduleMode mode);

} // namespace DutyScheduleModes
