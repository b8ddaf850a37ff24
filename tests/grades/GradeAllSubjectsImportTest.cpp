/*
 * Checks the import of a sheet that holds one row for a student and one column for a subject, from
 * the blank template to the stored exams and scores. Tests write small CSV texts, pass them to
 * GradeExcelService for preview or import, and then read the store or count table rows by SQL. The
 * preview must agree with the import that follows while leaving the tables untouched. The failure
 * tests also run the mixed import, which takes exam and subject from the rows, because both must
 * leave nothing behind when they fail.
 */
#include "GradeSheetFixture.h"
#include "grades/GradeExcelService.h"
#include "platform/NotificationCenter.h"
#include "storage/StoreNotifications.h"

#include <functional>

class GradeAllSubjectsImportTest : public GradeSheetFixture {
protected:
    // The date and stage stay the same on each call, so two imports in a test differ just in the
    // title or kind passed here.
    static GradeAllSubjectsImportMeta meta(const QString& title = QStringLiteral("期中"),
                                           const ExamKind& kind = ExamKind::midterm())
    {
        return {title, QStringLiteral("2024-05-20"), kind, SchoolStage::Junior};
    }

    // Keyed by subject title, so a second exam of one subject would replace the first in the
    // result. That is why the tests also check the size of listExams().
    static QHash<QString, ScoreExam> examsBySubject()
    {
        QHash<QString, ScoreExam> exams;
        for (const ScoreExam& exam : store().listExams()) {
            exams.insert(SubjectCatalog::title(exam.subject.code()), exam);
        }
        return exams;
    }
};

TEST_F(GradeAllSubjectsImportTest, TheTemplateListsTheStudentsUnderTheChosenSubjects)
{
    const QList<Subject> subjects{Subject::chinese(), Subject::math(), Subject::english()};
    // With no students in the class the template carries a sample row. Rows are padded to five
    // cells before the comparison, as the empty score cells at the end may not be read back.
    Sheet sheet = readBack(GradeExcelService::templateFileAllSubjects(subjects));
    EXPECT_EQ(sheet.name, "全科成绩");
    ASSERT_EQ(sheet.rows.size(), 2);
    EXPECT_EQ(sheet.rows[0], QStringList({"学号", "姓名", "语文", "数学", "英语"}));
    EXPECT_EQ(padded(sheet.rows[1], 5), QStringList({"2024001", "张三", "", "", ""}));

    // Added in reverse on purpose of the check below: the template must list 01 before 02.
    addStudent("乙", "02");
    addStudent("甲", "01");
    const QString path = GradeExcelService::templateFileAllSubjects(subjects);
    EXPECT_EQ(fileName(path), "全科成绩模板.xlsx");
    sheet = readBack(path);
    ASSERT_EQ(sheet.rows.size(), 3);
    EXPECT_EQ(padded(sheet.rows[1], 5), QStringList({"01", "甲", "", "", ""}));
    EXPECT_EQ(messageOf([] { GradeExcelService::templateFileAllSubjects({}); }), "请至少勾选一个科目");
}

TEST_F(GradeAllSubjectsImportTest, HeadersNameSubjectsWhereverTheyStand)
{
    const QString zhang = addStudent("张三", "2024001");
    const QString li = addStudent("李四", "2024002");
    // A score platform's export: totals, averages, exam and row numbers,
    // progress and ranks beside the subjects, and the national student ID
    // right of the student number.
    const QString path = file("学号,姓名,语 文*,道法,2024-05-20-数学-期中考试,总分,排名,备注,班级,其他,"
                              "序号,平均分,考号,进退步,语文排名,班级名次,总分排名,学籍号,口语\n"
                              "2024001.0,,92,88,90,300,1,,,,1,90,20240301,+3,1,2,1,G330106201005011234,85\n"
                              "2024002,李四,缺考,80,70,,,,,,2,75,20240302,-1,2,5,2,G330106201005011235,60\n"
                              ",王五,60,,,,,,,,3,,,,,,,,\n");
    const GradeAllSubjectsImportPreview preview = GradeExcelService::previewAllSubjectsImport(path, meta());
    // Titles follow the column order. "语 文*" loses its space and star, "道法" is resolved to its
    // full title, and the subject is picked out of "2024-05-20-数学-期中考试".
    EXPECT_EQ(preview.subjectTitles, QStringList({"语文", "道德与法治", "数学", "口语"}));
    EXPECT_EQ(preview.subjectCount, 4);
    EXPECT_EQ(preview.studentCount, 2);
    // 张三 gives four scores (92, 88, 90, 85) and 李四 three (80, 70, 60). The text 缺考 and the row of
    // the unknown 王五 don't count. "2024001.0" with a blank name still finds student 2024001.
    EXPECT_EQ(preview.estimatedScores, 7);
    // Totals, ranks and the like are passed over without being reported as skipped.
    EXPECT_TRUE(preview.skippedColumns.isEmpty());
    EXPECT_EQ(preview.newSubjectNames, QStringList({"口语"}));
    // The preview writes nothing, not even the new subject.
    EXPECT_EQ(count("SELECT COUNT(*) FROM grade_custom_subjects"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM score_exams"), 0);

    const GradeExcelImportResult result = GradeExcelService::importAllSubjects(path, meta());
    EXPECT_EQ(result.examCreated, 4);
    EXPECT_EQ(result.scoresWritten, 7);
    // Row numbers are those of the sheet, with the header as row 1. The bad cell of 李四 costs that
    // one score and the rest of the row is kept, while an unknown student loses the whole row.
    EXPECT_EQ(result.skipped, (QList<GradeExcelImportResult::SkippedRow>{{3, "语文 分数格式不正确"},
                                                                         {4, "本班没有学生「王五」"}}));
    // The import has just added 口语, so the custom subjects are reloaded before examsBySubject()
    // looks up titles.
    SubjectCatalog::refreshCustomCache();
    const QHash<QString, ScoreExam> exams = examsBySubject();
    EXPECT_EQ(QSet<QString>(exams.keyBegin(), exams.keyEnd()), QSet<QString>({"语文", "道德与法治", "数学", "口语"}));
    EXPECT_EQ(storedScores(exams["数学"].localId), (QHash<QString, double>{{zhang, 90}, {li, 70}}));
    EXPECT_EQ(storedScores(exams["语文"].localId), (QHash<QString, double>{{zhang, 92}}));
    EXPECT_EQ(exams["数学"].fullScore, 120);
    // A subject created by the import gets a full score of 100, where 数学 has 120.
    EXPECT_EQ(exams["口语"].fullScore, 100);
    EXPECT_EQ(exams["数学"].examKind, ExamKind::midterm());

    // Importing again with another kind updates the same exams and keeps their kind.
    const GradeExcelImportResult again = GradeExcelService::importAllSubjects(path, meta("期中", ExamKind::unit()));
    // The kind plays no part in finding the existing exam; otherwise this import would create four
    // more.
    EXPECT_EQ(again.examCreated, 0);
    EXPECT_EQ(again.examUpdated, 4);
    EXPECT_EQ(store().listExams().size(), 4);
    EXPECT_EQ(examsBySubject()["数学"].examKind, ExamKind::midterm());
    // So does a title pasted with a character that shows nothing.
    EXPECT_EQ(GradeExcelService::importAllSubjects(path, meta(QString::fromUtf16(u"期\u200B中"))).examUpdated,
              4);
    EXPECT_EQ(store().listExams().size(), 4);
}

TEST_F(GradeAllSubjectsImportTest, AHeaderOnlySheetHasNoStudentsToPreviewButImportsEmptyExams)
{
    const QString path = file("学号,姓名,语文,数学\n");
    // Preview and import differ here: without data rows the preview refuses, but the import still
    // creates one exam for each subject column.
    EXPECT_EQ(messageOf([&] { GradeExcelService::previewAllSubjectsImport(path, meta()); }), "表格里没有学生数据");
    const GradeExcelImportResult result = GradeExcelService::importAllSubjects(path, meta());
    EXPECT_EQ(result.examCreated, 2);
    EXPECT_EQ(result.scoresWritten, 0);
    // A title of blanks counts as no title.
    EXPECT_EQ(messageOf([&] { GradeExcelService::importAllSubjects(path, meta("  ")); }), "请填写考试名称");
    // The two header errors are separate: this sheet has a subject but no column that identifies a
    // student, and the next has a student number but just a total, which is no subject.
    EXPECT_EQ(messageOf([&] { GradeExcelService::importAllSubjects(file("班级,语文\n1,2\n"), meta()); }),
              "表头需包含「学号」或「姓名」。");
    EXPECT_EQ(messageOf([&] { GradeExcelService::importAllSubjects(file("学号,总分\n1,2\n"), meta()); }),
              "没有识别到科目列。请用「学号、姓名 + 各科成绩」格式，或先下载全科模板。");
}

TEST_F(GradeAllSubjectsImportTest, AFailingSaveWritesAndPostsNothing)
{
    const QString zhang = addStudent("张三", "2024001");
    QStringList posted;
    QObject observer;
    // Registered after addStudent, so a notification from adding the student can't end up in the
    // list.
    NotificationCenter::shared().addObserver(StoreNotifications::studentDataDidChange, &observer,
                                             [&](const QVariantMap&) { posted.append("changed"); });
    // The refusal names the first cell out of range, by sheet row and header.
    const QString path = file("学号,口语,数 学,语文\n\n2024001,90,130,121\n");
    // The blank line counts as row 2, which puts the student on row 3. Both 130 and 121 exceed
    // 120, and the leftmost is reported. The valid score under the new subject 口语 comes first, so
    // the checks below also cover a subject the import would have added.
    EXPECT_EQ(messageOf([&] { GradeExcelService::importAllSubjects(path, meta()); }), "第3行「数 学」：分数需在 0~120 之间");
    EXPECT_EQ(count("SELECT COUNT(*) FROM score_exams"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM student_scores"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM grade_custom_subjects"), 0);
    EXPECT_TRUE(posted.isEmpty());
    // No subject of the rolled-back import lingers in the catalogue.
    EXPECT_EQ(SubjectCatalog::match("口语"), Subject::other());

    // The mixed import saves its groups the same way.
    const QString mixed = file("学号,成绩,考试名称,科目\n2024001,90,周测,语文\n2024001,130,周测,数学\n2024001,-1,周测,英语\n");
    // Row 2 is valid and must not be saved either. Of the two bad rows the upper one, with 130, is
    // named; the -1 on row 4 goes unmentioned.
    EXPECT_EQ(messageOf([&] { GradeExcelService::importFile(mixed); }), "第3行「成绩」：分数需在 0~120 之间");
    EXPECT_EQ(count("SELECT COUNT(*) FROM score_exams"), 0);
    EXPECT_TRUE(posted.isEmpty());
    (void)zhang;
}

// A save that fails after the first exam and its scores were written takes
// them back with it: no exam and no score of the import remain.
TEST_F(GradeAllSubjectsImportTest, AWriteThatFailsPartWayLeavesNoExamAndNoScore)
{
    addStudent("张三", "2024001");
    // The second exam's scores cannot be written, as on a full disk.
    db().execute("CREATE TEMP TRIGGER second_exam_fails BEFORE INSERT ON student_scores "
                 "WHEN (SELECT COUNT(*) FROM score_exams) > 1 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    // Two subjects make two exams. The trigger lets scores in while one exam exists and aborts the
    // insert once a second has been saved.
    const QString allSubjects = file("学号,语文,数学\n2024001,90,80\n");
    const QString mixed =
        file("学号,成绩,考试名称,科目\n2024001,90,周测,语文\n2024001,80,周测,数学\n", "mixed.csv");
    // The trigger stays in place for both imports. The second one meets the same conditions
    // because the first must have brought the exam count back to 0.
    for (const auto& import : std::initializer_list<std::function<void()>>{
             [&] { GradeExcelService::importAllSubjects(allSubjects, meta()); },
             [&] { GradeExcelService::importFile(mixed); }}) {
        // Checks that some message is given, without fixing its wording.
        EXPECT_FALSE(messageOf(import).isEmpty());
        EXPECT_EQ(count("SELECT COUNT(*) FROM score_exams"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM student_scores"), 0);
    }
}
