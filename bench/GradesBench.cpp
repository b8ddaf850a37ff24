/*
 * Times grade import, export and analysis against large generated classes. The import benchmark
 * builds a CSV sheet and a fresh class for each pass with the clock paused, so only
 * GradeExcelService::importFile is measured. The other benchmarks take their exams from fillExams,
 * which bypasses the services and writes rows straight into the database. The two analysis
 * benchmarks share one prepared class and differ in what they time: the reload reads the stores
 * and computes, while the chip tap computes on data loaded beforehand.
 */
#include "BenchHome.h"
#include "grades/GradeAnalysisPage.h"
#include "grades/GradeExcelService.h"
#include "storage/StudentListItem.h"
#include "platform/AppPaths.h"
#include "storage/ClassStore.h"
#include "storage/SQLiteDatabase.h"
#include "storage/StudentStore.h"

#include <QFile>
#include <benchmark/benchmark.h>

namespace {

constexpr int kStudents = 60;
// mixedSheet relies on there being five entries: exam % 5 picks the subject and exam / 5 the
// title, so a changed count needs both divisors changed with it.
const QStringList kSubjects{"语文", "数学", "英语", "物理", "化学"};

// 5,000 rows: 100 exams (20 titles in five subjects) of 50 students each.
QString mixedSheet()
{
    QString text = QStringLiteral("学号,姓名,分数,考试名称,科目,类型,日期,满分\n");
    for (int exam = 0; exam < 100; ++exam) {
        for (int student = 1; student <= 50; ++student) {
            // Five exams in a row share title and date and differ only in subject: exam 7 gives
            // title number 2, the third subject and day 02. Scores run from 50 to 99; exam 3 with
            // student 10 gives 50 + 31 = 81.
            text += QStringLiteral("%1,学生%1,%2,第%3次测验,%4,单元测验,2024-03-%5,100\n")
                        .arg(student)
                        .arg(50 + (exam * 7 + student) % 50)
                        .arg(exam / 5 + 1)
                        .arg(kSubjects.at(exam % 5))
                        .arg(1 + exam / 5, 2, 10, QChar('0'));
        }
    }
    const QString path = AppPaths::temporaryDirectory() + QStringLiteral("/mixed-bench.csv");
    QFile file(path);
    // The same path is written on each pass, so the old content is dropped first. The file is
    // closed, and its buffer written out, when `file` goes out of scope on return, before the
    // caller imports it.
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text.toUtf8());
    return path;
}

void BM_GradeMixedImport5000Rows(benchmark::State& state)
{
    for (auto _ : state) {
        // Building the class and the sheet stays off the clock. Both are made again on each pass
        // so that an import does not meet the scores of the one before.
        state.PauseTiming();
        freshClassWithStudents(kStudents);
        const QString path = mixedSheet();
        state.ResumeTiming();
        const GradeExcelImportResult result = GradeExcelService::importFile(path);
        benchmark::DoNotOptimize(result.scoresWritten);
    }
}
BENCHMARK(BM_GradeMixedImport5000Rows)->Unit(benchmark::kMillisecond)->Iterations(3);

// 2,000 exams with every student marked: 120,000 scores, written directly.
void fillExams(int examCount, const QStringList& students)
{
    const QString classId = ClassStore::shared().currentClassId();
    SQLiteDatabase& db = SQLiteDatabase::shared();
    // One transaction holds all the inserts; without it SQLite would commit each row separately
    // and the filling would take far longer.
    db.transaction([&] {
        for (int e = 0; e < examCount; ++e) {
            const QString examId = QStringLiteral("exam-%1").arg(e);
            // Exams lie one day apart from 2018-01-01, so 2,000 of them end on 2023-06-23. The
            // index also serves as creation and update time, which keeps the exams in a definite
            // order.
            db.executeLocked("INSERT INTO score_exams (local_id, owner_user_id, title, subject, exam_kind, exam_date, "
                             "full_score, created_at, updated_at, sync_status, sync_version) "
                             "VALUES (?, ?, ?, 'math', 'unit', ?, 100, ?, ?, 'pending_create', 1)",
                             {SQLiteValue::text(examId), SQLiteValue::text(classId),
                              SQLiteValue::text(QStringLiteral("测验%1").arg(e)),
                              SQLiteValue::text(QDate(2018, 1, 1).addDays(e).toString(QStringLiteral("yyyy-MM-dd"))),
                              SQLiteValue::integer(e), SQLiteValue::integer(e)});
            for (int s = 0; s < students.size(); ++s) {
                // The local id joins exam and student index, which keeps it unique. Scores run
                // from 40 to 100: exam 3 with student index 5 gives 40 + 86 % 61 = 65.
                db.executeLocked("INSERT INTO student_scores (local_id, exam_local_id, student_local_id, "
                                 "owner_user_id, score, created_at, updated_at, sync_status, sync_version) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, 'pending_create', 1)",
                                 {SQLiteValue::text(QStringLiteral("%1-%2").arg(examId).arg(s)),
                                  SQLiteValue::text(examId), SQLiteValue::text(students.at(s)),
                                  SQLiteValue::text(classId), SQLiteValue::real(40 + (e * 7 + s * 13) % 61),
                                  SQLiteValue::integer(e), SQLiteValue::integer(e)});
            }
        }
    });
}

void BM_GradeExportAll2000Exams(benchmark::State& state)
{
    // The class is filled once before the loop and is not timed; the passes then export the same
    // data.
    fillExams(2000, freshClassWithStudents(kStudents));
    for (auto _ : state) {
        benchmark::DoNotOptimize(GradeExcelService::exportAll());
    }
}
BENCHMARK(BM_GradeExportAll2000Exams)->Unit(benchmark::kMillisecond)->Iterations(3);

GradeAnalysisData loadAnalysis()
{
    // The student map starts empty and is filled below, keyed by local id.
    GradeAnalysisData data{StudentStore::shared().listExams(), StudentStore::shared().listAllScoreMarks(), {}};
    for (const StudentListItem& student : StudentStore::shared().list()) {
        data.students.insert(student.localId, student);
    }
    return data;
}

// 2,000 exams of 50 students out of 60: 100,000 scores.
void prepareAnalysisClass()
{
    // Google Benchmark may call a benchmark function several times while it settles on an
    // iteration count. The flag keeps those calls, and the second analysis benchmark, from writing
    // the 100,000 scores again, so the class must stay in place until both are done.
    static bool prepared = false;
    if (!prepared) {
        // The first 50 ids get scores, which leaves ten students in the class without a mark.
        fillExams(2000, freshClassWithStudents(kStudents).mid(0, 50));
        prepared = true;
    }
}

void BM_GradeAnalysisReload(benchmark::State& state)
{
    prepareAnalysisClass();
    for (auto _ : state) {
        const GradeAnalysisData data = loadAnalysis();
        benchmark::DoNotOptimize(GradeAnalysisPage::compute(data, {}, std::nullopt).overview);
    }
}
BENCHMARK(BM_GradeAnalysisReload)->Unit(benchmark::kMillisecond);

void BM_GradeAnalysisChipTap(benchmark::State& state)
{
    prepareAnalysisClass();
    const GradeAnalysisData data = loadAnalysis();
    GradeAnalysisFilters filters;
    // Both filters are set, as after taps on the chips. The subject is the one fillExams writes
    // for its exams.
    filters.stage = SchoolStage::Junior;
    filters.subject = Subject::math();
    for (auto _ : state) {
        benchmark::DoNotOptimize(GradeAnalysisPage::compute(data, filters, std::nullopt).overview);
    }
}
BENCHMARK(BM_GradeAnalysisChipTap)->Unit(benchmark::kMillisecond);

} // namespace
