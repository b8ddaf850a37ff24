/*
 * Drives the work-log list screen as a user does, through its chips, range control, row menu, keys
 * and navigation-bar buttons. Records are stored before the screen opens, and the result is read
 * from the visible cells, from items() or from the store. Editors opened from the list are taken
 * from the top of the stack, and alerts are answered by the shared helpers. The tests count on a
 * today of 2024-05-01, the date a new record gets.
 */
#include "WorkLogScreenTestSupport.h"
#include "ui_kit/ChipRow.h"
#include "ui_kit/LabeledOptionField.h"
#include "ui_kit/LabeledDateField.h"
#include "ui_kit/SegmentedControl.h"
#include "worklog/WorkLogCell.h"
#include "worklog/WorkLogEditViewController.h"
#include "worklog/WorkLogExportOptionsViewController.h"
#include "worklog/WorkLogKindStore.h"
#include "worklog/WorkLogListViewController.h"

#include <QListWidget>
#include <QMenu>

class WorkLogListScreenTest : public WorkLogScreenTest {
protected:
    WorkLogListViewController* openList() { return push(new WorkLogListViewController); }

    WorkLogRecord stored(WorkLogRecord record) { return logs().save(record); }

    // Reads the cells in table order, so a comparison checks the sorting as well as the texts. The
    // cast is valid because the rows of this table carry WorkLogCell widgets.
    static QStringList metas(WorkLogListViewController* list)
    {
        QStringList shown;
        auto* table = child<QListWidget>(list, "workLogTable");
        for (int row = 0; row < table->count(); ++row) {
            shown << static_cast<WorkLogCell*>(table->itemWidget(table->item(row)))->metaLabel()->text();
        }
        return shown;
    }

    static ChipRow* chips(WorkLogListViewController* list) { return child<ChipRow>(list, "workLogKindChips"); }
};

TEST_F(WorkLogListScreenTest, ThisWeeksRecordsWithTheirMetaLines)
{
    const QString zhang = addStudent("张三", "1");
    WorkLogRecord visit = draft("李明家访");
    // No student has the id gone-id, so the meta line must pass over it and name 张三 alone.
    visit.studentLocalId = zhang + ",gone-id";
    visit.place = "学生家";
    visit.durationMinutes = 30;
    visit.attachments = {photoFor(visit), photoFor(visit)};
    stored(visit);
    // Both records fall on the same day; the second of clock time between them puts the later one
    // on top.
    Clock::advance(1000);
    WorkLogRecord bare = draft("班会");
    // Zero minutes count as no duration, which leaves the date as the whole meta line.
    bare.durationMinutes = 0;
    stored(bare);
    WorkLogRecord old = draft("上月");
    // This date is outside the range the screen opens with, index 1. Clicking segment 0 brings it
    // in and makes three items.
    old.occurDate = "2024-04-02";
    stored(old);

    WorkLogListViewController* list = openList();
    for (const char* name : {"workLogAddButton", "workLogExportButton", "workLogKindsButton"}) {
        EXPECT_NE(nav->navigationBar()->findChild<QWidget*>(name), nullptr) << name;
    }
    EXPECT_EQ(child<SegmentedControl>(list, "workLogRange")->selectedIndex(), 1);
    EXPECT_EQ(chips(list)->selectedId(), "all");
    EXPECT_EQ(chips(list)->items().first().title, "全部类型");
    EXPECT_EQ(metas(list), QStringList({"2024-05-01", "2024-05-01  ·  张三  ·  学生家  ·  30 分钟  ·  2 张照片"}));
    EXPECT_FALSE(child<QLabel>(list, "workLogEmpty")->isVisible());

    auto* range = child<SegmentedControl>(list, "workLogRange");
    QTest::mouseClick(range, Qt::LeftButton, {}, range->segmentRect(0).center());
    EXPECT_EQ(list->items().size(), 3);
}

// Given two 刘洋, a record's meta line says which of them it concerns.
TEST_F(WorkLogListScreenTest, TheMetaLineTellsTwoStudentsOfOneNameApart)
{
    // This 刘洋 is not linked to the record but makes the name ambiguous, which is what brings in
    // the number in brackets. 王芳 is unique and is shown without one.
    addStudent("刘洋", "2024004");
    const QString liu = addStudent("刘洋", "2024017");
    const QString wang = addStudent("王芳", "2024002");
    WorkLogRecord visit = draft("家访");
    visit.studentLocalId = liu + "," + wang;
    visit.durationMinutes = 0;
    stored(visit);
    EXPECT_EQ(metas(openList()), QStringList({"2024-05-01  ·  刘洋（2024017）、王芳"}));
}

TEST_F(WorkLogListScreenTest, AnEmptyListExplainsItselfAndHasNothingToExport)
{
    stored(draft("家访"));
    WorkLogListViewController* list = openList();
    // Chip 0 stands for all kinds, so chip 3 is the third built-in kind, classMeeting. The stored
    // draft is a homeVisit, so this filter leaves nothing.
    QTest::mouseClick(chips(list)->chip(3), Qt::LeftButton);
    ASSERT_TRUE(list->items().isEmpty());
    auto* empty = child<QLabel>(list, "workLogEmpty");
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->text(), "还没有工作留痕。\n点右上角「+」记下家访、班会或家长沟通，可附照片视频。");

    // The export must end at the alert: no options sheet may be open once it has been answered.
    click(nav.get(), "workLogExportButton");
    EXPECT_EQ(answerAlert(), "无法导出 / 这段时间没有可导出的留痕");
    EXPECT_EQ(sheetScreen<WorkLogExportOptionsViewController>(), nullptr);
}

TEST_F(WorkLogListScreenTest, TheRowMenuDeletesAtOnceAndTheDeleteKeyAsksFirst)
{
    const WorkLogRecord first = stored(draft("一"));
    stored(draft("二"));
    WorkLogListViewController* list = openList();
    ASSERT_EQ(list->items().size(), 2);
    // Row 1 holds 一, as the second half shows: once it is gone, the alert for the remaining row
    // names 二.
    QMenu* menu = list->contextMenuFor(1);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), "删除");
    menu->actions()[0]->trigger();
    // Runs whatever the action has queued, so that a box which merely opens late would still be
    // caught.
    QApplication::processEvents();
    EXPECT_EQ(UiTest::visibleMessageBox(), nullptr);
    ASSERT_EQ(list->items().size(), 1);

    auto* table = child<QListWidget>(list, "workLogTable");
    // The Delete key acts on the current row, so one has to be chosen first.
    table->setCurrentRow(0);
    QTest::keyClick(table, Qt::Key_Delete);
    EXPECT_EQ(answerAlert("删除"), "删除这条留痕？ / 二");
    EXPECT_TRUE(list->items().isEmpty());
    // A record that was never synced is removed outright, not marked as deleted, so load() finds
    // nothing.
    EXPECT_FALSE(logs().load(first.localId).has_value());
}

TEST_F(WorkLogListScreenTest, PlusOpensANewRecordOfTheChosenKind)
{
    WorkLogListViewController* list = openList();
    // Chips are named after their kind's id, which keeps this independent of their positions.
    QTest::mouseClick(list->findChild<QAbstractButton*>("chip_classMeeting"), Qt::LeftButton);
    click(nav.get(), "workLogAddButton");
    auto* editor = qobject_cast<WorkLogEditViewController*>(top());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->title(), "新建留痕");
    EXPECT_EQ(child<LabeledOptionField>(editor, "workLogKindField")->selectedValue(), "主题班会");
    EXPECT_EQ(child<LabeledDateField>(editor, "workLogDateField")->dateString(), "2024-05-01");
    // A new record has nothing to delete yet. isHidden() is true only for a button hidden on
    // purpose, not for one whose parent is simply not shown.
    EXPECT_TRUE(child<QWidget>(editor, "workLogDeleteButton")->isHidden());
}

TEST_F(WorkLogListScreenTest, TheChosenKindFollowsRenamesAndDeletions)
{
    // The added kind comes last, and the rename further down relies on that by changing
    // kinds.last().
    WorkLogKindStore::save(WorkLogKindStore::builtIn() + QList<WorkLogKindItem>{{"w_1", "课后辅导", 1}});
    WorkLogRecord tutoring = draft("辅导", "w_1");
    stored(tutoring);
    WorkLogListViewController* list = openList();
    QTest::mouseClick(list->findChild<QAbstractButton*>("chip_w_1"), Qt::LeftButton);
    ASSERT_EQ(list->items().size(), 1);
    // The editor now lies over the list, so both screens have to follow the next save while they
    // stay open.
    list->openRow(0);
    auto* editor = qobject_cast<WorkLogEditViewController*>(top());
    ASSERT_NE(editor, nullptr);

    QList<WorkLogKindItem> kinds = WorkLogKindStore::all();
    kinds.last().title = "培优辅导";
    WorkLogKindStore::save(kinds);
    EXPECT_EQ(chips(list)->selectedId(), "w_1");
    EXPECT_EQ(chips(list)->items()[chips(list)->selectedIndex()].title, "培优辅导");
    EXPECT_EQ(child<LabeledOptionField>(editor, "workLogKindField")->selectedValue(), "培优辅导");

    // This drops w_1 while it is the chosen filter. The screen must go back to all kinds;
    // otherwise the list would stay filtered by a kind without a chip. The record itself is kept
    // and listed.
    WorkLogKindStore::save(WorkLogKindStore::builtIn());
    EXPECT_EQ(chips(list)->selectedId(), "all");
    EXPECT_EQ(list->kindFilter(), std::nullopt);
    EXPECT_EQ(list->items().size(), 1);
}
