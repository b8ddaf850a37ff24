/*
 * Works the screen that lists the to-do kinds as a teacher would, adding, renaming, deleting and
 * restoring kinds, then checks the rows, the alerts and the stored list. The helpers read texts
 * out of the row widgets and carry an action through its prompt or menu, and the tests open the
 * screen on whatever the kind store holds at that moment. The last test keeps an edit screen open
 * beneath it to see that its choices follow each change.
 */
#include "todos/TodoKindManageViewController.h"

#include "InvisibleCharacters.h"
#include "TodoScreenTestSupport.h"
#include "todos/TodoEditViewController.h"
#include "todos/TodoKindStore.h"
#include "ui_kit/LabeledOptionField.h"

#include <QLabel>
#include <QMenu>
#include <QRegularExpression>

class TodoKindManageViewControllerTest : public TodoScreenTest {
protected:
    TodoKindManageViewController* openKinds() { return push(new TodoKindManageViewController); }

    static QStringList rowTexts(TodoKindManageViewController* screen, const QString& labelName)
    {
        QStringList texts;
        QListWidget* table = screen->tableView();
        for (int row = 0; row < table->count(); ++row) {
            // The found pointer is used directly, so labelName has to be the object name of a
            // label that is present in every row.
            texts << table->itemWidget(table->item(row))->findChild<QLabel*>(labelName)->text();
        }
        return texts;
    }

    static void add(TodoKindManageViewController* screen, const QString& name)
    {
        screen->addTap();
        answerPrompt(name);
    }

    static void deleteFromMenu(TodoKindManageViewController* screen, int row)
    {
        QMenu* menu = screen->contextMenuFor(row);
        // A failed ASSERT returns from this helper only; the calling test goes on to its own
        // checks.
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->actions().size(), 1);
        EXPECT_EQ(menu->actions().first()->text(), "删除");
        menu->actions().first()->trigger();
        // The menu is handed over to the caller, so it is deleted once its action has run.
        delete menu;
    }
};

TEST_F(TodoKindManageViewControllerTest, NamesAreCheckedAndNewKindsGetAnIdAndTheNextColour)
{
    TodoKindManageViewController* screen = openKinds();
    EXPECT_EQ(screen->title(), "待办分类");
    EXPECT_EQ(rowTexts(screen, "todoKindDetail"), QStringList(9, "内置"));

    add(screen, "   ");
    EXPECT_EQ(takeAlert(), std::make_pair(QString("请填写名称"), QString("分类名称不能为空。")));
    // A refused name stays in its prompt, where she types again.
    answerPrompt("备课");
    EXPECT_EQ(takeAlert(), std::make_pair(QString("名称重复"), QString("已有同名分类。")));
    answerPrompt("  社团  ");
    ASSERT_EQ(screen->items().size(), 10);
    // Taken as a copy, so the id and colour from before the rename are still there to compare with
    // at the end.
    const TodoKindItem club = screen->items().last();
    EXPECT_TRUE(QRegularExpression("^c_[0-9a-f]{12}$").match(club.id).hasMatch()) << club.id;
    EXPECT_EQ(club.title, "社团");
    // Nine built-in kinds come first, so this is the tenth kind; the eleventh, added below, gets
    // 0x2563EB.
    EXPECT_EQ(club.colorHex, 0x64748Bu);
    EXPECT_EQ(rowTexts(screen, "todoKindDetail").last(), "自定义");
    add(screen, "课后辅导");
    EXPECT_EQ(screen->items().last().colorHex, 0x2563EBu);

    // Renaming to a title that exists is allowed; the id and colour stay.
    QTest::mouseClick(screen->tableView()->viewport(), Qt::LeftButton, {},
                      screen->tableView()->visualItemRect(screen->tableView()->item(9)).center());
    answerPrompt("备课");
    EXPECT_EQ(screen->items().at(9), (TodoKindItem{club.id, "备课", club.colorHex}));
}

TEST_F(TodoKindManageViewControllerTest, ANamePastedWithCharactersThatDoNotShowIsTheNameWrittenPlainly)
{
    TodoKindManageViewController* screen = openKinds();
    // The string is 备课 with a zero-width space between its two characters. It has to count as the
    // built-in title and be refused.
    add(screen, QString::fromUtf16(u"\u5907\u200B\u8BFE"));
    EXPECT_EQ(takeAlert(), std::make_pair(QString("名称重复"), QString("已有同名分类。")));
    answerPrompt(InvisibleCharacters::scattered("社团"));
    EXPECT_EQ(screen->items().last().title, "社团");
    EXPECT_EQ(TodoKindStore::all().last().title, "社团");
}

TEST_F(TodoKindManageViewControllerTest, TheLastKindStaysAndRestoringBringsBackTheNine)
{
    // Two kinds are enough here: deleting row 1 leaves one, and deleting row 0 must then be
    // refused.
    TodoKindStore::save({{"prepare", "备课", 1}, {"c_a", "社团", 2}});
    TodoKindManageViewController* screen = openKinds();
    deleteFromMenu(screen, 1);
    EXPECT_EQ(rowTexts(screen, "todoKindTitle"), QStringList{"备课"});
    deleteFromMenu(screen, 0);
    EXPECT_EQ(takeAlert(), std::make_pair(QString("无法删除"), QString("至少保留一个分类。")));
    EXPECT_EQ(rowTexts(screen, "todoKindTitle"), QStringList{"备课"});

    screen->restoreTap();
    QMessageBox* confirm = UiTest::waitForMessageBox();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->text(), "恢复默认分类？");
    UiTest::clickMessageBoxButton(confirm, "恢复");
    EXPECT_EQ(screen->items(), TodoKindStore::builtIn());
}

TEST_F(TodoKindManageViewControllerTest, AnOpenEditScreenFollowsEveryChange)
{
    TeacherTodo todo = draft("社团活动");
    // The to-do uses the kind that is deleted further down, which is the case where the open field
    // could lose its selection.
    todo.kindRaw = "duty";
    auto* edit = push(new TodoEditViewController(saved(todo), &speech));
    TodoKindManageViewController* screen = openKinds();
    add(screen, "社团");
    auto* kindField = edit->findChild<LabeledOptionField*>("todoKindField");
    EXPECT_EQ(kindField->options().last(), "社团");
    EXPECT_EQ(kindField->selectedValue(), "值班");
    // Row 7 is 值班, after the seven kinds from 备课 to 公开课. Ten kinds less this one leaves nine, and
    // the to-do's own kind makes ten options again.
    deleteFromMenu(screen, 7);
    EXPECT_EQ(kindField->options().size(), 10) << "the to-do's own kind stays as its last choice";
    EXPECT_EQ(kindField->selectedValue(), "值班");
}
