#pragma once

#include "storage/SQLiteValue.h"

#include <QList>
#include <QString>
#include <optional>

class SQLiteRow;
template <typename Record> class RecordColumns;
struct StudentProfile;
struct GuardianRecord;
struct HealthRecord;
struct ResidenceRecord;
struct StudentCustomField;
struct StudentCustomValue;
struct StudentListItem;
enum class FamilySituation;

// How rows of the student tables become records and back: each table names its
// columns once, for its select list, its reading of a row and its upsert.
namespace StudentRows {

const RecordColumns<StudentProfile>& profileTable();
const RecordColumns<GuardianRecord>& guardianTable();
const RecordColumns<HealthRecord>& healthTable();
const RecordColumns<ResidenceRecord>& residenceTable();
const RecordColumns<StudentCustomField>& customFieldTable();
const RecordColumns<StudentCustomValue>& customValueTable();
// The roster over "students s" and its primary guardian "g".
const RecordColumns<StudentListItem>& listItemTable();

// A guardian's row; the relation it names becomes choosable in the pickers.
GuardianRecord mapGuardian(const SQLiteRow& row);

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

// One upsert statement per record, written with the bookkeeping the record
// already carries. The *Locked writers run inside a transaction already open on
// the database.
void upsertStudentLocked(const StudentProfile& profile);
void upsertGuardianLocked(const GuardianRecord& guardian);
void upsertHealthLocked(const HealthRecord& health);
void upsertResidenceLocked(const ResidenceRecord& residence);
void upsertCustomValueLocked(const StudentCustomValue& value);
void upsertCustomField(const StudentCustomField& field);

} // namespace StudentRows
