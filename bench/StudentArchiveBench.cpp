/*
 * Measures the time and peak memory of exporting one student's archive, with all sections chosen,
 * as a PDF and as JPEG pages. Both benchmarks go through one template, which seeds a new
 * one-student class, then exports and deletes the files in a loop. Seeding runs before the loop,
 * so the inserts are not in the reported time.
 */
#include "BenchHome.h"
#include "PeakMemory.h"
#include "storage/ClassStore.h"
#include "storage/RecordSync.h"
#include "storage/SQLiteDatabase.h"
#include "storage/StudentExportSection.h"
#include "students/StudentArchiveExport.h"

#include <QDate>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

constexpr int kBehaviors = 1000;
constexpr int kMarks = 300;
constexpr int kScores = 600;

// ISO date `offset` days after 1 September 2020. Callers space their rows by multiplying the
// index: notes fall on successive days, marks every fifth and exams every third, so the last exam,
// at offset 599 * 3 = 1797, is on 2025-08-03, just inside five years.
QString day(int offset)
{
    return QDate(2020, 9, 1).addDays(offset).toString(Qt::ISODate);
}

// One student's five years: 1,000 behaviour notes, 300 marks and 600 scores,
// written straight into the tables.
QString fillFiveYears()
{
    const QString student = freshClassWithStudents(1).first();
    const QString classId = ClassStore::shared().requireCurrentClassId();
    SQLiteDatabase& db = SQLiteDatabase::shared();
    const char* kinds[] = {"praise", "progress", "homework", "discipline", "duty", "other"};
    const char* marks[] = {"late", "leave_early", "sick_leave", "personal_leave", "absent"};
    // One transaction holds all 2,500 inserts (1,000 + 300 + 2 * 600), so SQLite does not commit
    // after each row.
    db.transaction([&] {
        for (int i = 0; i < kBehaviors; ++i) {
            // The bound values follow the column list by position, and `owner_user_id` takes the
            // class id. The loop index serves as both timestamps, so they rise in insertion order.
            db.executeLocked(QStringLiteral("INSERT INTO student_behaviors (local_id, student_local_id, owner_user_id, "
                                            "occur_date, kind, content, created_at, updated_at, sync_status, "
                                            "sync_version) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'synced', 1)"),
                             {SQLiteValue::text(RecordSync::newLocalId()), SQLiteValue::text(student),
                              SQLiteValue::text(classId), SQLiteValue::text(day(i)), SQLiteValue::text(kinds[i % 6]),
                              SQLiteValue::text(QStringLiteral("课堂表现第%1次记录，主动回答问题并帮助同学。").arg(i)),
                              SQLiteValue::integer(i), SQLiteValue::integer(i)});
        }
        for (int i = 0; i < kMarks; ++i) {
            // The note is a literal inside the SQL, so this statement binds seven values where the
            // one above binds eight.
            db.executeLocked(QStringLiteral("INSERT INTO student_attendance (local_id, student_local_id, owner_user_id, "
                                            "occur_date, kind, note, created_at, updated_at, sync_status, "
                                            "sync_version) VALUES (?, ?, ?, ?, ?, '家长来电说明', ?, ?, 'synced', 1)"),
                             {SQLiteValue::text(RecordSync::newLocalId()), SQLiteValue::text(student),
                              SQLiteValue::text(classId), SQLiteValue::text(day(i * 5)), SQLiteValue::text(marks[i % 5]),
                              SQLiteValue::integer(i), SQLiteValue::integer(i)});
        }
        for (int i = 0; i < kScores; ++i) {
            // Kept in a variable because the exam row and its score row must carry the same id.
            const QString exam = RecordSync::newLocalId();
            db.executeLocked(QStringLiteral("INSERT INTO score_exams (local_id, owner_user_id, title, subject, "
                                            "exam_kind, exam_date, full_score, created_at, updated_at, sync_status, "
                                            "sync_version) VALUES (?, ?, ?, 'math', 'unit', ?, 100, ?, ?, 'synced', 1)"),
                             {SQLiteValue::text(exam), SQLiteValue::text(classId),
                              SQLiteValue::text(QStringLiteral("单元测验%1").arg(i)), SQLiteValue::text(day(i * 3)),
                              SQLiteValue::integer(i), SQLiteValue::integer(i)});
            // Scores cycle from 60 to 99, within the full score of 100: exam 45 gets 60 + 45 % 40
            // = 65.
            db.executeLocked(QStringLiteral("INSERT INTO student_scores (local_id, exam_local_id, student_local_id, "
                                            "owner_user_id, score, created_at, updated_at, sync_status, sync_version) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?, 'synced', 1)"),
                             {SQLiteValue::text(RecordSync::newLocalId()), SQLiteValue::text(exam),
                              SQLiteValue::text(student), SQLiteValue::text(classId),
                              SQLiteValue::real(60 + i % 40), SQLiteValue::integer(i), SQLiteValue::integer(i)});
        }
    });
    return student;
}

std::set<StudentExportSection> allSections()
{
    std::set<StudentExportSection> all;
    // Casts 0 to 7 straight to the enum, so a section with a value outside that range is exported
    // only once this bound changes.
    for (int raw = 0; raw < 8; ++raw) {
        all.insert(StudentExportSection(raw));
    }
    return all;
}

// `exportFiles` takes the student id and the sections and returns the paths it wrote. Removing
// those files is part of each timed iteration, and `files` keeps the count from the last one.
template <typename Export> void runArchiveExport(benchmark::State& state, Export exportFiles)
{
    const QString student = fillFiveYears();
    qsizetype files = 0;
    // Reset after seeding, so that the peak read below reflects the exports and not the inserts.
    PeakMemory::reset();
    for (auto _ : state) {
        const QStringList written = exportFiles(student, allSections());
        files = written.size();
        for (const QString& path : written) {
            QFile::remove(path);
        }
    }
    state.counters["files"] = double(files);
    state.counters["peakMiB"] = PeakMemory::peakMiB();
}

} // namespace

// One student's five-year archive with every section as a PDF.
static void BM_StudentArchivePdf(benchmark::State& state)
{
    // The PDF export yields a single path, wrapped in a list to fit the template; its `files`
    // counter is therefore 1.
    runArchiveExport(state, [](const QString& id, const std::set<StudentExportSection>& sections) {
        return QStringList{StudentArchiveExport::pdf(id, sections)};
    });
}
BENCHMARK(BM_StudentArchivePdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same archive as JPEG pages.
static void BM_StudentArchiveJpeg(benchmark::State& state)
{
    runArchiveExport(state, &StudentArchiveExport::images);
}
BENCHMARK(BM_StudentArchiveJpeg)->Unit(benchmark::kMillisecond)->Iterations(3);
