/*
 * Times generating comments for a whole class and importing them from a workbook. Both benchmarks
 * call prepareClass, which on its first call sets up a fresh installation, saves the students,
 * fills scores, behaviour notes and bank sentences straight through SQL, installs the comment
 * composer and keeps the result in a static. Generated and imported comments go into that same
 * shared database, so what one benchmark stores is still there for the other.
 */
#include "BenchHome.h"
#include "comments/BankCommentComposer.h"
#include "comments/CommentCategory.h"
#include "comments/CommentExcelService.h"
#include "platform/AppPaths.h"
#include "spreadsheet/ExcelIO.h"
#include "storage/ClassStore.h"
#include "storage/CommentKind.h"
#include "storage/SQLiteDatabase.h"
#include "storage/StudentAggregate.h"
#include "storage/StudentListItem.h"
#include "storage/StudentStore.h"

#include <QFile>
#include <benchmark/benchmark.h>

namespace {

constexpr int kStudents = 70;
// Three school years of tests: 515 exams × 70 students, about 36,000 scores.
constexpr int kExams = 515;
constexpr int kBehaviors = 3000;
constexpr int kOwnSentences = 300;

// What the benchmarks need of the prepared class; an empty classId means that nothing has been
// prepared yet.
struct CommentClass {
    QString classId;
    QList<StudentListItem> students;
};

QStringList addStudents()
{
    QStringList ids;
    for (int i = 0; i < kStudents; ++i) {
        // The current class has to exist by now, so bootstrap runs before this function.
        StudentProfile profile = StudentProfile::blank(ClassStore::shared().currentClassId());
        profile.name = QStringLiteral("学生%1").arg(i);
        profile.studentNo = QString::number(2024001 + i);
        profile.gender = i % 2 ? Gender::Female : Gender::Male;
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

void fillRecords(const QString& classId, const QStringList& students)
{
    SQLiteDatabase& db = SQLiteDatabase::shared();
    static const char* const kinds[] = {"praise", "progress", "homework", "discipline", "duty", "other"};
    const QList<CommentCategory> categories = allCases<CommentCategory>();
    // One transaction holds all 39,865 inserts; committing each by itself would make the setup far
    // slower.
    db.transaction([&] {
        for (int e = 0; e < kExams; ++e) {
            const QString examId = QStringLiteral("exam-%1").arg(e);
            // The exam goes in ahead of the scores that carry its id. Dates step by two days from
            // 1 September 2023, so the last exam, number 514, falls on 25 June 2026.
            db.executeLocked(
                "INSERT INTO score_exams (local_id, owner_user_id, title, subject, exam_kind, exam_date, "
                "full_score, created_at, updated_at, sync_status, sync_version) "
                "VALUES (?, ?, ?, 'math', 'unit', ?, 100, ?, ?, 'pending_create', 1)",
                {SQLiteValue::text(examId), SQLiteValue::text(classId),
                 SQLiteValue::text(QStringLiteral("测验%1").arg(e)),
                 SQLiteValue::text(QDate(2023, 9, 1).addDays(e * 2).toString(Qt::ISODate)),
                 SQLiteValue::integer(e), SQLiteValue::integer(e)});
            for (int s = 0; s < students.size(); ++s) {
                db.executeLocked("INSERT INTO student_scores (local_id, exam_local_id, student_local_id, "
                                 "owner_user_id, score, created_at, updated_at, sync_status, sync_version) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, 'pending_create', 1)",
                                 {SQLiteValue::text(QStringLiteral("%1-%2").arg(examId).arg(s)),
                                  SQLiteValue::text(examId), SQLiteValue::text(students.at(s)),
                                  SQLiteValue::text(classId), SQLiteValue::real(40 + (e * 7 + s * 13) % 61),
                                  SQLiteValue::integer(e), SQLiteValue::integer(e)});
            }
        }
        // The first sixty students get 43 notes each and the last ten 42. As 70 and 6 are both
        // even, a student at an even index gets praise, homework and duty notes, one at an odd
        // index progress, discipline and other.
        for (int b = 0; b < kBehaviors; ++b) {
            db.executeLocked(
                "INSERT INTO student_behaviors (local_id, student_local_id, owner_user_id, occur_date, "
                "kind, content, created_at, updated_at, sync_status, sync_version) "
                "VALUES (?, ?, ?, ?, ?, '记录', ?, ?, 'pending_create', 1)",
                {SQLiteValue::text(QStringLiteral("behavior-%1").arg(b)),
                 SQLiteValue::text(students.at(b % students.size())), SQLiteValue::text(classId),
                 SQLiteValue::text(QDate(2023, 9, 1).addDays(b % 900).toString(Qt::ISODate)),
                 SQLiteValue::text(kinds[b % 6]), SQLiteValue::integer(b), SQLiteValue::integer(b)});
        }
        for (int n = 0; n < kOwnSentences; ++n) {
            db.executeLocked("INSERT INTO comment_bank_snippets (local_id, owner_user_id, category_id, text, "
                             "created_at) VALUES (?, ?, ?, ?, ?)",
                             {SQLiteValue::text(QStringLiteral("own-%1").arg(n)), SQLiteValue::text(classId),
                              SQLiteValue::text(storedCode(categories.at(n % categories.size()))),
                              SQLiteValue::text(QStringLiteral("{name}第%1句自己的评语。").arg(n)),
                              SQLiteValue::integer(n)});
        }
    });
}

const CommentClass& prepareClass()
{
    // The static outlives the call, so the returned reference stays valid. The check looks at
    // classId alone: the data holds as long as nothing calls freshBenchHome again between the two
    // benchmarks.
    static CommentClass prepared;
    if (prepared.classId.isEmpty()) {
        freshBenchHome();
        StudentStore::shared().migrate();
        ClassStore::shared().bootstrap();
        prepared.classId = ClassStore::shared().currentClassId();
        fillRecords(prepared.classId, addStudents());
        // Listed after the students are saved, so that importWorkbook finds all seventy with their
        // numbers.
        prepared.students = StudentStore::shared().list();
        CommentComposer::install(std::make_shared<BankCommentComposer>());
    }
    return prepared;
}

// 70 students × the five kinds, as a teacher's filled-in template.
QString importWorkbook(const QList<StudentListItem>& students)
{
    SheetRows rows{{QStringLiteral("学号"), QStringLiteral("姓名"), QStringLiteral("评语类型"),
                    QStringLiteral("标题"), QStringLiteral("评语")}};
    for (const StudentListItem& student : students) {
        // One row per student and kind, with the title left empty: 70 × 5 = 350 rows below the
        // header.
        for (const CommentKind kind : allCases<CommentKind>()) {
            rows.append({student.studentNo, student.name, commentKindTitle(kind), QString(),
                         student.name + QStringLiteral("本学期表现不错，继续加油。")});
        }
    }
    const QString path = AppPaths::temporaryDirectory() + QStringLiteral("/bench-comments.xlsx");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(ExcelIO::writeXLSX(QStringLiteral("评语"), rows));
    }
    // The file is closed, and so flushed, as the function returns; the import then reads a
    // complete workbook.
    return path;
}

} // namespace

// "生成" → overwrite everyone: profiles from all scores and notes, one comment
// composed from the bank and stored per student.
static void BM_GenerateCommentsWholeClass(benchmark::State& state)
{
    prepareClass();
    for (auto _ : state) {
        // Overwriting lets each iteration replace the comments that the one before it stored.
        benchmark::DoNotOptimize(StudentStore::shared().generateComments(CommentKind::TermEnd, true));
    }
}
BENCHMARK(BM_GenerateCommentsWholeClass)->Unit(benchmark::kMillisecond);

static void BM_ImportComments350Rows(benchmark::State& state)
{
    // prepareClass runs first, as the argument, so the home is in place before the workbook's
    // folder is asked for. Writing the workbook is not timed.
    const QString path = importWorkbook(prepareClass().students);
    for (auto _ : state) {
        benchmark::DoNotOptimize(CommentExcelService::importFile(path).written);
    }
}
BENCHMARK(BM_ImportComments350Rows)->Unit(benchmark::kMillisecond);
