#pragma once

#include "countdowns/CountdownRecord.h"

#include <QHash>
#include <QList>
#include <QString>

class StudentShownName;

// The titles the countdown list, its hero and the status line show. A
// countdown of one student whose title names her ("刘洋的生日") carries her
// number beside it, "刘洋的生日（2024004）", wherever the student's name does:
// where another student of the class bears it (StudentShownName), whatever
// the other countdowns are; where she is gone while a present student bears
// her name, it says so, "刘洋（已删除）的生日". The stored title stays as the
// teacher or the import wrote it.
namespace CountdownShownTitles {

// Record id → the title to show.
QHash<QString, QString> of(const QList<CountdownRecord>& records, const StudentShownName& names);
// The same with the current class's students, those who left it included;
// the stored titles where the roster cannot be read.
QHash<QString, QString> ofCurrentClass(const QList<CountdownRecord>& records);

} // namespace CountdownShownTitles
