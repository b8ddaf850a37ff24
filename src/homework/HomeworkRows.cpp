#include "homework/HomeworkRows.h"

#include "storage/RecordSync.h"
#include "storage/RecordSyncFields.h"
#include "storage/SQLiteDatabase.h"
#include "storage/SQLiteRow.h"

namespace {

const QStringList assignmentColumnList = {QStringLiteral("local_id"), QStringLiteral("owner_user_id"),
                                          QStringLiteral("subject"),  QStringLiteral("title"),
                                          QStringLiteral("due_date"), QStringLiteral("note")};
const QStringList checkColumnList = {QStringLiteral("local_id"),           QStringLiteral("owner_user_id"),
                                     QStringLiteral("assignment_local_id"), QStringLiteral("student_local_id"),
                                     QStringLiteral("status"),              QStringLiteral("note")};

// Fixed columns of the key and the owner: never rewritten by an upsert.
const QStringList keptOnConflict = {QStringLiteral("owner_user_id")};

} // namespace

namespace HomeworkRows {

QString assignmentColumns()
{
    return (assignmentColumnList + RecordSync::recordTailColumns()).join(QStringLiteral(", "));
}

QString checkColumns()
{
    return (checkColumnList + RecordSync::recordTailColumns()).join(QStringLiteral(", "));
}

HomeworkAssignment mapAssignment(const SQLiteRow& row)
{
    HomeworkAssignment assignment;
    assignment.localId = row.text(0);
    assignment.ownerUserId = row.text(1);
    assignment.subject = Subject(row.optionalText(2).value_or(QStringLiteral("other")));
    assignment.title = row.text(3);
    assignment.dueDate = row.text(4);
    assignment.note = row.optionalText(5);
    readRecordTail(row, 6, assignment);
    return assignment;
}

HomeworkCheck mapCheck(const SQLiteRow& row)
{
    HomeworkCheck check;
    check.localId = row.text(0);
    check.ownerUserId = row.text(1);
    check.assignmentLocalId = row.text(2);
    check.studentLocalId = row.text(3);
    check.status = HomeworkStatuses::fromStored(row.optionalText(4));
    check.note = row.optionalText(5);
    readRecordTail(row, 6, check);
    return check;
}

void upsertAssignment(const HomeworkAssignment& assignment)
{
    static const QString sql = RecordSync::upsertSql(
        QStringLiteral("homework_assignments"), assignmentColumnList + RecordSync::recordTailColumns(), keptOnConflict);
    SQLiteDatabase::shared().execute(
        sql, withRecordTail({SQLiteValue::exactText(assignment.localId), SQLiteValue::exactText(assignment.ownerUserId),
                             SQLiteValue::exactText(assignment.subject.code()), SQLiteValue::exactText(assignment.title),
                             SQLiteValue::exactText(assignment.dueDate), SQLiteValue::opt(assignment.note)},
                            assignment));
}

void upsertCheck(const HomeworkCheck& check)
{
    static const QString sql = RecordSync::upsertSql(
        QStringLiteral("homework_checks"), checkColumnList + RecordSync::recordTailColumns(),
        keptOnConflict + QStringList{QStringLiteral("assignment_local_id"), QStringLiteral("student_local_id")});
    SQLiteDatabase::shared().execute(
        sql, withRecordTail({SQLiteValue::exactText(check.localId), SQLiteValue::exactText(check.ownerUserId),
                             SQLiteValue::exactText(check.assignmentLocalId),
                             SQLiteValue::exactText(check.studentLocalId),
                             SQLiteValue::exactText(storedCode(check.status)), SQLiteValue::opt(check.note)},
                            check));
}

} // namespace HomeworkRows
