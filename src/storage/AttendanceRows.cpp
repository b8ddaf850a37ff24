#include "storage/AttendanceRows.h"

#include "storage/AttendanceKindDef.h"
#include "storage/AttendanceRecord.h"
#include "storage/BehaviorRecord.h"
#include "storage/RecordSyncFields.h"
#include "storage/SQLiteDatabase.h"

namespace {

const QString tailColumns = RecordSync::recordTailColumns().join(QStringLiteral(", "));

QString upsertSqlFor(const QString& table, const QStringList& leading, const QStringList& kept)
{
    return RecordSync::upsertSql(table, leading + RecordSync::recordTailColumns(), kept);
}

// Marks and notes stay with the student and class they were first written for.
QStringList keptForStudentRow()
{
    return {QStringLiteral("local_id"), QStringLiteral("student_local_id"), QStringLiteral("owner_user_id"),
            QStringLiteral("created_at")};
}

} // namespace

namespace AttendanceRows {

QString kindColumns()
{
    return QStringLiteral("local_id, owner_user_id, code, title, color_hex, sort_order, is_builtin, ") +
           tailColumns;
}

AttendanceKindDef mapKind(const SQLiteRow& row)
{
    AttendanceKindDef def;
    def.localId = row.text(0);
    def.ownerUserId = row.text(1);
    def.code = row.text(2);
    def.title = row.text(3);
    def.colorHex = row.int64(4);
    def.sortOrder = static_cast<int>(row.int64(5));
    def.isBuiltin = row.int64(6) != 0;
    readRecordTail(row, 7, def);
    return def;
}

void upsertKind(const AttendanceKindDef& def)
{
    static const QString sql =
        upsertSqlFor(QStringLiteral("attendance_kinds"),
                     {"local_id", "owner_user_id", "code", "title", "color_hex", "sort_order", "is_builtin"},
                     {"local_id", "owner_user_id", "code", "created_at"});
    SQLiteDatabase::shared().execute(
        sql, withRecordTail(SQLiteBinds{SQLiteValue::text(def.localId), SQLiteValue::text(def.ownerUserId),
                                  SQLiteValue::text(def.code), SQLiteValue::text(def.title),
                                  SQLiteValue::integer(def.colorHex), SQLiteValue::integer(def.sortOrder),
                                  SQLiteValue::integer(def.isBuiltin ? 1 : 0)},
                      def));
}

QString markColumns()
{
    return QStringLiteral("local_id, server_id, student_local_id, owner_user_id, occur_date, kind, note, ") +
           tailColumns;
}

AttendanceRecord mapMark(const SQLiteRow& row)
{
    AttendanceRecord mark;
    mark.localId = row.text(0);
    mark.serverId = row.optionalText(1);
    mark.studentLocalId = row.text(2);
    mark.ownerUserId = row.text(3);
    mark.occurDate = row.text(4);
    const QString kind = row.text(5);
    mark.kind = kind.isEmpty() ? AttendanceKind::absent() : AttendanceKind{kind};
    mark.note = row.optionalText(6);
    readRecordTail(row, 7, mark);
    return mark;
}

void upsertMark(const AttendanceRecord& mark)
{
    static const QString sql = upsertSqlFor(
        QStringLiteral("student_attendance"),
        {"local_id", "server_id", "student_local_id", "owner_user_id", "occur_date", "kind", "note"},
        keptForStudentRow());
    SQLiteDatabase::shared().execute(
        sql, withRecordTail(SQLiteBinds{SQLiteValue::text(mark.localId), SQLiteValue::opt(mark.serverId),
                                  SQLiteValue::text(mark.studentLocalId), SQLiteValue::text(mark.ownerUserId),
                                  SQLiteValue::text(mark.occurDate), SQLiteValue::text(mark.kind.rawValue),
                                  SQLiteValue::opt(mark.note)},
                      mark));
}

QString behaviorColumns()
{
    return QStringLiteral(
               "local_id, server_id, student_local_id, owner_user_id, occur_date, kind, content, ") +
           tailColumns;
}

BehaviorRecord mapBehavior(const SQLiteRow& row)
{
    BehaviorRecord behavior;
    behavior.localId = row.text(0);
    behavior.serverId = row.optionalText(1);
    behavior.studentLocalId = row.text(2);
    behavior.ownerUserId = row.text(3);
    behavior.occurDate = row.text(4);
    behavior.kind = fromStoredCode<BehaviorKind>(row.text(5)).value_or(BehaviorKind::Other);
    behavior.content = row.text(6);
    readRecordTail(row, 7, behavior);
    return behavior;
}

void upsertBehavior(const BehaviorRecord& behavior)
{
    static const QString sql = upsertSqlFor(
        QStringLiteral("student_behaviors"),
        {"local_id", "server_id", "student_local_id", "owner_user_id", "occur_date", "kind", "content"},
        keptForStudentRow());
    SQLiteDatabase::shared().execute(
        sql,
        withRecordTail(SQLiteBinds{SQLiteValue::text(behavior.localId), SQLiteValue::opt(behavior.serverId),
                             SQLiteValue::text(behavior.studentLocalId),
                             SQLiteValue::text(behavior.ownerUserId), SQLiteValue::text(behavior.occurDate),
                             SQLiteValue::text(storedCode(behavior.kind)),
                             SQLiteValue::text(behavior.content)},
                 behavior));
}

QHash<QString, int> countsByStudent(const QString& sql, const SQLiteBinds& binds)
{
    QHash<QString, int> counts;
    for (const auto& [studentId, count] : SQLiteDatabase::shared().query(sql, binds, mapIdCountPair)) {
        if (!studentId.isEmpty()) {
            counts.insert(studentId, static_cast<int>(count));
        }
    }
    return counts;
}

} // namespace AttendanceRows
