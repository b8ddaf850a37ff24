/*
 * Drives the homework list from its entry points to deletion: choosing the feature, assigning from
 * a preset, picking a subject and using a row's menu. Results are read from the store, from the
 * list's model and from the screen on top of the navigation stack. Assigning goes through a text
 * prompt, which ends either in a pushed roll call or in an alert with the prompt still open.
 * Prompts, popovers and menus are polled for, as they may appear after the click.
 */
#include "HomeworkScreenFixture.h"
#include "homework/HomeworkCheckViewController.h"
#include "homework/HomeworkListModel.h"
#include "homework/HomeworkListViewController.h"
#include "shell/MacHomeViewController.h"
#include "shell/MacRootSplitController.h"
#include "shell/MacStatusCardView.h"
#include "storage/StoreNotifications.h"
#include "storage/SubjectCatalog.h"
#include "ui_kit/ChipRow.h"
#include "ui_kit/PopoverHost.h"

#include <QContextMenuEvent>
#include <QDialog>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>

namespace {

// Returns null when the wait runs out. The last visible prompt wins, so an earlier one has to be
// closed before this is called again.
QDialog* waitForPrompt()
{
    QDialog* prompt = nullptr;
    UiTest::waitUntil([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == "textPromptAlert" && widget->isVisible()) {
                prompt = qobject_cast<QDialog*>(widget);
            }
        }
        return prompt != nullptr;
    });
    return prompt;
}

// With no popover the result is empty, and the caller's check on the number of rows fails instead
// of a null pointer being used.
QStringList popoverRows()
{
    UiTest::waitUntil([] { return PopoverHost::current() != nullptr; });
    QStringList rows;
    if (PopoverHost* host = PopoverHost::current()) {
        QListWidget* list = host->findChild<QListWidget*>();
        for (int row = 0; row < list->count(); ++row) {
            rows.append(list->item(row)->text());
        }
    }
    return rows;
}

} // namespace

class HomeworkListScreenTest : public HomeworkScreenFixture {
protected:
    HomeworkListViewController* openList() { return push(new HomeworkListViewController); }

    static QListView* table(HomeworkListViewController* list) { return list->findChild<QListView*>("homeworkTable"); }

    // Reads the text the model hands to the painter, so these tests do not depend on how a row is
    // drawn.
    static QStringList rowMeta(HomeworkListViewController* list)
    {
        QStringList meta;
        QAbstractItemModel* model = table(list)->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            meta.append(model->index(row, 0).data(HomeworkListModel::MetaTextRole).toString());
        }
        return meta;
    }
};

TEST_F(HomeworkListScreenTest, TheSidebarOpensTheListAndTheWorkbenchShowsTodaysHomework)
{
    MacRootSplitController root;
    root.resize(1100, 760);
    root.show();
    // The feature is chosen by notification and not by a click. The list then sits in the split
    // controller's own detail navigation, not in the fixture's nav.
    StoreNotifications::postSelectFeature("作业反馈");
    auto* list = qobject_cast<HomeworkListViewController*>(root.detailNav()->topViewController());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->title(), "作业反馈");
    auto* empty = list->findChild<QLabel*>("homeworkEmpty");
    EXPECT_EQ(empty->text(), "还没有作业。点上方快捷项或右上角「+」布置，然后点名未交。");
    EXPECT_TRUE(empty->isVisible());

    const QStringList ids = addStudents(5);
    const HomeworkAssignment homework = assign("练习册第 8 页");
    // The list has been open since before the assignment was saved, so it has to drop its hint by
    // itself.
    EXPECT_FALSE(empty->isVisible());
    store().setStatus(homework.localId, ids[0], HomeworkStatus::Missing, true);
    store().setStatus(homework.localId, ids[1], HomeworkStatus::Missing, true);

    // Created after the two marks, so its cards are built from a store that already holds them.
    MacHomeViewController home;
    home.resize(1000, 800);
    home.show();
    QStringList subtitles;
    for (MacStatusCardView* card : home.findChildren<MacStatusCardView*>("statusCard")) {
        subtitles.append(card->subtitle());
    }
    // Two of the five are missing. All the cards' subtitles are searched, so the order of the
    // cards does not matter.
    EXPECT_TRUE(subtitles.contains("练习册第 8 页 还有 2 人未交")) << subtitles.join('|').toStdString();
}

TEST_F(HomeworkListScreenTest, APresetAsksForTheTitleAndOpensTheRollCall)
{
    addStudents(3);
    HomeworkListViewController* list = openList();
    auto* presets = list->findChild<ChipRow*>("homeworkPresets");
    QTest::mouseClick(presets->chip(0), Qt::LeftButton);
    QDialog* prompt = waitForPrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->findChild<QLabel*>("textPromptTitle")->text(), "语文作业");
    auto* field = prompt->findChild<QLineEdit*>("textPromptField");
    EXPECT_EQ(field->text(), "语文练习");
    // The suggested title is accepted unchanged and becomes the title of the roll call.
    QTest::mouseClick(prompt->findChild<QAbstractButton*>("textPromptAcceptButton"), Qt::LeftButton);
    ASSERT_TRUE(UiTest::waitUntil([&] { return qobject_cast<HomeworkCheckViewController*>(top()) != nullptr; }));
    EXPECT_EQ(top()->title(), "语文练习");
    EXPECT_EQ(store().listAssignments().size(), 1);

    // Back to the list, so that the second preset is tried with one assignment already saved.
    nav->pop();
    QTest::mouseClick(presets->chip(1), Qt::LeftButton);
    prompt = waitForPrompt();
    ASSERT_NE(prompt, nullptr);
    // Blanks alone count as an empty title: the alert comes, the store still holds one assignment
    // and no roll call is pushed.
    prompt->findChild<QLineEdit*>("textPromptField")->setText("   ");
    QTest::mouseClick(prompt->findChild<QAbstractButton*>("textPromptAcceptButton"), Qt::LeftButton);
    EXPECT_EQ(answerAlert(), QStringList({"无法布置", "请填写作业内容，例如：练习册第 8 页"}));
    EXPECT_EQ(store().listAssignments().size(), 1);
    EXPECT_EQ(top(), list);
    // The prompt keeps what was typed until 取消.
    ASSERT_TRUE(prompt && prompt->isVisible());
    EXPECT_EQ(prompt->findChild<QLineEdit*>("textPromptField")->text(), "   ");
    // Cancels for real, so the prompt does not outlive the test.
    prompt->reject();
}

TEST_F(HomeworkListScreenTest, PlusOffersTheStagesSubjectsThenTheClasssOwn)
{
    // At this point the class has no subject of its own, and the custom stage then offers the
    // three basic ones.
    SubjectCatalog::setPreferredStage(SchoolStage::Custom);
    EXPECT_EQ(HomeworkListViewController::homeworkPickerSubjects(),
              QList<Subject>({Subject::chinese(), Subject::math(), Subject::english()}));

    SubjectCatalog::setPreferredStage(SchoolStage::All);
    const Subject own = StudentStore::shared().addCustomSubject("口语");
    const QList<Subject> offered = HomeworkListViewController::homeworkPickerSubjects();
    // Eight subjects of the stage plus the class's own one, which comes last; the catch-all
    // "other" is left out.
    ASSERT_EQ(offered.size(), 9);
    EXPECT_FALSE(offered.contains(Subject::other()));
    EXPECT_EQ(offered.last(), own);

    HomeworkListViewController* list = openList();
    pressBar("homeworkAddButton");
    const QStringList rows = popoverRows();
    // The nine subjects plus 自定义… and 取消 make 11 rows. The stage's subjects fill rows 0 to 7, so
    // mid(8) starts at the class's own.
    ASSERT_EQ(rows.size(), 11);
    EXPECT_EQ(rows.mid(8), QStringList({"口语", "自定义…", "取消"}));
    // Closed here because PopoverHost::current() is shared, and the next test could otherwise find
    // this popover.
    PopoverHost::current()->close();
    (void)list;
}

TEST_F(HomeworkListScreenTest, RowsShowTheSummaryAndTheirMenuDeletesAtOnce)
{
    const QStringList ids = addStudents(40);
    const HomeworkAssignment homework = assign();
    HomeworkListViewController* list = openList();
    // No check exists yet, so all 40 count as handed in.
    EXPECT_EQ(rowMeta(list), QStringList({"3/5  ·  已交齐 40/40"}));
    store().setStatus(homework.localId, ids[0], HomeworkStatus::Excellent, true);
    store().setStatus(homework.localId, ids[1], HomeworkStatus::Excellent, true);
    // Excellent marks add their count at the end but leave 40/40 as it is.
    EXPECT_EQ(rowMeta(list), QStringList({"3/5  ·  已交齐 40/40  ·  优秀 2"}));

    QListView* view = table(list);
    const QPoint row = view->visualRect(view->model()->index(0, 0)).center();
    // The event is built by hand and sent to the viewport, whose coordinates visualRect uses; the
    // global position comes from the same point.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, row, view->viewport()->mapToGlobal(row));
    QApplication::sendEvent(view->viewport(), &menuEvent);
    QMenu* menu = nullptr;
    // The assignment inside the condition keeps the menu for use after the wait.
    ASSERT_TRUE(UiTest::waitUntil([&] { return (menu = list->findChild<QMenu*>("homeworkRowActions")) != nullptr; }));
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().first()->text(), "删除");
    menu->actions().first()->trigger();
    // Checked straight after the trigger, with no confirmation to answer in between.
    EXPECT_TRUE(store().listAssignments().isEmpty());
    EXPECT_EQ(view->model()->rowCount(), 0);
    // Counts rows with deleted_at set as well, unlike liveChecks, so the two excellent marks must
    // be really gone and not just flagged.
    EXPECT_EQ(count("SELECT COUNT(*) FROM homework_checks"), 0);
}
