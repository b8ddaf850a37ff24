#pragma once

#include "storage/SQLiteValue.h"

#include <QHash>
#include <QString>

template <typename Record> class RecordColumns;
struct AttendanceKindDef;
struct AttendanceRecord;
struct BehaviorRecord;

// How rows of `attendance_kinds`, `student_attendance` and `student_behaviors`
// become records and back. Each table names its columns once, for its select
// list, its reading of a row and its upsert; each upsert is one statement that keeps the row's anchor
// columns (class, student, code, creation time) on conflict.
namespace AttendanceRows {

const RecordColumns<AttendanceKindDef>& kindTable();
void upsertKind(const AttendanceKindDef& def);

const RecordColumns<AttendanceRecord>& markTable();
void upsertMark(const AttendanceRecord& mark);

const RecordColumns<BehaviorRecord>& behaviorTable();
void upsertBehavior(const BehaviorRecord& behavior);

// Runs a grouped count whose rows are (student id, count); rows without a
// student id are left out.
QHash<QString, int> countsByStudent(const QString& sql, const SQLiteBinds& binds);

} // namespace AttendanceRows
