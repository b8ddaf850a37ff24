#pragma once

#include "storage/BuiltInKinds.h"

#include <array>

// The eight built-in work-log kinds, in the order of the built-in list.
enum class WorkLogKind { HomeVisit, ParentTalk, ClassMeeting, Activity, Meeting, DutyGuard, Paperwork, Other };

// The kind id ("homeVisit", "parentTalk" …), built-in title and colour.
inline constexpr std::array<BuiltInKind<WorkLogKind>, 8> workLogKindCases{{
    {WorkLogKind::HomeVisit, "homeVisit", "家访/约谈", 0x0D9488},
    {WorkLogKind::ParentTalk, "parentTalk", "家长沟通", 0x2563EB},
    {WorkLogKind::ClassMeeting, "classMeeting", "主题班会", 0x7C3AED},
    {WorkLogKind::Activity, "activity", "班级活动", 0xEA580C},
    {WorkLogKind::Meeting, "meeting", "教研/会议", 0x4F46E5},
    {WorkLogKind::DutyGuard, "dutyGuard", "值班/护导", 0x0284C7},
    {WorkLogKind::Paperwork, "paperwork", "材料事务", 0x64748B},
    {WorkLogKind::Other, "other", "其他", 0x6B7280},
}};

struct WorkLogKinds : BuiltInKinds<workLogKindCases> {};
