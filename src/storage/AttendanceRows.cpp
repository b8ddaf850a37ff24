/*
 * Maps kind definitions, attendance marks and behaviour notes between their structs and database
 * rows. Each record type has one column table, built on first use, which describes how a row is
 * read and also supplies the column names for that type's upsert. The upserts bind their values by
 * position, so the table and the bind list form one contract and must change together. The
 * bookkeeping fields come last in both, through RecordBookkeeping and withRecordTail().
 * countsByStudent() stands apart and runs a counting query given by the caller.
 */
#include "storage/AttendanceRows.h"

#include "storage/AttendanceKindDef.h"
#include "storage/AttendanceRecord.h"
#include "storage/BehaviorRecord.h"
#include "storage/RecordColumns.h"
#include "storage/SQLiteDatabase.h"

namespace {

// An empty kind, from a time before kinds had codes, was an absence.
void readMarkKind(AttendanceRecord& mark, const SQLiteRow& row, int column)
{
    // A mark read with an empty kind holds "absent" from here on, so saving it again through
    // upsertMark() stores that code.
    const QString kind = row.text(column);
    mark.kind = kind.isEmpty() ? AttendanceKind::absent() : AttendanceKind{kind};
}

// Marks and notes stay with the student and class they were first written for.
QStringList keptForStudentRow()
{
    // Shared by the upserts of marks and notes, so a change here affects both tables. Columns not
    // named, such as the day and the kind, take the new values.
    return {QStringLiteral("local_id"), QStringLiteral("student_local_id"), QStringLiteral("owner_user_id"),
            QStringLiteral("created_at")};
}

} // namespace

namespace AttendanceRows {

const RecordColumns<AttendanceKindDef>& kindTable()
{
    using K = AttendanceKindDef;
    // The order of these columns is the order of the binds in upsertKind(): a column inserted here
    // without its value at the same place there would shift every later value by one.
    static const RecordColumns<K> table(QStringLiteral("attendance_kinds"),
                                        {{"local_id", &K::localId},
                                         {"owner_user_id", &K::ownerUserId},
                                         {"code", &K::code},
                                         {"title", &K::title},
                                         {"color_hex", &K::colorHex},
                                         {"sort_order", &K::sortOrder},
                                         {"is_builtin", &K::isBuiltin},
                                         RecordBookkeeping{}});
    return table;
}

const RecordColumns<AttendanceRecord>& markTable()
{
    using M = AttendanceRecord;
    // The kind goes through a reader function instead of a plain field pointer because an empty
    // stored value needs replacing.
    static const RecordColumns<M> table(QStringLiteral("student_attendance"),
                                        {{"local_id", &M::localId},
                                         {"server_id", &M::serverId},
                                         {"student_local_id", &M::studentLocalId},
                                         {"owner_user_id", &M::ownerUserId},
                                         {"occur_date", &M::occurDate},
                                         {"kind", readMarkKind},
                                         {"note", &M::note},
                                         RecordBookkeeping{}});
    return table;
}

const RecordColumns<BehaviorRecord>& behaviorTable()
{
    using B = BehaviorRecord;
    static const RecordColumns<B> table(QStringLiteral("student_behaviors"),
                                        {{"local_id", &B::localId},
                                         {"server_id", &B::serverId},
                                         {"student_local_id", &B::studentLocalId},
                                         {"owner_user_id", &B::ownerUserId},
                                         {"occur_date", &B::occurDate},
                                         {"kind", &B::kind, BehaviorKind::Other},
                                         {"content", &B::content},
                                         RecordBookkeeping{}});
    return table;
}

void upsertKind(const AttendanceKindDef& def)
{
    // The listed columns are those an existing row keeps: a definition's identity, class, code and
    // creation time stay, while title, colour and order can be updated. Marks refer to a kind by
    // its code, so changing the code would cut them off from their definition. The statement does
    // not depend on def, so it is built once and reused.
    static const QString sql =
        RecordSync::upsertSql(QStringLiteral("attendance_kinds"), kindTable().columns(),
                              {"local_id", "owner_user_id", "code", "created_at"});
    // Values follow kindTable() position by position: the sixth, sortOrder, belongs to sort_order.
    // The colour is stored unmasked; AttendanceKind::tintColor() reduces it to 24 bits when
    // reading.
    SQLiteDatabase::shared().execute(
        sql, withRecordTail(SQLiteBinds{SQLiteValue::text(def.localId), SQLiteValue::text(def.ownerUserId),
                                  SQLiteValue::text(def.code), SQLiteValue::text(def.title),
                                  SQLiteValue::integer(def.colorHex), SQLiteValue::integer(def.sortOrder),
                                  SQLiteValue::integer(def.isBuiltin ? 1 : 0)},
                      def));
}

void upsertMark(const AttendanceRecord& mark)
{
    static const QString sql = RecordSync::upsertSql(QStringLiteral("student_attendance"),
                                                     markTable().columns(), keptForStudentRow());
    // Seven values in the order of markTable(), then the bookkeeping tail. The server id and the
    // note may be unset, hence opt() for these two.
    SQLiteDatabase::shared().execute(
        sql, withRecordTail(SQLiteBinds{SQLiteValue::text(mark.localId), SQLiteValue::opt(mark.serverId),
                                  SQLiteValue::text(mark.studentLocalId), SQLiteValue::text(mark.ownerUserId),
                                  SQLiteValue::text(mark.occurDate), SQLiteValue::text(mark.kind.rawValue),
                                  SQLiteValue::opt(mark.note)},
                      mark));
}

// Works like upsertMark(), but the kind is an enum here and is turned into its stored code first,
// and the content is bound as plain text because it is not optional.
void upsertBehavior(const BehaviorRecord& behavior)
{
    static const QString sql = RecordSync::upsertSql(QStringLiteral("student_behaviors"),
                                                     behaviorTable().columns(), keptForStudentRow());
    SQLiteDatabase::shared().execute(
        sql,
        withRecordTail(SQLiteBinds{SQLiteValue::text(behavior.localId), SQLiteValue::opt(behavior.serverId),
                             SQLiteValue::text(behavior.studentLocalId),
                             SQLiteValue::text(behavior.ownerUserId), SQLiteValue::text(behavior.occurDate),
                             SQLiteValue::text(storedCode(behavior.kind)),
                             SQLiteValue::text(behavior.content)},
                 behavior));
}

// The query must yield a student id and a count per row, in that order, and should group by
// student: a repeated id overwrites the earlier count and does not add to it. Rows ("a", 3), ("",
// 2) and ("b", 1) give a=3 and b=1. Students without a row are missing from the result, not
// present with 0.
QHash<QString, int> countsByStudent(const QString& sql, const SQLiteBinds& binds)
{
    QHash<QString, int> counts;
    for (const auto& [studentId, count] : SQLiteDatabase::shared().query(sql, binds, mapIdCountPair)) {
        // A count without a student id belongs to nobody and is dropped.
        if (!studentId.isEmpty()) {
            counts.insert(studentId, static_cast<int>(count));
        }
    }
    return counts;
}

} // namespace AttendanceRows
