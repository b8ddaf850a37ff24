#pragma once

#include "countdowns/CountdownRecord.h"

#include <QHash>
#include <QList>
#include <QString>

// The titles the countdown list shows. Two students of one name give two
// birthdays titled alike ("刘洋的生日"): such a title carries its student's
// number beside it on the list, "刘洋的生日（2024004）", while the stored title
// stays as the teacher or the import wrote it.
namespace CountdownShownTitles {

// Record id → the title to show; `numbersById` is the class's student id → 学号.
QHash<QString, QString> of(const QList<CountdownRecord>& records, const QHash<QString, QString>& numbersById);
// The same with the numbers of the current class's students; the stored
// titles where the roster cannot be read.
QHash<QString, QString> ofCurrentClass(const QList<CountdownRecord>& records);

} // namespace CountdownShownTitles
