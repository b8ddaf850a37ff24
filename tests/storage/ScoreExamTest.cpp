/*
 * Exercises the life of an exam in the store: a blank one is made, validated, saved, listed and
 * deleted, with scores attached where they matter. Most checks read score_exams and student_scores
 * directly, because sync status, version and deletion time decide whether a row is removed or only
 * marked. setSyncStatus() stands in for a finished sync, so it has to be called before the save or
 * delete whose behaviour depends on it. The store works on the current class, which the last test
 * switches to show that exams of another class are out of reach.
 */
#include "ScoreStoreFixture.h"
#include "storage/StudentDateFormat.h"
#include "storage/StudentStoreError.h"
#include "storage/SubjectCatalog.h"

#include <cmath>
#include <limits>

class ScoreExamTest : public ScoreStoreFixture {
protected:
    // Joins title, sync status, version and deletion time into one string; a live row ends in "-"
    // because its deleted_at is NULL.
    QString examRow(const QString& localId)
    {
        return text(
            "SELECT title || '|' || sync_status || '|' || sync_version || '|' || IFNULL(deleted_at, '-') "
            "FROM score_exams WHERE local_id = ?",
            {SQLiteValue::text(localId)});
    }
};

TEST_F(ScoreExamTest, BlankExamTakesTheFullScoreOfThePreferredStage)
{
    const std::pair<SchoolStage, double> cases[] = {
        {SchoolStage::Senior, 150}, {SchoolStage::Junior, 120},     {SchoolStage::Primary, 100},
        {SchoolStage::All, 100},    {SchoolStage::University, 100}, {SchoolStage::Custom, 100},
    };
    for (const auto& [stage, fullScore] : cases) {
        SubjectCatalog::setPreferredStage(stage);
        const ScoreExam exam = ScoreExam::blank(classId);
        EXPECT_EQ(exam.fullScore, fullScore) << storedCode(stage).toStdString();
        EXPECT_EQ(exam.examKind, ExamKind::unit());
        EXPECT_EQ(exam.subject, Subject::chinese());
        EXPECT_EQ(exam.examDate, StudentDateFormat::day(QDate::currentDate()));
        EXPECT_EQ(exam.syncVersion, 0);
        EXPECT_EQ(exam.localId, exam.localId.toLower());
    }
}

TEST_F(ScoreExamTest, SaveReportsTheFirstFailedCheckAndWritesNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        QString title;
        double fullScore;
        QString day;
        QString message;
    };
    // The rows fix the order of the checks: title, then full score, then date. The first row
    // breaks all three and reports the title; the second breaks two and reports the score. NaN and
    // infinity get the "greater than 0" message, so infinity does not reach the upper limit check.
    const Case cases[] = {
        {" \n ", 0, "", "请填写考试名称"},
        {"月考", 0, "", "满分必须大于 0"},
        {"月考", -5, "2025-03-01", "满分必须大于 0"},
        {"月考", nan, "2025-03-01", "满分必须大于 0"},
        {"月考", infinity, "2025-03-01", "满分必须大于 0"},
        {"月考", 1000.01, "2025-03-01", "满分不能超过 1000"},
        {"月考", 1e9, "2025-03-01", "满分不能超过 1000"},
        {"月考", 100, "", "请选择考试日期"},
    };
    for (const Case& c : cases) {
        ScoreExam exam = ScoreExam::blank(classId);
        exam.title = c.title;
        exam.fullScore = c.fullScore;
        exam.examDate = c.day;
        EXPECT_EQ(messageOf([&] { store().saveExam(exam); }), c.message);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM score_exams"), 0);
    EXPECT_EQ(notifications, 0);

    // Accepted values at both ends, 0.01 and 1000. The title is stored without its surrounding
    // white space, and each successful save posts one notification.
    const ScoreExam saved = addExam("  期中考试 \n", Subject::math(), "2025-03-01", 0.01);
    EXPECT_EQ(saved.title, "期中考试");
    EXPECT_EQ(saved.fullScore, 0.01);
    EXPECT_EQ(addExam("总分", Subject::math(), "2025-03-01", 1000).fullScore, 1000);
    EXPECT_EQ(notifications, 2);
}

TEST_F(ScoreExamTest, SavingKeepsTheBookkeeping)
{
    ScoreExam exam = ScoreExam::blank(classId);
    exam.title = "单元测";
    // The status and version set by the caller are ignored: the first save stores pending_create
    // and version 1, not synced and 9.
    exam.syncStatus = SyncStatus::Synced;
    exam.syncVersion = 9;
    store().saveExam(exam);
    EXPECT_EQ(examRow(exam.localId), "单元测|pending_create|1|-");
    const qint64 createdAt = store().loadExam(exam.localId).createdAt;
    store().saveExam(exam);
    // A row that was never synced stays pending_create when saved again; only the version grows.
    EXPECT_EQ(examRow(exam.localId), "单元测|pending_create|2|-");

    setSyncStatus("score_exams", exam.localId, "synced");
    exam.title = "单元测二";
    store().saveExam(exam);
    // Once a row has been synced, a save turns it into pending_update.
    EXPECT_EQ(examRow(exam.localId), "单元测二|pending_update|3|-");

    // Saving an exam marked deleted brings it back.
    store().deleteExam(exam.localId);
    EXPECT_THROW(store().loadExam(exam.localId), StudentStoreError);
    store().saveExam(exam);
    // The delete and the save after it take the version from 3 to 5, and the dash shows that
    // deleted_at is cleared again.
    EXPECT_EQ(examRow(exam.localId), "单元测二|pending_update|5|-");
    EXPECT_EQ(store().loadExam(exam.localId).createdAt, createdAt);
}

TEST_F(ScoreExamTest, ListsNewestDayFirstWithCountsAndAverages)
{
    const QString a = addStudent("甲", "1");
    const QString b = addStudent("乙", "2");
    const ScoreExam older = addExam("三月", Subject::math(), "2025-03-01");
    const ScoreExam first = addExam("四月一", Subject::math(), "2025-04-01");
    const ScoreExam second = addExam("四月二", Subject::english(), "2025-04-01");
    // Both April exams share a day, so the later updated_at decides. The times are set by hand
    // because two saves in a row could get the same or the opposite order.
    setUpdatedAt("score_exams", first.localId, 2000);
    setUpdatedAt("score_exams", second.localId, 1000);
    store().saveExamScores(first.localId, {{a, 80.0}, {b, 91.0}});

    const QList<ScoreExam> exams = store().listExams();
    ASSERT_EQ(exams.size(), 3);
    EXPECT_EQ(exams[0].localId, first.localId);
    EXPECT_EQ(exams[1].localId, second.localId);
    EXPECT_EQ(exams[2].localId, older.localId);
    EXPECT_EQ(exams[0].enteredCount, 2);
    // (80 + 91) / 2 = 85.5. An exam without marks has no average at all, rather than 0.
    EXPECT_EQ(exams[0].averageScore, 85.5);
    EXPECT_EQ(exams[1].enteredCount, 0);
    EXPECT_FALSE(exams[1].averageScore.has_value());
}

TEST_F(ScoreExamTest, DeletingANeverSyncedExamRemovesItWithEveryScore)
{
    const QString a = addStudent("甲", "1");
    const QString b = addStudent("乙", "2");
    const ScoreExam exam = addExam("月考", Subject::math(), "2025-03-01");
    store().saveExamScores(exam.localId, {{a, 80.0}, {b, 90.0}});
    // Marking b's score as synced makes clearing it leave a row with deleted_at set instead of
    // removing the row. The assertion below confirms that this row exists, since the test is about
    // the exam delete taking it along.
    setSyncStatus("student_scores", store().scoresMap(exam.localId).value(b).localId, "synced");
    store().saveExamScores(exam.localId, {{b, std::nullopt}});
    ASSERT_EQ(count("SELECT COUNT(*) FROM student_scores WHERE deleted_at IS NOT NULL"), 1);
    // Reset so that the posts made during setup do not count towards the delete.
    notifications = 0;

    store().deleteExam(exam.localId);

    EXPECT_EQ(count("SELECT COUNT(*) FROM score_exams"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM student_scores"), 0);
    EXPECT_EQ(notifications, 1);
    // A second delete finds no row and fails without a post. The store gives a missing exam the
    // same text as a missing student.
    EXPECT_EQ(messageOf([&] { store().deleteExam(exam.localId); }), "学生不存在");
    EXPECT_EQ(notifications, 1);
}

TEST_F(ScoreExamTest, DeletingASyncedExamMarksItAndItsLiveScores)
{
    const QString a = addStudent("甲", "1");
    const QString b = addStudent("乙", "2");
    const ScoreExam exam = addExam("月考", Subject::math(), "2025-03-01");
    store().saveExamScores(exam.localId, {{a, 80.0}, {b, 90.0}});
    const QString deletedScore = store().scoresMap(exam.localId).value(b).localId;
    setSyncStatus("student_scores", deletedScore, "synced");
    store().saveExamScores(exam.localId, {{b, std::nullopt}});
    // Snapshot of the score that is already marked deleted; deleting the exam must change neither
    // its version nor its deletion time.
    const QString before =
        text("SELECT sync_version || '|' || deleted_at FROM student_scores WHERE local_id = ?",
             {SQLiteValue::text(deletedScore)});
    setSyncStatus("score_exams", exam.localId, "synced");

    store().deleteExam(exam.localId);

    // Fields 1 to 2 are status and version, which leaves out the title and the changing deletion
    // time.
    EXPECT_EQ(examRow(exam.localId).section('|', 1, 2), "pending_delete|2");
    // The score of a was never synced, yet it is marked and not removed, because the synced exam
    // decides for its live scores.
    EXPECT_EQ(text("SELECT sync_status || '|' || sync_version FROM student_scores WHERE student_local_id = ?",
                   {SQLiteValue::text(a)}),
              "pending_delete|2");
    EXPECT_EQ(text("SELECT sync_version || '|' || deleted_at FROM student_scores WHERE local_id = ?",
                   {SQLiteValue::text(deletedScore)}),
              before);
    EXPECT_TRUE(store().listExams().isEmpty());
}

TEST_F(ScoreExamTest, AnotherClassesExamIsNeitherReadNorChanged)
{
    const ScoreExam exam = addExam("月考", Subject::math(), "2025-03-01");
    const QString other = addClass("二班");
    ClassStore::shared().switchTo(other);

    EXPECT_EQ(messageOf([&] { store().loadExam(exam.localId); }), "学生不存在");
    // The copy keeps the local id, so saving it under the other class must neither overwrite the
    // row nor move it to that class.
    ScoreExam copy = exam;
    copy.title = "改名";
    EXPECT_EQ(messageOf([&] { store().saveExam(copy); }), "学生不存在");
    EXPECT_EQ(text("SELECT title || '|' || owner_user_id FROM score_exams WHERE local_id = ?",
                   {SQLiteValue::text(exam.localId)}),
              "月考|" + classId);
    EXPECT_TRUE(store().listExams().isEmpty());
}
