/*
 * Times the homework list's reload and the drawing of a parent list. The reload works on a large
 * class written straight into the database, then asks the student and homework stores for what the
 * list shows. The parent list needs no stored homework: its assignment, students and checks are
 * built in memory and handed to HomeworkExport as one input. Both set up a fresh home, the student
 * tables and a current class before the timed loop begins.
 */
#include "BenchHome.h"
#include "homework/HomeworkExport.h"
#include "homework/HomeworkStore.h"
#include "storage/ClassStore.h"
#include "storage/RecordSync.h"
#include "storage/SQLiteDatabase.h"
#include "storage/StudentListItem.h"
#include "storage/StudentStore.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kStudents = 50;
constexpr int kAssignments = 3000;
// Equal to kStudents, so each student has one check per assignment. A higher number would wrap
// around in s % kStudents and give some students a second check for the same assignment.
constexpr int kChecksPerAssignment = 50;

// One class of 50 students with 3,000 assignments and 150,000 checks, written
// straight into the tables.
QString fillLargeHomeworkClass()
{
    // The order matters: the home is replaced before any store is used, and the class id is asked
    // for after the bootstrap, because the rows below are written under it.
    freshBenchHome();
    StudentStore::shared().migrate();
    ClassStore::shared().bootstrap();
    const QString classId = ClassStore::shared().requireCurrentClassId();
    SQLiteDatabase& db = SQLiteDatabase::shared();
    const char* statuses[] = {"missing", "late", "revise", "excellent"};
    // Students, assignments and checks go into one transaction, which spares SQLite a commit for
    // each of more than 150,000 rows. The student ids are kept because the checks refer to them.
    db.transaction([&] {
        QStringList students;
        for (int s = 0; s < kStudents; ++s) {
            students.append(RecordSync::newLocalId());
            db.executeLocked(QStringLiteral("INSERT INTO students (local_id, owner_user_id, name, gender, student_no, "
                                            "created_at, updated_at, sync_status, sync_version) "
                                            "VALUES (?, ?, ?, 'male', ?, 1, 1, 'synced', 1)"),
                             {SQLiteValue::text(students.last()), SQLiteValue::text(classId),
                              SQLiteValue::text(QStringLiteral("学生%1").arg(s)), SQLiteValue::text(QString::number(s))});
        }
        for (int a = 0; a < kAssignments; ++a) {
            const QString assignment = RecordSync::newLocalId();
            // Due dates lie one day apart from 2020-01-01 and reach 2028-03-18 with the last
            // assignment. The index is also the creation time, so later assignments count as
            // newer.
            db.executeLocked(QStringLiteral("INSERT INTO homework_assignments (local_id, owner_user_id, subject, title, "
                                            "due_date, created_at, updated_at, sync_status, sync_version) "
                                            "VALUES (?, ?, 'chinese', ?, ?, ?, ?, 'synced', 1)"),
                             {SQLiteValue::text(assignment), SQLiteValue::text(classId),
                              SQLiteValue::text(QStringLiteral("练习 %1").arg(a)),
                              SQLiteValue::text(QDate(2020, 1, 1).addDays(a).toString(Qt::ISODate)),
                              SQLiteValue::integer(a), SQLiteValue::integer(a)});
            for (int s = 0; s < kChecksPerAssignment; ++s) {
                // The status moves on by one with each student and each assignment: for assignment
                // 1, student 0 is late and student 3 is missing. Assignment 0 therefore gets 13
                // missing, 13 late, 12 revise and 12 excellent.
                db.executeLocked(QStringLiteral("INSERT INTO homework_checks (local_id, owner_user_id, "
                                                "assignment_local_id, student_local_id, status, created_at, "
                                                "updated_at, sync_status, sync_version) "
                                                "VALUES (?, ?, ?, ?, ?, 1, 1, 'synced', 1)"),
                                 {SQLiteValue::text(RecordSync::newLocalId()), SQLiteValue::text(classId),
                                  SQLiteValue::text(assignment), SQLiteValue::text(students[s % kStudents]),
                                  SQLiteValue::text(statuses[(a + s) % 4])});
            }
        }
    });
    return classId;
}

} // namespace

// The homework list's reload: the assignments and every one's statistics.
static void BM_HomeworkListReload(benchmark::State& state)
{
    // Filling runs ahead of the loop and is not timed, but it is repeated whenever Google
    // Benchmark calls the function again to find its iteration count.
    fillLargeHomeworkClass();
    HomeworkStore& store = HomeworkStore::shared();
    for (auto _ : state) {
        // The class size is read inside the loop because the statistics need it, so its query is
        // part of the measured reload.
        const int classSize = StudentStore::shared().studentCount();
        const auto items = store.listAssignments();
        const auto stats = store.statsByAssignment(classSize);
        // Adding the two sizes makes both results used, so neither read can be dropped by the
        // optimizer.
        benchmark::DoNotOptimize(items.size() + stats.size());
    }
}
BENCHMARK(BM_HomeworkListReload)->Unit(benchmark::kMillisecond);

// A 60-student parent list drawn and written as JPEG pages.
static void BM_HomeworkParentListPages(benchmark::State& state)
{
    freshBenchHome();
    StudentStore::shared().migrate();
    ClassStore::shared().bootstrap();
    HomeworkExport::Input input;
    input.assignment = HomeworkAssignment::blank(ClassStore::shared().currentClassId(), Subject::chinese(), "练习册第 8 页");
    for (int i = 1; i <= 60; ++i) {
        StudentListItem student;
        student.localId = RecordSync::newLocalId();
        student.name = QStringLiteral("学生%1").arg(i);
        student.studentNo = QString::number(i);
        input.students.append(student);
        // Each check is stored under its student's local id, the key that ties the two together.
        // All 60 are missing, so the list has one uniform status throughout.
        HomeworkCheck check;
        check.studentLocalId = student.localId;
        check.status = HomeworkStatus::Missing;
        input.checks.insert(student.localId, check);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(HomeworkExport::imageURLs(input));
    }
}
BENCHMARK(BM_HomeworkParentListPages)->Unit(benchmark::kMillisecond);
