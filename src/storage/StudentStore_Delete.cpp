// Deleting a student with everything the store keeps about them.
#include "platform/AppPaths.h"
#include "storage/ClassStore.h"
#include "storage/RecordSync.h"
#include "storage/RecordSyncFields.h"
#include "storage/StoreDatabase.h"
#include "storage/StudentProfile.h"
#include "storage/StudentRows.h"
#include "storage/StudentStore.h"
#include "storage/StudentStoreError.h"

#include <mutex>

namespace {

// Child tables in the order their rows go when the student is removed; every
// table referring to students comes before the student row itself.
const QStringList removalOrder{
    QStringLiteral("mistake_records"),       QStringLiteral("student_behaviors"),
    QStringLiteral("student_scores"),        QStringLiteral("student_attendance"),
    QStringLiteral("student_health"),        QStringLiteral("student_residence"),
    QStringLiteral("student_custom_values"), QStringLiteral("student_guardians"),
};

// The order in which live child rows are marked when the student is kept as
// deleted.
const QStringList markingOrder{
    QStringLiteral("student_guardians"), QStringLiteral("student_health"),
    QStringLiteral("student_residence"), QStringLiteral("student_attendance"),
    QStringLiteral("student_scores"),    QStringLiteral("student_behaviors"),
    QStringLiteral("mistake_records"),   QStringLiteral("student_custom_values"),
};

std::mutex photoRemoverMutex;
StudentStore::MistakePhotoRemover photoRemover;

StudentStore::MistakePhotoRemover currentPhotoRemover()
{
    std::lock_guard lock(photoRemoverMutex);
    return photoRemover;
}

// Mistake records made for this student alone (not those naming several
// students), marked ones included. Their photos go after the deletion commits;
// a failed look-up only means no photos are removed.
QStringList ownMistakeRecordIds(const QString& studentId)
{
    try {
        return db().query(QStringLiteral("SELECT local_id FROM mistake_records WHERE student_local_id = ?"),
                          {SQLiteValue::text(studentId)}, [](const SQLiteRow& row) { return row.text(0); });
    } catch (const SQLiteError&) {
        return {};
    }
}

void removeMistakePhotos(const QString& classId, const QStringList& recordIds)
{
    const StudentStore::MistakePhotoRemover remover = currentPhotoRemover();
    if (!remover || !AppPaths::isSafePathComponent(classId)) {
        return;
    }
    for (const QString& recordId : recordIds) {
        // Ids come from the database, which a restored backup may have filled:
        // only plain names are handed on, so no path can leave the class folder.
        if (AppPaths::isSafePathComponent(recordId)) {
            remover(classId, recordId);
        }
    }
}

} // namespace

void StudentStore::setMistakePhotoRemover(MistakePhotoRemover remover)
{
    std::lock_guard lock(photoRemoverMutex);
    photoRemover = std::move(remover);
}

void StudentStore::deleteStudent(const QString& localId)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    const qint64 now = RecordSync::nowMs();
    const auto profile = StudentRows::profileWhere(QStringLiteral("local_id = ? AND owner_user_id = ?"),
                                                   {SQLiteValue::text(localId), SQLiteValue::text(classId)});
    if (!profile) {
        throw StudentStoreError(StudentStoreError::Case::NotFound);
    }
    const RecordSync::StoredSyncRow stored = storedSyncRowOf(*profile);
    const QStringList mistakeIds = ownMistakeRecordIds(localId);
    const bool remove = RecordSync::deleteRemovesRow(stored);

    db().transaction([&] {
        if (remove) {
            for (const QString& table : removalOrder) {
                RecordSync::removeOrMarkChildrenLocked(table, QStringLiteral("student_local_id"), localId,
                                                       true, now);
            }
            RecordSync::deleteOrMarkLocked(QStringLiteral("students"), localId, stored, now);
            return;
        }
        RecordSync::deleteOrMarkLocked(QStringLiteral("students"), localId, stored, now);
        for (const QString& table : markingOrder) {
            RecordSync::removeOrMarkChildrenLocked(table, QStringLiteral("student_local_id"), localId, false,
                                                   now);
        }
    });
    removeMistakePhotos(classId, mistakeIds);
}
