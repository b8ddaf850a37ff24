/*
 * Writes whole records into the student tables, one insert-or-update per call. Each writer pairs a
 * column list, fixed in a static SQL text on first use, with a list of bound values in the same
 * order, and both end with the shared bookkeeping part. The SQL also names the columns an existing
 * row keeps. The writers for students, guardians, health, residence and custom values use
 * executeLocked() and rely on the caller's open transaction, while the custom field writer uses
 * execute() and stands on its own.
 */
#include "storage/StudentRowWriter.h"

#include "storage/GuardianRecord.h"
#include "storage/HealthRecord.h"
#include "storage/RecordSyncFields.h"
#include "storage/ResidenceRecord.h"
#include "storage/StoreDatabase.h"
#include "storage/StudentCustomField.h"
#include "storage/StudentCustomValue.h"
#include "storage/StudentProfile.h"
#include "storage/StudentRowReader.h"

namespace {

// Shared by the column lists and the kept-column lists, so that both spell these names
// identically.
const QString localIdColumn = QStringLiteral("local_id");
const QString createdAtColumn = QStringLiteral("created_at");

// Adds the bookkeeping columns after a table's own. withRecordTail() does the same for the values,
// so the two tails have to agree in order and length.
QStringList withTail(QStringList columns)
{
    return columns + RecordSync::recordTailColumns();
}

// Child rows keep the student they were first written for.
QStringList keptForChild()
{
    // If guardian row "g1" belongs to student "s1" and is written again with student "s2", its
    // name and phone change but it stays with "s1".
    return {localIdColumn, QStringLiteral("student_local_id"), createdAtColumn};
}

} // namespace

namespace StudentRowWriter {

void upsertStudentLocked(const StudentProfile& profile)
{
    // Columns outside the last list are overwritten when the row exists, owner_user_id and
    // server_id included. The caller must therefore pass a complete profile: an unset phone
    // replaces the stored one and is not read as "leave unchanged".
    static const QString sql = RecordSync::upsertSql(
        QStringLiteral("students"),
        withTail({localIdColumn, "server_id", "owner_user_id", "name", "gender", "student_no", "birthday",
                  "ethnicity", "id_card", "phone", "home_address", "family_situations", "family_note"}),
        {localIdColumn, createdAtColumn});
    // A blank ethnicity is stored as the value a missing one reads back as.
    const QString ethnicity =
        profile.ethnicity.trimmed().isEmpty() ? StudentRowReader::defaultEthnicity() : profile.ethnicity;
    // Values are matched to the thirteen columns above by position. A column added, removed or
    // moved there needs the same change here, or values land in the wrong columns. The enum goes
    // in as its stored code, and an empty situation list as NULL.
    db().executeLocked(
        sql,
        withRecordTail(SQLiteBinds{SQLiteValue::text(profile.localId), SQLiteValue::opt(profile.serverId),
                             SQLiteValue::text(profile.ownerUserId), SQLiteValue::text(profile.name),
                             SQLiteValue::text(storedCode(profile.gender)),
                             SQLiteValue::text(profile.studentNo), SQLiteValue::opt(profile.birthday),
                             SQLiteValue::text(ethnicity), SQLiteValue::opt(profile.idCard),
                             SQLiteValue::opt(profile.phone), SQLiteValue::opt(profile.homeAddress),
                             SQLiteValue::opt(StudentRowReader::encodeSituations(profile.familySituations)),
                             SQLiteValue::opt(profile.familyNote)},
                 profile));
}

void upsertGuardianLocked(const GuardianRecord& guardian)
{
    // The SQL depends on nothing in the record, so one static text serves every call.
    static const QString sql = RecordSync::upsertSql(
        QStringLiteral("student_guardians"),
        withTail({localIdColumn, "server_id", "student_local_id", "name", "phone", "relation", "sort_order"}),
        keptForChild());
    // The relation is bound as its raw text rather than as a code, the same text that the reader
    // hands to the relation catalog.
    db().executeLocked(
        sql, withRecordTail(SQLiteBinds{SQLiteValue::text(guardian.localId), SQLiteValue::opt(guardian.serverId),
                                  SQLiteValue::text(guardian.studentLocalId),
                                  SQLiteValue::text(guardian.name), SQLiteValue::text(guardian.phone),
                                  SQLiteValue::text(guardian.relation.rawValue()),
                                  SQLiteValue::integer(guardian.sortOrder)},
                      guardian));
}

void upsertHealthLocked(const HealthRecord& health)
{
    // Conflicts are resolved on the row's own identity, so the caller should reuse the localId of
    // a health row that already exists for the student; healthOf() in the reader returns one row
    // per student.
    static const QString sql =
        RecordSync::upsertSql(QStringLiteral("student_health"),
                              withTail({localIdColumn, "server_id", "student_local_id", "blood_type",
                                        "allergies", "chronic_diseases", "notes"}),
                              keptForChild());
    db().executeLocked(
        sql, withRecordTail(SQLiteBinds{SQLiteValue::text(health.localId), SQLiteValue::opt(health.serverId),
                                  SQLiteValue::text(health.studentLocalId),
                                  SQLiteValue::text(storedCode(health.bloodType)),
                                  SQLiteValue::opt(health.allergies),
                                  SQLiteValue::opt(health.chronicDiseases), SQLiteValue::opt(health.notes)},
                      health));
}

void upsertResidenceLocked(const ResidenceRecord& residence)
{
    static const QString sql = RecordSync::upsertSql(
        QStringLiteral("student_residence"),
        withTail({localIdColumn, "server_id", "student_local_id", "residence_type", "dorm_building",
                  "dorm_room", "bed_no", "meals_at_school", "evening_study", "commute_mode", "notes"}),
        keptForChild());
    // Eleven values for eleven columns. The two TriState members sit next to each other and bind
    // as the same kind of text, so swapping them would go unnoticed by the database.
    db().executeLocked(
        sql, withRecordTail(SQLiteBinds{SQLiteValue::text(residence.localId), SQLiteValue::opt(residence.serverId),
                                  SQLiteValue::text(residence.studentLocalId),
                                  SQLiteValue::text(storedCode(residence.residenceType)),
                                  SQLiteValue::opt(residence.dormBuilding),
                                  SQLiteValue::opt(residence.dormRoom), SQLiteValue::opt(residence.bedNo),
                                  SQLiteValue::text(storedCode(residence.mealsAtSchool)),
                                  SQLiteValue::text(storedCode(residence.eveningStudy)),
                                  SQLiteValue::text(storedCode(residence.commuteMode)),
                                  SQLiteValue::opt(residence.notes)},
                      residence));
}

void upsertCustomValueLocked(const StudentCustomValue& value)
{
    // Unlike the child tables above, student_local_id is not kept here: an existing value row
    // takes over the student, field and owner of the record passed in.
    static const QString sql = RecordSync::upsertSql(
        QStringLiteral("student_custom_values"),
        withTail({localIdColumn, "owner_user_id", "student_local_id", "field_local_id", "value"}),
        {localIdColumn, createdAtColumn});
    // The value is kept exactly, an empty one as empty text.
    db().executeLocked(
        sql, withRecordTail(SQLiteBinds{SQLiteValue::text(value.localId), SQLiteValue::text(value.ownerUserId),
                                  SQLiteValue::text(value.studentLocalId),
                                  SQLiteValue::text(value.fieldLocalId), SQLiteValue::exactText(value.value)},
                      value));
}

void upsertCustomField(const StudentCustomField& field)
{
    // The owner is kept along with the identity and creation time, so writing an existing field
    // again can change its title and sort order but cannot move it to another user.
    static const QString sql =
        RecordSync::upsertSql(QStringLiteral("student_custom_fields"),
                              withTail({localIdColumn, "owner_user_id", "title", "sort_order"}),
                              {localIdColumn, "owner_user_id", createdAtColumn});
    // Uses execute() and not executeLocked(), so the caller is not expected to have opened a
    // transaction first.
    db().execute(sql,
                 withRecordTail(SQLiteBinds{SQLiteValue::text(field.localId), SQLiteValue::text(field.ownerUserId),
                                      SQLiteValue::text(field.title), SQLiteValue::integer(field.sortOrder)},
                          field));
}

} // namespace StudentRowWriter
