#pragma once

#include <QString>
#include <optional>

// What a timetable board is to its class: the class timetable, the teacher's
// personal timetable, or one the teacher added.
enum class TimetableBoardKind { ClassBoard, Personal, Custom };

namespace TimetableBoardKinds {

// "class", "personal", "custom".
QString rawValue(TimetableBoardKind kind);
std::optional<TimetableBoardKind> fromRawValue(const QString& raw);
// "班级课表", "个人课表", "自定义课表".
QString defaultTitle(TimetableBoardKind kind);

} // namespace TimetableBoardKinds
