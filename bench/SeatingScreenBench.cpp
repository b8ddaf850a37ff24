/*
 * Times two pieces of work behind the seating screen: arranging a class from stored data and
 * saving the chart, and redrawing the grid of a full room. The first fills a new home with
 * students, scores and pairs to keep apart, then repeats the reads, the arrangement and the save.
 * The second sets up no database and builds its chart and students in memory, but it creates
 * widgets, so a QApplication must already exist.
 */
#include "BenchHome.h"
#include "seating/SeatingClassArrangement.h"
#include "seating/SeatingGridView.h"
#include "seating/SeatingPreset.h"
#include "seating/SeatingStore.h"
#include "storage/ClassStore.h"
#include "storage/HealthRecord.h"
#include "storage/ResidenceRecord.h"
#include "storage/SQLiteDatabase.h"
#include "storage/StudentAggregate.h"
#include "storage/StudentStore.h"

#include <QDate>
#include <benchmark/benchmark.h>

namespace {

constexpr int kStudents = 60;
constexpr int kExams = 600;

// Relies on a current class, so bootstrap has to run first. Student numbers go from 2024001 to
// 2024060, and genders alternate to give 30 of each.
QStringList addStudents()
{
    QStringList ids;
    for (int i = 0; i < kStudents; ++i) {
        StudentProfile profile = StudentProfile::blank(ClassStore::shared().currentClassId());
        profile.name = QStringLiteral("学生%1").arg(i);
        profile.studentNo = QString::number(2024001 + i);
        profile.gender = i % 2 == 0 ? Gender::Male : Gender::Female;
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

// Three years of exams, every student marked in each: 36,000 scores.
void fillScores(const QString& classId, const QStringList& students)
{
    SQLiteDatabase& db = SQLiteDatabase::shared();
    // Holds all 36,600 inserts in one transaction, which spares SQLite a commit per row.
    db.transaction([&] {
        for (int e = 0; e < kExams; ++e) {
            const QString examId = QStringLiteral("exam-%1").arg(e);
            // All exams are in one subject and two days apart, so their dates differ: exam 1 is on
            // 2022-09-03 and exam 599 on 2025-12-12.
            db.executeLocked("INSERT INTO score_exams (local_id, owner_user_id, title, subject, exam_kind, exam_date, "
                             "full_score, created_at, updated_at, sync_status, sync_version) "
                             "VALUES (?, ?, ?, 'math', 'unit', ?, 100, ?, ?, 'pending_create', 1)",
                             {SQLiteValue::text(examId), SQLiteValue::text(classId),
                              SQLiteValue::text(QStringLiteral("测验%1").arg(e)),
                              SQLiteValue::text(QDate(2022, 9, 1).addDays(e * 2).toString(Qt::ISODate)),
                              SQLiteValue::integer(e), SQLiteValue::integer(e)});
            for (int s = 0; s < students.size(); ++s) {
                // Marks run from 35 to 100: exam 10 and student 3 give 35 + 109 % 66 = 78. As 13
                // and 66 share no factor, the 60 marks of one exam all differ, which leaves no
                // ties within it.
                db.executeLocked("INSERT INTO student_scores (local_id, exam_local_id, student_local_id, "
                                 "owner_user_id, score, created_at, updated_at, sync_status, sync_version) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, 'pending_create', 1)",
                                 {SQLiteValue::text(QStringLiteral("%1-%2").arg(examId).arg(s)),
                                  SQLiteValue::text(examId), SQLiteValue::text(students.at(s)),
                                  SQLiteValue::text(classId), SQLiteValue::real(35 + (e * 7 + s * 13) % 66),
                                  SQLiteValue::integer(e), SQLiteValue::integer(e)});
            }
        }
    });
}

} // namespace

// "一键排列" as the screen runs it: the roster and pairs read, the scores,
// attendance and discipline gathered, the class arranged and the chart saved.
static void BM_SeatingOneClickFromStoreToSavedChart(benchmark::State& state)
{
    // The setup runs again whenever the library calls this function. The new home matters because
    // the exam ids are fixed, and a second call would otherwise insert exam-0 and the rest beside
    // the earlier ones.
    freshBenchHome();
    StudentStore::shared().migrate();
    ClassStore::shared().bootstrap();
    const QStringList ids = addStudents();
    fillScores(ClassStore::shared().currentClassId(), ids);
    for (int i = 0; i < 10; ++i) {
        // Pairs 0 with 1, 2 with 3 and so on up to 18 with 19, so no student is in two pairs.
        SeatingStore::shared().addAvoid(ids.at(i * 2), ids.at(i * 2 + 1));
    }
    // Read once and kept constant: each iteration arranges from the same chart, even though the
    // loop saves its result to the store.
    const SeatingChart chart = SeatingStore::shared().current();
    for (auto _ : state) {
        const QList<StudentListItem> students = StudentStore::shared().list();
        const QList<SeatingAvoidPair> avoid = SeatingStore::shared().listAvoid();
        const auto outcome = SeatingClassArrangement::run(SeatingArrange::Mode::Smart, chart, students, avoid);
        SeatingStore::shared().save(outcome.result.chart);
    }
}
BENCHMARK(BM_SeatingOneClickFromStoreToSavedChart)->Unit(benchmark::kMillisecond);

// Rebuilding the seat grid of a full 20 × 20 room and drawing it offscreen.
static void BM_SeatingRedrawTwentyByTwenty(benchmark::State& state)
{
    SeatingChart chart = SeatingChart::blank(QStringLiteral("bench"), SeatingPreset::all().first());
    chart.rows = 20;
    chart.cols = 20;
    chart.aisles = {4, 9, 14};
    chart.ensureSeats();
    QHash<QString, StudentListItem> students;
    for (int i = 0; i < chart.seats.size(); ++i) {
        StudentListItem item;
        item.localId = QString::number(i);
        item.name = QStringLiteral("同学%1").arg(i);
        item.gender = i % 2 == 0 ? Gender::Male : Gender::Female;
        students.insert(item.localId, item);
        // Each seat gets its own student, 400 in all, so the grid has no empty seat to draw.
        chart.seats[i].studentLocalId = item.localId;
    }
    QWidget host;
    host.resize(1400, 1200);
    // Declared after host so that it is destroyed first. A Qt parent deletes the children it still
    // has, and that must not happen to an object on the stack.
    SeatingGridView grid(&host, &host);
    grid.resize(1400, 1200);
    host.show();
    for (auto _ : state) {
        grid.render(chart, students, state.iterations() % 2 == 1);
        // grab() paints the widget into a pixmap, so the drawing is part of the measured time and
        // not left to a later paint event.
        benchmark::DoNotOptimize(grid.grab());
    }
}
BENCHMARK(BM_SeatingRedrawTwentyByTwenty)->Unit(benchmark::kMillisecond);
