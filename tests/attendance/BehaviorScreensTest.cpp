/*
 * Tests the notes on student behaviour from the compose dialogs up to the daily screen and the
 * history of one student. The tests act through sheets, prompts, clicks and keys, then compare the
 * store with what the open screen shows, so they cover the write and the refresh that follows it.
 * Opening a sheet or prompt does not block: a test opens it first and lets SheetDriver answer it
 * afterwards. Today is 2025-03-05 here, and tests where the order of notes depends on the time
 * move the clock themselves.
 */
#include "ModelChangeSpy.h"
#include "NavigationStackFixture.h"
#include "PaintedListDriver.h"
#include "SheetDriver.h"
#include "attendance/BehaviorCompose.h"
#include "attendance/BehaviorRows.h"
#include "attendance/BehaviorViewController.h"
#include "attendance/StudentBehaviorListViewController.h"
#include "platform/Clock.h"
#include "storage/BehaviorRecord.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/SegmentedControl.h"
#include "ui_kit/ViewController.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <memory>

class BehaviorScreensTest : public NavigationStackFixture {
protected:
    void SetUp() override
    {
        NavigationStackFixture::SetUp();
        // This student is there in every test of the fixture and takes row 0 of the daily list, so
        // students added later start at row 1.
        zhang = addStudent("张三", "12");
    }

    static QString shown(const QWidget* root, const QString& name)
    {
        const auto* label = root->findChild<QLabel*>(name);
        // A missing label and a hidden one both read as <hidden>, which keeps them apart from a
        // visible label with empty text.
        return label && label->isVisibleTo(root) ? label->text() : QStringLiteral("<hidden>");
    }

    static void pickSegment(QWidget* root, const QString& name, int index)
    {
        auto* control = root->findChild<SegmentedControl*>(name);
        QTest::mouseClick(control, Qt::LeftButton, {}, control->segmentRect(index).center());
        QApplication::processEvents();
    }

    // Read from the store at each call, so it reflects what was written rather than what a screen
    // displays. The latest day comes first.
    QList<BehaviorRecord> notes() const { return store().listBehaviors(zhang, false); }

    QString zhang;
};

TEST_F(BehaviorScreensTest, TheAddDialogNamesStudentAndKindAndRefusesEmptyContent)
{
    int saved = 0;
    // Picking a kind runs the callback, which opens the add dialog; the driver calls below
    // therefore answer the sheet first and the prompt second.
    BehaviorCompose::pickKind(nav.get(), "记一条表现", [&](BehaviorKind kind) {
        BehaviorCompose::add(nav.get(), "张三", zhang, "2025-03-01", kind, [&] { ++saved; });
    });
    // The driver returns all the entries of the sheet, so the comparison also fixes their order
    // and the cancel entry.
    EXPECT_EQ(SheetDriver::choose("behaviorKindSheet", "表扬"), QStringList({"表扬", "进步", "作业", "纪律", "值日", "其他", "取消"}));
    const SheetDriver::PromptShown dialog = SheetDriver::answerPrompt("  ");
    EXPECT_EQ(dialog.title, "张三 · 表扬");
    EXPECT_EQ(dialog.message, "写入该学生档案，同一天可记多条");
    EXPECT_EQ(dialog.placeholder, "例如：课堂上主动发言");
    EXPECT_EQ(SheetDriver::answerAlert(), QStringList({"无法保存", "请填写具体表现"}));
    // Invisible marks pasted among the spaces are as blank as the spaces.
    const QString marks = QString::fromUtf16(u" \u200B \u2060 ");
    // initialText is what the field held before the driver typed. The two spaces are those of the
    // refused attempt, which shows that the same text survived the alert.
    EXPECT_EQ(SheetDriver::answerPrompt(marks).initialText, "  ");
    EXPECT_EQ(SheetDriver::answerAlert(), QStringList({"无法保存", "请填写具体表现"}));
    EXPECT_EQ(saved, 0);
    EXPECT_TRUE(notes().isEmpty());

    // The refused dialog stays with what was typed, and is written there.
    EXPECT_EQ(SheetDriver::answerPrompt(" 主动\u200B发言 ").initialText, marks);
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(SheetDriver::visiblePrompt(), nullptr);
    ASSERT_EQ(notes().size(), 1);
    // Trimming takes off the outer spaces and also the zero-width space between 主动 and 发言, which
    // nobody could see in the saved note.
    EXPECT_EQ(notes().first().content, "主动发言");
    // The day handed to add is used, although today is 2025-03-05.
    EXPECT_EQ(notes().first().occurDate, "2025-03-01");
}

TEST_F(BehaviorScreensTest, TheEditDialogShowsTheRecordsOwnDayAndChangesOnlyTheContent)
{
    store().addBehavior(zhang, "2025-02-20", BehaviorKind::Other, "迟交");
    int saved = 0;
    BehaviorCompose::edit(nav.get(), notes().first(), "张三", [&] { ++saved; });
    const SheetDriver::PromptShown dialog = SheetDriver::answerPrompt("补交了");
    EXPECT_EQ(dialog.title, "张三 · 其他");
    // Where the add dialog explains that the note goes into the student's file, the edit dialog
    // shows the day of the note.
    EXPECT_EQ(dialog.message, "2025-02-20");
    EXPECT_EQ(dialog.initialText, "迟交");
    EXPECT_EQ(saved, 1);
    const BehaviorRecord record = notes().first();
    EXPECT_EQ(record.content, "补交了");
    EXPECT_EQ(record.kind, BehaviorKind::Other);
    EXPECT_EQ(record.occurDate, "2025-02-20");
}

// A note the store refuses, new or edited, leaves its dialog open with what
// was typed; nothing is written and the screen's reload does not run.
TEST_F(BehaviorScreensTest, ARefusedNoteKeepsItsDialogWithWhatWasTyped)
{
    store().addBehavior(zhang, "2025-02-20", BehaviorKind::Other, "迟交");
    // Makes the database refuse every new note with a message the alert should repeat. It comes
    // after the first addBehavior, which has to succeed, and it does not touch updates, so the
    // edit case is refused for its blank text instead.
    db().execute("CREATE TEMP TRIGGER fail_note BEFORE INSERT ON student_behaviors "
                 "BEGIN SELECT RAISE(ABORT, '磁盘已满'); END");
    int saved = 0;
    // Holds how to open the dialog, what to type, and the title and message of the alert expected
    // in return.
    const struct {
        std::function<void()> open;
        QString typed;
        QStringList refusal;
    } cases[] = {
        {[&] {
             BehaviorCompose::add(nav.get(), "张三", zhang, "2025-03-01", BehaviorKind::Praise,
                                  [&] { ++saved; });
         },
         "课堂上主动发言",
         {"无法保存", "磁盘已满"}},
        {[&] { BehaviorCompose::edit(nav.get(), notes().first(), "张三", [&] { ++saved; }); },
         " ",
         {"无法保存", "请填写具体表现"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        c.open();
        SheetDriver::answerPrompt(c.typed);
        EXPECT_EQ(SheetDriver::answerAlert(), c.refusal);
        QDialog* prompt = SheetDriver::visiblePrompt();
        ASSERT_NE(prompt, nullptr);
        // Compares the raw text, so the single space of the second case must still be there too.
        EXPECT_EQ(prompt->findChild<QLineEdit*>("textPromptField")->text(), c.typed);
        // The kept dialog is closed by hand; left open, it could be taken for the next case's
        // dialog.
        prompt->reject();
        QApplication::processEvents();
    }
    // The two dialogs share this counter, so zero means neither success callback ran.
    EXPECT_EQ(saved, 0);
    ASSERT_EQ(notes().size(), 1);
    EXPECT_EQ(notes().first().content, "迟交");
}

TEST_F(BehaviorScreensTest, TheDailyScreenCountsTheDayAndLightsItsKinds)
{
    const QString li = addStudent("李四", "13");
    store().addBehavior(zhang, "2025-03-05", BehaviorKind::Praise, "发言");
    store().addBehavior(zhang, "2025-03-05", BehaviorKind::Praise, "帮助同学");
    store().addBehavior(zhang, "2025-03-05", BehaviorKind::Discipline, "打闹");
    store().addBehavior(li, "2025-03-04", BehaviorKind::Duty, "值日");
    auto* screen = open(new BehaviorViewController);

    EXPECT_EQ(screen->title(), "在校表现");
    // The note of 李四 is dated the day before and stays out of both numbers. The hint goes on after
    // this part, hence startsWith.
    EXPECT_TRUE(shown(screen, "behaviorHint").startsWith("今日已记 1 人、3 条。"));
    RowListView* list = PaintedList::find(screen, "behaviorList");
    QStringList metas;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        metas << PaintedList::meta(list, row);
    }
    EXPECT_EQ(metas, QStringList({"学号 12  ·  表扬2 纪律1", "学号 13  ·  今日未记"}));
    QStringList lit;
    // The cast is unchecked and relies on the screen backing this list with BehaviorRows.
    const auto* rows = static_cast<const BehaviorRows*>(list->model());
    for (int chip = 0; chip < rows->chips().size(); ++chip) {
        // Row 0 is 张三: two praises and one discipline note light two chips, so a chip shows that a
        // kind occurred and not how often.
        if (rows->chipLit(0, chip)) {
            lit << rows->chips().at(chip).title;
        }
    }
    EXPECT_EQ(lit, QStringList({"表扬", "纪律"}));

    // The next day is not offered; the day before shows only 李四's note.
    QTest::mouseClick(screen->findChild<QPushButton*>("behaviorNextDay"), Qt::LeftButton);
    // The click on the next-day button leaves the date where it was, since today is the last day
    // that can be chosen.
    EXPECT_EQ(screen->selectedDate(), QDate(2025, 3, 5));
    QTest::mouseClick(screen->findChild<QPushButton*>("behaviorPrevDay"), Qt::LeftButton);
    EXPECT_EQ(screen->findChild<QPushButton*>("behaviorDateLabel")->text(), "2025年3月4日 星期二");
    EXPECT_TRUE(shown(screen, "behaviorHint").startsWith("今日已记 1 人、1 条。"));
}

// Tab goes through the day bar, the filter, the search and the list, in the
// order the teacher sees them.
TEST_F(BehaviorScreensTest, TabFollowsTheScreenFromTheDayBarDownToTheList)
{
    auto* screen = open(new BehaviorViewController);
    screen->window()->activateWindow();
    // QApplication::focusWidget() is null while no window of the program is active, and the loop
    // below dereferences it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen->window()));
    screen->findChild<QPushButton*>("behaviorPrevDay")->setFocus(Qt::TabFocusReason);
    QStringList order;
    for (int step = 0; step < 5; ++step) {
        // The name is noted before Tab is pressed, so five steps record five stops and leave the
        // focus on the sixth, the list.
        order << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(order, QStringList({"behaviorPrevDay", "behaviorDateLabel", "behaviorNextDay", "behaviorFilter",
                                  "behaviorSearch"}));
    // Focus may rest on the list or on a widget inside it; either counts as having reached it.
    EXPECT_TRUE(PaintedList::find(screen, "behaviorList")->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == PaintedList::find(screen, "behaviorList"));
}

TEST_F(BehaviorScreensTest, AChipOnAnEarlierDayFilesTheNoteUnderThatDay)
{
    auto* screen = open(new BehaviorViewController);
    QTest::mouseClick(screen->findChild<QPushButton*>("behaviorPrevDay"), Qt::LeftButton);
    // With no notes on that day, this segment has nobody left to show, and the text speaks of the
    // day rather than of the search.
    pickSegment(screen, "behaviorFilter", 1);
    EXPECT_EQ(shown(screen, "behaviorEmptyLabel"), "这一天还没有表现记录");
    // Back to the segment that lists students without notes; otherwise there would be no row to
    // click.
    pickSegment(screen, "behaviorFilter", 0);

    // The value of the kind is used as the index of the chip within the row.
    ASSERT_TRUE(PaintedList::clickPart(PaintedList::find(screen, "behaviorList"), 0, int(BehaviorKind::Progress)));
    SheetDriver::answerPrompt("字写得工整了");

    ASSERT_EQ(notes().size(), 1);
    // The chip files the note under the day on screen, not under today, 2025-03-05.
    EXPECT_EQ(notes().first().occurDate, "2025-03-04");
    EXPECT_EQ(notes().first().kind, BehaviorKind::Progress);
    EXPECT_TRUE(shown(screen, "behaviorHint").startsWith("今日已记 1 人、1 条。"));

    // 张三 is the one student here, so a search for 王 matches nobody and brings up a different empty
    // text.
    screen->findChild<QLineEdit*>("behaviorSearch")->setText("王");
    EXPECT_EQ(shown(screen, "behaviorEmptyLabel"), "没有匹配的学生");
}

// Given two 刘洋, a note written from the second one's row names that one,
// and so does the history the row opens.
TEST_F(BehaviorScreensTest, TheNoteAndTheHistoryOfOneOfTwoNamesakesSayWhichOne)
{
    addStudent("刘洋", "2024004");
    const QString liu = addStudent("刘洋", "2024017");
    auto* screen = open(new BehaviorViewController);
    RowListView* list = PaintedList::find(screen, "behaviorList");
    // Namesakes stand next to each other by student number, so the row after the first 刘洋 is the
    // one with 2024017.
    const int row = PaintedList::names(list).indexOf("刘洋") + 1;
    ASSERT_TRUE(PaintedList::clickPart(list, row, int(BehaviorKind::Praise)));
    EXPECT_EQ(SheetDriver::answerPrompt("主动发言").title, "刘洋（2024017） · 表扬");
    EXPECT_EQ(store().listBehaviors(liu, false).size(), 1);

    // A click on the row itself, away from the chips, opens the history instead of a dialog.
    PaintedList::clickRow(list, row);
    EXPECT_EQ(nav->topViewController()->title(), "刘洋（2024017）的表现");
}

// Given two 刘洋 and two 王芳, a chip clicked on 刘洋（2024004）'s row leaves
// the keys on that row once its note is saved: Space presses that chip again
// and Enter opens her history, not the first row's.
TEST_F(BehaviorScreensTest, AClickedChipLeavesTheKeysOnItsStudentsRow)
{
    addStudent("王芳", "2024001");
    addStudent("王芳", "2024002");
    const QString liu = addStudent("刘洋", "2024004");
    addStudent("刘洋", "2024017");
    auto* screen = open(new BehaviorViewController);
    RowListView* list = PaintedList::find(screen, "behaviorList");

    // When she clicks 纪律 on the first 刘洋's row, types the note and presses Enter
    ASSERT_TRUE(PaintedList::clickPart(list, PaintedList::names(list).indexOf("刘洋"),
                                       int(BehaviorKind::Discipline)));
    // The prompt is driven by hand here because the note has to be confirmed with Enter, the way
    // that keeps the teacher on the keyboard.
    QDialog* prompt = SheetDriver::waitForPrompt();
    ASSERT_NE(prompt, nullptr);
    auto* field = prompt->findChild<QLineEdit*>("textPromptField");
    field->insert("课间追逐");
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(UiTest::waitUntil([] { return SheetDriver::visiblePrompt() == nullptr; }));
    EXPECT_EQ(store().listBehaviors(liu, false).size(), 1);

    // Then the keys are on her row: Space asks for another 纪律 note for her
    ASSERT_EQ(screen->window()->focusWidget(), list);
    // The key goes to the list, so the student and kind in the next title come from the row and
    // chip the list remembers from the click.
    QTest::keyClick(list, Qt::Key_Space);
    prompt = SheetDriver::waitForPrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->findChild<QLabel*>("textPromptTitle")->text(), "刘洋（2024004） · 纪律");
    // Opened just to read its title; closing it without saving gives the keys back to the list.
    prompt->reject();
    QApplication::processEvents();

    // And Enter opens her history
    ASSERT_EQ(screen->window()->focusWidget(), list);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(nav->topViewController()->title(), "刘洋（2024004）的表现");
}

// Editing the older of two notes of a day makes it the newest, so it moves to
// the top: the keys move with it, and the next Enter edits that note again.
TEST_F(BehaviorScreensTest, AnEditThatMovesItsNoteToTheTopTakesTheKeysWithIt)
{
    addStudent("王芳", "2024001");
    addStudent("王芳", "2024002");
    const QString liu = addStudent("刘洋", "2024004");
    addStudent("刘洋", "2024017");
    store().addBehavior(liu, "2025-03-05", BehaviorKind::Praise, "主动发言");
    // Gives the second note a time of its own, so which of the two is newer does not depend on how
    // fast the test runs.
    Clock::setFixed(QDateTime(QDate(2025, 3, 5), QTime(9, 5)));
    store().addBehavior(liu, "2025-03-05", BehaviorKind::Discipline, "课间打闹");
    auto* history = open(new StudentBehaviorListViewController(liu, "刘洋（2024004）"));
    auto* list = history->findChild<QListWidget*>("behaviorHistoryList");
    // Collects the contents in the order of the history's labels, anew at each call, since an edit
    // can change that order.
    const auto contents = [history] {
        QStringList shown;
        for (QLabel* label : history->findChildren<QLabel*>("historyContent")) {
            shown << label->text();
        }
        return shown;
    };
    // Newest first: the note of 9:05 stands above the earlier one, so row 1 is the older note.
    ASSERT_EQ(contents(), QStringList({"课间打闹", "主动发言"}));

    // When she edits the second note from the keys
    list->setFocus();
    list->setCurrentRow(1);
    QTest::keyClick(list, Qt::Key_Return);
    // Enter has opened the dialog but nothing is saved yet. Moving the clock now stamps the edit
    // with 9:10, later than the 9:05 of the other note, which is what lifts it to the top.
    Clock::setFixed(QDateTime(QDate(2025, 3, 5), QTime(9, 10)));
    EXPECT_EQ(SheetDriver::answerPrompt("主动发言，声音响亮").initialText, "主动发言");
    ASSERT_EQ(contents(), QStringList({"主动发言，声音响亮", "课间打闹"}));

    // Then the keys are on that note at the top, and Enter edits it again
    EXPECT_EQ(list->currentRow(), 0);
    // Being the current row and being selected are separate states in a QListWidget, so both are
    // checked.
    EXPECT_TRUE(list->item(0)->isSelected());
    ASSERT_EQ(history->window()->focusWidget(), list);
    QTest::keyClick(list, Qt::Key_Return);
    // The prefilled text is the edited one, which proves that Enter reached the moved note and not
    // the one now in row 1.
    EXPECT_EQ(SheetDriver::answerPrompt("主动发言，声音响亮").initialText, "主动发言，声音响亮");
}

TEST_F(BehaviorScreensTest, HistoryFiltersPositiveAndAttentionKinds)
{
    auto* history = open(new StudentBehaviorListViewController(zhang, "张三"));
    EXPECT_EQ(history->title(), "张三的表现");
    // While the student has no notes at all, every filter shows the invitation to write one, not
    // the text about the filter.
    for (int filter : {0, 1, 2}) {
        pickSegment(history, "behaviorHistoryFilter", filter);
        EXPECT_EQ(shown(history, "behaviorHistoryEmpty"), "还没有在校表现。点右上角「+」记一条，会写入学生档案。");
    }

    store().addBehavior(zhang, "2025-03-01", BehaviorKind::Discipline, "打闹");
    pickSegment(history, "behaviorHistoryFilter", 1);
    // Now a note exists but the filter hides it: discipline is not among the kinds of segment 1,
    // so the text changes.
    EXPECT_EQ(shown(history, "behaviorHistoryEmpty"), "没有符合筛选的记录");

    store().addBehavior(zhang, "2025-03-02", BehaviorKind::Duty, "擦黑板");
    // A duty note passes the same filter. It was added behind the open screen, and the empty label
    // goes away without the filter being picked again.
    EXPECT_EQ(shown(history, "behaviorHistoryEmpty"), "<hidden>");
    QStringList contents;
    for (QLabel* label : history->findChildren<QLabel*>("historyContent")) {
        contents << label->text();
    }
    EXPECT_EQ(contents, QStringList({"擦黑板"}));
}

TEST_F(BehaviorScreensTest, HistoryAddsForTodayAndDeletesWithoutAsking)
{
    store().addBehavior(zhang, "2025-03-01", BehaviorKind::Praise, "发言");
    auto* history = open(new StudentBehaviorListViewController(zhang, "张三"));
    // Runs the bar button's action directly, without a click; it leads to the sheet of kinds and
    // then to the prompt.
    history->rightBarButtonItems().first().action();
    SheetDriver::choose("behaviorKindSheet", "值日");
    SheetDriver::answerPrompt("倒垃圾");
    ASSERT_EQ(notes().size(), 2);
    // Adding from the history files the note under today, which also puts it before the note of
    // 2025-03-01.
    EXPECT_EQ(notes().first().occurDate, "2025-03-05");

    // The last cell is the oldest note, 发言, so the note just added has to survive the deletion.
    QWidget* cell = history->findChildren<QWidget*>("behaviorHistoryCell").last();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), cell->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(cell, &event);
    // The menu holds this one entry, and choosing it deletes at once; the check below finds no
    // message box.
    EXPECT_EQ(SheetDriver::choose("behaviorHistoryMenu", "删除"), QStringList({"删除"}));

    EXPECT_EQ(UiTest::visibleMessageBox(), nullptr);
    ASSERT_EQ(notes().size(), 1);
    EXPECT_EQ(notes().first().content, "倒垃圾");
    EXPECT_EQ(history->findChildren<QWidget*>("behaviorHistoryCell").size(), 1);
}

// A note for one student repaints that student's row; the list is not laid
// out anew for the others.
TEST_F(BehaviorScreensTest, ANoteRepaintsOnlyItsStudentsRow)
{
    addStudent("李四", "13");
    const QString wang = addStudent("王五", "14");
    auto* screen = open(new BehaviorViewController);
    RowListView* list = PaintedList::find(screen, "behaviorList");
    // Attached after the screen has opened, so the first filling of the list is not recorded as a
    // change.
    const ModelChangeSpy changes(list->model());

    store().addBehavior(wang, "2025-03-05", BehaviorKind::Praise, "发言");
    QApplication::processEvents();

    EXPECT_FALSE(changes.everyRowReplaced());
    // 张三 is row 0, 李四 row 1 and 王五 row 2, so a note for 王五 may touch row 2 and no other.
    EXPECT_EQ(changes.rowsRepainted(), QList<int>({2}));
    EXPECT_EQ(PaintedList::meta(list, 2), "学号 14  ·  表扬1");
    // The hint lies outside the list and has to be refreshed too, even though a single row was
    // repainted.
    EXPECT_TRUE(shown(screen, "behaviorHint").startsWith("今日已记 1 人、1 条。"));
}
