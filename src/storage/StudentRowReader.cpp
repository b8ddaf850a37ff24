/*
 * Describes, one function per record type, how the columns of the student tables line up with
 * struct members, and runs the single-row lookups built on those descriptions. The lookups pass a
 * WHERE tail to a description's first(), while mapGuardian() reads a row already fetched and also
 * feeds the relation catalog. Family situations are stored as one comma-joined text:
 * decodeSituations() is plugged into the profile and roster descriptions, and encodeSituations()
 * produces the text for code that writes the column.
 */
#include "storage/StudentRowReader.h"

#include "storage/GuardianRecord.h"
#include "storage/GuardianRelationCatalog.h"
#include "storage/HealthRecord.h"
#include "storage/RecordColumns.h"
#include "storage/ResidenceRecord.h"
#include "storage/SQLiteDatabase.h"
#include "storage/SQLiteRow.h"
#include "storage/StudentCustomField.h"
#include "storage/StudentCustomValue.h"
#include "storage/StudentListItem.h"
#include "storage/StudentProfile.h"

namespace StudentRowReader {

// Returns a function-local static, so the description is built on the first call, once even with
// several threads, and the reference stays valid until static destruction. The other table
// functions here work the same way.
const RecordColumns<StudentProfile>& profileTable()
{
    using P = StudentProfile;
    // An entry may carry a third item: a fallback value such as Gender::Male, or a function that
    // turns the stored text into the member, such as decodeSituations. A NULL ethnicity thus reads
    // as defaultEthnicity(), and NULL family situations as an empty list.
    static const RecordColumns<P> table(QStringLiteral("students"),
                                        {{"local_id", &P::localId},
                                         {"server_id", &P::serverId},
                                         {"owner_user_id", &P::ownerUserId},
                                         {"name", &P::name},
                                         {"gender", &P::gender, Gender::Male},
                                         {"student_no", &P::studentNo},
                                         {"birthday", &P::birthday},
                                         {"ethnicity", &P::ethnicity, StudentRowReader::defaultEthnicity()},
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
    // The free-text columns carry no fallback because their members are optional and can express a
    // missing value themselves; the blood type enum needs Unknown for that.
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
    // Meals and evening study are TriState rather than bool, so Unknown stays distinct from a yes
    // or a no.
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
    // Neither this table nor student_custom_values maps a server_id, unlike the four tables above.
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
    // Both aliases are spelled out because students and student_guardians share column names such
    // as name and phone. Only "s" is declared in the table text, so the query using this
    // description has to join the guardian as "g". The sync status and update time are listed by
    // hand in place of RecordBookkeeping, with the same prefix.
    static const RecordColumns<L> table(QStringLiteral("students s"),
                                        {{"s.local_id", &L::localId},
                                         {"s.name", &L::name},
                                         {"s.gender", &L::gender, Gender::Male},
                                         {"s.student_no", &L::studentNo},
                                         {"s.ethnicity", &L::ethnicity, StudentRowReader::defaultEthnicity()},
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
    // The condition is pasted in as SQL, so it must not be empty, and its values belong in binds:
    // "local_id = ?" with one bind gives "WHERE local_id = ? LIMIT 1". Nothing here sets an order,
    // so a condition matching several rows should bring its own ORDER BY if it matters which one
    // is returned.
    return profileTable().first(QStringLiteral("WHERE ") + condition + QStringLiteral(" LIMIT 1"), binds);
}

std::optional<HealthRecord> healthOf(const QString& studentLocalId)
{
    // No other column is tested, so a row marked in its bookkeeping is returned too; a caller that
    // wants live rows only must check the record.
    return healthTable().first(QStringLiteral("WHERE student_local_id = ? LIMIT 1"),
                               {SQLiteValue::text(studentLocalId)});
}

std::optional<ResidenceRecord> residenceOf(const QString& studentLocalId)
{
    return residenceTable().first(QStringLiteral("WHERE student_local_id = ? LIMIT 1"),
                                  {SQLiteValue::text(studentLocalId)});
}

QString defaultEthnicity()
{
    return QStringLiteral("汉族");
}

GuardianRecord mapGuardian(const SQLiteRow& row)
{
    // Reading comes first because the catalog is given the relation as the record holds it. Code
    // that calls guardianTable().read() directly gets the same record but skips the catalog
    // update.
    GuardianRecord guardian = guardianTable().read(row);
    // Relations met in the data become choosable in the pickers.
    GuardianRelationCatalog::remember(guardian.relation.rawValue());
    return guardian;
}

std::optional<QString> encodeSituations(const QList<FamilySituation>& situations)
{
    // An empty list must become NULL here, since join() would otherwise yield an empty text.
    if (situations.isEmpty()) {
        return std::nullopt;
    }
    QStringList codes;
    for (FamilySituation situation : situations) {
        // A stored code must not contain a comma, or decoding would cut it into pieces.
        codes.append(storedCode(situation));
    }
    // Two situations with codes "a" and "b" are stored as "a,b"; a single one is stored without a
    // comma.
    return codes.join(QLatin1Char(','));
}

QList<FamilySituation> decodeSituations(const std::optional<QString>& text)
{
    QList<FamilySituation> situations;
    // The text is dereferenced below, so NULL has to leave first.
    if (!text) {
        return situations;
    }
    // Pieces are not trimmed. With known codes "a" and "b", the text "a,,x,b" splits into "a", "x"
    // and "b", and the result holds the situations for "a" and "b".
    for (const QString& piece : text->split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // An unrecognized code is skipped rather than failing the whole row. Writing such a record
        // back stores only the codes that were understood.
        if (auto situation = fromStoredCode<FamilySituation>(piece)) {
            situations.append(*situation);
        }
    }
    return situations;
}

} // namespace StudentRowReader
