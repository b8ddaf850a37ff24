#pragma once

#include <QSet>
#include <QString>
#include <optional>

// Custom week lists such as "1,3,5-8": which weeks they name, their stored
// form and their display form.
namespace TimetableWeekCustom {

// The lesson span of a total: held within 1 … 40 (0 or less gives 1).
int lessonSpan(int totalWeeks);
// The weeks the list names within 1 … the lesson span. "，" counts as ",";
// "a-b" (also with "–" or "—") is a range in either order; pieces that do not
// read are ignored.
QSet<int> parse(const std::optional<QString>& text, int totalWeeks);
// The weeks ascending, joined by ","; none when the list names no week.
std::optional<QString> normalize(const std::optional<QString>& text, int totalWeeks);
// As normalize() within 30 weeks, the empty text when no week is named.
QString display(const std::optional<QString>& text);
// Ascending weeks joined by ",".
QString joined(const QSet<int>& weeks);

} // namespace TimetableWeekCustom
