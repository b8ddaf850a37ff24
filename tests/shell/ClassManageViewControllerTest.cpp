/*
 * Drives the class list and the class editor from the settings hub and checks both the screens and
 * what ClassStore holds afterwards. Creating, switching to or deleting a class takes the
 * navigation stack back to a single root, so screens opened earlier are destroyed. The tests hold
 * such screens in QPointer and open the list again before using it. Refusals, such as a blank name
 * or deleting the last class, leave the editor open and the store unchanged.
 */
#include "shell/ClassManageViewController.h"

#include "storage/StoreNotifications.h"
#include "ShellScreenTest.h"
#include "shell/ClassCell.h"
#include "shell/ClassEditViewController.h"
#include "shell/MacHomeViewController.h"
#include "ui_kit/LabeledField.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>

namespace {

class ClassManageTest : public ShellScreenTest {
protected:
    ClassManageViewController* openList()
    {
        MineViewController* hub = openHub();
        press(hub, "mineRow:切换班级");
        return qobject_cast<ClassManageViewController*>(top());
    }

    // Flattens each row to name|note, with |✓ added for the current class, so one comparison
    // covers texts, order and mark.
    static QStringList rowTexts(ClassManageViewController* list)
    {
        QStringList rows;
        for (ClassCell* cell : list->cells()) {
            rows << cell->nameLabel()->text() + "|" + cell->noteLabel()->text() +
                        (cell->isMarkedCurrent() ? "|✓" : "");
        }
        return rows;
    }

    // Types into the editor on top without saving. Returns null when another screen is on top,
    // which callers check before going on.
    ClassEditViewController* fillEditor(const QString& name, const QString& note)
    {
        auto* editor = qobject_cast<ClassEditViewController*>(top());
        if (editor) {
            editor->findChild<LabeledField*>("classNameField")->textField()->setText(name);
            editor->findChild<LabeledField*>("classNoteField")->textField()->setText(note);
        }
        return editor;
    }
};

TEST_F(ClassManageTest, RowsShowNotesAndMarkTheCurrentClass)
{
    const SchoolClass lab = addClass("  实验班级 ", "实验班");
    ClassStore::shared().switchTo(lab.localId);

    ClassManageViewController* list = openList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->title(), "班级管理");
    // The name was added with spaces around it and shows without them. A row that is not current
    // offers the switch hint, while the current one puts its state before its own note.
    EXPECT_EQ(rowTexts(list), QStringList({"默认班级|点选切换到此班级", "实验班级|当前班级 · 实验班|✓"}));

    // The row's menu offers deleting and editing
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(10, 10), QPoint(10, 10));
    QApplication::sendEvent(list->cells()[0], &menuEvent);
    QMenu* menu = nullptr;
    // The menu is looked up by object name on each poll, since it may not exist yet right after
    // the event is sent.
    ASSERT_TRUE(UiTest::waitUntil(
        [&] { return (menu = list->findChild<QMenu*>("classRowActions")) && menu->isVisible(); }));
    QStringList actions;
    for (QAction* action : menu->actions()) {
        actions << action->text();
    }
    EXPECT_EQ(actions, QStringList({"删除", "编辑"}));
    // Index 1 is 编辑, as the list of actions just confirmed. Triggering it opens the editor for row
    // 0, the row that received the event.
    menu->actions()[1]->trigger();
    menu->close();
    EXPECT_EQ(top()->title(), "编辑班级");
    EXPECT_EQ(qobject_cast<ClassEditViewController*>(top())->item().localId, list->items()[0].localId);
    // Returns to the list, whose rows are needed for the next click.
    nav()->pop();

    // Tapping the current row pops without any change
    QTest::mouseClick(list->cells()[1], Qt::LeftButton);
    EXPECT_TRUE(qobject_cast<MineViewController*>(top()));
    EXPECT_EQ(ClassStore::shared().currentClassId(), lab.localId);
}

TEST_F(ClassManageTest, DeletingTheOnlyClassIsRefusedFromListAndEditor)
{
    ClassManageViewController* list = openList();
    ASSERT_EQ(list->cells().size(), 1);
    list->confirmDelete(list->items().first());
    // The confirmation comes first even for the only class; the refusal follows once 删除 is chosen.
    EXPECT_EQ(answerAlert("删除"),
              QStringList({"删除班级", "将删除「默认班级」及其学生、成绩、课表、座位和待办，且无法恢复。"}));
    EXPECT_EQ(answerAlert("知道了"), QStringList({"无法删除", "至少保留一个班级"}));

    QTest::mouseClick(list->cells().first()->detailButton(), Qt::LeftButton);
    ASSERT_TRUE(qobject_cast<ClassEditViewController*>(top()));
    EXPECT_EQ(top()->title(), "编辑班级");
    pressBar("classDeleteButton");
    // The editor words its question differently from the list, but ends in the same refusal.
    EXPECT_EQ(answerAlert("删除"), QStringList({"删除班级", "将删除「默认班级」及其全部数据，且无法恢复。"}));
    EXPECT_EQ(answerAlert("知道了"), QStringList({"无法删除", "至少保留一个班级"}));
    EXPECT_EQ(ClassStore::shared().list().size(), 1);
    EXPECT_TRUE(qobject_cast<ClassEditViewController*>(top()));
}

TEST_F(ClassManageTest, BlankNameIsRefusedAndTheFormKeepsItsValues)
{
    press(openHub(), "mineRow:新建班级");
    // Three spaces count as blank, so saving is refused just as for an empty name.
    ClassEditViewController* editor = fillEditor("   ", "实验班");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->title(), "新建班级");
    press(editor, "classSaveButton");
    EXPECT_EQ(answerAlert("知道了"), QStringList({"无法保存", "请填写班级名称"}));
    // The same editor object is still on top, so the typed note was kept and not filled in again.
    EXPECT_EQ(top(), editor);
    EXPECT_EQ(editor->findChild<LabeledField*>("classNoteField")->textField()->text(), "实验班");
    EXPECT_EQ(ClassStore::shared().list().size(), 1);
}

TEST_F(ClassManageTest, ANewClassBecomesCurrentAndTheWorkbenchFollows)
{
    // Given the roll call opened before, so its root is cached
    StoreNotifications::postSelectFeature("考勤");
    // The pointer turns null when the screen is destroyed, which is how the end of this test sees
    // that the cached root was dropped.
    QPointer<ViewController> rollCall = top();

    // When a class is created from the hub
    press(openHub(), "mineRow:新建班级");
    // (its note pasted with a word joiner and a soft hyphen, which would show as "实验班-")
    QPointer<ClassEditViewController> editor =
        fillEditor(" 三年二班 ", QString::fromUtf16(u" 实验班\u00AD\u2060 "));
    ASSERT_TRUE(editor);
    press(editor, "classSaveButton");

    // Then it is stored cleaned and current, and the root is back on a new workbench
    const SchoolClass current = *ClassStore::shared().load(ClassStore::shared().currentClassId());
    EXPECT_EQ(current.name, "三年二班");
    EXPECT_EQ(current.note, "实验班");
    auto* home = qobject_cast<MacHomeViewController*>(nav()->rootViewController());
    ASSERT_NE(home, nullptr);
    // Only the workbench is left: the hub and the editor are off the stack.
    EXPECT_EQ(nav()->viewControllers().size(), 1);
    EXPECT_EQ(home->title(), "三年二班");
    // Waits because the old screens may be destroyed only after further events have run.
    EXPECT_TRUE(UiTest::waitUntil([&] { return !editor && !rollCall; }));

    // and the list marks it
    ClassManageViewController* list = openList();
    EXPECT_EQ(rowTexts(list), QStringList({"默认班级|点选切换到此班级", "三年二班|当前班级 · 实验班|✓"}));
}

TEST_F(ClassManageTest, SwitchingAndDeletingFromTheListResetTheRootAndLaterAlertsStayUp)
{
    const QString defaultId = ClassStore::shared().currentClassId();
    // Adding a class does not switch to it, so the default class is still current and the new one
    // is row 1.
    addClass("二班");
    QPointer<ClassManageViewController> list = openList();

    // Switching from the list resets the root to the workbench of that class
    QTest::mouseClick(list->cells()[1], Qt::LeftButton);
    EXPECT_EQ(nav()->rootViewController()->title(), "二班");
    EXPECT_EQ(nav()->viewControllers().size(), 1);
    EXPECT_TRUE(UiTest::waitUntil([&] { return !list; }));

    // Deleting the current class from the row's menu makes the other one current
    list = openList();
    // Item 1 is 二班, current since the switch above, so deleting it forces the store to pick
    // another class.
    list->confirmDelete(list->items()[1]);
    answerAlert("删除");
    EXPECT_EQ(ClassStore::shared().currentClassId(), defaultId);
    EXPECT_EQ(nav()->rootViewController()->title(), "默认班级");

    // A later refusal on the new hub still shows on the main window
    MineViewController* hub = openHub();
    press(hub, "mineRow:删除当前班级");
    // Only the default class is left by now, so confirming leads to the refusal and not to a
    // deletion.
    answerAlert("删除");
    QMessageBox* box = UiTest::waitForMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->informativeText(), "至少保留一个班级");
    // The alert hangs on the main window, so it does not depend on a screen that a root reset may
    // destroy.
    EXPECT_EQ(box->parentWidget(), root.get());
    box->close();
}

TEST_F(ClassManageTest, DeletingAnotherClassFromItsEditorKeepsTheCurrentOne)
{
    const QString defaultId = ClassStore::shared().currentClassId();
    addClass("二班");
    ClassManageViewController* list = openList();
    QTest::mouseClick(list->cells()[1]->detailButton(), Qt::LeftButton);
    QPointer<ViewController> editor = top();
    ASSERT_EQ(editor->title(), "编辑班级");
    pressBar("classDeleteButton");
    // Two classes exist here, so no refusal follows and the deletion goes through.
    EXPECT_EQ(answerAlert("删除"), QStringList({"删除班级", "将删除「二班」及其全部数据，且无法恢复。"}));

    EXPECT_EQ(ClassStore::shared().list().size(), 1);
    EXPECT_EQ(ClassStore::shared().currentClassId(), defaultId);
    // The stack goes back to its root even though the current class stays the same, because the
    // editor's own class is gone.
    EXPECT_EQ(nav()->viewControllers().size(), 1);
    EXPECT_TRUE(UiTest::waitUntil([&] { return !editor; }));
}

} // namespace
