#pragma once

#include "storage/SQLiteValue.h"

#include <QHash>
#include <QString>

class SQLiteRow;
struct AttendanceKindDef;
struct AttendanceRecord;
struct BehaviorRecord;

// How rows of `attendance_kinds`, `student_attendance` and `student_behaviors`
// become records and back. Each mapper reads the columns of its select list,
// which names each column once; each upsert is one statement that keeps the row's anchor
// columns (class, student, code, creation time) on conflict.
namespace AttendanceRows {

QString kindColumns();
AttendanceKindDef mapKind(const SQLiteRow& row);
void upsertKind(const AttendanceKindDef& def);

QString markColumns();
AttendanceRecord mapMark(const SQLiteRow& row);
void upsertMark(const AttendanceRecord& mark);

QString behaviorColumns();
BehaviorRecord mapBehavior(const SQLiteRow& row);
void upsertBehavior(const BehaviorRecord& behavior);

// Runs a grouped count whose rows are (student id, count); rows without a
// student id are left out.
QHash<QString, int> countsByStudent(const QString& sql, const SQLiteBinds& binds);

} // namespace AttendanceRows
