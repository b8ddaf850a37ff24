#pragma once

#include "storage/SQLiteValue.h"

#include <QList>
#include <QString>
#include <optional>

class SQLiteRow;
struct StudentProfile;
struct GuardianRecord;
struct HealthRecord;
struct ResidenceRecord;
struct StudentCustomField;
struct StudentCustomValue;
struct StudentListItem;
enum class FamilySituation;

// How rows of the student tables become records. Each mapper reads the
// columns of its select list below, which names each column once.
namespace StudentRowReader {

QString profileColumns();
QString guardianColumns();
QString healthColumns();
QString residenceColumns();
QString customFieldColumns();
QString customValueColumns();
// The roster's select list over "students s" and its primary guardian "g".
QString listItemColumns();

StudentProfile mapProfile(const SQLiteRow& row);
GuardianRecord mapGuardian(const SQLiteRow& row);
HealthRecord mapHealth(const SQLiteRow& row);
ResidenceRecord mapResidence(const SQLiteRow& row);
StudentCustomField mapCustomField(const SQLiteRow& row);
StudentCustomValue mapCustomValue(const SQLiteRow& row);
StudentListItem mapListItem(const SQLiteRow& row);

// The first `students` row matching `condition` (SQL over the table's
// columns, values bound from `binds`), marked rows included.
std::optional<StudentProfile> profileWhere(const QString& condition, const SQLiteBinds& binds);
// The student's one health or residence row, marked or not.
std::optional<HealthRecord> healthOf(const QString& studentLocalId);
std::optional<ResidenceRecord> residenceOf(const QString& studentLocalId);

// The stored form of family situations: codes joined with ","; none is NULL.
std::optional<QString> encodeSituations(const QList<FamilySituation>& situations);
// Unknown and empty pieces are dropped; order and repeats are kept.
QList<FamilySituation> decodeSituations(const std::optional<QString>& text);

// What a NULL ethnicity reads as, and what a blank one is stored as.
QString defaultEthnicity();

} // namespace StudentRowReader
