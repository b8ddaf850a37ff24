#pragma once

#include "storage/StudentListItem.h"

#include <QHash>
#include <QList>
#include <QString>

// The students of a list keyed by local id, as screens and exports look a
// student up; a student's name as shown comes from StudentShownName.
namespace StudentIndex {

QHash<QString, StudentListItem> byId(const QList<StudentListItem>& students);

} // namespace StudentIndex
