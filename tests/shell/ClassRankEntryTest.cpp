#include "ScreenTestHelpers.h"
#include "ShellScreenTest.h"
#include "storage/ScoreExam.h"
#include "students/StudentManageViewController.h"

#include <QAbstractItemView>

namespace {

class ClassRankEntryTest : public ShellScreenTest {
protected:
    QString firstRanked() const
    {
        auto* list = top()->findChild<QAbstractItemView*>(QStringLiteral("rankTable"));
        return list && list->model()->rowCount() > 0 ? list->model()->index(0, 0).data().toString()
                                                     : QString();
    }
};

// 班级排名 is where a teacher looks for it: on 成绩管理's bar, and in the
// roster's 排序 sheet, whose order it ranks by.
TEST_F(ClassRankEntryTest, TheClassRankingOpensFromGradesAndFromTheRostersOrderSheet)
{
    const QString classId = ClassStore::shared().currentClassId();
    for (const char* id : {"1", "2", "3"}) {
        addStudent(QString::fromLatin1(id), classId);
    }
    ScoreExam exam = ScoreExam::blank(classId);
    exam.title = QStringLiteral("期中");
    StudentStore::shared().saveExam(exam);
    StudentStore::shared().saveExamScores(exam.localId,
                                          QHash<QString, std::optional<double>>{{"1", 80.0}, {"2", 95.0}});

    // From the sidebar's 成绩管理, its 排名, ranked there by the total
    clickSidebar(QStringLiteral("成绩管理"));
    pressBar(QStringLiteral("gradeExamRankButton"));
    EXPECT_EQ(top()->title(), "班级排名");
    press(top(), QStringLiteral("rankSortButton"));
    ASSERT_TRUE(ScreenTest::choosePopoverRow(QStringLiteral("成绩·总分")));
    EXPECT_EQ(top()->title(), "班级排名 · 总分");
    EXPECT_EQ(firstRanked(), "学生2");

    // The roster's 排序 sheet offers it under the orders, in the order chosen
    clickSidebar(QStringLiteral("学生"));
    pressBar(QStringLiteral("studentSortButton"));
    EXPECT_EQ(ScreenTest::popoverRows(), QStringList({"学号", "姓名", "最近更新", "积分", "成绩·总分 ✓",
                                                      "成绩·单科", "查看班级排名", "取消"}));
    ASSERT_TRUE(ScreenTest::choosePopoverRow(QStringLiteral("查看班级排名")));
    EXPECT_EQ(top()->title(), "班级排名 · 总分");
    EXPECT_EQ(firstRanked(), "学生2");

    // An order chosen on the ranking is the roster's on the way back
    press(top(), QStringLiteral("rankSortButton"));
    ASSERT_TRUE(ScreenTest::choosePopoverRow(QStringLiteral("积分")));
    nav()->pop();
    QApplication::processEvents();
    auto* roster = qobject_cast<StudentManageViewController*>(top());
    ASSERT_NE(roster, nullptr);
    EXPECT_EQ(roster->model().sort, StudentRosterSort(StudentRosterSort::Case::Points));
}

} // namespace
