// Loading and saving a whole student: the profile with guardians, health,
// residence and custom values, written in one transaction.
#include "storage/ClassStore.h"
#include "storage/RecordColumns.h"
#include "storage/RecordSyncFields.h"
#include "storage/StoreDatabase.h"
#include "storage/StudentAggregate.h"
#include "storage/StudentNumber.h"
#include "storage/StudentRows.h"
#include "storage/StudentStore.h"
#include "storage/StudentStoreError.h"
#include "storage/StudentValidation.h"
#include "storage/TextCleanup.h"

#include <QSet>

namespace {

// What is stored of a student before a save changes it.
struct StoredStudent {
    // Empty when the student is new. The other members then stay empty as well, and the save
    // treats each part as a first write.
    std::optional<StudentProfile> profile;
    // Deleted guardians are included, so a guardian saved again under an old id continues from
    // that row's sync state.
    QList<GuardianRecord> guardians;
    std::optional<HealthRecord> health;
    std::optional<ResidenceRecord> residence;
    // Holds deleted values too, for storedValueFor to match against.
    QList<StudentCustomValue> customValues;
};

QList<GuardianRecord> guardiansIncludingDeleted(const QString& studentLocalId)
{
    return db().query(QStringLiteral("SELECT ") + StudentRows::guardianTable().selectList() +
                          QStringLiteral(" FROM student_guardians WHERE student_local_id = ?"),
                      {SQLiteValue::text(studentLocalId)}, StudentRows::mapGuardian);
}

// Reads what a save needs of the stored student. A student stored under
// another class is not this class's to change: saving it would move the row
// and leave its marks and scores behind.
StoredStudent readStoredStudent(const QString& localId, const QString& classId)
{
    StoredStudent stored;
    // The look-up leaves out the class on purpose: with it, a student of another class would seem
    // not to exist and be saved as new under the same id.
    stored.profile = StudentRows::profileWhere(QStringLiteral("local_id = ?"), {SQLiteValue::text(localId)});
    if (!stored.profile) {
        return stored;
    }
    if (stored.profile->ownerUserId != classId) {
        throw StudentStoreError(StudentStoreError::Case::NotFound);
    }
    stored.guardians = guardiansIncludingDeleted(localId);
    stored.health = StudentRows::healthOf(localId);
    stored.residence = StudentRows::residenceOf(localId);
    stored.customValues = StudentStore::shared().listCustomValues(localId, true);
    return stored;
}

// Throws if another live student of the class has this number. The student's own row is left out,
// so saving with an unchanged number passes. The profile must already carry its class and its
// cleaned number, since both are compared as they stand.
void requireNumberFreeLocked(const StudentProfile& profile)
{
    const auto taken = db().queryLocked(
        QStringLiteral(
            "SELECT 1 FROM students WHERE owner_user_id = ? AND student_no = ? AND deleted_at IS NULL "
            "AND local_id <> ? LIMIT 1"),
        {SQLiteValue::text(profile.ownerUserId), SQLiteValue::text(profile.studentNo),
         SQLiteValue::text(profile.localId)},
        mapFirstColumnInt);
    if (!taken.isEmpty()) {
        throw StudentStoreError(StudentStoreError::Case::DuplicateStudentNo);
    }
}

// A guardian's name finds the student in the roster's search and a relation
// typed once is offered again, so both are kept as the names are; the phone
// too, so a number of invisible marks alone counts as none.
void cleanGuardianNames(QList<GuardianRecord>& guardians)
{
    for (GuardianRecord& guardian : guardians) {
        guardian.name = TextCleanup::cleanedName(guardian.name);
        guardian.phone = TextCleanup::cleanedName(guardian.phone);
        guardian.relation = GuardianRelation(TextCleanup::cleanedName(guardian.relation.rawValue()));
    }
}

// Whether the row is removed or only marked follows from its stored sync state.
void removeGuardianLocked(const GuardianRecord& guardian, qint64 now)
{
    RecordSync::deleteOrMarkLocked(QStringLiteral("student_guardians"), guardian.localId,
                                   storedSyncRowOf(guardian), now);
}

// Makes the stored guardians match the list given. With a and b stored and b and c passed in, a is
// removed or marked, b is updated at position 0 and c is added at position 1.
void writeGuardiansLocked(QList<GuardianRecord> guardians, const QList<GuardianRecord>& stored,
                          const QString& studentId, qint64 now)
{
    QSet<QString> keptIds;
    for (const GuardianRecord& guardian : guardians) {
        keptIds.insert(guardian.localId);
    }
    for (const GuardianRecord& old : stored) {
        // Guardians already marked deleted are passed over, so their deletion is not recorded a
        // second time.
        if (!old.deletedAt && !keptIds.contains(old.localId)) {
            removeGuardianLocked(old, now);
        }
    }
    for (qsizetype position = 0; position < guardians.size(); ++position) {
        GuardianRecord& guardian = guardians[position];
        // Stays empty for a guardian whose id is not stored, which makes nextSyncFields treat it
        // as new.
        std::optional<RecordSync::StoredSyncRow> previous;
        for (const GuardianRecord& old : stored) {
            if (old.localId == guardian.localId) {
                previous = storedSyncRowOf(old);
                break;
            }
        }
        guardian.studentLocalId = studentId;
        // The position in the list becomes the stored order, so the first guardian gets 0. The
        // roster shows the live guardian with the lowest order, so reordering the list changes who
        // is shown there.
        guardian.sortOrder = static_cast<int>(position);
        applySyncFields(guardian, RecordSync::nextSyncFields(previous, now, guardian.serverId));
        StudentRows::upsertGuardianLocked(guardian);
    }
}

// Ties a health or residence record to the student's one stored row,
// whatever id the record arrived with, and sets its bookkeeping for the write.
template <typename Record>
void settlePerStudentRow(Record& record, const std::optional<Record>& stored, const QString& studentId,
                         qint64 now)
{
    // Without taking over the stored id, a record that arrived with a different one would be
    // written as a second row for the same student.
    if (stored) {
        record.localId = stored->localId;
    }
    record.studentLocalId = studentId;
    applySyncFields(record, RecordSync::nextSyncFields(storedSyncRowIfAny(stored), now, record.serverId));
}

void writeHealthLocked(HealthRecord health, const std::optional<HealthRecord>& stored,
                       const QString& studentId, qint64 now)
{
    settlePerStudentRow(health, stored, studentId, now);
    StudentRows::upsertHealthLocked(health);
}

void writeResidenceLocked(ResidenceRecord residence, const std::optional<ResidenceRecord>& stored,
                          const QString& studentId, qint64 now)
{
    // Dormitory details only belong to boarders. Clearing them here keeps an old room or bed from
    // staying behind once a student stops boarding.
    if (residence.residenceType != ResidenceType::Boarding) {
        residence.dormBuilding.reset();
        residence.dormRoom.reset();
        residence.bedNo.reset();
    }
    settlePerStudentRow(residence, stored, studentId, now);
    StudentRows::upsertResidenceLocked(residence);
}

} // namespace

StudentAggregate StudentStore::load(const QString& localId)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    const auto profile = StudentRows::profileWhere(QStringLiteral("local_id = ? AND owner_user_id = ?"),
                                                   {SQLiteValue::text(localId), SQLiteValue::text(classId)});
    // The query does not filter deleted students, so a marked one is found and has to be refused
    // here.
    if (!profile || profile->deletedAt) {
        throw StudentStoreError(StudentStoreError::Case::NotFound);
    }
    // Health and residence start out blank, so the caller gets usable records even when nothing is
    // stored; the stored ones replace them below.
    StudentAggregate aggregate{
        *profile, {}, HealthRecord::blank(localId), ResidenceRecord::blank(localId), {}, {}, {}, {}};
    aggregate.guardians = db().query(QStringLiteral("SELECT ") + StudentRows::guardianTable().selectList() +
                                         QStringLiteral(" FROM student_guardians WHERE student_local_id = ? "
                                                        "AND deleted_at IS NULL ORDER BY sort_order ASC"),
                                     {SQLiteValue::text(localId)}, StudentRows::mapGuardian);
    if (auto health = StudentRows::healthOf(localId)) {
        aggregate.health = *health;
    }
    if (auto residence = StudentRows::residenceOf(localId)) {
        aggregate.residence = *residence;
    }
    aggregate.attendance = listAttendance(localId, false);
    aggregate.scores = listScores(localId, false);
    aggregate.behaviors = listBehaviors(localId, false);
    aggregate.customValues = listCustomValues(localId, false);
    return aggregate;
}

// Takes its own copy of the student, so the cleaning and bookkeeping do not reach the caller's
// object. The steps depend on their order: clean, validate, read what is stored, work out the sync
// fields, then write everything in one transaction.
void StudentStore::save(StudentAggregate aggregate)
{
    StudentProfile& profile = aggregate.profile;
    // Cleaning comes before validation so that the checks see the text that will be stored; a name
    // made up only of characters that cleaning removes is then checked as empty.
    profile.name = TextCleanup::cleanedName(profile.name);
    profile.studentNo = StudentNumber::cleaned(profile.studentNo);
    cleanGuardianNames(aggregate.guardians);
    StudentValidation::validate(aggregate);
    const QString classId = ClassStore::shared().requireCurrentClassId();
    profile.ownerUserId = classId;
    const qint64 now = RecordSync::nowMs();
    // Reads the old state before anything is overwritten, and throws if the student belongs to
    // another class.
    const StoredStudent stored = readStoredStudent(profile.localId, classId);
    applySyncFields(profile,
                    RecordSync::nextSyncFields(storedSyncRowIfAny(stored.profile), now, profile.serverId));

    db().transaction([&] {
        // The number is checked inside the transaction and ahead of the first write, so a
        // duplicate stops the save before any row changes.
        requireNumberFreeLocked(profile);
        // The student row is written before the rows that refer to it by id.
        StudentRows::upsertStudentLocked(profile);
        writeGuardiansLocked(aggregate.guardians, stored.guardians, profile.localId, now);
        writeHealthLocked(aggregate.health, stored.health, profile.localId, now);
        writeResidenceLocked(aggregate.residence, stored.residence, profile.localId, now);
        upsertCustomValuesLocked(aggregate.customValues, profile.localId, classId, now, stored.customValues);
    });
}
