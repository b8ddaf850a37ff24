/*
 * Checks the screen where shortcut buttons are managed, together with the to-do list that shows
 * them. Deleting, dragging, restoring or editing a shortcut changes the shared shortcut store, and
 * the list screen's buttons are expected to follow, even while that screen lies covered further
 * down the stack. Tests therefore push the list first and the settings over it, act on the
 * settings, then read the buttons or the store.
 */
#include "TodoScreenTestSupport.h"
#include "todos/TodoKindStore.h"
#include "todos/TodoListViewController.h"
#include "todos/TodoShortcutEditViewController.h"
#include "todos/TodoShortcutSettingsViewController.h"
#include "todos/TodoShortcutStore.h"
#include "ui_kit/LabeledField.h"
#include "ui_kit/LabeledOptionField.h"

#include <QLabel>

class TodoShortcutSettingsTest : public TodoScreenTest {
protected:
    TodoShortcutSettingsViewController* openSettings() { return push(new TodoShortcutSettingsViewController); }

    // Each row is an item widget set on the table, so the text is read from the label inside it,
    // not from the item.
    static QStringList metaTexts(TodoShortcutSettingsViewController* screen)
    {
        QStringList texts;
        QListWidget* table = screen->tableView();
        for (int row = 0; row < table->count(); ++row) {
            texts << table->itemWidget(table->item(row))->findChild<QLabel*>("todoShortcutMeta")->text();
        }
        return texts;
    }
    static QStringList listButtons(TodoListViewController* list)
    {
        QStringList titles;
        for (QPushButton* button : list->findChildren<QPushButton*>("todoShortcutButton")) {
            // Trimmed, so that padding around a button's title does not matter to the comparisons.
            titles << button->text().trimmed();
        }
        return titles;
    }
    static QStringList storedTitles()
    {
        QStringList titles;
        for (const TodoShortcut& shortcut : TodoShortcutStore::all()) {
            titles << shortcut.title;
        }
        return titles;
    }
};

TEST_F(TodoShortcutSettingsTest, DeletingEveryShortcutLeavesAnEmptyRowUntilTheDefaultsAreRestored)
{
    TodoListViewController* list = push(new TodoListViewController(&speech));
    TodoShortcutSettingsViewController* screen = openSettings();
    EXPECT_EQ(screen->title(), "待办设置");
    // The meta line joins day, time and reminder, all taken from the default shortcuts.
    EXPECT_EQ(metaTexts(screen).first(), "今天 21:00 · 提前 15 分钟");
    EXPECT_EQ(metaTexts(screen).at(1), "明天 07:30 · 当天早上 8:00");
    while (screen->tableView()->count() > 0) {
        // Deletes the top row each time and looks it up afresh, because the rows below move up and
        // the clicked button goes with its row. The loop ends only as deletions shrink the table.
        QTest::mouseClick(screen->tableView()->itemWidget(screen->tableView()->item(0))
                              ->findChild<QPushButton*>("todoShortcutDeleteButton"),
                          Qt::LeftButton);
    }
    EXPECT_TRUE(screen->emptyLabel()->isVisible());
    EXPECT_EQ(screen->emptyLabel()->text(), "还没有快捷按钮。点右上角「+」添加，会出现在待办页上方。");
    EXPECT_TRUE(listButtons(list).isEmpty());
    // A newly built list screen reads the store as it would after a restart. A stored empty list
    // must be told apart from one never stored, or the defaults would come back here.
    auto* restarted = push(new TodoListViewController(&speech));
    EXPECT_TRUE(listButtons(restarted).isEmpty()) << "an emptied row stays empty";

    TodoShortcutSettingsViewController* again = openSettings();
    // Restoring first asks for confirmation, and the call returns while the alert is open, so the
    // test can answer it below.
    again->restoreTap();
    QMessageBox* confirm = UiTest::waitForMessageBox();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->text(), "恢复默认快捷？");
    UiTest::clickMessageBoxButton(confirm, "恢复");
    // The buttons of the screen underneath are back without it being reopened: the eight defaults.
    EXPECT_EQ(listButtons(restarted).size(), 8);
}

// A click on a shortcut's ⊖ takes no keys: they stay on the list, not on a
// button that goes with its row.
TEST_F(TodoShortcutSettingsTest, AClickOnAShortcutsMinusLeavesTheKeysOnTheList)
{
    TodoShortcutSettingsViewController* screen = openSettings();
    // QApplication::focusWidget(), checked at the end, is null unless one of the application's
    // windows is active.
    navigation->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(navigation.get()));
    QListWidget* table = screen->tableView();
    table->setFocus(Qt::TabFocusReason);

    QTest::mouseClick(table->itemWidget(table->item(1))->findChild<QPushButton*>("todoShortcutDeleteButton"),
                      Qt::LeftButton);
    QApplication::processEvents();

    EXPECT_EQ(QApplication::focusWidget(), table);
}

TEST_F(TodoShortcutSettingsTest, ADragReordersTheListsButtons)
{
    TodoListViewController* list = push(new TodoListViewController(&speech));
    TodoShortcutSettingsViewController* screen = openSettings();
    // The same call the table makes when a dragged row is dropped.
    ASSERT_TRUE(screen->tableView()->model()->moveRow(QModelIndex(), 7, QModelIndex(), 0));
    // Row 7 is the last of the eight defaults; moved to 0, it pushes the former first shortcut to
    // second place, in the buttons and in the store alike.
    ASSERT_TRUE(UiTest::waitUntil([&] { return listButtons(list).value(0) == "值班"; }));
    EXPECT_EQ(storedTitles().mid(0, 2), QStringList({"值班", "今晚批改作业"}));
}

TEST_F(TodoShortcutSettingsTest, TheEditorChecksTheNameAndKeepsKindsByPosition)
{
    // Two kinds share a title, so the title alone cannot tell which was chosen. `pick` takes the
    // last match, c_2; a lookup by title could return c_1 instead.
    TodoKindStore::save(TodoKindStore::builtIn() + QList<TodoKindItem>{{"c_1", "家校", 1}, {"c_2", "家校", 2}});
    TodoShortcutSettingsViewController* screen = openSettings();
    screen->addTap();
    auto* editor = qobject_cast<TodoShortcutEditViewController*>(top());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->title(), "新增快捷");
    // A name of nothing but spaces counts as missing. The refused save leaves the editor open, and
    // the test goes on with the same one.
    child<LabeledField>(editor, "todoShortcutTitleField")->textField()->setText("   ");
    editor->saveTap();
    EXPECT_EQ(takeAlert(), std::make_pair(QString("请填写名称"), QString("快捷按钮上会显示这个名字。")));

    child<LabeledField>(editor, "todoShortcutTitleField")->textField()->setText("  家长会  ");
    pick(child<LabeledOptionField>(editor, "todoShortcutKindField")->desktopBox(), "家校");
    pick(child<LabeledOptionField>(editor, "todoShortcutDayField")->desktopBox(), "一周后");
    editor->saveTap();
    ASSERT_TRUE(popped(editor));
    const TodoShortcut added = TodoShortcutStore::all().last();
    EXPECT_EQ(added.title, "家长会");
    EXPECT_EQ(added.kindRaw, "c_2");
    // "一周后" is stored as an offset of seven days, not as a date. The reminder was not touched, so
    // the editor's default, atDue, is saved.
    EXPECT_EQ(added.days, 7);
    EXPECT_EQ(added.remindRaw, "atDue");

    // An untouched kind field keeps the stored kind, also one that left the catalogue.
    TodoShortcut gone = added;
    gone.kindRaw = "c_gone";
    // The store now holds just this shortcut, so row 0 is the one whose kind is not in the
    // catalogue.
    TodoShortcutStore::save({gone});
    screen->openRow(0);
    auto* keep = qobject_cast<TodoShortcutEditViewController*>(top());
    ASSERT_NE(keep, nullptr);
    // Saves without touching a field: falling back to some listed kind here would silently change
    // the shortcut.
    keep->saveTap();
    ASSERT_TRUE(popped(keep));
    EXPECT_EQ(TodoShortcutStore::all().first().kindRaw, "c_gone");
}
