/*
 * Checks the shared comment bank store through its public calls and, where those cannot show a
 * rule, through SQL on the fixture's database. A test changes the current class's bank, then reads
 * it back as groups, as categories or as the flat list of usable sentences. Refusals come back as
 * message texts through messageOf, and the fixture's notification counter tells which calls
 * announced a change. The bank belongs to the current class, so switching class or leaving none
 * current changes what the same calls return.
 */
#include "comments/CommentBankStore.h"

#include "CommentsFixture.h"
#include "comments/CommentBank.h"
#include "comments/CommentBankStoreError.h"

namespace {

CommentBankStore& bank()
{
    return CommentBankStore::shared();
}

// Writes each group as "title:count", such as "体育:0", so one list comparison covers both the order
// of groups and their sizes.
QStringList titles(const QList<CommentBankGroup>& groups)
{
    QStringList list;
    for (const CommentBankGroup& group : groups) {
        list << group.category.title + ":" + QString::number(group.snippets.size());
    }
    return list;
}

const CommentBankGroup* groupOf(const QList<CommentBankGroup>& groups, const QString& id)
{
    for (const CommentBankGroup& group : groups) {
        if (group.category.id == id) {
            return &group;
        }
    }
    return nullptr;
}

// Finds the id by title because tests never see the id a new category gets. Built-in categories
// are passed over, and an empty string means no own category has the title.
QString customCategoryId(const QString& title)
{
    for (const CommentBankCategory& category : bank().categories()) {
        if (category.title == title && !category.isBuiltin) {
            return category.id;
        }
    }
    return {};
}

} // namespace

class CommentBankStoreTest : public CommentsFixture {};

TEST_F(CommentBankStoreTest, ANewClassSeesEveryBuiltInAndNoClassFallsBackToThem)
{
    EXPECT_EQ(bank().grouped(), CommentBank::builtinGrouped());
    EXPECT_EQ(bank().categories(), CommentBank::builtinCategories());
    EXPECT_EQ(CommentBank::snippets(), CommentBank::builtIns());

    bank().addSnippet("study", "班里自己的句子。");
    leaveNoClassCurrent();
    // Without a class the store refuses to group, while CommentBank's own functions answer with
    // the built-ins and leave out the sentence just added.
    EXPECT_EQ(messageOf([] { bank().grouped(); }), "请先创建班级");
    EXPECT_EQ(CommentBank::snippets(), CommentBank::builtIns());
    EXPECT_EQ(CommentBank::categories(), CommentBank::builtinCategories());
}

TEST_F(CommentBankStoreTest, HidingIsPerClassAndKeepsOneRow)
{
    const CommentSnippet first = CommentBank::builtIns().first();
    bank().deleteSnippet(first);
    // Hiding the same sentence again leaves the single row in place and raises no error, yet it
    // still notifies, hence two notifications for one row.
    bank().deleteSnippet(first);
    EXPECT_EQ(count("SELECT COUNT(*) FROM comment_bank_hidden"), 1);
    EXPECT_EQ(notifications, 2);
    EXPECT_FALSE(CommentBank::snippets().contains(first));
    EXPECT_EQ(bank().grouped().first().snippets.size(), 9);

    // The hidden row counts for the class it was made in, so a new class still has the sentence.
    ClassStore::shared().switchTo(addClass("二班"));
    EXPECT_TRUE(CommentBank::snippets().contains(first));
}

TEST_F(CommentBankStoreTest, AGroupWithoutSentencesGoesAndOneOwnSentenceBringsItBack)
{
    for (const CommentSnippet& snippet : CommentBank::builtIns()) {
        if (snippet.categoryId == "attendance") {
            bank().deleteSnippet(snippet);
        }
    }
    EXPECT_EQ(groupOf(bank().grouped(), "attendance"), nullptr);
    EXPECT_EQ(bank().grouped().size(), 9);

    // The blanks and the line break around the sentence are trimmed before it is stored.
    bank().addSnippet("attendance", "  从不缺勤。\n");
    const CommentBankGroup* attendance = groupOf(bank().grouped(), "attendance");
    ASSERT_NE(attendance, nullptr);
    ASSERT_EQ(attendance->snippets.size(), 1);
    EXPECT_EQ(attendance->snippets[0].text, "从不缺勤。");
    EXPECT_FALSE(attendance->snippets[0].isBuiltin);
    EXPECT_EQ(bank().categories().size(), 10);
}

TEST_F(CommentBankStoreTest, CategoriesAreCheckedAndOrdered)
{
    const std::pair<QString, QString> refused[] = {
        {" 作业 ", "已有同名分类"},
        {" \n ", "请填写分类名称"},
        {"", "请填写分类名称"},
    };
    for (const auto& [title, message] : refused) {
        EXPECT_EQ(messageOf([&] { bank().addCategory(title); }), message) << title.toStdString();
    }
    // A refused title announces nothing, whether it was blank or matched a built-in title after
    // trimming.
    EXPECT_EQ(notifications, 0);

    bank().addCategory(" 体育 ");
    EXPECT_EQ(count("SELECT sort_order FROM comment_bank_categories WHERE title = '体育'"), 1);
    EXPECT_EQ(messageOf([] { bank().addCategory("体育"); }), "已有同名分类");
    // Raising the stored order to 3 tells the highest order plus one (4) from a count of rows plus
    // one (2).
    db().execute("UPDATE comment_bank_categories SET sort_order = 3");
    bank().addCategory("劳动");
    EXPECT_EQ(count("SELECT sort_order FROM comment_bank_categories WHERE title = '劳动'"), 4);
    // The ten built-in groups come first, so mid(10) leaves the class's own. An own category is
    // listed even with no sentences, unlike a built-in one.
    EXPECT_EQ(titles(bank().grouped()).mid(10), QStringList({"体育:0", "劳动:0"}));

    // A deleted category's title is free again.
    bank().deleteCategory(customCategoryId("体育"));
    bank().addCategory("体育");
    EXPECT_EQ(titles(bank().grouped()).mid(10), QStringList({"劳动:0", "体育:0"}));
    // Three additions and one deletion make four; the refused duplicate and the direct SQL update
    // add nothing.
    EXPECT_EQ(notifications, 4);
}

TEST_F(CommentBankStoreTest, OwnSentencesJoinTheirCategory)
{
    bank().addCategory("体育");
    const QString sports = customCategoryId("体育");
    bank().addSnippet(sports, "{name}跑步很快。");
    bank().addSnippet("study", "{name}爱读课外书。");

    const QList<CommentBankGroup> groups = bank().grouped();
    EXPECT_EQ(groupOf(groups, "study")->snippets.last().text, "{name}爱读课外书。");
    EXPECT_EQ(groupOf(groups, sports)->snippets.size(), 1);
    const QList<CommentSnippet> usable = CommentBank::snippets();
    EXPECT_EQ(usable.size(), 86);
    // The flat list follows the groups: the sentence added to study stands at index 26, inside its
    // category, not at the end of the 86.
    EXPECT_EQ(usable.at(26).text, "{name}爱读课外书。");

    EXPECT_EQ(messageOf([&] { bank().addSnippet("study", " \n "); }), "请填写评语句子");
    bank().deleteCategory(sports);
    EXPECT_EQ(messageOf([&] { bank().addSnippet(sports, "好。"); }), "请先选择分类");
    EXPECT_EQ(groupOf(bank().grouped(), sports), nullptr);
    // Deleting the category also marked its sentence as deleted, so of the two added sentences one
    // is still live.
    EXPECT_EQ(count("SELECT COUNT(*) FROM comment_bank_snippets WHERE deleted_at IS NULL"), 1);

    const CommentSnippet own = groupOf(bank().grouped(), "study")->snippets.last();
    bank().deleteSnippet(own);
    EXPECT_EQ(bank().grouped(), CommentBank::builtinGrouped());
    // Both rows are still in the table: deleting an own sentence sets deleted_at and does not
    // remove the row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM comment_bank_snippets"), 2);
}

TEST_F(CommentBankStoreTest, DeletingACategoryIsAllOrNothing)
{
    EXPECT_EQ(messageOf([] { bank().deleteCategory("study"); }), "内置分类不能删除");
    leaveNoClassCurrent();
    // The built-in check comes before the check for a current class, so the message is the same
    // with no class.
    EXPECT_EQ(messageOf([] { bank().deleteCategory("study"); }), "内置分类不能删除");
    ClassStore::shared().switchTo(classId);

    bank().addCategory("体育");
    const QString sports = customCategoryId("体育");
    bank().addSnippet(sports, "{name}跑步很快。");
    // Lets the category's own row be updated but makes marking its sentences fail, so the deletion
    // breaks partway and has to be undone as a whole.
    db().execute("CREATE TRIGGER refuse BEFORE UPDATE OF deleted_at ON comment_bank_snippets "
                 "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    notifications = 0;

    EXPECT_FALSE(messageOf([&] { bank().deleteCategory(sports); }).isEmpty());
    EXPECT_NE(groupOf(bank().grouped(), sports), nullptr);
    EXPECT_EQ(groupOf(bank().grouped(), sports)->snippets.size(), 1);
    EXPECT_EQ(notifications, 0);

    db().execute("DROP TRIGGER refuse");
    bank().deleteCategory(sports);
    EXPECT_EQ(groupOf(bank().grouped(), sports), nullptr);
    EXPECT_EQ(notifications, 1);
    // An id that names nothing changes nothing and still succeeds.
    bank().deleteCategory("no-such-category");
    EXPECT_EQ(notifications, 2);
}
