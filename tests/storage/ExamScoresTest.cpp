/*
 * Drives saving a sheet of marks for one exam and reads the outcome back. Tests hand pairs of
 * student id and optional mark to saveExamScores, then look through scoresMap and the list calls,
 * or straight into student_scores when sync state and deleted rows matter. A mark writes or
 * rewrites a score, while an absent mark takes it away. The notification counter shows whether a
 * save announced itself.
 */
#include "ScoreStoreFixture.h"
#include "storage/SQLiteError.h"

#include <limits>

class ExamScoresTest : public ScoreStoreFixture {
protected:
    // The base setup comes first because the add calls need its store. The counter is cleared
    // last, so tests count from zero whatever the setup writes posted.
    void SetUp() override
    {
        ScoreStoreFixture::SetUp();
        a = addStudent("甲", "1");
        b = addStudent("乙", "2");
        exam = addExam("月考", Subject::math(), "2025-03-01");
        notifications = 0;
    }

    // Reads the table without filtering on deleted_at, so marked rows show up as well. IFNULL is
    // needed because joining a NULL with || would turn the whole string into NULL.
    QString scoreRow(const QString& studentId)
    {
        return text(
            "SELECT score || '|' || sync_status || '|' || sync_version || '|' || IFNULL(deleted_at, '-') "
            "FROM student_scores WHERE student_local_id = ? ORDER BY created_at, rowid",
            {SQLiteValue::text(studentId)});
    }

    QString a;
    QString b;
    ScoreExam exam;
};

TEST_F(ExamScoresTest, MarksMustLieBetweenZeroAndTheFullScore)
{
    // NaN compares false with both bounds, so a check that merely asks whether the mark is below 0
    // or above the full score would let it through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const ScoreExam odd = addExam("半分", Subject::english(), "2025-03-02", 120.5);
    struct Case {
        ScoreExam exam;
        double mark;
        QString message;
    };
    // The upper bound has a tolerance of 0.05: with a full score of 100, 100.05 passes and 100.06
    // is refused, and with 120.5 the mark 120.55 passes. The message prints the full score itself,
    // not the tolerated limit.
    const Case cases[] = {
        {exam, 0, ""},
        {exam, 100.05, ""},
        {exam, 100.06, "分数需在 0~100 之间"},
        {exam, -0.5, "分数需在 0~100 之间"},
        {exam, nan, "分数需在 0~100 之间"},
        {exam, infinity, "分数需在 0~100 之间"},
        {exam, -infinity, "分数需在 0~100 之间"},
        {odd, 120.55, ""},
        {odd, 120.6, "分数需在 0~120.5 之间"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(messageOf([&] {
                      store().saveExamScores(c.exam.localId, {{a, c.mark}});
                  }),
                  c.message)
            << c.mark;
        // An accepted mark is kept as given: 100.05 reads back as 100.05 and is not cut to 100.
        if (c.message.isEmpty()) {
            EXPECT_EQ(store().scoresMap(c.exam.localId).value(a).score, c.mark);
        }
    }
}

TEST_F(ExamScoresTest, OneBadMarkLeavesTheWholeSheetUnwritten)
{
    store().saveExamScores(exam.localId, {{a, 50.0}});
    notifications = 0;
    const QString c = addStudent("丙", "3");
    // Each sheet mixes a removal, a bad mark and a good mark, so any entry written despite the
    // refusal would change the row of a or the row count.
    for (double bad : {101.0, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_THROW(store().saveExamScores(exam.localId, {{a, std::nullopt}, {b, bad}, {c, 70.0}}),
                     StudentStoreError);
    }
    // Both marks are in range here; the unknown student makes the database refuse, hence
    // SQLiteError instead of StudentStoreError. The 60 for a must be undone too.
    EXPECT_THROW(store().saveExamScores(exam.localId, {{a, 60.0}, {"no-such-student", 70.0}}), SQLiteError);

    EXPECT_EQ(scoreRow(a), "50.0|pending_create|1|-");
    EXPECT_EQ(count("SELECT COUNT(*) FROM student_scores"), 1);
    EXPECT_EQ(notifications, 0);
}

TEST_F(ExamScoresTest, AMarkRewritesTheLiveScoreInPlace)
{
    store().saveExamScores(exam.localId, {{a, 80.0}});
    const StudentScore first = store().scoresMap(exam.localId).value(a);
    // The comment is set by SQL because a sheet carries marks alone; the later saves must not wipe
    // it.
    db().execute("UPDATE student_scores SET comment = '进步大' WHERE local_id = ?",
                 {SQLiteValue::text(first.localId)});

    // Saving an equal mark still counts as a write and raises the version from 1 to 2.
    store().saveExamScores(exam.localId, {{a, 80.0}});
    EXPECT_EQ(scoreRow(a), "80.0|pending_create|2|-");
    setSyncStatus("student_scores", first.localId, "synced");
    // A row once synced turns to pending_update, whereas the pending_create row above kept its
    // status.
    store().saveExamScores(exam.localId, {{a, 85.5}});
    EXPECT_EQ(scoreRow(a), "85.5|pending_update|3|-");

    const StudentScore rewritten = store().scoresMap(exam.localId).value(a);
    EXPECT_EQ(rewritten.localId, first.localId);
    EXPECT_EQ(rewritten.createdAt, first.createdAt);
    EXPECT_EQ(rewritten.comment, QString("进步大"));
    EXPECT_EQ(rewritten.examTitle, "月考");
    EXPECT_EQ(rewritten.fullScore, 100);

    // An empty sheet notifies as well, which makes four with the three saves before it.
    store().saveExamScores(exam.localId, {});
    EXPECT_EQ(notifications, 4);
}

TEST_F(ExamScoresTest, AMissingMarkRemovesOrMarksTheScore)
{
    store().saveExamScores(exam.localId, {{a, 80.0}, {b, 70.0}});
    setSyncStatus("student_scores", store().scoresMap(exam.localId).value(b).localId, "synced");
    const QString c = addStudent("丙", "3");

    // Three outcomes in one sheet: the unsynced score of a is removed, the synced one of b is
    // marked, and c, who has no score, is passed over without error.
    store().saveExamScores(exam.localId, {{a, std::nullopt}, {b, std::nullopt}, {c, std::nullopt}});

    EXPECT_EQ(count("SELECT COUNT(*) FROM student_scores WHERE student_local_id IN (?, ?)",
                    {SQLiteValue::text(a), SQLiteValue::text(c)}),
              0);
    // Just the start is compared, since the deletion time at the end comes from the clock.
    EXPECT_TRUE(scoreRow(b).startsWith("70.0|pending_delete|2|"));
    EXPECT_TRUE(store().scoresMap(exam.localId).isEmpty());

    // A new mark after a marked score is a new row; the marked one stays.
    store().saveExamScores(exam.localId, {{b, 75.0}});
    EXPECT_EQ(count("SELECT COUNT(*) FROM student_scores WHERE student_local_id = ?", {SQLiteValue::text(b)}),
              2);
    // The new row starts at version 1 instead of continuing from the marked row's 2.
    EXPECT_EQ(store().scoresMap(exam.localId).value(b).syncVersion, 1);
}

TEST_F(ExamScoresTest, ListsLeaveOutDeletedExamsAndKeepOrphanedScoresPerStudent)
{
    const ScoreExam earlier = addExam("二月", Subject::chinese(), "2025-02-01", 150);
    const ScoreExam gone = addExam("作废", Subject::english(), "2025-04-01");
    store().saveExamScores(exam.localId, {{a, 80.0}, {b, 60.0}});
    store().saveExamScores(earlier.localId, {{a, 120.0}});
    store().saveExamScores(gone.localId, {{a, 99.0}});
    // Marked as synced first, so that deleting the exam leaves its score behind for the listing at
    // the end that includes it.
    setSyncStatus("score_exams", gone.localId, "synced");
    store().deleteExam(gone.localId);
    // With foreign keys on, a score whose exam does not exist could not be inserted.
    db().withForeignKeysOff([&] {
        db().executeLocked(
            "INSERT INTO student_scores (local_id, exam_local_id, student_local_id, owner_user_id, "
            "score, created_at, updated_at, sync_status, sync_version) "
            "VALUES ('orphan', 'missing-exam', ?, ?, 42, 1, 1, 'pending_create', 1)",
            {SQLiteValue::text(a), SQLiteValue::text(classId)});
    });

    const auto titles = [](const QList<StudentScore>& scores) {
        QStringList result;
        for (const StudentScore& score : scores) {
            result << score.examTitle + "/" + score.subject.code() + "/" + score.examKind.rawValue() + "/" +
                          score.examDate + "/" + QString::number(score.fullScore);
        }
        return result;
    };
    EXPECT_EQ(titles(store().listScores(a, false)),
              QStringList(
                  {"/other/quiz//100", "二月/chinese/unit/2025-02-01/150", "月考/math/unit/2025-03-01/100"}));
    // The flag adds the score of the deleted exam to the three above.
    EXPECT_EQ(titles(store().listScores(a, true)).size(), 4);
    // Across all students the orphan is left out, and the March exam appears twice, for a and for
    // b.
    EXPECT_EQ(titles(store().listAllScores()),
              QStringList({"二月/chinese/unit/2025-02-01/150", "月考/math/unit/2025-03-01/100",
                           "月考/math/unit/2025-03-01/100"}));
    EXPECT_EQ(store().load(a).scores.size(), 3);
}
