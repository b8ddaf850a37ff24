/*
 * Checks the figures computed from stored marks. The scoreboard tests save exams and marks, call
 * scoreboard() and compare its dates, subjects, totals and captions; the caption for a subject
 * order also depends on the subject saved in UserDefaults. The trend test needs no stored data and
 * passes a list of scores straight to ScoreTrendStats.
 */
#include "ScoreStoreFixture.h"
#include "platform/UserDefaults.h"
#include "storage/ScoreTrendStats.h"
#include "storage/StudentRosterSort.h"
#include "storage/StudentScoreboard.h"

#include <cmath>

class ScoreboardTest : public ScoreStoreFixture {
protected:
    static void chooseSubject(const Subject& subject)
    {
        // Writes the setting that the SubjectScore order reads, so it has to run before the
        // caption is asked for.
        UserDefaults::standard().setValue(StudentRosterSort::key("rosterSortSubject"), subject.code());
    }

    static std::optional<QString> caption(const StudentScoreboard& board, StudentRosterSort::Case order)
    {
        return board.caption(StudentRosterSort(order));
    }
};

TEST_F(ScoreboardTest, CountsOnlyTheLatestExamOfEachSubject)
{
    const QString a = addStudent("甲", "1");
    const QString b = addStudent("乙", "2");
    const ScoreExam oldMath = addExam("数学一", Subject::math(), "2025-03-01");
    const ScoreExam newMath = addExam("数学二", Subject::math(), "2025-03-08");
    const ScoreExam chinese = addExam("语文", Subject::chinese(), "2025-03-05", 150);
    const ScoreExam englishFirst = addExam("英语上", Subject::english(), "2025-03-10");
    const ScoreExam englishLast = addExam("英语下", Subject::english(), "2025-03-10");
    // Both English exams fall on the same day, so the higher updated_at makes the second one the
    // latest.
    setUpdatedAt("score_exams", englishFirst.localId, 1000);
    setUpdatedAt("score_exams", englishLast.localId, 2000);
    store().saveExamScores(oldMath.localId, {{a, 70.0}, {b, 95.0}});
    // b has no mark in the newer maths exam. The 95 from the older one must not fill the gap.
    store().saveExamScores(newMath.localId, {{a, 80.0}});
    store().saveExamScores(chinese.localId, {{a, 120.0}, {b, 100.0}});
    store().saveExamScores(englishFirst.localId, {{a, 60.0}});

    const StudentScoreboard board = store().scoreboard();

    EXPECT_EQ(board.latestDate, QString("2025-03-10"));
    // Subjects are ordered by the day of their latest exam, newest first: 10, 8 and 5 March.
    EXPECT_EQ(board.subjects, QList<Subject>({Subject::english(), Subject::math(), Subject::chinese()}));
    // The English exam saved last has no marks yet: listed, but no entry.
    EXPECT_FALSE(board.latestBySubject.contains("english"));
    EXPECT_EQ(board.latestBySubject.value("math"), (QHash<QString, double>{{a, 80.0}}));
    // 80 in maths plus 120 in Chinese. Marks are added as they are, although the Chinese exam is
    // out of 150, and the 60 from the earlier English exam does not count.
    EXPECT_EQ(board.totalByStudent.value(a), 200.0);
    EXPECT_EQ(board.totalByStudent.value(b), 100.0);

    EXPECT_EQ(caption(board, StudentRosterSort::Case::TotalScore), QString("各科最新成绩相加，高分在前"));
    EXPECT_EQ(caption(board, StudentRosterSort::Case::Points), QString("积分高的在前"));
    chooseSubject(Subject::math());
    EXPECT_EQ(caption(board, StudentRosterSort::Case::SubjectScore), QString("数学最近一次考试，高分在前"));
    chooseSubject(Subject::english());
    // English is listed but has no entry in latestBySubject, so there is nothing to sort by and no
    // caption.
    EXPECT_FALSE(caption(board, StudentRosterSort::Case::SubjectScore));
    for (auto order : {StudentRosterSort::Case::StudentNo, StudentRosterSort::Case::Name,
                       StudentRosterSort::Case::Updated}) {
        EXPECT_FALSE(caption(board, order));
    }
}

TEST_F(ScoreboardTest, AClassWithoutExamsHasAnEmptyBoard)
{
    const StudentScoreboard board = store().scoreboard();
    EXPECT_FALSE(board.latestDate);
    EXPECT_TRUE(board.subjects.isEmpty());
    EXPECT_TRUE(board.totalByStudent.isEmpty());
    EXPECT_TRUE(board.latestBySubject.isEmpty());
    EXPECT_FALSE(caption(board, StudentRosterSort::Case::TotalScore));
    EXPECT_FALSE(caption(board, StudentRosterSort::Case::SubjectScore));
}

TEST_F(ScoreboardTest, TrendStatsArePercentsOfTheFullScore)
{
    const auto score = [](double mark, double fullScore) {
        StudentScore result;
        result.score = mark;
        result.fullScore = fullScore;
        return result;
    };
    EXPECT_FALSE(ScoreTrendStats::from({}));

    // The percentages are 45 / 50 = 90, 130 / 120 = about 108.3, and 0 for the full score of 0,
    // which avoids a division by zero. They average about 66.1. The list runs from oldest to
    // newest, so the last score is the latest and the one before it the previous.
    const auto stats = ScoreTrendStats::from({score(45, 50), score(130, 120), score(30, 0)});
    ASSERT_TRUE(stats);
    const double high = 130.0 / 120.0 * 100;
    EXPECT_EQ(stats->count, 3);
    EXPECT_DOUBLE_EQ(stats->average, (90 + high) / 3);
    EXPECT_DOUBLE_EQ(stats->highest, high);
    EXPECT_EQ(stats->lowest, 0);
    EXPECT_EQ(stats->latest, 0.0);
    EXPECT_DOUBLE_EQ(*stats->previous, high);

    // 200 of 100 would be 200 percent but is capped at 150; a negative mark is raised to 0 below.
    // With a single score there is no previous value.
    const auto single = ScoreTrendStats::from({score(200, 100)});
    ASSERT_TRUE(single);
    EXPECT_EQ(single->latest, 150.0);
    EXPECT_FALSE(single->previous);
    EXPECT_EQ(ScoreTrendStats::percent(score(-5, 100)), 0);
}
