/*
 * Adds, renames, deletes and restores record kinds on their management screen and compares the
 * screen's items with WorkLogKindStore, which is where each change has to end up. Answers go
 * through the real prompts and alerts, in the order in which they appear.
 */
#include "WorkLogScreenTestSupport.h"
#include "worklog/WorkLogKind.h"
#include "worklog/WorkLogKindManageViewController.h"
#include "worklog/WorkLogKindStore.h"

#include <QListWidget>
#include <QRegularExpression>

class WorkLogKindManageTest : public WorkLogScreenTest {
protected:
    WorkLogKindManageViewController* openKinds() { return push(new WorkLogKindManageViewController); }

    static QStringList details(WorkLogKindManageViewController* screen)
    {
        QStringList shown;
        for (QLabel* label : screen->tableView()->findChildren<QLabel*>("workLogKindDetail")) {
            shown << label->text();
        }
        return shown;
    }
};

TEST_F(WorkLogKindManageTest, AddingTrimsAndTakesTheNextPaletteColour)
{
    WorkLogKindManageViewController* screen = openKinds();
    const QList<quint32>& palette = WorkLogKindStore::palette();
    // The numbers are palette positions. Eight built-in kinds exist, so the ninth takes 8, the
    // next 9, and the eleventh starts over at 0.
    const std::pair<QString, int> added[] = {{" 课后辅导 ", 8}, {"社团", 9}, {"研学", 0}};
    for (const auto& [typed, colour] : added) {
        screen->addTap();
        answerPrompt(typed);
        const WorkLogKindItem kind = WorkLogKindStore::all().last();
        EXPECT_EQ(kind.title, typed.trimmed());
        // A custom id is "w_" and twelve lowercase hex digits, which keeps it distinct from
        // built-in ids such as homeVisit.
        EXPECT_TRUE(QRegularExpression("^w_[0-9a-f]{12}$").match(kind.id).hasMatch()) << kind.id;
        EXPECT_EQ(kind.colorHex, palette.at(colour)) << typed;
    }
    EXPECT_EQ(screen->items().size(), 11);

    screen->addTap();
    answerPrompt("   ");
    EXPECT_EQ(answerAlert(), "请填写名称 / 分类名称不能为空。");
    // A refused name stays in its prompt, where she types again.
    answerPrompt("社团");
    EXPECT_EQ(answerAlert(), "名称重复 / 已有同名分类。");
    EXPECT_EQ(WorkLogKindStore::all().size(), 11);
}

TEST_F(WorkLogKindManageTest, RenamingKeepsBuiltInKindsBuiltIn)
{
    WorkLogKindManageViewController* screen = openKinds();
    screen->edit(screen->items().first());
    answerPrompt("社团");
    screen->edit(screen->items().at(1));
    // Unlike adding, renaming accepts a title that another kind already has.
    answerPrompt("社团");
    EXPECT_EQ(WorkLogKindStore::all().at(0).title, "社团");
    EXPECT_EQ(WorkLogKindStore::all().at(1).title, "社团");
    EXPECT_EQ(WorkLogKindStore::all().at(0).colorHex, WorkLogKinds::builtInColorHex(WorkLogKind::HomeVisit));
    // Rows replaced by a reload are deleted later; without this their labels could still be found
    // and counted.
    flushDeletes();
    EXPECT_EQ(details(screen), QStringList(8, "内置"));
}

TEST_F(WorkLogKindManageTest, TheLastKindStaysAndRestoringBringsBackTheEight)
{
    WorkLogKindStore::save({{"w_000000000001", "课后辅导", 1}, {"homeVisit", "家访", 2}});
    WorkLogKindManageViewController* screen = openKinds();
    screen->deleteRow(0);
    ASSERT_EQ(screen->items().size(), 1);
    screen->tableView()->setCurrentRow(0);
    // The Delete key is subject to the same rule as deleteRow(): the last kind can't be removed.
    QTest::keyClick(screen->tableView(), Qt::Key_Delete);
    EXPECT_EQ(answerAlert(), "无法删除 / 至少保留一个分类。");
    EXPECT_EQ(screen->items().size(), 1);

    click(nav.get(), "workLogKindRestoreButton");
    EXPECT_EQ(answerAlert("恢复"),
              "恢复默认分类？ / 会还原家访、班会等内置分类，当前自定义分类会被覆盖。");
    // Restoring replaces the whole list, so renamed built-in kinds and custom ones are both gone.
    EXPECT_EQ(screen->items(), WorkLogKindStore::builtIn());
}
