#include "storage/StudentRowReader.h"

#include "storage/GuardianRecord.h"
#include "storage/GuardianRelationCatalog.h"
#include "storage/HealthRecord.h"
#include "storage/ResidenceRecord.h"
#include "storage/RecordSyncFields.h"
#include "storage/SQLiteDatabase.h"
#include "storage/SQLiteRow.h"
#include "storage/StudentCustomField.h"
#include "storage/StudentCustomValue.h"
#include "storage/StudentListItem.h"
#include "storage/StudentProfile.h"

namespace {

const QString tail = RecordSync::recordTailColumns().join(QStringLiteral(", "));

Gender genderOf(const std::optional<QString>& code)
{
    return code == QStringLiteral("female") ? Gender::Female : Gender::Male;
}

template <typename E> E codeOrUnknown(const std::optional<QString>& code, E unknown)
{
    return code ? fromStoredCode<E>(*code).value_or(unknown) : unknown;
}

// The five tail columns starting at `first`.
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
    return QStringLiteral(
               "local_id, server_id, owner_user_id, name, gender, student_no, birthday, ethnicity, "
               "id_card, phone, home_address, family_situations, family_note, ") +
           tail;
}

QString guardianColumns()
{
    return QStringLiteral("local_id, server_id, student_local_id, name, phone, relation, sort_order, ") +
           tail;
}

QString healthColumns()
{
    return QStringLiteral("local_id, server_id, student_local_id, blood_type, allergies, chronic_diseases, "
                          "notes, ") +
           tail;
}

QString residenceColumns()
{
    return QStringLiteral("local_id, server_id, student_local_id, residence_type, dorm_building, dorm_room, "
                          "bed_no, meals_at_school, evening_study, commute_mode, notes, ") +
           tail;
}

QString customFieldColumns()
{
    return QStringLiteral("local_id, owner_user_id, title, sort_order, ") + tail;
}

QString customValueColumns()
{
    return QStringLiteral("local_id, owner_user_id, student_local_id, field_local_id, value, ") + tail;
}

QString defaultEthnicity()
{
    return QStringLiteral("汉族");
}

StudentProfile mapProfile(const SQLiteRow& row)
{
    StudentProfile profile;
    profile.localId = row.text(0);
    profile.serverId = row.optionalText(1);
    profile.ownerUserId = row.text(2);
    profile.name = row.text(3);
    profile.gender = genderOf(row.optionalText(4));
    profile.studentNo = row.text(5);
    profile.birthday = row.optionalText(6);
    profile.ethnicity = row.optionalText(7).value_or(defaultEthnicity());
    profile.idCard = row.optionalText(8);
    profile.phone = row.optionalText(9);
    profile.homeAddress = row.optionalText(10);
    profile.familySituations = decodeSituations(row.optionalText(11));
    profile.familyNote = row.optionalText(12);
    readRecordTail(row, 13, profile);
    return profile;
}

GuardianRecord mapGuardian(const SQLiteRow& row)
{
    const QString relation = row.text(5);
    GuardianRecord guardian;
    guardian.localId = row.text(0);
    guardian.serverId = row.optionalText(1);
    guardian.studentLocalId = row.text(2);
    guardian.name = row.text(3);
    guardian.phone = row.text(4);
    guardian.relation = GuardianRelation(relation);
    // Relations met in the data become choosable in the pickers.
    GuardianRelationCatalog::remember(guardian.relation.rawValue());
    guardian.sortOrder = static_cast<int>(row.int64(6));
    readRecordTail(row, 7, guardian);
    return guardian;
}

HealthRecord mapHealth(const SQLiteRow& row)
{
    HealthRecord health;
    health.localId = row.text(0);
    health.serverId = row.optionalText(1);
    health.studentLocalId = row.text(2);
    health.bloodType = codeOrUnknown(row.optionalText(3), BloodType::Unknown);
    health.allergies = row.optionalText(4);
    health.chronicDiseases = row.optionalText(5);
    health.notes = row.optionalText(6);
    readRecordTail(row, 7, health);
    return health;
}

ResidenceRecord mapResidence(const SQLiteRow& row)
{
    ResidenceRecord residence;
    residence.localId = row.text(0);
    residence.serverId = row.optionalText(1);
    residence.studentLocalId = row.text(2);
    residence.residenceType = codeOrUnknown(row.optionalText(3), ResidenceType::Unknown);
    residence.dormBuilding = row.optionalText(4);
    residence.dormRoom = row.optionalText(5);
    residence.bedNo = row.optionalText(6);
    residence.mealsAtSchool = codeOrUnknown(row.optionalText(7), TriState::Unknown);
    residence.eveningStudy = codeOrUnknown(row.optionalText(8), TriState::Unknown);
    residence.commuteMode = codeOrUnknown(row.optionalText(9), CommuteMode::Unknown);
    residence.notes = row.optionalText(10);
    readRecordTail(row, 11, residence);
    return residence;
}

StudentCustomField mapCustomField(const SQLiteRow& row)
{
    StudentCustomField field;
    field.localId = row.text(0);
    field.ownerUserId = row.text(1);
    field.title = row.text(2);
    field.sortOrder = static_cast<int>(row.int64(3));
    readRecordTail(row, 4, field);
    return field;
}

StudentCustomValue mapCustomValue(const SQLiteRow& row)
{
    StudentCustomValue value;
    value.localId = row.text(0);
    value.ownerUserId = row.text(1);
    value.studentLocalId = row.text(2);
    value.fieldLocalId = row.text(3);
    value.value = row.text(4);
    readRecordTail(row, 5, value);
    return value;
}

StudentListItem mapListItem(const SQLiteRow& row)
{
    StudentListItem item;
    item.localId = row.text(0);
    item.name = row.text(1);
    item.gender = genderOf(row.optionalText(2));
    item.studentNo = row.text(3);
    item.ethnicity = row.optionalText(4).value_or(defaultEthnicity());
    item.familySituations = decodeSituations(row.optionalText(5));
    item.syncStatus = syncStatusOrPendingCreate(row.optionalText(6));
    item.guardianName = row.optionalText(7);
    item.guardianPhone = row.optionalText(8);
    item.guardianRelation = GuardianRelation::fromRawValue(row.text(9));
    item.updatedAt = row.int64(10);
    return item;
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
