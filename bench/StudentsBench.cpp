/*
 * Times the student roster view and its spreadsheet import and export on the shared stores. The
 * two roster benchmarks get a shown, already painted view from one helper, which builds the class,
 * fills it with marks and points, and hands over the widget to be deleted at the end. The import
 * benchmark rebuilds its class and sheet while the timer is paused, because an import changes the
 * data it starts from. The export benchmark builds its class once and repeats the export on it.
 */
#include "BenchHome.h"
#include "spreadsheet/ExcelIO.h"
#include "storage/ClassStore.h"
#include "storage/SQLiteDatabase.h"
#include "storage/StudentStore.h"
#include "students/StudentExcelService.h"
#include "students/StudentManageViewController.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Class size for the roster and export benchmarks; the import benchmark sets up its own 500
// students.
constexpr int kStudents = 60;

// 40,000 marks over 667 exams of three subjects, and 6,000 point entries.
void fillScoresAndPoints(const QString& classId, const QStringList& students)
{
    SQLiteDatabase& db = SQLiteDatabase::shared();
    const char* subjects[] = {"chinese", "math", "english"};
    // One transaction around some 46,000 inserts, so that the setup does not pay for a commit per
    // row.
    db.transaction([&] {
        int marks = 0;
        // The loop counts marks, not exams, so `students` must not be empty or it would not end.
        // With 60 students, exams 0 to 665 take 39,960 marks and exam 666 takes the last 40.
        for (int e = 0; marks < 40000; ++e) {
            const QString examId = QStringLiteral("exam-%1").arg(e);
            db.executeLocked("INSERT INTO score_exams (local_id, owner_user_id, title, subject, exam_kind, exam_date, "
                             "full_score, created_at, updated_at, sync_status, sync_version) "
                             "VALUES (?, ?, ?, ?, 'unit', ?, 150, ?, ?, 'pending_create', 1)",
                             {SQLiteValue::text(examId), SQLiteValue::text(classId),
                              SQLiteValue::text(QStringLiteral("测验%1").arg(e)), SQLiteValue::text(subjects[e % 3]),
                              SQLiteValue::text(QDate(2022, 9, 1).addDays(e).toString(Qt::ISODate)),
                              SQLiteValue::integer(e), SQLiteValue::integer(e)});
            for (int s = 0; s < students.size() && marks < 40000; ++s, ++marks) {
                // Scores run from 60 to 149, below the full score of 150. Exam 1, student 2 gives
                // 60 + (7 + 26) % 90 = 93.
                db.executeLocked("INSERT INTO student_scores (local_id, exam_local_id, student_local_id, "
                                 "owner_user_id, score, created_at, updated_at, sync_status, sync_version) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, 'pending_create', 1)",
                                 {SQLiteValue::text(QStringLiteral("%1-%2").arg(examId).arg(s)),
                                  SQLiteValue::text(examId), SQLiteValue::text(students.at(s)),
                                  SQLiteValue::text(classId), SQLiteValue::real(60 + (e * 7 + s * 13) % 90),
                                  SQLiteValue::integer(e), SQLiteValue::integer(e)});
            }
        }
        // Entries go round the class, 100 for each of 60 students, with deltas from -1 to 3. As 60
        // is a multiple of 5, a student gets the same delta each time: student 0 totals -100,
        // student 4 totals 300.
        for (int p = 0; p < 6000; ++p) {
            db.executeLocked("INSERT INTO point_entries (local_id, owner_user_id, student_local_id, title, delta, "
                             "occur_date, created_at, updated_at, sync_status, sync_version) "
                             "VALUES (?, ?, ?, '课堂发言', ?, '2024-03-01', ?, ?, 'pending_create', 1)",
                             {SQLiteValue::text(QStringLiteral("point-%1").arg(p)), SQLiteValue::text(classId),
                              SQLiteValue::text(students.at(p % students.size())), SQLiteValue::integer(p % 5 - 1),
                              SQLiteValue::integer(p), SQLiteValue::integer(p)});
        }
    });
}

// The caller owns the returned view and deletes it. The data must be in place before the view is
// created, so that its first listing already covers the full class.
StudentManageViewController* rosterOfFullClass()
{
    const QStringList ids = freshClassWithStudents(kStudents);
    fillScoresAndPoints(ClassStore::shared().currentClassId(), ids);
    auto* roster = new StudentManageViewController;
    roster->resize(900, 700);
    roster->show();
    // Handles the pending show and paint events here, so that they do not fall into the first
    // timed iteration.
    QApplication::processEvents();
    return roster;
}

} // namespace

// One keystroke in the search field: list again, bind the rows, paint.
static void BM_StudentRosterSearchKeystroke(benchmark::State& state)
{
    StudentManageViewController* roster = rosterOfFullClass();
    auto* search = roster->findChild<QLineEdit*>("studentSearchBar");
    int i = 0;
    for (auto _ : state) {
        // Alternates between a filter and an empty field, because QLineEdit emits textChanged only
        // when the text differs from what it holds.
        search->setText(i++ % 2 == 0 ? QStringLiteral("学生1") : QString());
        // repaint() paints at once, whereas update() would only queue the paint and leave it
        // outside the measurement.
        roster->repaint();
    }
    delete roster;
}
BENCHMARK(BM_StudentRosterSearchKeystroke)->Unit(benchmark::kMillisecond);

// A change notification: scoreboard, point totals, list, order, rows, paint.
static void BM_StudentRosterFullReload(benchmark::State& state)
{
    StudentManageViewController* roster = rosterOfFullClass();
    for (auto _ : state) {
        roster->reload();
        roster->repaint();
    }
    delete roster;
}
BENCHMARK(BM_StudentRosterFullReload)->Unit(benchmark::kMillisecond);

// "导入表格" after the pick: read a 1,000-row sheet, 500 rows updating
// students and 500 adding new ones.
static void BM_StudentSheetReadAndImport(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh class for each iteration: after one import the 500 new students would exist, and
        // a second run would find nothing to add.
        freshClassWithStudents(500);
        SheetRows rows{{"姓名", "学号", "性别", "家长姓名", "家长电话", "住宿类型", "座右铭"}};
        for (int i = 1; i <= 1000; ++i) {
            // The number is padded to eight digits after the prefix, so row 7 gets 13800000007 and
            // the phone numbers stay distinct.
            rows.append({QStringLiteral("学生%1").arg(i), QString::number(i), i % 2 ? "男" : "女", "家长",
                         QStringLiteral("138%1").arg(i, 8, 10, QLatin1Char('0')), "走读", "加油"});
        }
        // Removes the folder with the sheet when the iteration's scope ends, so it has to be
        // declared outside the import call.
        QTemporaryDir sheetFolder;
        const QString path = sheetFolder.path() + QStringLiteral("/sheet.xlsx");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(ExcelIO::writeXLSX(QStringLiteral("学生名单"), rows));
        // Closing flushes the buffered bytes, which must be on disk before the timed part opens
        // the sheet by its path.
        file.close();
        state.ResumeTiming();
        const StudentExcelImportResult result = StudentExcelService::importTable(ExcelIO::readNumberedRows(path));
        benchmark::DoNotOptimize(result.created);
    }
}
BENCHMARK(BM_StudentSheetReadAndImport)->Unit(benchmark::kMillisecond)->Iterations(3);

// "导出当前名单" of a class of 60.
static void BM_StudentSheetExport(benchmark::State& state)
{
    freshClassWithStudents(kStudents);
    for (auto _ : state) {
        benchmark::DoNotOptimize(StudentExcelService::exportAll());
    }
}
BENCHMARK(BM_StudentSheetExport)->Unit(benchmark::kMillisecond);
