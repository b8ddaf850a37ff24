#include "ModelChangeSpy.h"
#include "NavigationStackFixture.h"
#include "PaintedListDriver.h"
#include "attendance/BehaviorViewController.h"
#include "comments/CommentManageViewController.h"
#include "homework/HomeworkCheckViewController.h"
#include "homework/HomeworkStore.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentAggregate.h"
#include "storage/SubjectCatalog.h"

#include <functional>

// The per-student lists show each student's 学号 on the row: a student
// renumbered elsewhere (the student form, an import) is repainted there with
// the new number, though the rows and their order stay as they were.
class RenumberedStudentRowsTest : public NavigationStackFixture {
protected:
    struct ListCase {
        QString name;
        std::function<ViewController*()> open;
        QString list;
    };

    // As the student form saves it.
    static void renumber(const QString& studentId, const QString& number)
    {
        StudentAggregate aggregate = store().load(studentId);
        aggregate.profile.studentNo = number;
        store().save(aggregate);
        StoreNotifications::post(StoreNotifications::studentDataDidChange);
    }
};

TEST_F(RenumberedStudentRowsTest, EveryPerStudentListRepaintsTheRowWithTheNewNumber)
{
    addStudent("张三", "1");
    const QString li = addStudent("李四", "2");
    const HomeworkAssignment work =
        HomeworkAssignment::blank(ClassStore::shared().currentClassId(), Subject::math(), "练习册");
    HomeworkStore::shared().saveAssignment(work);
    const QList<ListCase> cases{
        {"作业检查", [work] { return new HomeworkCheckViewController(work); }, "homeworkStudents"},
        {"在校表现", [] { return new BehaviorViewController; }, "behaviorList"},
        {"评语管理", [] { return new CommentManageViewController; }, "commentStudentList"},
    };
    int number = 2;
    for (const ListCase& list : cases) {
        SCOPED_TRACE(list.name.toStdString());
        nav->push(list.open());
        QApplication::processEvents();
        RowListView* rows = PaintedList::find(top(), list.list);
        ASSERT_NE(rows, nullptr);
        const int row = PaintedList::rowNamed(rows, "李四");
        ASSERT_GE(row, 0);
        const ModelChangeSpy changes(rows->model());

        // A higher number keeps the order, so only the row's text changes.
        const QString renumbered = QString::number(++number);
        renumber(li, renumbered);
        EXPECT_TRUE(UiTest::waitUntil([&] { return PaintedList::meta(rows, row).contains(renumbered); }));
        EXPECT_TRUE(changes.everyRowReplaced() || changes.rowsRepainted().contains(row))
            << changes.rowsRepainted().size();

        nav->popToRoot();
        QApplication::processEvents();
    }
}
