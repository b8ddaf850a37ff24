/*
 * Throws unless the student is a live one of the current class.
 */
#include "storage/StudentPresence.h"

#include "storage/ClassStore.h"
#include "storage/SQLiteDatabase.h"
#include "storage/StudentStoreError.h"

namespace StudentPresence {

void requireLive(const QString& studentLocalId)
{
    // Comes first so that having no current class fails before the database is asked.
    const QString classId = ClassStore::shared().requireCurrentClassId();
    // The owner condition makes a student of another class count as not found, just like a deleted
    // one.
    const auto live = SQLiteDatabase::shared().query(
        QStringLiteral(
            "SELECT 1 FROM students WHERE local_id = ? AND owner_user_id = ? AND deleted_at IS NULL "
            "LIMIT 1"),
        {SQLiteValue::text(studentLocalId), SQLiteValue::text(classId)}, mapFirstColumnInt);
    if (live.isEmpty()) {
        throw StudentStoreError(StudentStoreError::Case::NotFound);
    }
}

} // namespace StudentPresence
