#pragma once

#include "todos/TodoRepeat.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Reads a to-do spoken (or typed) in Chinese: its due time, repeat rule, the
// weekday of a weekly repeat and the students it names. Everything that
// depends on the time takes `now`; nothing is kept between calls.
namespace TodoVoiceTimeParser {

// What parseTime found: a due time, a time that has already passed (with the
// message for the teacher), or nothing.
struct TimeParse {
    enum class Kind { Due, Past, None };
    Kind kind = Kind::None;
    QDateTime due;
    QString message;

    static TimeParse dueAt(const QDateTime& due) { return {Kind::Due, due, {}}; }
    static TimeParse past(const QString& message) { return {Kind::Past, {}, message}; }
    static TimeParse none() { return {}; }
};

TimeParse parseTime(const QString& text, const QDateTime& now);
// The first due of a to-do from its repeat rule, the due parseTime found, the
// current time and a weekly weekday (1 = Sunday … 7 = Saturday).
std::optional<QDateTime> firstDue(TodoRepeat rule, const std::optional<QDateTime>& clockDue, const QDateTime& now,
                                  std::optional<int> weekday);
TodoRepeat parseRepeat(const QString& text);
// The one weekday a weekly repeat names (1 = Sunday … 7 = Saturday); nothing for a span of days.
std::optional<int> weeklyWeekday(const QString& text);
// The ids of the current class's students whose names (two characters or
// more) the text holds, longer names first so 张小明 hides the 小明 in it. A
// name with a 学号 beside it (刘洋（2024017）, 刘洋 2024017) is that student's;
// a name two students share, written alone, is the first's by 学号.
QStringList matchStudents(const QString& text);

// Full-width digits and colon, traditional forms and spoken synonyms made
// plain, white space removed, and a dotted clock (10.30) written with a colon.
QString normalize(const QString& text);
// The spans (location, length in UTF-16 code units) of the clocks of a text.
QList<std::pair<qsizetype, qsizetype>> clockRanges(const QString& text);
// The text names a day.
bool dateWordPresent(const QString& text);

} // namespace TodoVoiceTimeParser
