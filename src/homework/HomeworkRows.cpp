/*
 * Describes the two homework tables column by column and writes single records to them. Each
 * description is built once and supplies the column list of its upsert statement, while the values
 * are bound by position. The value lists in the upserts must therefore follow the column order
 * above them, with the shared bookkeeping columns last on both sides: RecordBookkeeping there,
 * withRecordTail() here.
 */
#include "homework/HomeworkRows.h"

#include "storage/RecordColumns.h"
#include "storage/RecordSync.h"
#include "storage/SQLiteDatabase.h"
#include "storage/SQLiteRow.h"

namespace {

// Fixed columns of the key and the owner: never rewritten by an upsert.
const QStringList keptOnConflict = {QStringLiteral("owner_user_id")};

} // namespace

namespace HomeworkRows {

// The table is a function-local static: built on the first call, then shared, so the returned
// reference stays good for later callers.
const RecordColumns<HomeworkAssignment>& assignmentTable()
{
    using A = HomeworkAssignment;
    static const RecordColumns<A> table(QStringLiteral("homework_assignments"),
                                        {{"local_id", &A::localId},
                                         {"owner_user_id", &A::ownerUserId},
                                         {"subject", &A::subject, Subject::other()},
                                         {"title", &A::title},
                                         {"due_date", &A::dueDate},
                                         {"note", &A::note},
                                         RecordBookkeeping{}});
    return table;
}

// The status column is read through HomeworkStatuses::fromStored, the counterpart of the
// storedCode() that upsertCheck() writes.
const RecordColumns<HomeworkCheck>& checkTable()
{
    using C = HomeworkCheck;
    static const RecordColumns<C> table(QStringLiteral("homework_checks"),
                                        {{"local_id", &C::localId},
                                         {"owner_user_id", &C::ownerUserId},
                                         {"assignment_local_id", &C::assignmentLocalId},
                                         {"student_local_id", &C::studentLocalId},
                                         {"status", &C::status, HomeworkStatuses::fromStored},
                                         {"note", &C::note},
                                         RecordBookkeeping{}});
    return table;
}

// A new column needs an entry in assignmentTable() and a value at the same position here;
// otherwise the values after it land in the wrong columns.
void upsertAssignment(const HomeworkAssignment& assignment)
{
    // Built once, since the columns stay the same while the program runs.
    static const QString sql = RecordSync::upsertSql(QStringLiteral("homework_assignments"),
                                                     assignmentTable().columns(), keptOnConflict);
    SQLiteDatabase::shared().execute(
        sql, withRecordTail({SQLiteValue::exactText(assignment.localId), SQLiteValue::exactText(assignment.ownerUserId),
                             SQLiteValue::exactText(assignment.subject.code()), SQLiteValue::exactText(assignment.title),
                             SQLiteValue::exactText(assignment.dueDate), SQLiteValue::opt(assignment.note)},
                            assignment));
}

// An existing check keeps its assignment and student as well as its owner. If a row stored for
// student A is written again with student B and a new status, it takes the status but still
// belongs to A.
void upsertCheck(const HomeworkCheck& check)
{
    static const QString sql =
        RecordSync::upsertSql(QStringLiteral("homework_checks"), checkTable().columns(),
                              keptOnConflict + QStringList{QStringLiteral("assignment_local_id"),
                                                           QStringLiteral("student_local_id")});
    SQLiteDatabase::shared().execute(
        sql, withRecordTail({SQLiteValue::exactText(check.localId), SQLiteValue::exactText(check.ownerUserId),
                             SQLiteValue::exactText(check.assignmentLocalId),
                             SQLiteValue::exactText(check.studentLocalId),
                             SQLiteValue::exactText(storedCode(check.status)), SQLiteValue::opt(check.note)},
                            check));
}

} // namespace HomeworkRows
