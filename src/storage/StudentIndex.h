#pragma once

#include "storage/StudentListItem.h"

#include <QHash>
#include <QList>
#include <QString>

// The students of a list keyed by local id, as screens and exports look a
// student or a name up.
namespace StudentIndex {

QHash<QString, StudentListItem> byId(const QList<StudentListItem>& students);
QHash<QString, QString> namesById(const QList<StudentListItem>& students);
// Each student's name as StudentShownName writes it among `students` (the
// class's roster): with the number where another of them bears the name.
QHash<QString, QString> shownNamesById(const QList<StudentListItem>& students);

} // namespace StudentIndex
