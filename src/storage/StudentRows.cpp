/*
 * Reads and writes the records of the student tables from one set of column descriptions. Each
 * table function lists a table's columns with the struct members they fill; lookups read through
 * that list, and the upserts take their SQL column list from it. The values to bind are still
 * written out by hand in each upsert, so their order must follow the description. Family
 * situations and the default ethnicity pass through paired helpers that keep the stored and
 * in-memory forms consistent. Writers named Locked go through executeLocked(), for use inside a
 * transaction that is already open.
 */
#include "storage/StudentRows.h"

#include "storage/GuardianRecord.h"
#include "storage/GuardianRelationCatalog.h"
#include "storage/HealthRecord.h"
#include "storage/RecordColumns.h"
#include "storage/RecordSyncFields.h"
#include "storage/ResidenceRecord.h"
#include "storage/SQLiteDatabase.h"
#include "storage/SQLiteRow.h"
#include "storage/StoreDatabase.h"
#include "storage/StudentCustomField.h"
#include "storage/StudentCustomValue.h"
#include "storage/StudentListItem.h"
#include "storage/StudentProfile.h"
#include "storage/TextCleanup.h"

namespace {

// These names must match the entries in the table descriptions exactly, since the upserts use them
// to pick which of those columns an existing row keeps.
const QString localIdColumn = QStringLiteral("local_id");
const QString createdAtColumn = QStringLiteral("created_at");

// Child rows keep the student they were first written for.
QStringList keptForChild()
{
    // Writing an existing guardian, health or residence row with a different studentLocalId
    // updates its other fields but leaves it attached to the first student.
    return {localIdColumn, QStringLiteral("student_local_id"), createdAtColumn};
}

} // namespace

namespace StudentRows {

// The description is a function-local static: built once on first use, even with several threads
// calling, then shared by reference. Building it on demand also lets the upserts ask for columns()
// at any time without an explicit setup step.
const RecordColumns<StudentProfile>& profileTable()
{
    using P = StudentProfile;
    // Entry order is part of the contract with upsertStudentLocked(), which binds its values by
    // position against columns(). Moving or inserting an entry here means changing the bind list
    // there too. RecordBookkeeping stays last because withRecordTail() appends its values after
    // the record's own.
    static const RecordColumns<P> table(QStringLiteral("students"),
                                        {{"local_id", &P::localId},
                                         {"server_id", &P::serverId},
                                         {"owner_user_id", &P::ownerUserId},
                                         {"name", &P::name},
                                         {"gender", &P::gender, Gender::Male},
                                         {"student_no", &P::studentNo},
                                         {"birthday", &P::birthday},
                                         {"ethnicity", &P::ethnicity, defaultEthnicity()},
                                         {"id_card", &P::idCard},
                                         {"phone", &P::phone},
                                         {"home_address", &P::homeAddress},
                                         {"family_situations", &P::familySituations, decodeSituations},
                                         {"family_note", &P::familyNote},
                                         RecordBookkeeping{}});
    return table;
}

const RecordColumns<GuardianRecord>& guardianTable()
{
    using G = GuardianRecord;
    // The seven entries before the bookkeeping are matched one for one by the binds in
    // upsertGuardianLocked(). The relation is read straight into its member, with no fallback
    // given.
    static const RecordColumns<G> table(QStringLiteral("student_guardians"),
                                        {{"local_id", &G::localId},
                                         {"server_id", &G::serverId},
                                         {"student_local_id", &G::studentLocalId},
                                         {"name", &G::name},
                                         {"phone", &G::phone},
                                         {"relation", &G::relation},
                                         {"sort_order", &G::sortOrder},
                                         RecordBookkeeping{}});
    return table;
}

const RecordColumns<HealthRecord>& healthTable()
{
    using H = HealthRecord;
    // Blood type falls back to Unknown, while allergies, chronic diseases and notes are optional
    // members that can stay unset.
    static const RecordColumns<H> table(QStringLiteral("student_health"),
                                        {{"local_id", &H::localId},
                                         {"server_id", &H::serverId},
                                         {"student_local_id", &H::studentLocalId},
                                         {"blood_type", &H::bloodType, BloodType::Unknown},
                                         {"allergies", &H::allergies},
                                         {"chronic_diseases", &H::chronicDiseases},
                                         {"notes", &H::notes},
                                         RecordBookkeeping{}});
    return table;
}

const RecordColumns<ResidenceRecord>& residenceTable()
{
    using R = ResidenceRecord;
    // Each enum column names its own Unknown as fallback, so a row without a residence type, meal,
    // study or commute entry still gives a usable record.
    static const RecordColumns<R> table(QStringLiteral("student_residence"),
                                        {{"local_id", &R::localId},
                                         {"server_id", &R::serverId},
                                         {"student_local_id", &R::studentLocalId},
                                         {"residence_type", &R::residenceType, ResidenceType::Unknown},
                                         {"dorm_building", &R::dormBuilding},
                                         {"dorm_room", &R::dormRoom},
                                         {"bed_no", &R::bedNo},
                                         {"meals_at_school", &R::mealsAtSchool, TriState::Unknown},
                                         {"evening_study", &R::eveningStudy, TriState::Unknown},
                                         {"commute_mode", &R::commuteMode, CommuteMode::Unknown},
                                         {"notes", &R::notes},
                                         RecordBookkeeping{}});
    return table;
}

const RecordColumns<StudentCustomField>& customFieldTable()
{
    using F = StudentCustomField;
    // Custom fields belong to a user and not to a student, so there is an owner_user_id but no
    // student_local_id. The text a student has for a field lives in student_custom_values.
    static const RecordColumns<F> table(QStringLiteral("student_custom_fields"),
                                        {{"local_id", &F::localId},
                                         {"owner_user_id", &F::ownerUserId},
                                         {"title", &F::title},
                                         {"sort_order", &F::sortOrder},
                                         RecordBookkeeping{}});
    return table;
}

const RecordColumns<StudentCustomValue>& customValueTable()
{
    using V = StudentCustomValue;
    // Each row ties one student to one custom field by their local ids and carries the text
    // entered for that pair.
    static const RecordColumns<V> table(QStringLiteral("student_custom_values"),
                                        {{"local_id", &V::localId},
                                         {"owner_user_id", &V::ownerUserId},
                                         {"student_local_id", &V::studentLocalId},
                                         {"field_local_id", &V::fieldLocalId},
                                         {"value", &V::value},
                                         RecordBookkeeping{}});
    return table;
}

// The roster's columns: the student's own ("s") and its primary guardian's ("g").
const RecordColumns<StudentListItem>& listItemTable()
{
    using L = StudentListItem;
    // Used for reading only; no upsert here takes its columns from this list. The prefixes keep
    // names such as local_id and name unambiguous once students is joined with guardians. The
    // table text declares just "s", so the rest of the query has to supply the join that defines
    // "g".
    static const RecordColumns<L> table(QStringLiteral("students s"),
                                        {{"s.local_id", &L::localId},
                                         {"s.name", &L::name},
                                         {"s.gender", &L::gender, Gender::Male},
                                         {"s.student_no", &L::studentNo},
                                         {"s.ethnicity", &L::ethnicity, defaultEthnicity()},
                                         {"s.family_situations", &L::familySituations, decodeSituations},
                                         {"s.sync_status", &L::syncStatus, syncStatusOrPendingCreate},
                                         {"g.name", &L::guardianName},
                                         {"g.phone", &L::guardianPhone},
                                         {"g.relation", &L::guardianRelation, GuardianRelation::fromRawValue},
                                         {"s.updated_at", &L::updatedAt}});
    return table;
}

std::optional<StudentProfile> profileWhere(const QString& condition, const SQLiteBinds& binds)
{
    // The spaces around the condition matter, as the three parts are simply joined: "student_no =
    // ?" becomes "WHERE student_no = ? LIMIT 1". An empty condition would leave invalid SQL. The
    // binds must follow the order of the placeholders in the condition.
    return profileTable().first(QStringLiteral("WHERE ") + condition + QStringLiteral(" LIMIT 1"), binds);
}

std::optional<HealthRecord> healthOf(const QString& studentLocalId)
{
    // The result is empty when the student has no health row. Bookkeeping marks are not filtered
    // out, so the caller has to look at them if they matter.
    return healthTable().first(QStringLiteral("WHERE student_local_id = ? LIMIT 1"),
                               {SQLiteValue::text(studentLocalId)});
}

std::optional<ResidenceRecord> residenceOf(const QString& studentLocalId)
{
    // Works like healthOf(): the student's local id is bound rather than pasted into the SQL, and
    // at most one row is read.
    return residenceTable().first(QStringLiteral("WHERE student_local_id = ? LIMIT 1"),
                                  {SQLiteValue::text(studentLocalId)});
}

QString defaultEthnicity()
{
    // Used in both directions: as the fallback of the two ethnicity columns when reading, and in
    // place of a blank ethnicity when a student is written. Changing it alters how existing NULL
    // rows read, but not rows that already store the old text.
    return QStringLiteral("汉族");
}

GuardianRecord mapGuardian(const SQLiteRow& row)
{
    // The record has to be read before its relation can be passed on. Mapping a guardian therefore
    // has a side effect on the catalog, which reading through guardianTable() alone does not have.
    GuardianRecord guardian = guardianTable().read(row);
    // Relations met in the data become choosable in the pickers.
    GuardianRelationCatalog::remember(guardian.relation.rawValue());
    return guardian;
}

std::optional<QString> encodeSituations(const QList<FamilySituation>& situations)
{
    // No situations is stored as NULL, and decodeSituations() turns NULL back into an empty list,
    // so the empty case survives a round trip.
    if (situations.isEmpty()) {
        return std::nullopt;
    }
    QStringList codes;
    // Codes are appended in list order without removing repeats, so the list [A, B, A] is stored
    // as three codes.
    for (FamilySituation situation : situations) {
        codes.append(storedCode(situation));
    }
    // The comma is the separator decodeSituations() splits on; the two must change together, and
    // no stored code may contain it.
    return codes.join(QLatin1Char(','));
}

QList<FamilySituation> decodeSituations(const std::optional<QString>& text)
{
    QList<FamilySituation> situations;
    // Needed before the split below, which dereferences the optional.
    if (!text) {
        return situations;
    }
    // SkipEmptyParts makes an empty text, a trailing comma or a doubled comma harmless: "a," gives
    // the single piece "a", not a second empty one.
    for (const QString& piece : text->split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // A code this build does not know is dropped and the rest are kept. If the record is then
        // saved, the dropped code is gone from the row as well.
        if (auto situation = fromStoredCode<FamilySituation>(piece)) {
            situations.append(*situation);
        }
    }
    return situations;
}

void upsertStudentLocked(const StudentProfile& profile)
{
    // On an existing row, local_id and created_at stay as they are and the remaining columns take
    // the new values, unset optionals included. Callers should load the profile, change it and
    // pass it back whole.
    static const QString sql = RecordSync::upsertSql(QStringLiteral("students"), profileTable().columns(),
                                                     {localIdColumn, createdAtColumn});
    // A blank ethnicity is stored as the value a missing one reads back as.
    const QString typedEthnicity = TextCleanup::cleanedName(profile.ethnicity);
    // The cleaned text is what gets stored, not just what is tested for blankness, so a saved
    // ethnicity may differ from the one in the profile passed in. The profile itself is not
    // changed.
    const QString ethnicity = typedEthnicity.isEmpty() ? defaultEthnicity() : typedEthnicity;
    // The thirteen values follow the entries of profileTable(), and withRecordTail() adds the
    // bookkeeping taken from the same profile. That bookkeeping is written as it stands, so the
    // caller sets the sync state and times beforehand.
    db().executeLocked(
        sql,
        withRecordTail(SQLiteBinds{SQLiteValue::text(profile.localId), SQLiteValue::opt(profile.serverId),
                                   SQLiteValue::text(profile.ownerUserId), SQLiteValue::text(profile.name),
                                   SQLiteValue::text(storedCode(profile.gender)),
                                   SQLiteValue::text(profile.studentNo), SQLiteValue::opt(profile.birthday),
                                   SQLiteValue::text(ethnicity), SQLiteValue::opt(profile.idCard),
                                   SQLiteValue::opt(profile.phone), SQLiteValue::opt(profile.homeAddress),
                                   SQLiteValue::opt(encodeSituations(profile.familySituations)),
                                   SQLiteValue::opt(profile.familyNote)},
                       profile));
}

void upsertGuardianLocked(const GuardianRecord& guardian)
{
    static const QString sql =
        RecordSync::upsertSql(QStringLiteral("student_guardians"), guardianTable().columns(), keptForChild());
    // Bound in guardianTable() order. Name and phone are neighbouring plain texts, so a swap would
    // be stored without any error.
    db().executeLocked(
        sql,
        withRecordTail(SQLiteBinds{SQLiteValue::text(guardian.localId), SQLiteValue::opt(guardian.serverId),
                                   SQLiteValue::text(guardian.studentLocalId),
                                   SQLiteValue::text(guardian.name), SQLiteValue::text(guardian.phone),
                                   SQLiteValue::text(guardian.relation.rawValue()),
                                   SQLiteValue::integer(guardian.sortOrder)},
                       guardian));
}

void upsertHealthLocked(const HealthRecord& health)
{
    // Taking the columns from healthTable() keeps the select and upsert lists identical, and the
    // static keeps the SQL from being rebuilt on each call.
    static const QString sql =
        RecordSync::upsertSql(QStringLiteral("student_health"), healthTable().columns(), keptForChild());
    db().executeLocked(
        sql,
        withRecordTail(SQLiteBinds{SQLiteValue::text(health.localId), SQLiteValue::opt(health.serverId),
                                   SQLiteValue::text(health.studentLocalId),
                                   SQLiteValue::text(storedCode(health.bloodType)),
                                   SQLiteValue::opt(health.allergies),
                                   SQLiteValue::opt(health.chronicDiseases), SQLiteValue::opt(health.notes)},
                       health));
}

void upsertResidenceLocked(const ResidenceRecord& residence)
{
    static const QString sql = RecordSync::upsertSql(QStringLiteral("student_residence"),
                                                     residenceTable().columns(), keptForChild());
    // The enums are bound as stored codes, the form residenceTable() decodes. Meals come before
    // evening study, as in the description; both are TriState, so neither the compiler nor the
    // column type would reveal a swap.
    db().executeLocked(
        sql,
        withRecordTail(SQLiteBinds{SQLiteValue::text(residence.localId), SQLiteValue::opt(residence.serverId),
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
    // The student is not among the kept columns, so keptForChild() is not used: rewriting an
    // existing value row also replaces its student, field and owner.
    static const QString sql =
        RecordSync::upsertSql(QStringLiteral("student_custom_values"), customValueTable().columns(),
                              {localIdColumn, createdAtColumn});
    // The value is kept exactly, an empty one as empty text.
    db().executeLocked(sql, withRecordTail(SQLiteBinds{SQLiteValue::text(value.localId),
                                                       SQLiteValue::text(value.ownerUserId),
                                                       SQLiteValue::text(value.studentLocalId),
                                                       SQLiteValue::text(value.fieldLocalId),
                                                       SQLiteValue::exactText(value.value)},
                                           value));
}

void upsertCustomField(const StudentCustomField& field)
{
    // With owner_user_id kept, a rewrite can change the title, position and bookkeeping of an
    // existing field but never hands it to another user.
    static const QString sql =
        RecordSync::upsertSql(QStringLiteral("student_custom_fields"), customFieldTable().columns(),
                              {localIdColumn, "owner_user_id", createdAtColumn});
    // Runs through execute(), so it needs no transaction opened by the caller, unlike the Locked
    // writers above.
    db().execute(sql, withRecordTail(
                          SQLiteBinds{SQLiteValue::text(field.localId), SQLiteValue::text(field.ownerUserId),
                                      SQLiteValue::text(field.title), SQLiteValue::integer(field.sortOrder)},
                          field));
}

} // namespace StudentRows
