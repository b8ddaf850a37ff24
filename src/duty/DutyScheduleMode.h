#pragma once

#include "storage/CodedCases.h"

#include <array>

// How groups take their turns.
enum class DutyScheduleMode {
    GroupRotate, // one group a day, the next group the next day
    Weekday,     // Monday to Friday each have their group, weekends none
    WithinGroup, // every group every day; roles rotate inside each group
};

inline constexpr std::array<CodedCase<DutyScheduleMode>, 3> dutyScheduleModeCases{{
    {DutyScheduleMode::GroupRotate, "group_rotate", "整组轮班"},
    {DutyScheduleMode::Weekday, "weekday", "按周固定"},
    {DutyScheduleMode::WithinGroup, "within_group", "组内轮岗"},
}};

struct DutyScheduleModes : CodedCases<dutyScheduleModeCases> {};
