/*
 * Fixes the figures and texts of the grade analysis without building a screen. A test fills the
 * store, sometimes bends a stored row by SQL, and passes the result of data() with filters and an
 * optional focus exam to GradeAnalysisPage::compute. The returned page is compared text by text,
 * which makes spacing and rounding part of the contract. The list of declining students, the stage
 * a focus exam opens on and the arithmetic of the export pages are checked on their own.
 */
#include "GradesFixture.h"
#include "grades/GradeAnalysisPage.h"
#include "grades/GradeAnalysisPaging.h"
#include "platform/Clock.h"

class GradeAnalysisPageTest : public GradesFixture {
protected:
    // Reads the store afresh on each call, so it has to be called after the last write a test
    // wants to see. Students are keyed by localId.
    GradeAnalysisData data() const
    {
        GradeAnalysisData loaded{store().listExams(), store().listAllScoreMarks(), {}};
        for (const StudentListItem& student : store().list()) {
            loaded.students.insert(student.localId, student);
        }
        return loaded;
    }

    // Headings, ranked students and attention lines share one flat list, so the indexes used in
    // the tests count the headings too.
    static QStringList rankTexts(const GradeAnalysisPage& page)
    {
        QStringList texts;
        for (const GradeAnalysisPage::RankRow& row : page.rankRows) {
            texts.append(row.text);
        }
        return texts;
    }
};

TEST_F(GradeAnalysisPageTest, AnEmptyClassShowsZerosAndTheGuides)
{
    const GradeAnalysisPage page = GradeAnalysisPage::compute(data(), {}, std::nullopt);
    EXPECT_EQ(page.overview, "考试 0 场  ·  成绩记录 0 条\n还没有可统计的分数。录入或导入成绩后，这里会生成图表。");
    EXPECT_TRUE(page.trend.isEmpty());
    EXPECT_EQ(page.bandCounts, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_TRUE(page.subjectMeans.isEmpty());
    EXPECT_EQ(rankTexts(page), QStringList({"创建考试并录入成绩后，可查看排名"}));
}

TEST_F(GradeAnalysisPageTest, PercentsAreCappedForStatisticsButTheTrendPlotsTheRawAverage)
{
    const QStringList ids = addStudents(3);
    const ScoreExam first = addExam("第一次", Subject::math(), "2024-03-05", 120);
    setScores(first, {{ids[0], 120}, {ids[1], 110}, {ids[2], 60}});
    // Set by SQL so that a score above the full score is stored: 200 of 120 is 166.67 percent,
    // which the statistics cap at 150.
    db().execute("UPDATE student_scores SET score = 200 WHERE student_local_id = ?", {SQLiteValue::text(ids[0])});
    const ScoreExam zero = addExam("零分卷", Subject::chinese(), "2024-04-01", 100);
    setScores(zero, {{ids[0], 50}});
    // A full score of 0 would make the percentage a division by zero; the checks below show how
    // such an exam is treated.
    db().execute("UPDATE score_exams SET full_score = 0 WHERE local_id = ?", {SQLiteValue::text(zero.localId)});

    GradeAnalysisFilters math;
    math.subject = Subject::math();
    GradeAnalysisPage page = GradeAnalysisPage::compute(data(), math, std::nullopt);
    // 150, 91.67 and 50: two of three excellent.
    EXPECT_EQ(page.overview, "考试 1 场  ·  成绩记录 3 条\n班级均分 97.22（百分制）\n优秀率 66.67%   及格率 66.67%\n"
                             "最高 150   最低 50");
    ASSERT_EQ(page.trend.size(), 1);
    EXPECT_EQ(page.trend[0].label, "3/5");
    // The uncapped average is 370 / 3 = 123.33 points, or 102.78 percent of 120, where the capped
    // mean is 97.22.
    EXPECT_NEAR(page.trend[0].percent, (200 + 110 + 60) / 3.0 / 120 * 100, 1e-9);
    EXPECT_EQ(page.subjectMeans.size(), 1);
    EXPECT_NEAR(page.subjectMeans[0].mean, (150 + 110 / 1.2 + 50) / 3, 1e-9);

    page = GradeAnalysisPage::compute(data(), {}, std::nullopt);
    // 150 and 91.67 fall in the top band. 50 falls in the lowest, and so does the score of the
    // exam without a full score, which counts as 0 percent.
    EXPECT_EQ(page.bandCounts, (std::array<int, 4>{2, 0, 0, 2}));
    // The trend runs from the oldest exam; the exam without a full score has no point.
    ASSERT_EQ(page.trend.size(), 1);
    // With no focus exam the newer 零分卷 is ranked. Index 2 is the attention heading, so index 3 is
    // its first student.
    EXPECT_EQ(rankTexts(page).mid(0, 2), QStringList({"「零分卷」排名", "1.  学生1    50/0    待及格"}));
    EXPECT_EQ(rankTexts(page).mid(3, 1), QStringList({"学生1    50  （0）"}));
}

TEST_F(GradeAnalysisPageTest, TheRankingShowsEightAndTheTenWeakestNeedAttention)
{
    const QStringList ids = addStudents(20);
    const ScoreExam exam = addExam("期中", Subject::math(), "2024-03-05");
    QHash<QString, double> scores;
    for (int i = 0; i < 20; ++i) {
        // The first eight students get 95 down to 88 and the other twelve 51 down to 40, so nobody
        // lies between 60 and 88.
        scores.insert(ids[i], i < 8 ? 95 - i : 59 - i);
    }
    scores[ids[1]] = 95; // equal to 学生1: student-number order
    setScores(exam, scores);
    addExam("周测", Subject::chinese(), "2024-04-01");
    GradeAnalysisPage page = GradeAnalysisPage::compute(data(), {}, exam.localId);
    const QStringList rows = rankTexts(page);
    EXPECT_EQ(rows[0], "「期中」排名");
    EXPECT_EQ(rows[1], "1.  学生1    95/100    优秀");
    EXPECT_EQ(rows[2], "2.  学生2    95/100    优秀");
    EXPECT_EQ(rows[8], "8.  学生8    88/100    良好");
    EXPECT_EQ(rows[9], "需关注（百分制低于 60）");
    // Twelve below 60: the ten lowest, lowest first, then the rest counted.
    EXPECT_EQ(rows[10], "学生20    40  （40）");
    EXPECT_EQ(rows[19], "学生11    49  （49）");
    EXPECT_EQ(rows[20], "…另有 2 人");
    // One heading, eight ranks, the attention heading, ten students and the closing count make 21.
    // The two left out of the list are 学生9 with 51 and 学生10 with 50.
    EXPECT_EQ(rows.size(), 21);

    // Without a focus exam the newest exam of the chips is ranked.
    EXPECT_EQ(rankTexts(GradeAnalysisPage::compute(data(), {}, std::nullopt)).mid(0, 2),
              QStringList({"「周测」排名", "本场还没有成绩"}));
    GradeAnalysisFilters math;
    math.subject = Subject::math();
    EXPECT_EQ(rankTexts(GradeAnalysisPage::compute(data(), math, std::nullopt)).first(), "「期中」排名");
    GradeAnalysisFilters chinese;
    chinese.subject = Subject::chinese();
    // A focus exam is ranked even when the subject filter excludes it.
    EXPECT_EQ(rankTexts(GradeAnalysisPage::compute(data(), chinese, exam.localId)).first(), "「期中」排名");
}

TEST_F(GradeAnalysisPageTest, DeclinesOfTenPointsOrMoreAreListedByLine)
{
    const QString zhang = addStudent("张三", "01");
    const QString li = addStudent("李四", "02");
    const QString wang = addStudent("王五", "03");
    const QString zhao = addStudent("赵六", "04");
    const ScoreExam first = addExam("一", Subject::math(), "2024-03-01", 100);
    const ScoreExam second = addExam("二", Subject::english(), "2024-04-01", 120);
    const ScoreExam third = addExam("三", Subject::math(), "2024-05-01", 100);
    setScores(first, {{zhang, 85}, {li, 85}, {wang, 85}});
    // Declines are measured in percent and across subjects: 60 of 120 is 50, so 张三 drops from 85
    // by 35. 赵六 has a single score and nothing to compare it with.
    setScores(second, {{zhang, 60}, {zhao, 10}});
    // Exactly ten points count as a decline, while 85 to 75.01 is 9.99 and stays out.
    setScores(third, {{li, 75}, {wang, 75.01}});
    const QStringList declines = GradeAnalysisPage::decliningStudents(store().listAllScores(), data().students);
    EXPECT_EQ(declines, QStringList({"张三    85 → 50    ↓35", "李四    85 → 75    ↓10"}));
}

// Two 刘洋: the ranking, the attention lines and the declines say which one.
TEST_F(GradeAnalysisPageTest, TwoStudentsOfOneNameAreToldApart)
{
    const QString first = addStudent("刘洋", "2024004");
    const QString second = addStudent("刘洋", "2024017");
    const QString wang = addStudent("王芳", "2024002");
    const ScoreExam earlier = addExam("一", Subject::math(), "2024-03-01");
    const ScoreExam later = addExam("二", Subject::math(), "2024-04-01");
    setScores(earlier, {{first, 90}});
    setScores(later, {{first, 50}, {second, 95}, {wang, 80}});
    const QStringList rows = rankTexts(GradeAnalysisPage::compute(data(), {}, later.localId));
    // The student number is added just where the name is shared, so 王芳 stands without one.
    EXPECT_EQ(rows.mid(1, 3),
              QStringList({"1.  刘洋（2024017）    95/100    优秀", "2.  王芳    80/100    良好",
                           "3.  刘洋（2024004）    50/100    待及格"}));
    EXPECT_TRUE(rows.contains("刘洋（2024004）    50  （50）"));
    EXPECT_EQ(GradeAnalysisPage::decliningStudents(store().listAllScores(), data().students),
              QStringList({"刘洋（2024004）    90 → 50    ↓40"}));
}

TEST_F(GradeAnalysisPageTest, AFocusExamOpensOnAStageThatHoldsItsSubject)
{
    SubjectCatalog::setPreferredStage(SchoolStage::Senior);
    // A preferred stage that holds the subject is kept. All is no single stage, so the next check
    // expects a concrete one for 数学.
    EXPECT_EQ(GradeAnalysisPage::focusStage(Subject::math()), SchoolStage::Senior);
    SubjectCatalog::setPreferredStage(SchoolStage::All);
    EXPECT_EQ(GradeAnalysisPage::focusStage(Subject::math()), SchoolStage::Primary);
    const Subject own = store().addCustomSubject("口语");
    // For a custom subject the test accepts whichever stage holds it, and doesn't fix one.
    EXPECT_TRUE(SubjectCatalog::stages(own.code()).contains(GradeAnalysisPage::focusStage(own)));
}

TEST(GradeAnalysisPagingTest, ContentIsCutIntoSlicesOfAtMost1100Points)
{
    // 2500 is cut into 1100, 1100 and 300. A full slice makes an image of 1100 + 32 = 1132, and
    // the first page adds the 60 passed in.
    const QList<GradeAnalysisPaging::Page> three = GradeAnalysisPaging::pages(2500, 60);
    ASSERT_EQ(three.size(), 3);
    EXPECT_EQ(three[0].imageHeight, 60 + 1132);
    EXPECT_EQ(three[1].imageHeight, 1132);
    EXPECT_EQ(three[2].slice, 300);
    // 300 + 32 would be 332, but a short page of several is still 400 high.
    EXPECT_EQ(three[2].imageHeight, 400);
    EXPECT_EQ(three[2].mark, 3);
    const QList<GradeAnalysisPaging::Page> one = GradeAnalysisPaging::pages(600, 60);
    ASSERT_EQ(one.size(), 1);
    // A page that stands alone carries no number, and its file name below gets no suffix either.
    EXPECT_FALSE(one[0].mark.has_value());
    EXPECT_TRUE(GradeAnalysisPaging::pages(1, 60).isEmpty());
    EXPECT_EQ(GradeAnalysisPaging::imageName("学情分析_x", 2, 3), "学情分析_x_2.jpg");
    EXPECT_EQ(GradeAnalysisPaging::imageName("学情分析_x", 1, 1), "学情分析_x.jpg");
}

TEST_F(GradeAnalysisPageTest, TheExportSubtitleNamesTheClassOrThisClass)
{
    Clock::setFixed(QDateTime(QDate(2024, 5, 20), QTime(9, 0)));
    EXPECT_TRUE(GradeAnalysisPaging::subtitleLine().endsWith("  ·  2024年5月20日 星期一"));
    // Without a current class there is no name to show, so the line starts with 本班.
    UserDefaults::standard().remove(ClassStore::currentClassKey);
    EXPECT_TRUE(GradeAnalysisPaging::subtitleLine().startsWith("本班  ·  "));
}
