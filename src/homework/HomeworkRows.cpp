#include "homework/HomeworkRows.h"

#include "storage/RecordColumns.h"
#include "storage/RecordSync.h"
#include "storage/SQLiteDatabase.h"
#include "storage/SQLiteRow.h"

namespace {

const RecordColumns<HomeworkAssignment>& assignmentTable()
{
    static const auto table =
        RecordColumns<HomeworkAssignment>()
            .add(QStringLiteral("local_id"), &HomeworkAssignment::localId)
            .add(QStringLiteral("owner_user_id"), &HomeworkAssignment::ownerUserId)
            .custom(QStringLiteral("subject"),
                    [](HomeworkAssignment& assignment, const SQLiteRow& row, int column) {
                        assignment.subject = Subject(row.optionalText(column).value_or(QStringLiteral("other")));
                    })
            .add(QStringLiteral("title"), &HomeworkAssignment::title)
            .add(QStringLiteral("due_date"), &HomeworkAssignment::dueDate)
            .add(QStringLiteral("note"), &HomeworkAssignment::note)
            .bookkeeping();
    return table;
}

const RecordColumns<HomeworkCheck>& checkTable()
{
    static const auto table =
        RecordColumns<HomeworkCheck>()
            .add(QStringLiteral("local_id"), &HomeworkCheck::localId)
            .add(QStringLiteral("owner_user_id"), &HomeworkCheck::ownerUserId)
            .add(QStringLiteral("assignment_local_id"), &HomeworkCheck::assignmentLocalId)
            .add(QStringLiteral("student_local_id"), &HomeworkCheck::studentLocalId)
            .custom(QStringLiteral("status"),
                    [](HomeworkCheck& check, const SQLiteRow& row, int column) {
                        check.status = HomeworkStatuses::fromStored(row.optionalText(column));
                    })
            .add(QStringLiteral("note"), &HomeworkCheck::note)
            .bookkeeping();
    return table;
}

// Fixed columns of the key and the owner: never rewritten by an upsert.
const QStringList keptOnConflict = {QStringLiteral("owner_user_id")};

} // namespace

namespace HomeworkRows {

QString assignmentColumns()
{
    return assignmentTable().selectList();
}

QString checkColumns()
{
    return checkTable().selectList();
}

HomeworkAssignment mapAssignment(const SQLiteRow& row)
{
    return assignmentTable().read(row);
}

HomeworkCheck mapCheck(const SQLiteRow& row)
{
    return checkTable().read(row);
}

void upsertAssignment(const HomeworkAssignment& assignment)
{
    static const QString sql = RecordSync::upsertSql(
        QStringLiteral("homework_assignments"), assignmentTable().columns(), keptOnConflict);
    SQLiteDatabase::shared().execute(
        sql, withRecordTail({SQLiteValue::exactText(assignment.localId), SQLiteValue::exactText(assignment.ownerUserId),
                             SQLiteValue::exactText(assignment.subject.code()), SQLiteValue::exactText(assignment.title),
                             SQLiteValue::exactText(assignment.dueDate), SQLiteValue::opt(assignment.note)},
                            assignment));
}

void upsertCheck(const HomeworkCheck& check)
{
    static const QString sql = RecordSync::upsertSql(
        QStringLiteral("homework_checks"), checkTable().columns(),
        keptOnConflict + QStringList{QStringLiteral("assignment_local_id"), QStringLiteral("student_local_id")});
    SQLiteDatabase::shared().execute(
        sql, withRecordTail({SQLiteValue::exactText(check.localId), SQLiteValue::exactText(check.ownerUserId),
                             SQLiteValue::exactText(check.assignmentLocalId),
                             SQLiteValue::exactText(check.studentLocalId),
                             SQLiteValue::exactText(storedCode(check.status)), SQLiteValue::opt(check.note)},
                            check));
}

} // namespace HomeworkRows
