#pragma once

#include <QString>
#include <optional>

struct TeacherTodo;

// The second line of a to-do row: "已逾期 · <due>  ·  提前 15 分钟  ·  已写入日历
// ·  关联 张三、李四", "已完成" first for a done one, "未设置时间" when nothing applies.
namespace TodoMetaLine {

QString text(const TeacherTodo& todo, const std::optional<QString>& studentNames);

} // namespace TodoMetaLine
