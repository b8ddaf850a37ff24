/*
 * Turns a student list into a hash for lookup by local id.
 */
#include "storage/StudentIndex.h"

namespace StudentIndex {

QHash<QString, StudentListItem> byId(const QList<StudentListItem>& students)
{
    QHash<QString, StudentListItem> index;
    for (const StudentListItem& student : students) {
        // Of two students with the same id, the later replaces the earlier.
        index.insert(student.localId, student);
    }
    return index;
}

} // namespace StudentIndex
