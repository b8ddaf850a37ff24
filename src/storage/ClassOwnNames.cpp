/*
 * Reads and adds the names a class defines for itself, using the same SQL for both tables. The
 * caller picks a table description, whose table name is put into the statement and whose prefix
 * turns a row id into a code. Both operations work on the class that is current at the moment of
 * the call.
 */
#include "storage/ClassOwnNames.h"

#include "storage/ClassStore.h"
#include "storage/RecordSync.h"
#include "storage/SQLiteDatabase.h"

namespace ClassOwnNames {

const ClassOwnNameTable& subjects()
{
    static const ClassOwnNameTable table{QStringLiteral("grade_custom_subjects"), QStringLiteral("c:")};
    return table;
}

const ClassOwnNameTable& examKinds()
{
    static const ClassOwnNameTable table{QStringLiteral("grade_custom_exam_kinds"), QStringLiteral("k:")};
    return table;
}

QList<QPair<QString, QString>> list(const ClassOwnNameTable& table)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    const QString sql = QStringLiteral("SELECT local_id, name FROM %1 WHERE owner_user_id = ? ORDER BY created_at DESC")
                            .arg(table.table);
    // The class id is bound as a parameter, but a table name cannot be, so it is filled into the
    // text from the fixed descriptions above.
    const auto rows = SQLiteDatabase::shared().query(sql, {SQLiteValue::text(classId)}, [](const SQLiteRow& row) {
        return QPair<QString, QString>(row.text(0), row.text(1));
    });
    QList<QPair<QString, QString>> pairs;
    for (const auto& [localId, name] : rows) {
        if (!localId.isEmpty() && !name.isEmpty()) {
            pairs.append({table.codePrefix + localId, name});
        }
    }
    return pairs;
}

QString insert(const ClassOwnNameTable& table, const QString& name)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    const QString localId = RecordSync::newLocalId();
    const QString sql =
        QStringLiteral("INSERT INTO %1 (local_id, owner_user_id, name, created_at) VALUES (?, ?, ?, ?)").arg(table.table);
    SQLiteDatabase::shared().execute(sql, {SQLiteValue::text(localId), SQLiteValue::text(classId),
                                           SQLiteValue::text(name), SQLiteValue::integer(RecordSync::nowMs())});
    // Built the same way as in list(), so the returned code matches the one a later listing gives
    // for this row.
    return table.codePrefix + localId;
}

} // namespace ClassOwnNames
