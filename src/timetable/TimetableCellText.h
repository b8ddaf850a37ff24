#pragma once

#include "timetable/TimetableLesson.h"

#include <QList>
#include <QString>

// What a cell of the week grid says, on screen and in the exported sheet: one
// lesson with its week mark and its room and teacher on a second line; several
// as up to three marked subject lines; nothing for none.
namespace TimetableCellText {

QString of(const QList<TimetableLesson>& lessons);
// "语文·单", "数学" (every week), "体育·1,3,5,6,7,8".
QString markedSubject(const TimetableLesson& lesson);

} // namespace TimetableCellText
