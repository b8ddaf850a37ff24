#include "ShellScreenTest.h"
#include "shell/ClassCell.h"
#include "shell/ClassManageViewController.h"
#include "shell/MacSidebarCell.h"
#include "shell/MacSidebarController.h"
#include "shell/MacSidebarList.h"
#include "ui_kit/LabeledField.h"
#include "worklog/WorkLogEditViewController.h"
#include "worklog/WorkLogRange.h"
#include "worklog/WorkLogRecord.h"
#include "worklog/WorkLogStore.h"

#include <QLineEdit>
#include <QPointer>

namespace {

// An editor with unsaved changes on the feature pane, left every way the
// desktop offers.
class LeaveGuardTest : public ShellScreenTest {
protected:
    QPointer<WorkLogEditViewController> openChangedEditor()
    {
        auto* editor = new WorkLogEditViewController(
            WorkLogRecord::blank(ClassStore::shared().currentClassId(), QStringLiteral("homeVisit")));
        nav()->push(editor);
        QLineEdit* title = editor->findChild<LabeledField*>("workLogTitleField")->textField();
        title->setText(QStringLiteral("李明家访"));
        EXPECT_TRUE(editor->hasUnsavedChanges());
        return editor;
    }

    void clickSidebar(const QString& title)
    {
        for (MacSidebarCell* cell : root->sidebar()->list()->cells()) {
            if (cell->title() == title) {
                QTest::mouseClick(cell, Qt::LeftButton);
                QApplication::processEvents();
                return;
            }
        }
        FAIL() << "no sidebar row " << title.toStdString();
    }

    static qsizetype storedLogs() { return WorkLogStore::shared().list(WorkLogRange::All).size(); }

    static const QStringList& unsavedAlert()
    {
        static const QStringList alert{"尚未保存", "当前编辑尚未保存，离开会丢失这次填写的内容。"};
        return alert;
    }
};

TEST_F(LeaveGuardTest, ASidebarRowAsksAndCancelStaysOnTheEditor)
{
    QPointer<WorkLogEditViewController> editor = openChangedEditor();
    const FeatureDestination before = root->current();
    clickSidebar("待办");
    EXPECT_EQ(answerAlert("取消"), unsavedAlert());
    EXPECT_EQ(top(), editor.data());
    EXPECT_TRUE(root->sidebar()->selected() == before);

    clickSidebar("待办");
    EXPECT_EQ(answerAlert("保存"), unsavedAlert());
    EXPECT_TRUE(root->current() == FeatureDestination::todo());
    EXPECT_EQ(storedLogs(), 1);
}

TEST_F(LeaveGuardTest, AWorkbenchTileTheBackKeyAndTheSameRowAskToo)
{
    QPointer<WorkLogEditViewController> editor = openChangedEditor();
    // What a workbench tile does.
    StoreNotifications::postSelectFeature("学生管理");
    EXPECT_EQ(answerAlert("取消"), unsavedAlert());
    EXPECT_EQ(top(), editor.data());

    QTest::keyClick(editor->findChild<LabeledField*>("workLogTitleField")->textField(), Qt::Key_Escape);
    EXPECT_EQ(answerAlert("取消"), unsavedAlert());
    EXPECT_EQ(top(), editor.data());

    // The row of the feature already open takes it back to its root.
    clickSidebar("工作台");
    EXPECT_EQ(answerAlert("不保存"), unsavedAlert());
    EXPECT_TRUE(UiTest::waitUntil([&] { return editor.isNull(); }));
    EXPECT_EQ(nav()->viewControllers().size(), 1);
    EXPECT_EQ(storedLogs(), 0);
}

TEST_F(LeaveGuardTest, AClassSwitchAsksBeforeTheClassChanges)
{
    const QString first = ClassStore::shared().currentClassId();
    const SchoolClass other = addClass("三年级二班");
    QPointer<WorkLogEditViewController> editor = openChangedEditor();
    // Class management in a window of its own, as a sheet shows it.
    auto* manage = new ClassManageViewController;
    NavigationController sheet(manage);
    sheet.resize(500, 600);
    sheet.show();
    auto rowOf = [manage](const QString& name) -> QWidget* {
        for (ClassCell* cell : manage->cells()) {
            if (cell->nameLabel()->text() == name) {
                return cell;
            }
        }
        return nullptr;
    };
    QWidget* row = rowOf(other.displayName());
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row, Qt::LeftButton);
    EXPECT_EQ(answerAlert("取消"), unsavedAlert());
    EXPECT_EQ(ClassStore::shared().currentClassId(), first);
    EXPECT_EQ(top(), editor.data());

    QTest::mouseClick(rowOf(other.displayName()), Qt::LeftButton);
    EXPECT_EQ(answerAlert("保存"), unsavedAlert());
    EXPECT_EQ(ClassStore::shared().currentClassId(), other.localId);
    EXPECT_TRUE(UiTest::waitUntil([&] { return editor.isNull(); }));
    ClassStore::shared().switchTo(first);
    EXPECT_EQ(storedLogs(), 1) << "saved in the class it was written for";
}

} // namespace
