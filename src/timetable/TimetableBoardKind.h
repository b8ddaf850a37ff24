#pragma once

#include "storage/CodedCases.h"

#include <array>

// What a timetable board is to its class: the class timetable, the teacher's
// personal timetable, or one the teacher added.
enum class TimetableBoardKind { ClassBoard, Personal, Custom };

// Each with the title a new board of the kind takes.
inline constexpr std::array<CodedCase<TimetableBoardKind>, 3> timetableBoardKindCases{{
    {TimetableBoardKind::ClassBoard, "class", "班级课表"},
    {TimetableBoardKind::Personal, "personal", "个人课表"},
    {TimetableBoardKind::Custom, "custom", "自定义课表"},
}};

struct TimetableBoardKinds : CodedCases<timetableBoardKindCases> {};
