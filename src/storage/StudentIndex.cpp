#include "storage/StudentIndex.h"

#include "storage/StudentShownName.h"

namespace StudentIndex {

QHash<QString, StudentListItem> byId(const QList<StudentListItem>& students)
{
    QHash<QString, StudentListItem> index;
    for (const StudentListItem& student : students) {
        index.insert(student.localId, student);
    }
    return index;
}

QHash<QString, QString> namesById(const QList<StudentListItem>& students)
{
    QHash<QString, QString> names;
    for (const StudentListItem& student : students) {
        names.insert(student.localId, student.name);
    }
    return names;
}

QHash<QString, QString> shownNamesById(const QList<StudentListItem>& students)
{
    const StudentShownName shown(students);
    QHash<QString, QString> names;
    for (const StudentListItem& student : students) {
        names.insert(student.localId, shown.of(student));
    }
    return names;
}

} // namespace StudentIndex
