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

namespace {

// A NULL ethnicity reads as the default one.
void readEthnicity(QString& ethnicity, const SQLiteRow& row, int column)
{
    ethnicity = row.optionalText(column).value_or(StudentRowReader::defaultEthnicity());
}

const RecordColumns<StudentProfile>& profileTable()
{
    static const auto table =
        RecordColumns<StudentProfile>()
            .add(QStringLiteral("local_id"), &StudentProfile::localId)
            .add(QStringLiteral("server_id"), &StudentProfile::serverId)
            .add(QStringLiteral("owner_user_id"), &StudentProfile::ownerUserId)
            .add(QStringLiteral("name"), &StudentProfile::name)
            .code(QStringLiteral("gender"), &StudentProfile::gender, Gender::Male)
            .add(QStringLiteral("student_no"), &StudentProfile::studentNo)
            .add(QStringLiteral("birthday"), &StudentProfile::birthday)
            .custom(QStringLiteral("ethnicity"),
                    [](StudentProfile& profile, const SQLiteRow& row, int column) {
                        readEthnicity(profile.ethnicity, row, column);
                    })
            .add(QStringLiteral("id_card"), &StudentProfile::idCard)
            .add(QStringLiteral("phone"), &StudentProfile::phone)
            .add(QStringLiteral("home_address"), &StudentProfile::homeAddress)
            .custom(QStringLiteral("family_situations"),
                    [](StudentProfile& profile, const SQLiteRow& row, int column) {
                        profile.familySituations = StudentRowReader::decodeSituations(row.optionalText(column));
                    })
            .add(QStringLiteral("family_note"), &StudentProfile::familyNote)
            .bookkeeping();
    return table;
}

const RecordColumns<GuardianRecord>& guardianTable()
{
    static const auto table =
        RecordColumns<GuardianRecord>()
            .add(QStringLiteral("local_id"), &GuardianRecord::localId)
            .add(QStringLiteral("server_id"), &GuardianRecord::serverId)
            .add(QStringLiteral("student_local_id"), &GuardianRecord::studentLocalId)
            .add(QStringLiteral("name"), &GuardianRecord::name)
            .add(QStringLiteral("phone"), &GuardianRecord::phone)
            .custom(QStringLiteral("relation"),
                    [](GuardianRecord& guardian, const SQLiteRow& row, int column) {
                        guardian.relation = GuardianRelation(row.text(column));
                    })
            .add(QStringLiteral("sort_order"), &GuardianRecord::sortOrder)
            .bookkeeping();
    return table;
}

const RecordColumns<HealthRecord>& healthTable()
{
    static const auto table = RecordColumns<HealthRecord>()
                                  .add(QStringLiteral("local_id"), &HealthRecord::localId)
                                  .add(QStringLiteral("server_id"), &HealthRecord::serverId)
                                  .add(QStringLiteral("student_local_id"), &HealthRecord::studentLocalId)
                                  .code(QStringLiteral("blood_type"), &HealthRecord::bloodType, BloodType::Unknown)
                                  .add(QStringLiteral("allergies"), &HealthRecord::allergies)
                                  .add(QStringLiteral("chronic_diseases"), &HealthRecord::chronicDiseases)
                                  .add(QStringLiteral("notes"), &HealthRecord::notes)
                                  .bookkeeping();
    return table;
}

const RecordColumns<ResidenceRecord>& residenceTable()
{
    static const auto table =
        RecordColumns<ResidenceRecord>()
            .add(QStringLiteral("local_id"), &ResidenceRecord::localId)
            .add(QStringLiteral("server_id"), &ResidenceRecord::serverId)
            .add(QStringLiteral("student_local_id"), &ResidenceRecord::studentLocalId)
            .code(QStringLiteral("residence_type"), &ResidenceRecord::residenceType, ResidenceType::Unknown)
            .add(QStringLiteral("dorm_building"), &ResidenceRecord::dormBuilding)
            .add(QStringLiteral("dorm_room"), &ResidenceRecord::dormRoom)
            .add(QStringLiteral("bed_no"), &ResidenceRecord::bedNo)
            .code(QStringLiteral("meals_at_school"), &ResidenceRecord::mealsAtSchool, TriState::Unknown)
            .code(QStringLiteral("evening_study"), &ResidenceRecord::eveningStudy, TriState::Unknown)
            .code(QStringLiteral("commute_mode"), &ResidenceRecord::commuteMode, CommuteMode::Unknown)
            .add(QStringLiteral("notes"), &ResidenceRecord::notes)
            .bookkeeping();
    return table;
}

const RecordColumns<StudentCustomField>& customFieldTable()
{
    static const auto table = RecordColumns<StudentCustomField>()
                                  .add(QStringLiteral("local_id"), &StudentCustomField::localId)
                                  .add(QStringLiteral("owner_user_id"), &StudentCustomField::ownerUserId)
                                  .add(QStringLiteral("title"), &StudentCustomField::title)
                                  .add(QStringLiteral("sort_order"), &StudentCustomField::sortOrder)
                                  .bookkeeping();
    return table;
}

const RecordColumns<StudentCustomValue>& customValueTable()
{
    static const auto table = RecordColumns<StudentCustomValue>()
                                  .add(QStringLiteral("local_id"), &StudentCustomValue::localId)
                                  .add(QStringLiteral("owner_user_id"), &StudentCustomValue::ownerUserId)
                                  .add(QStringLiteral("student_local_id"), &StudentCustomValue::studentLocalId)
                                  .add(QStringLiteral("field_local_id"), &StudentCustomValue::fieldLocalId)
                                  .add(QStringLiteral("value"), &StudentCustomValue::value)
                                  .bookkeeping();
    return table;
}

// The roster's columns: the student's own and its primary guardian's ("g").
const RecordColumns<StudentListItem>& listItemTable()
{
    static const auto table =
        RecordColumns<StudentListItem>()
            .add(QStringLiteral("s.local_id"), &StudentListItem::localId)
            .add(QStringLiteral("s.name"), &StudentListItem::name)
            .code(QStringLiteral("s.gender"), &StudentListItem::gender, Gender::Male)
            .add(QStringLiteral("s.student_no"), &StudentListItem::studentNo)
            .custom(QStringLiteral("s.ethnicity"),
                    [](StudentListItem& item, const SQLiteRow& row, int column) {
                        readEthnicity(item.ethnicity, row, column);
                    })
            .custom(QStringLiteral("s.family_situations"),
                    [](StudentListItem& item, const SQLiteRow& row, int column) {
                        item.familySituations = StudentRowReader::decodeSituations(row.optionalText(column));
                    })
            .custom(QStringLiteral("s.sync_status"),
                    [](StudentListItem& item, const SQLiteRow& row, int column) {
                        item.syncStatus = syncStatusOrPendingCreate(row.optionalText(column));
                    })
            .add(QStringLiteral("g.name"), &StudentListItem::guardianName)
            .add(QStringLiteral("g.phone"), &StudentListItem::guardianPhone)
            .custom(QStringLiteral("g.relation"),
                    [](StudentListItem& item, const SQLiteRow& row, int column) {
                        item.guardianRelation = GuardianRelation::fromRawValue(row.text(column));
                    })
            .add(QStringLiteral("s.updated_at"), &StudentListItem::updatedAt);
    return table;
}

// The first row the query gives, if any.
template <typename Map>
auto firstRow(const QString& sql, const SQLiteBinds& binds, Map map)
    -> std::optional<std::decay_t<std::invoke_result_t<Map, const SQLiteRow&>>>
{
    const auto rows = SQLiteDatabase::shared().query(sql + QStringLiteral(" LIMIT 1"), binds, map);
    if (rows.isEmpty()) {
        return std::nullopt;
    }
    return rows.first();
}

} // namespace

namespace StudentRowReader {

std::optional<StudentProfile> profileWhere(const QString& condition, const SQLiteBinds& binds)
{
    return firstRow(QStringLiteral("SELECT ") + profileColumns() + QStringLiteral(" FROM students WHERE ") +
                        condition,
                    binds, mapProfile);
}

std::optional<HealthRecord> healthOf(const QString& studentLocalId)
{
    return firstRow(QStringLiteral("SELECT ") + healthColumns() +
                        QStringLiteral(" FROM student_health WHERE student_local_id = ?"),
                    {SQLiteValue::text(studentLocalId)}, mapHealth);
}

std::optional<ResidenceRecord> residenceOf(const QString& studentLocalId)
{
    return firstRow(QStringLiteral("SELECT ") + residenceColumns() +
                        QStringLiteral(" FROM student_residence WHERE student_local_id = ?"),
                    {SQLiteValue::text(studentLocalId)}, mapResidence);
}

QString profileColumns()
{
    return profileTable().selectList();
}

QString guardianColumns()
{
    return guardianTable().selectList();
}

QString healthColumns()
{
    return healthTable().selectList();
}

QString residenceColumns()
{
    return residenceTable().selectList();
}

QString customFieldColumns()
{
    return customFieldTable().selectList();
}

QString customValueColumns()
{
    return customValueTable().selectList();
}

QString listItemColumns()
{
    return listItemTable().selectList();
}

QString defaultEthnicity()
{
    return QStringLiteral("汉族");
}

StudentProfile mapProfile(const SQLiteRow& row)
{
    return profileTable().read(row);
}

GuardianRecord mapGuardian(const SQLiteRow& row)
{
    GuardianRecord guardian = guardianTable().read(row);
    // Relations met in the data become choosable in the pickers.
    GuardianRelationCatalog::remember(guardian.relation.rawValue());
    return guardian;
}

HealthRecord mapHealth(const SQLiteRow& row)
{
    return healthTable().read(row);
}

ResidenceRecord mapResidence(const SQLiteRow& row)
{
    return residenceTable().read(row);
}

StudentCustomField mapCustomField(const SQLiteRow& row)
{
    return customFieldTable().read(row);
}

StudentCustomValue mapCustomValue(const SQLiteRow& row)
{
    return customValueTable().read(row);
}

StudentListItem mapListItem(const SQLiteRow& row)
{
    return listItemTable().read(row);
}

std::optional<QString> encodeSituations(const QList<FamilySituation>& situations)
{
    if (situations.isEmpty()) {
        return std::nullopt;
    }
    QStringList codes;
    for (FamilySituation situation : situations) {
        codes.append(storedCode(situation));
    }
    return codes.join(QLatin1Char(','));
}

QList<FamilySituation> decodeSituations(const std::optional<QString>& text)
{
    QList<FamilySituation> situations;
    if (!text) {
        return situations;
    }
    for (const QString& piece : text->split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (auto situation = fromStoredCode<FamilySituation>(piece)) {
            situations.append(*situation);
        }
    }
    return situations;
}

} // namespace StudentRowReader
