/*
 * Times building a StudentScoreboard for one class of 50 students, once through the store and once
 * from lists read beforehand. Both benchmarks call prepareClass, which fills the database the
 * first time and leaves it for the rest of the process, so they work on the same rows whichever
 * runs first. The gap between their times is roughly the cost of reading the lists.
 */
#include "BenchHome.h"
#include "storage/ClassStore.h"
#include "storage/SQLiteDatabase.h"
#include "storage/ScoreExam.h"
#include "storage/StudentAggregate.h"
#include "storage/StudentScore.h"
#include "storage/StudentScoreboard.h"
#include "storage/StudentStore.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kStudents = 50;
constexpr int kExams = 1200;
// Exams take these in turn by e % 8, giving each subject 1200 / 8 = 150 exams; the last one, exam
// 1199, is geography.
const QStringList kSubjects{"chinese",   "math",    "english", "physics",
                            "chemistry", "biology", "history", "geography"};

// Needs a current class, whose id goes into each profile. The ids come back in the order saved,
// and fillScores uses that position as the student index s.
QStringList addStudents()
{
    QStringList ids;
    for (int i = 0; i < kStudents; ++i) {
        StudentProfile profile = StudentProfile::blank(ClassStore::shared().currentClassId());
        profile.name = QStringLiteral("学生%1").arg(i);
        profile.studentNo = QString::number(2024001 + i);
        StudentStore::shared().save(StudentAggregate{profile,
                                                     {},
                                                     HealthRecord::blank(profile.localId),
                                                     ResidenceRecord::blank(profile.localId),
                                                     {},
                                                     {},
                                                     {},
                                                     {}});
        ids.append(profile.localId);
    }
    return ids;
}

// 1,200 exams over eight subjects on spread days, every student marked in
// each: 60,000 scores, written directly in one transaction.
void fillScores(const QString& classId, const QStringList& students)
{
    SQLiteDatabase& db = SQLiteDatabase::shared();
    // One transaction for all 61,200 inserts. Outside it SQLite would commit each row on its own,
    // and the setup would take far longer.
    db.transaction([&] {
        for (int e = 0; e < kExams; ++e) {
            const QString examId = QStringLiteral("exam-%1").arg(e);
            // One exam a day, so no two share a date and each subject has a single latest exam.
            // Exam 1199 falls on 2023-04-14.
            const QString day = QDate(2020, 1, 1).addDays(e).toString(QStringLiteral("yyyy-MM-dd"));
            db.executeLocked(
                "INSERT INTO score_exams (local_id, owner_user_id, title, subject, exam_kind, exam_date, "
                "full_score, created_at, updated_at, sync_status, sync_version) "
                "VALUES (?, ?, ?, ?, 'unit', ?, 100, ?, ?, 'pending_create', 1)",
                {SQLiteValue::text(examId), SQLiteValue::text(classId),
                 SQLiteValue::text(QStringLiteral("测验%1").arg(e)),
                 SQLiteValue::text(kSubjects.at(e % kSubjects.size())), SQLiteValue::text(day),
                 SQLiteValue::integer(e), SQLiteValue::integer(e)});
            for (int s = 0; s < students.size(); ++s) {
                // Marks run from 40 to 100, within the full score, and are the same on each run:
                // exam 10 and student 3 give 40 + 109 % 61 = 88. The row id joins the exam id and
                // the student index, as in exam-10-3, so it is unique.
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

void prepareClass()
{
    // The benchmark library may call a benchmark function several times while it settles on an
    // iteration count. Without this flag each call would write the 60,000 scores again.
    static bool prepared = false;
    if (prepared) {
        return;
    }
    freshBenchHome();
    StudentStore::shared().migrate();
    ClassStore::shared().bootstrap();
    // The students are saved while the arguments are evaluated, so they exist before any score
    // refers to them.
    fillScores(ClassStore::shared().currentClassId(), addStudents());
    prepared = true;
}

} // namespace

// The whole score board as the roster builds it: both lists read, then the
// latest exam of each subject picked out.
static void BM_Scoreboard50Students60kScores(benchmark::State& state)
{
    prepareClass();
    for (auto _ : state) {
        const StudentScoreboard board = StudentStore::shared().scoreboard();
        benchmark::DoNotOptimize(board.totalByStudent.size());
    }
}
BENCHMARK(BM_Scoreboard50Students60kScores)->Unit(benchmark::kMillisecond);

// Only the in-memory step, from lists already read.
static void BM_ScoreboardFromLists60k(benchmark::State& state)
{
    prepareClass();
    const QList<ScoreExam> exams = StudentStore::shared().listExams();
    const QList<StudentScore> scores = StudentStore::shared().listAllScores();
    for (auto _ : state) {
        const StudentScoreboard board = StudentScoreboard::from(exams, scores);
        benchmark::DoNotOptimize(board.totalByStudent.size());
    }
}
BENCHMARK(BM_ScoreboardFromLists60k)->Unit(benchmark::kMillisecond);
