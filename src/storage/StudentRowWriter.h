#pragma once

struct StudentProfile;
struct GuardianRecord;
struct HealthRecord;
struct ResidenceRecord;
struct StudentCustomField;
struct StudentCustomValue;

// One upsert statement per record of the student tables, written with the
// bookkeeping the record already carries. The *Locked writers run inside a
// transaction already open on the database.
namespace StudentRowWriter {

void upsertStudentLocked(const StudentProfile& profile);
void upsertGuardianLocked(const GuardianRecord& guardian);
void upsertHealthLocked(const HealthRecord& health);
void upsertResidenceLocked(const ResidenceRecord& residence);
void upsertCustomValueLocked(const StudentCustomValue& value);
void upsertCustomField(const StudentCustomField& field);

} // namespace StudentRowWriter
