#include "storage/AttendanceRows.h"

#include "storage/AttendanceKindDef.h"
#include "storage/AttendanceRecord.h"
#include "storage/BehaviorRecord.h"
#include "storage/RecordColumns.h"
#include "storage/SQLiteDatabase.h"

namespace {

const RecordColumns<AttendanceKindDef>& kindTable()
{
    static const auto table = RecordColumns<AttendanceKindDef>()
                                  .add(QStringLiteral("local_id"), &AttendanceKindDef::localId)
                                  .add(QStringLiteral("owner_user_id"), &AttendanceKindDef::ownerUserId)
                                  .add(QStringLiteral("code"), &AttendanceKindDef::code)
                                  .add(QStringLiteral("title"), &AttendanceKindDef::title)
                                  .add(QStringLiteral("color_hex"), &AttendanceKindDef::colorHex)
                                  .add(QStringLiteral("sort_order"), &AttendanceKindDef::sortOrder)
                                  .add(QStringLiteral("is_builtin"), &AttendanceKindDef::isBuiltin)
                                  .bookkeeping();
    return table;
}

const RecordColumns<AttendanceRecord>& markTable()
{
    static const auto table =
        RecordColumns<AttendanceRecord>()
            .add(QStringLiteral("local_id"), &AttendanceRecord::localId)
            .add(QStringLiteral("server_id"), &AttendanceRecord::serverId)
            .add(QStringLiteral("student_local_id"), &AttendanceRecord::studentLocalId)
            .add(QStringLiteral("owner_user_id"), &AttendanceRecord::ownerUserId)
            .add(QStringLiteral("occur_date"), &AttendanceRecord::occurDate)
            .custom(QStringLiteral("kind"),
                    [](AttendanceRecord& mark, const SQLiteRow& row, int column) {
                        const QString kind = row.text(column);
                        mark.kind = kind.isEmpty() ? AttendanceKind::absent() : AttendanceKind{kind};
                    })
            .add(QStringLiteral("note"), &AttendanceRecord::note)
            .bookkeeping();
    return table;
}

const RecordColumns<BehaviorRecord>& behaviorTable()
{
    static const auto table = RecordColumns<BehaviorRecord>()
                                  .add(QStringLiteral("local_id"), &BehaviorRecord::localId)
                                  .add(QStringLiteral("server_id"), &BehaviorRecord::serverId)
                                  .add(QStringLiteral("student_local_id"), &BehaviorRecord::studentLocalId)
                                  .add(QStringLiteral("owner_user_id"), &BehaviorRecord::ownerUserId)
                                  .add(QStringLiteral("occur_date"), &BehaviorRecord::occurDate)
                                  .code(QStringLiteral("kind"), &BehaviorRecord::kind, BehaviorKind::Other)
                                  .add(QStringLiteral("content"), &BehaviorRecord::content)
                                  .bookkeeping();
    return table;
}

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
    return kindTable().selectList();
}

AttendanceKindDef mapKind(const SQLiteRow& row)
{
    return kindTable().read(row);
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
    return markTable().selectList();
}

AttendanceRecord mapMark(const SQLiteRow& row)
{
    return markTable().read(row);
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
    return behaviorTable().selectList();
}

BehaviorRecord mapBehavior(const SQLiteRow& row)
{
    return behaviorTable().read(row);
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
