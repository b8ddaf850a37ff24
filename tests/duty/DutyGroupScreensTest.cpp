/*
 * Drives the duty group and role screens through their widgets and checks the outcome on the
 * screen and in the store. A test seeds students and groups through duty(), pushes a screen, acts
 * on it by row, bar button, prompt or key, then compares row texts or stored titles. Rows are read
 * as "title|detail" strings and addressed by section and row, so the order of sections is part of
 * what the tests rely on.
 */
#include "DutyScreenFixture.h"
#include "duty/DutyGroupEditViewController.h"
#include "duty/DutyGroupsViewController.h"
#include "duty/DutyRolesViewController.h"

#include <QMenu>
#include <functional>

class DutyGroupScreensTest : public DutyScreenFixture {
protected:
    static DutyGroupedList* table(QWidget* screen, const char* name) { return screen->findChild<DutyGroupedList*>(name); }

    // Opens the first stored group, so a test has to store one before calling this.
    DutyGroupEditViewController* editFirstGroup()
    {
        return push(new DutyGroupEditViewController(duty().listGroups().first(), false));
    }

    // Names in the order shown, which is also the order the roles are given in. A row such as
    // "s1|倒垃圾  ·  学号 001" is cut at the first bar, leaving "s1".
    static QStringList memberNames(DutyGroupEditViewController* editor)
    {
        QStringList names;
        for (const QString& row : rows(table(editor, "dutyGroupMembers"), 0)) {
            names << row.section('|', 0, 0);
        }
        return names;
    }

    // Chooses `entry` in the role picker of the member at `index`.
    static void pick(DutyGroupEditViewController* editor, int index, const QString& entry)
    {
        // The index counts rows as they stand now, not students: once a pick has reordered the
        // list, the same index may mean somebody else.
        activate(table(editor, "dutyGroupMembers"), 0, index);
        pickAction(entry);
    }

    // Triggers the first entry of the row's context menu without reading its text, so the deleting
    // entry has to stay first. The menu is closed by hand because trigger() runs an action without
    // closing the menu.
    static void deleteRow(DutyGroupedList* list, int row)
    {
        QMenu* menu = list->contextMenuFor(0, row);
        // ASSERT_NE needs a function returning void, and a failure leaves only this helper; the
        // calling test goes on.
        ASSERT_NE(menu, nullptr);
        menu->actions().first()->trigger();
        menu->close();
        QApplication::processEvents();
    }
};

TEST_F(DutyGroupScreensTest, GroupListAddsSplitsAndDeletes)
{
    const QStringList ids = addStudents(15);
    duty().replaceAllGroups({{"第1组", ids.mid(0, 5)}, {"第2组", ids.mid(5, 5)}, {"第3组", ids.mid(10, 5)}});
    auto* screen = push(new DutyGroupsViewController);
    EXPECT_EQ(rows(table(screen, "dutyGroupsTable"), 0).first(), "第1组|5 人");

    // "+" opens a new group named after the count; going back stores nothing.
    pressBar("dutyAddGroupButton");
    EXPECT_EQ(top()->title(), "新建小组");
    EXPECT_EQ(top()->findChild<QLineEdit*>()->text(), "第4组");
    nav->pop();
    QApplication::processEvents();
    EXPECT_EQ(duty().listGroups().size(), 3);

    // "删除" acts at once.
    deleteRow(table(screen, "dutyGroupsTable"), 0);
    // The remaining groups keep their stored titles; nothing is renumbered when the first one
    // goes.
    EXPECT_EQ(rows(table(screen, "dutyGroupsTable"), 0).first(), "第2组|5 人");

    // Nine groups pre-fill the split with 9.
    duty().autoSplit(9, 0);
    // Fifteen students split nine ways replace the two remaining groups, and the prompt offers the
    // new count.
    pressBar("dutySplitButton");
    QDialog* prompt = openPrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->findChild<QLineEdit*>("textPromptField")->text(), "9");
    prompt->close();
}

TEST_F(DutyGroupScreensTest, EditorOrdersMembersByRole)
{
    const QStringList ids = addStudents(6);
    duty().replaceAllGroups({{"第1组", ids.mid(0, 4)}});
    DutyGroupEditViewController* editor = editFirstGroup();
    EXPECT_EQ(table(editor, "dutyGroupMembers")->headers().first(), "本组岗位 · 4 人");
    EXPECT_EQ(memberNames(editor), QStringList({"s1", "s2", "s3", "s4"}));
    // Position decides the role, so giving 组长 to the third member moves s3 to the front and shifts
    // the others down. A swap would have given s3, s2, s1, s4.
    pick(editor, 2, "组长");
    EXPECT_EQ(memberNames(editor), QStringList({"s3", "s1", "s2", "s4"}));
    // Index 1 is s1 after the first pick. 倒垃圾 is the fourth role, so s1 moves to the fourth place
    // while s2 and s4 close up.
    pick(editor, 1, "倒垃圾");
    EXPECT_EQ(memberNames(editor), QStringList({"s3", "s2", "s4", "s1"}));

    // Six members, four roles: the fifth and sixth are stand-ins.
    activate(table(editor, "dutyGroupMembers"), 1, 0);
    // The same row again: s5 has left this section for the group, so s6 is now at its top.
    activate(table(editor, "dutyGroupMembers"), 1, 0);
    const QStringList members = rows(table(editor, "dutyGroupMembers"), 0);
    EXPECT_EQ(members.at(3), "s1|倒垃圾  ·  学号 001");
    EXPECT_EQ(members.at(4), "s5|轮换候补  ·  学号 005");
    EXPECT_EQ(members.at(5), "s6|轮换候补  ·  学号 006");

    pick(editor, 0, "移出本组");
    EXPECT_EQ(memberNames(editor).size(), 5);
}

TEST_F(DutyGroupScreensTest, EditorShowsUnknownStudentsAndRefusesABlankName)
{
    const QStringList ids = addStudents(2);
    duty().replaceAllGroups({{"第1组", {ids[0], "gone"}}});
    DutyGroupEditViewController* editor = editFirstGroup();
    // An id that matches no student keeps its place and role. Its 学号 is empty, which leaves the
    // space at the end of the row.
    EXPECT_EQ(rows(table(editor, "dutyGroupMembers"), 0).at(1), "未知|扫地  ·  学号 ");
    activate(table(editor, "dutyGroupMembers"), 0, 1);
    // The popover may open later than the activation, and the next line uses it unchecked, so the
    // test stops here if it never comes.
    ASSERT_TRUE(UiTest::waitUntil([] { return PopoverHost::current() != nullptr; }));
    EXPECT_EQ(PopoverHost::current()->findChild<QLabel*>("desktopActionsTitle")->text(), "该学生");
    closePopover();

    // Spaces alone count as no name.
    editor->findChild<QLineEdit*>()->setText("  ");
    pressBar("dutyGroupSaveButton");
    EXPECT_EQ(answerAlert(), QStringList({"无法保存", "请填写小组名称"}));
    EXPECT_EQ(duty().listGroups().first().title, "第1组");
}

// Given two 刘洋 in one group, the role sheet, whose 移出本组 acts at once,
// names the one it was opened on.
TEST_F(DutyGroupScreensTest, TheRoleSheetOfOneOfTwoStudentsOfOneNameSaysWhichOne)
{
    const QString liuA = addStudent("刘洋", "2024004");
    const QString liuB = addStudent("刘洋", "2024017");
    duty().replaceAllGroups({{"第1组", {liuA, liuB}}});
    DutyGroupEditViewController* editor = editFirstGroup();
    // Row 1 is the second 刘洋; the 学号 in brackets is what tells the two titles apart.
    activate(table(editor, "dutyGroupMembers"), 0, 1);
    ASSERT_TRUE(UiTest::waitUntil([] { return PopoverHost::current() != nullptr; }));
    EXPECT_EQ(PopoverHost::current()->findChild<QLabel*>("desktopActionsTitle")->text(), "刘洋（2024017）");
    closePopover();
}

TEST_F(DutyGroupScreensTest, TabGoesFromTheNameStraightToTheMembersBelowIt)
{
    duty().replaceAllGroups({{"第1组", addStudents(2)}});
    DutyGroupEditViewController* editor = editFirstGroup();
    // focusWidget() is null while no window of the application has the focus, and keyClick() needs
    // a widget, so the window has to be active first.
    nav->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(nav->window()));
    editor->findChild<QLineEdit*>()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), table(editor, "dutyGroupMembers"));
}

TEST_F(DutyGroupScreensTest, SavingIsOneOperationThatAFailureUndoesWhole)
{
    const QStringList ids = addStudents(4);
    duty().replaceAllGroups({{"第1组", {ids[0], ids[1]}}, {"第2组", {ids[2], ids[3]}}});
    const QList<QStringList> before = groupNames();
    DutyGroupEditViewController* editor = editFirstGroup();
    editor->findChild<QLineEdit*>()->setText("红星组");
    activate(table(editor, "dutyGroupMembers"), 1, 0); // takes s3 from 第2组

    // The last write, this group's members, fails: nothing of the save stays.
    const QString groupId = duty().listGroups().first().localId;
    // The id is written into the text because SQLite takes no bound parameters inside a trigger.
    // RAISE(ABORT) takes back only the failing statement; earlier writes of the same transaction
    // vanish only if the store rolls back, which the comparison with `before` checks.
    db().execute(QStringLiteral("CREATE TEMP TRIGGER fail_last BEFORE INSERT ON duty_members WHEN NEW.group_local_id = "
                                "'%1' BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                     .arg(groupId));
    // Seeding the groups has posted too, so the count restarts for the save alone.
    posts = 0;
    pressBar("dutyGroupSaveButton");
    EXPECT_EQ(answerAlert().value(0), "无法保存");
    EXPECT_EQ(groupNames(), before);
    EXPECT_EQ(posts, 0);
    // The editor stays open with the new title and s3 in it; the second press below saves them
    // without any retyping.
    EXPECT_EQ(top(), editor);

    db().execute("DROP TRIGGER fail_last");
    pressBar("dutyGroupSaveButton");
    EXPECT_EQ(groupNames(), QList<QStringList>({{"红星组", "s1", "s2", "s3"}, {"第2组", "s4"}}));
    // The new title, s3 joining and s3 leaving 第2组 are announced together, once.
    EXPECT_EQ(posts, 1);
    EXPECT_NE(top(), editor);
}

TEST_F(DutyGroupScreensTest, RolesKeepTheLeaderAndAddAtTheEnd)
{
    auto* screen = push(new DutyRolesViewController);
    DutyGroupedList* list = table(screen, "dutyRolesTable");
    EXPECT_EQ(rows(list, 0).first(), "组长|组长（不可删除）");
    EXPECT_EQ(list->contextMenuFor(0, 0), nullptr);
    activate(list, 0, 0);
    QDialog* prompt = openPrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->findChild<QLabel*>("textPromptTitle")->text(), "编辑分工");
    EXPECT_EQ(prompt->findChild<QLabel*>("textPromptMessage")->text(), "组长会随轮换在组内轮流担任");
    prompt->close();

    pressBar("dutyAddRoleButton");
    answerPrompt("擦窗");
    EXPECT_EQ(screen->items().last().title, "擦窗");
    // The four starting roles come before it, so the new one gets 4.
    EXPECT_EQ(screen->items().last().sortOrder, 4);
    pressBar("dutyAddRoleButton");
    answerPrompt("   ");
    EXPECT_EQ(answerAlert(), QStringList({"无法保存", "请填写分工名称"}));
    // The prompt keeps the blank name until 取消.
    prompt = openPrompt();
    ASSERT_NE(prompt, nullptr);
    prompt->reject();

    // Row 1 is 扫地. The menu deletes it without asking, unlike the keys tested further down.
    deleteRow(table(screen, "dutyRolesTable"), 1);
    QStringList titles;
    for (const DutyRole& role : duty().listRoles()) {
        titles << role.title;
    }
    EXPECT_EQ(titles, QStringList({"组长", "擦黑板", "倒垃圾", "擦窗"}));
}

namespace {

// One case of the key test: the screen to open, the row that gets the key, what the alert must
// say, the button that answers it and what is still listed afterwards.
struct KeyDeletion {
    const char* name;
    std::function<ViewController*()> screen;
    // Also tells listed() whether to read roles or groups from the store.
    const char* table;
    int row;
    Qt::Key key;
    // Title and message of the alert, in the order answerAlert() returns them.
    QStringList asked;
    QString answer;
    QStringList left;
};

} // namespace

// A key never deletes on its own: Delete or Backspace on a role or a group asks
// first, and only "删除" deletes it.
TEST_F(DutyGroupScreensTest, ADeleteKeyOnARoleOrAGroupAsksFirst)
{
    const QStringList ids = addStudents(4);
    duty().replaceAllGroups({{"第1组", ids.mid(0, 2)}, {"第2组", ids.mid(2, 2)}});
    const auto roles = [] { return new DutyRolesViewController; };
    const auto groups = [] { return new DutyGroupsViewController; };
    // Reads the store rather than the screen, so a row that merely disappears from view does not
    // count as deleted.
    const auto listed = [this](const char* table) {
        QStringList titles;
        if (QString::fromLatin1(table) == QStringLiteral("dutyRolesTable")) {
            for (const DutyRole& role : duty().listRoles()) {
                titles << role.title;
            }
        } else {
            for (const DutyGroup& group : duty().listGroups()) {
                titles << group.title;
            }
        }
        return titles;
    };
    // The cases share one store and depend on this order: the first cancels, so 扫地 is still there
    // for the second to delete.
    const QList<KeyDeletion> cases{
        {"a role, Delete, 取消",
         roles,
         "dutyRolesTable",
         1,
         Qt::Key_Delete,
         {"删除「扫地」？", ""},
         "取消",
         {"组长", "扫地", "擦黑板", "倒垃圾"}},
        {"a role, Backspace, 删除",
         roles,
         "dutyRolesTable",
         1,
         Qt::Key_Backspace,
         {"删除「扫地」？", ""},
         "删除",
         {"组长", "擦黑板", "倒垃圾"}},
        {"a group, Delete, 删除",
         groups,
         "dutyGroupsTable",
         0,
         Qt::Key_Delete,
         {"删除这个小组？", "第1组"},
         "删除",
         {"第2组"}},
    };
    for (const KeyDeletion& deletion : cases) {
        SCOPED_TRACE(deletion.name);
        DutyGroupedList* list = table(push(deletion.screen()), deletion.table);
        const QStringList before = listed(deletion.table);
        list->setFocus();
        // setCurrentRow() takes the list's own row number, so section and row are turned into a
        // rectangle, its centre into an item, and the item into that number.
        list->setCurrentRow(list->row(list->itemAt(list->rowRect(0, deletion.row).center())));

        QTest::keyClick(list, deletion.key);
        QApplication::processEvents();
        // Checked before the alert is answered: the key alone must have changed nothing.
        EXPECT_EQ(listed(deletion.table), before);
        EXPECT_EQ(answerAlert(deletion.answer), deletion.asked);
        QApplication::processEvents();

        EXPECT_EQ(listed(deletion.table), deletion.left);
        nav->pop();
        QApplication::processEvents();
    }
}
