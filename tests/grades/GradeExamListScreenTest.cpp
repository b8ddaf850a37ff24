/*
 * Drives the exam list with mouse and menu events and reads its rows back through the table's
 * model, one data role at a time. The tests follow the ways in and out of the list, the text of
 * the rows, the empty guides, the subject filter and deletion. The filter is saved per class, so
 * switching class and calling viewWillAppear shows another filter and other rows on the same
 * screen. Helpers find widgets by object name, and a row number means a position on screen, which
 * depends on the sort order and the filter.
 */
#include "GradesScreenFixture.h"
#include "grades/ExamListModel.h"
#include "grades/GradeEntryViewController.h"
#include "grades/GradeExamFilter.h"
#include "grades/GradeExamFormViewController.h"
#include "grades/GradeExamListViewController.h"
#include "shell/FeatureRouter.h"
#include "shell/FeatureWiring.h"
#include "shell/MacRootSplitController.h"
#include "storage/StoreNotifications.h"
#include "ui_kit/FloatingTextButton.h"

#include <QContextMenuEvent>
#include <QListView>
#include <QMenu>

class GradeExamListScreenTest : public GradesScreenFixture {
protected:
    GradeExamListViewController* openList() { return push(new GradeExamListViewController); }

    static QListView* table(QWidget* list) { return list->findChild<QListView*>("gradeExamTable"); }

    static QStringList rows(QWidget* list, int role = Qt::DisplayRole)
    {
        QStringList texts;
        QAbstractItemModel* model = table(list)->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            texts.append(model->index(row, 0).data(role).toString());
        }
        return texts;
    }

    static QMenu* openRowMenu(QWidget* list, int row)
    {
        QListView* view = table(list);
        // visualRect is in viewport coordinates, so the event is sent to the viewport and only its
        // global position is mapped.
        const QPoint point = view->visualRect(view->model()->index(row, 0)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, view->viewport()->mapToGlobal(point));
        QApplication::sendEvent(view->viewport(), &event);
        QMenu* menu = nullptr;
        // The menu may appear after the event has returned, so this polls for it; `menu` stays
        // null if none turns up.
        UiTest::waitUntil([&] { return (menu = list->findChild<QMenu*>("gradeExamRowActions")) != nullptr; });
        return menu;
    }

    static void triggerMenu(QMenu* menu, const QString& title)
    {
        for (QAction* action : menu->actions()) {
            if (action->text() == title) {
                // Returns right after the trigger, so the menu's actions are not touched again
                // once the handler has run.
                action->trigger();
                QApplication::processEvents();
                return;
            }
        }
        ADD_FAILURE() << "no menu entry " << title.toStdString();
    }

    static void clickRow(QWidget* list, int row)
    {
        QListView* view = table(list);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row, 0)).center());
        QApplication::processEvents();
    }

    static QString emptyText(QWidget* list)
    {
        auto* label = list->findChild<QLabel*>("gradeExamEmpty");
        // isVisibleTo asks whether the label is hidden within the list, so the answer does not
        // depend on the window being on screen.
        return label->isVisibleTo(list) ? label->text() : QString();
    }
};

TEST_F(GradeExamListScreenTest, TheSidebarOpensTheListWhichLeadsToTheFormAndScoreEntry)
{
    FeatureWiring::ensureInstalled();
    MacRootSplitController root;
    root.resize(1200, 800);
    root.show();
    StoreNotifications::postSelectFeature("成绩管理");
    auto* fromSidebar = qobject_cast<GradeExamListViewController*>(root.detailNav()->topViewController());
    ASSERT_NE(fromSidebar, nullptr);
    EXPECT_EQ(fromSidebar->title(), "成绩管理");
    // The remaining steps use the fixture's own navigation stack, not this window's.
    root.close();

    addExam("期中", Subject::math(), "2024-03-05");
    GradeExamListViewController* list = openList();
    pressBar("gradeExamAddButton");
    EXPECT_EQ(top()->title(), "新建考试");
    nav->pop();
    QApplication::processEvents();

    clickRow(list, 0);
    ASSERT_NE(qobject_cast<GradeEntryViewController*>(top()), nullptr);
    EXPECT_EQ(top()->title(), "录入成绩");
    nav->pop();
    QApplication::processEvents();

    QMenu* menu = openRowMenu(list, 0);
    ASSERT_NE(menu, nullptr);
    triggerMenu(menu, "编辑");
    EXPECT_EQ(top()->title(), "编辑考试");
}

TEST_F(GradeExamListScreenTest, RowsShowSubjectKindDateFullScoreAndEntryStatistics)
{
    const QStringList ids = addStudents(45);
    addExam("第10次测验", Subject::math(), "2024-03-05", 150);
    const ScoreExam second = addExam("第2次测验", Subject::math(), "2024-03-05", 150);
    addExam("期中", Subject::chinese(), "2024-04-01", 120, ExamKind::midterm());
    // Two of 45 students get a score, and the average is taken over those two: (90 + 95) / 2 =
    // 92.5.
    setScores(second, {{ids[0], 90}, {ids[1], 95}});

    GradeExamListViewController* list = openList();
    // The latest date comes first; on the same date, numbers in titles compare as numbers, so 第2次
    // precedes 第10次, which plain text order would reverse.
    EXPECT_EQ(rows(list), QStringList({"期中", "第2次测验", "第10次测验"}));
    EXPECT_EQ(rows(list, ExamListModel::BadgeTextRole), QStringList({"语文", "数学", "数学"}));
    EXPECT_EQ(rows(list, ExamListModel::MetaTextRole).at(1), "单元测验  ·  2024-03-05  ·  满分 150");
    EXPECT_EQ(rows(list, ExamListModel::StatTextRole).mid(1),
              QStringList({"已录 2/45  ·  平均 92.5", "已录 0/45  ·  尚未统计"}));
    const QColor badge = table(list)->model()->index(1, 0).data(ExamListModel::BadgeColorRole).value<QColor>();
    // rgb() carries alpha in its top byte, which the mask drops before the comparison with a plain
    // colour value.
    EXPECT_EQ(badge.rgb() & 0xFFFFFF, SubjectCatalog::colorHex("math"));
    EXPECT_EQ(emptyText(list), QString());
}

TEST_F(GradeExamListScreenTest, EmptyGuidesAndTheSubjectFilterPerClass)
{
    // No exams: the first guide, also under a saved filter, whose button looks active.
    GradeExamFilter::setCurrent({QStringLiteral("math")});
    GradeExamListViewController* list = openList();
    auto* filterButton = list->findChild<FloatingTextButton*>("gradeExamFilterButton");
    EXPECT_TRUE(emptyText(list).contains("还没有考试场次"));
    EXPECT_TRUE(emptyText(list).contains("第四步：回到「表格」→「导入 · 多场考试·混合」"));
    EXPECT_TRUE(emptyText(list).contains("一次录入多科？用「一次考试·全部科目」模板与导入"));
    EXPECT_TRUE(filterButton->showsActiveState());

    // Exams of other subjects only: the filtered guide.
    addExam("期中", Subject::english(), "2024-03-05");
    addExam("月考", Subject::chinese(), "2024-03-01");
    addExam("周测", Subject::chinese(), "2024-02-01");
    // Three exams exist now, but the saved filter is still math, so the list is empty for another
    // reason and the guide changes.
    EXPECT_TRUE(rows(list).isEmpty());
    EXPECT_TRUE(emptyText(list).contains("该科目下还没有考试"));

    // The menu lists each subject of the exams once, by title.
    QTest::mouseClick(filterButton, Qt::LeftButton);
    EXPECT_EQ(popoverHeader(), QStringList({"按科目筛选", "当前：数学"}));
    // 数学 is the current filter yet is not offered, as no exam has that subject; 语文 has two exams
    // but one row.
    EXPECT_EQ(popoverRows(), QStringList({"全部科目", "英语", "语文", "取消"}));
    pickPopoverRow("语文");
    EXPECT_EQ(rows(list), QStringList({"月考", "周测"}));
    EXPECT_EQ(GradeExamFilter::current().subjectCode, "chinese");

    QTest::mouseClick(filterButton, Qt::LeftButton);
    EXPECT_EQ(popoverRows(), QStringList({"全部科目", "英语", "语文 ✓", "取消"}));
    pickPopoverRow("全部科目");
    EXPECT_EQ(rows(list).size(), 3);
    EXPECT_FALSE(filterButton->showsActiveState());

    // Another class shows its own saved filter on return to the screen.
    GradeExamFilter::setCurrent({QStringLiteral("english")});
    const QString other = addClass("二班");
    ClassStore::shared().switchTo(other);
    addExam("单元", Subject::math(), "2024-03-05");
    // Called by hand in place of a return to the screen. The second class has no saved filter, so
    // its exam shows although english was just saved for the first.
    list->viewWillAppear();
    EXPECT_EQ(rows(list), QStringList({"单元"}));
    EXPECT_FALSE(filterButton->showsActiveState());
    QTest::mouseClick(filterButton, Qt::LeftButton);
    EXPECT_EQ(popoverRows(), QStringList({"全部科目 ✓", "数学", "取消"}));
    PopoverHost::current()->dismiss();
    ClassStore::shared().switchTo(classId);
    list->viewWillAppear();
    // The english filter saved before the switch is back, which leaves one exam of three.
    EXPECT_EQ(rows(list), QStringList({"期中"}));
}

TEST_F(GradeExamListScreenTest, DeleteRemovesTheExamAndItsScoresAtOnceAndAFailureKeepsTheRow)
{
    const QStringList ids = addStudents(2);
    const ScoreExam exam = addExam("期中", Subject::math(), "2024-03-05");
    const ScoreExam kept = addExam("月考", Subject::math(), "2024-02-05");
    setScores(exam, {{ids[0], 90}});
    GradeExamListViewController* list = openList();
    // Row 0 is 期中, the later of the two dates; no question is answered between the menu and the
    // removal.
    triggerMenu(openRowMenu(list, 0), "删除");
    EXPECT_EQ(rows(list), QStringList({"月考"}));
    // Only the deleted exam had a score, so a count of zero means its scores went with it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM student_scores"), 0);

    // Gone from under the list without a notification: the store refuses.
    db().execute("DELETE FROM score_exams WHERE local_id = ?", {SQLiteValue::text(kept.localId)});
    triggerMenu(openRowMenu(list, 0), "删除");
    EXPECT_EQ(answerAlert(), QStringList({"无法删除", "学生不存在"}));
    EXPECT_EQ(rows(list), QStringList({"月考"}));
}
