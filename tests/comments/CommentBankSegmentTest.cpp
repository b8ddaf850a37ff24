/*
 * Drives the comment bank list as a teacher would, through clicks, the Delete key, sheets, prompts
 * and alerts, and checks the rows shown afterwards. Setup opens the management screen and switches
 * to its second segment, where the tree lives. An action usually raises a dialog that the test has
 * to answer before going on, and the answer returns the dialog's texts for comparison. Changes
 * made directly in the store, or by switching class, reach the tree later, so those tests wait for
 * it.
 */
#include "comments/CommentBankSegment.h"

#include "CommentScreenTest.h"
#include "comments/CommentBankCell.h"
#include "comments/CommentBankStore.h"
#include "comments/CommentManageViewController.h"
#include "ui_kit/SegmentedControl.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

class CommentBankSegmentTest : public CommentScreenTest {
protected:
    void SetUp() override
    {
        CommentScreenTest::SetUp();
        screen = open(new CommentManageViewController);
        auto* control = screen->findChild<SegmentedControl*>("commentSegment");
        QTest::mouseClick(control, Qt::LeftButton, {}, control->segmentRect(1).center());
        // Lets the segment switch take effect before the tree is looked up.
        QApplication::processEvents();
        tree = screen->findChild<CommentBankSegment*>("commentBankTree");
    }

    // Section titles with their rows as shown, and which sections offer "删除分类".
    QStringList sections() const
    {
        QStringList shown;
        for (int s = 0; s < tree->topLevelItemCount(); ++s) {
            QTreeWidgetItem* heading = tree->topLevelItem(s);
            QWidget* header = tree->itemWidget(heading, 0);
            QString line = header->findChild<QLabel*>("commentBankHeaderTitle")->text();
            if (header->findChild<QPushButton*>("commentBankDeleteCategory")) {
                line += "[删除分类]";
            }
            shown << line + ":" + QString::number(heading->childCount());
        }
        return shown;
    }

    QTreeWidgetItem* sentenceRow(int section, int row) const
    {
        return tree->topLevelItem(section)->child(row);
    }
    // The sentence is read from the cell widget placed on the row, so it includes the "〔自定义〕" mark
    // as displayed.
    QString sentenceText(int section, int row) const
    {
        return qobject_cast<CommentBankCell*>(tree->itemWidget(sentenceRow(section, row), 0))->bodyText();
    }
    void click(QTreeWidgetItem* item) const
    {
        // The click position is in viewport coordinates, so a row scrolled out of view would be
        // missed.
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    }
    // Opens a confirmation and removes nothing by itself; the caller has to answer the alert.
    void deleteRow(int section, int row) const
    {
        tree->setCurrentItem(sentenceRow(section, row));
        QTest::keyClick(tree, Qt::Key_Delete);
    }

    CommentManageViewController* screen = nullptr;
    CommentBankSegment* tree = nullptr;
};

TEST_F(CommentBankSegmentTest, AnUntouchedClassSeesTheBuiltInBank)
{
    EXPECT_EQ(sections(), QStringList({"开头:10", "学习:16", "课堂:8", "作业:7", "纪律:8", "出勤:5", "进步:7",
                                       "品德:6", "需改进:8", "结语:10"}));
    for (int section = 0; section < tree->topLevelItemCount(); ++section) {
        for (int row = 0; row < tree->topLevelItem(section)->childCount(); ++row) {
            EXPECT_FALSE(sentenceText(section, row).startsWith("〔自定义〕"));
        }
    }

    // A click copies the sentence as stored.
    click(sentenceRow(0, 3));
    EXPECT_EQ(answerAlert(), QStringList({"已复制", "可粘贴到学生评语中。编辑评语时也会用到这些句子。"}));
    // The placeholders stay in the copied text, since no student is known here.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "{name}文静懂事，做事细致，同学和老师都愿意与{ta}相处。");
}

TEST_F(CommentBankSegmentTest, RemovingABuiltInHidesItForThisClassOnly)
{
    CommentBankStore::shared().addSnippet("study", "{name}爱读书。");
    // 16 built-in sentences plus the new one, which lands behind them at row 16.
    ASSERT_TRUE(UiTest::waitUntil([&] { return sections().value(1) == "学习:17"; }));
    EXPECT_EQ(sentenceText(1, 16), "〔自定义〕{name}爱读书。");

    deleteRow(0, 0);
    EXPECT_EQ(answerAlert("取消"),
              QStringList({"从本班评语库去掉这句？",
                           "内置句子不会改源码，只是本班不再显示。可随时再新增同样内容。"}));
    // Cancelling must leave all ten rows in place.
    EXPECT_EQ(sections().value(0), "开头:10");
    deleteRow(0, 0);
    answerAlert("删除");
    EXPECT_EQ(sections().value(0), "开头:9");

    // The class's own sentence is truly deleted, so its alert is worded differently from the one
    // for a built-in.
    deleteRow(1, 16);
    EXPECT_EQ(answerAlert("删除"), QStringList({"删除这句评语？", "删除后评语库里不再出现这句。"}));
    EXPECT_EQ(sections().value(1), "学习:16");

    // The second class still shows ten openings, so the sentence hidden above was hidden for the
    // first class alone.
    ClassStore::shared().switchTo(addClass("二班"));
    ASSERT_TRUE(UiTest::waitUntil([&] { return sections().value(0) == "开头:10"; }));
}

TEST_F(CommentBankSegmentTest, CategoriesAndSentencesAreAddedFromThePlusSheet)
{
    pressBar("commentBankAddButton");
    EXPECT_EQ(choose("commentBankAddSheet", "新增分类"), QStringList({"新增评语", "新增分类"}));
    EXPECT_EQ(answerPrompt(" "), QStringList({"新增分类", "自定义分类会出现在评语库和「插入一句」里。"}));
    EXPECT_EQ(answerAlert(), QStringList({"无法新增", "请填写分类名称"}));

    // The refused prompt stays open for the name she meant.
    EXPECT_EQ(answerPrompt(QString::fromUtf16(u" 体\u200B育 ")).value(0), "新增分类");
    // The name loses its outer spaces and the invisible U+200B, so it reads "体育". Index 10 follows
    // the ten built-in sections, and value() gives an empty string if the section is absent, which
    // fails the check without a crash.
    EXPECT_EQ(sections().value(10), "体育[删除分类]:0");
    // The new category's first sentence is asked for at once, also when its
    // name was typed with a character that does not show.
    EXPECT_EQ(answerPrompt(""),
              QStringList({"新增评语", "写入「体育」分类。可用 {name}、{ta} 作为姓名和人称占位。"}));
    EXPECT_EQ(answerAlert(), QStringList({"无法新增", "请填写评语句子"}));
    // Giving up on the first sentence keeps the new category, which the sheet below then offers.
    cancelPrompt();

    pressBar("commentBankAddButton");
    choose("commentBankAddSheet", "新增评语");
    const QStringList offered = choose("commentBankCategorySheet", "体育");
    // Ten built-in categories plus the new one, listed last.
    EXPECT_EQ(offered.size(), 11);
    EXPECT_EQ(offered.last(), "体育");
    answerPrompt("{name}跑得快。");
    EXPECT_EQ(sections().value(10), "体育[删除分类]:1");
    EXPECT_EQ(sentenceText(10, 0), "〔自定义〕{name}跑得快。");

    // The button is looked up inside the header of section 10, as another custom category would
    // have a button of the same name.
    QTest::mouseClick(
        tree->itemWidget(tree->topLevelItem(10), 0)->findChild<QPushButton*>("commentBankDeleteCategory"),
        Qt::LeftButton);
    EXPECT_EQ(answerAlert("删除"),
              QStringList({"删除分类「体育」？", "该分类下的自定义评语会一起删除。内置分类不能删。"}));
    // Back to the ten built-in sections, although the deleted category still held a sentence.
    EXPECT_EQ(sections().size(), 10);
}
