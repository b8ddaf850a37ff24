/*
 * Sorts a scanned text into one of four outcomes by testing in order the payload form, the class
 * id and the listed students, so a student id is compared only once the class matches.
 */
#include "homework/StudentQRLookup.h"

#include "homework/StudentQRPayload.h"
#include "storage/ClassStore.h"

namespace StudentQRLookup {

Result resolve(const QString& text, const QList<StudentListItem>& students)
{
    const std::optional<StudentQRPayload::Hit> hit = StudentQRPayload::decode(text);
    if (!hit) {
        return {Result::Kind::Invalid, {}};
    }
    const QString classId = ClassStore::shared().currentClassId();
    if (classId.isEmpty() || hit->classId != classId) {
        return {Result::Kind::OtherClass, {}};
    }
    // The first match wins and is returned as a copy.
    for (const StudentListItem& student : students) {
        if (student.localId == hit->studentLocalId) {
            return {Result::Kind::Student, student};
        }
    }
    return {Result::Kind::NotInClass, {}};
}

} // namespace StudentQRLookup
