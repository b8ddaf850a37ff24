#include "NavigationStackFixture.h"
#include "UiTestHelpers.h"
#include "attendance/AttendanceKindSettingsViewController.h"
#include "attendance/StudentBehaviorListViewController.h"
#include "countdowns/CountdownListViewController.h"
#include "countdowns/CountdownStore.h"
#include "grades/GradeExamListViewController.h"
#include "homework/HomeworkListViewController.h"
#include "homework/HomeworkStore.h"
#include "mistakes/MistakeListViewController.h"
#include "mistakes/MistakeStore.h"
#include "platform/Clock.h"
#include "storage/ScoreExam.h"
#include "storage/SubjectCatalog.h"
#include "timetable/TimetableSettingsViewController.h"
#include "timetable/TimetableStore.h"
#include "todos/TodoKindManageViewController.h"
#include "todos/TodoKindStore.h"
#include "todos/TodoListViewController.h"
#include "todos/TodoStore.h"
#include "ui_kit/NavigationController.h"
#include "worklog/WorkLogKindManageViewController.h"
#include "worklog/WorkLogKindStore.h"
#include "worklog/WorkLogListViewController.h"
#include "worklog/WorkLogStore.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <functional>
#include <memory>

// Every record list of the features, driven as the teacher does with the
// keyboard: the row the keys act on is selected, and Delete or Backspace asks
// with the destructive confirmation, naming the record, before anything is
// removed.
class RecordListKeysTest : public NavigationStackFixture {
protected:
    struct ListCase {
        QString name;
        // Stores what the list shows in its first row.
        std::function<void(RecordListKeysTest&)> add;
        std::function<ViewController*(RecordListKeysTest&)> open;
        QString table;
        QStringList question;
        // How many of the list's records the store holds.
        std::function<qsizetype()> stored;
    };

    void SetUp() override
    {
        NavigationStackFixture::SetUp();
        student = addStudent("张三", "12");
    }

    // Presses `key` on the list's first row and answers the question with `button`.
    QStringList pressOnFirstRow(QAbstractItemView* view, Qt::Key key, const QString& button)
    {
        view->setFocus();
        view->setCurrentIndex(view->model()->index(0, 0));
        QTest::keyClick(view, key);
        QMessageBox* box = UiTest::waitForMessageBox();
        if (!box) {
            return {"<no question>"};
        }
        const QStringList asked{box->text(), box->informativeText()};
        UiTest::clickMessageBoxButton(box, button);
        QApplication::processEvents();
        return asked;
    }

    static QList<ListCase> cases();

    QString student;
};

QList<RecordListKeysTest::ListCase> RecordListKeysTest::cases()
{
    const auto classId = [] { return ClassStore::shared().currentClassId(); };
    return {
        {"to-dos",
         [classId](RecordListKeysTest&) {
             TeacherTodo todo = TeacherTodo::blank(classId());
             todo.title = "交材料";
             TodoStore::shared().save(todo);
         },
         [](RecordListKeysTest&) { return new TodoListViewController; },
         "todoTable",
         {"删除待办？", "交材料"},
         [] { return TodoStore::shared().list(true).size(); }},
        {"mistakes",
         [classId](RecordListKeysTest&) {
             MistakeRecord record = MistakeRecord::blank(classId(), std::nullopt, Subject::math());
             record.title = "1+1=?";
             MistakeStore::shared().save(record);
         },
         [](RecordListKeysTest&) { return new MistakeListViewController; },
         "mistakeTable",
         {"删除「1+1=?」？", "照片会一并从本机删除。"},
         [] { return MistakeStore::shared().list(std::nullopt, true).size(); }},
        {"countdowns",
         [classId](RecordListKeysTest&) {
             CountdownRecord record = CountdownRecord::blank(classId(), CountdownKind::Exam);
             record.title = "期末考试";
             record.targetDate = "2025-06-20";
             CountdownStore::shared().save(record);
         },
         [](RecordListKeysTest&) { return new CountdownListViewController; },
         "countdownTable",
         {"删除「期末考试」？", ""},
         [] { return CountdownStore::shared().list().size(); }},
        {"homework",
         [classId](RecordListKeysTest&) {
             HomeworkStore::shared().saveAssignment(HomeworkAssignment::blank(classId(), Subject::math(), "练习册"));
         },
         [](RecordListKeysTest&) { return new HomeworkListViewController; },
         "homeworkTable",
         {"删除「练习册」？", "点名记录会一并删除。"},
         [] { return HomeworkStore::shared().listAssignments().size(); }},
        {"work logs",
         [classId](RecordListKeysTest&) {
             WorkLogRecord record = WorkLogRecord::blank(classId(), "homeVisit");
             record.title = "家访张三";
             WorkLogStore::shared().save(record);
         },
         [](RecordListKeysTest&) { return new WorkLogListViewController; },
         "workLogTable",
         {"删除这条留痕？", "家访张三"},
         [] { return WorkLogStore::shared().list(WorkLogRange::All, std::nullopt).size(); }},
        {"exams",
         [classId](RecordListKeysTest&) {
             ScoreExam exam = ScoreExam::blank(classId());
             exam.title = "期中";
             exam.subject = Subject::math();
             exam.examDate = "2025-03-01";
             store().saveExam(exam);
         },
         [](RecordListKeysTest&) { return new GradeExamListViewController; },
         "gradeExamTable",
         {"删除「期中」？", "已录的分数会一并删除。"},
         [] { return store().listExams().size(); }},
        {"behaviour notes",
         [](RecordListKeysTest& test) {
             store().addBehavior(test.student, "2025-03-04", BehaviorKind::Praise, "发言积极");
         },
         [](RecordListKeysTest& test) { return new StudentBehaviorListViewController(test.student, "张三"); },
         "behaviorHistoryList",
         {"删除这条表现？", "发言积极"},
         [] { return store().listBehaviors(store().list().first().localId, false).size(); }},
        {"to-do kinds",
         [](RecordListKeysTest&) {},
         [](RecordListKeysTest&) { return new TodoKindManageViewController; },
         "todoKindTable",
         {"删除「备课」？", "已经记下的记录仍会保留。"},
         [] { return TodoKindStore::all().size(); }},
        {"work-log kinds",
         [](RecordListKeysTest&) {},
         [](RecordListKeysTest&) { return new WorkLogKindManageViewController; },
         "workLogKindTable",
         {"删除「家访/约谈」？", "已经记下的记录仍会保留。"},
         [] { return WorkLogKindStore::all().size(); }},
        {"timetable periods",
         [](RecordListKeysTest&) { TimetableStore::shared().ensureReady(); },
         [](RecordListKeysTest&) { return new TimetableSettingsViewController; },
         "periodTable",
         {"删除这个节次？", "早读 07:30–08:00"},
         [] {
             TimetableStore& periods = TimetableStore::shared();
             return periods.listPeriods(periods.currentBoard().localId).size();
         }},
        {"attendance kinds",
         [](RecordListKeysTest&) {},
         [](RecordListKeysTest&) { return new AttendanceKindSettingsViewController; },
         "attendanceKindTable",
         {"删除「迟到」？", "已经记下的记录仍会保留。"},
         [] { return store().listAttendanceKinds().size(); }},
    };
}

TEST_F(RecordListKeysTest, DeleteAndBackspaceAskFirstOnTheSelectedRow)
{
    for (const ListCase& list : cases()) {
        SCOPED_TRACE(list.name.toStdString());
        // Given a list with its record, shown
        list.add(*this);
        const qsizetype before = list.stored();
        ASSERT_GT(before, 0);
        ViewController* screen = list.open(*this);
        nav->push(screen);
        QApplication::processEvents();
        auto* view = screen->findChild<QAbstractItemView*>(list.table);
        ASSERT_NE(view, nullptr);
        ASSERT_GT(view->model()->rowCount(), 0);

        // When the keys reach the first row, it is the selected one
        view->setFocus();
        view->setCurrentIndex(view->model()->index(0, 0));
        EXPECT_TRUE(view->selectionModel()->isSelected(view->currentIndex()));

        // Delete asks; "取消" keeps the record
        EXPECT_EQ(pressOnFirstRow(view, Qt::Key_Delete, "取消"), list.question);
        EXPECT_EQ(list.stored(), before);

        // Backspace asks the same; "删除" removes it
        EXPECT_EQ(pressOnFirstRow(view, Qt::Key_Backspace, "删除"), list.question);
        EXPECT_EQ(list.stored(), before - 1);

        nav->popToRoot();
        QApplication::processEvents();
    }
}

// The keyboard alone, without a click first: Tab brings the focus in, Down
// moves to a row, and that row is drawn selected and is the one Delete asks about.
TEST_F(RecordListKeysTest, TabThenDownReachesARowThatIsSelectedAndDeleteAsksAboutIt)
{
    for (const ListCase& list : cases()) {
        SCOPED_TRACE(list.name.toStdString());
        list.add(*this);
        ViewController* screen = list.open(*this);
        nav->push(screen);
        QApplication::processEvents();
        auto* view = screen->findChild<QAbstractItemView*>(list.table);
        ASSERT_NE(view, nullptr);

        view->setFocus(Qt::TabFocusReason);
        QTest::keyClick(view, Qt::Key_Down);
        ASSERT_TRUE(view->currentIndex().isValid());
        EXPECT_TRUE(view->selectionModel()->isSelected(view->currentIndex()));
        QTest::keyClick(view, Qt::Key_Delete);
        QMessageBox* box = UiTest::waitForMessageBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ((QStringList{box->text(), box->informativeText()}), list.question);
        UiTest::clickMessageBoxButton(box, "取消");
        QApplication::processEvents();

        nav->popToRoot();
        QApplication::processEvents();
    }
}
