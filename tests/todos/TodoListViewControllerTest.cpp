/*
 * Runs the to-do list screen from end to end: its filters, row menus and meta lines, its shortcut
 * buttons, and its voice button with the overlay that listens or takes a typed sentence. A
 * sentence goes from the button to the overlay, is split into to-dos, and ends in the store and an
 * alert. The speech service given to the screen decides the path, since one without a recogniser
 * opens a text field instead of recording. The tests share the fixture's clock, store and
 * navigation, and dates such as "tomorrow" are reckoned from a morning on 11 March 2026.
 */
#include "todos/TodoListViewController.h"

#include "TodoScreenTestSupport.h"
#include "todos/TodoCell.h"
#include "todos/TodoEditViewController.h"
#include "todos/TodoKindStore.h"
#include "todos/TodoListModel.h"
#include "todos/TodoShortcutSettingsViewController.h"
#include "todos/TodoShortcutStore.h"
#include "todos/TodoVoiceFabMode.h"
#include "todos/TodoVoiceFabPlace.h"
#include "todos/TodoVoiceListenOverlay.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FloatingCircleButton.h"
#include "ui_kit/LabeledDateField.h"
#include "ui_kit/LabeledOptionField.h"
#include "ui_kit/LabeledSwitchRow.h"
#include "ui_kit/LabeledTimeField.h"
#include "ui_kit/SegmentedControl.h"
#include "ui_kit/SidewaysScroll.h"
#include "ui_kit/ToggleSwitch.h"

#include <QLabel>
#include <QListView>
#include <QWindow>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>

class TodoListViewControllerTest : public TodoScreenTest {
protected:
    // Without an argument the list gets the fixture's speech service, which records. Tests of the
    // typed path pass unavailableSpeech. The screen receives a plain pointer, so the service has
    // to outlive it.
    TodoListViewController* openList(SpeechInputService* service = nullptr)
    {
        return push(new TodoListViewController(service ? service : &speech));
    }

    // Asks the model and not the painted rows, so it gives the titles in the order left by the
    // current filter.
    static QStringList shownTitles(TodoListViewController* list)
    {
        QStringList titles;
        for (const TeacherTodo& todo : list->model()->visibleItems()) {
            titles << todo.title;
        }
        return titles;
    }
    static void chooseFilter(TodoListViewController* list, int index)
    {
        // The click lands on the segment itself, so the filter changes through the control as it
        // would for a teacher. Index 0 shows the open to-dos, 1 those due by the end of today, 2
        // the finished ones.
        auto* filter = list->findChild<SegmentedControl*>("todoFilter");
        QTest::mouseClick(filter, Qt::LeftButton, {}, filter->segmentRect(index).center());
    }
    static int rowOf(TodoListViewController* list, const QString& title)
    {
        // Gives -1 for a title the current filter hides, so choose the filter before asking for a
        // row or its menu.
        return int(shownTitles(list).indexOf(title));
    }
    static QStringList menuTitles(TodoListViewController* list, const QString& title)
    {
        QMenu* menu = list->contextMenuFor(rowOf(list, title));
        QStringList titles;
        for (QAction* action : menu->actions()) {
            titles << action->text();
        }
        // The texts are copied out first, because deleting the menu takes its own actions with it.
        delete menu;
        return titles;
    }
    static QStringList shortcutButtons(TodoListViewController* list)
    {
        QStringList titles;
        for (QPushButton* button : list->findChildren<QPushButton*>("todoShortcutButton")) {
            titles << button->text().trimmed();
        }
        return titles;
    }

    TeacherTodo add(const QString& title, std::optional<qint64> due, TodoRepeat rule = TodoRepeat::None,
                    bool done = false)
    {
        TeacherTodo todo = draft(title, due);
        todo.repeatRule = rule;
        if (done) {
            // A to-do counts as finished once it has a completion time, so no separate flag is
            // set.
            todo.completedAt = Clock::nowMs();
        }
        return saved(todo);
    }
};

TEST_F(TodoListViewControllerTest, FiltersKeepTheStoreOrderAndTheMenuActsAtOnce)
{
    // Added out of order on purpose. Expected is the earliest due time first, with the to-do that
    // has no time last and the finished one left out.
    add("今晚", ms(2026, 3, 11, 23, 0));
    add("昨天的", ms(2026, 3, 10, 9, 0));
    add("没有时间", std::nullopt);
    add("做完了", ms(2026, 3, 11, 9, 0), TodoRepeat::None, true);
    add("每周例会", ms(2026, 3, 13, 9, 0), TodoRepeat::Weekly);
    TodoListViewController* list = openList();
    EXPECT_EQ(list->title(), "待办");
    EXPECT_EQ(shownTitles(list), QStringList({"昨天的", "今晚", "每周例会", "没有时间"}));
    chooseFilter(list, 1);
    // The today filter also keeps what is overdue, so 昨天的 from 10 March stays, while the meeting
    // on the 13th and the to-do without a time go.
    EXPECT_EQ(shownTitles(list), QStringList({"昨天的", "今晚"}));
    chooseFilter(list, 2);
    EXPECT_EQ(shownTitles(list), QStringList{"做完了"});
    EXPECT_EQ(menuTitles(list, "做完了"), QStringList({"恢复", "删除"}));

    chooseFilter(list, 0);
    // A repeating to-do offers 记一次 where a single one offers 完成, and a finished one offers 恢复.
    EXPECT_EQ(menuTitles(list, "每周例会"), QStringList({"记一次", "删除"}));
    EXPECT_EQ(menuTitles(list, "今晚"), QStringList({"完成", "删除"}));
    // The first action finishes the to-do and the last deletes it. The titles are read straight
    // afterwards, so the list has to refresh without being opened again.
    list->contextMenuFor(rowOf(list, "今晚"))->actions().first()->trigger();
    EXPECT_EQ(shownTitles(list), QStringList({"昨天的", "每周例会", "没有时间"}));
    list->contextMenuFor(rowOf(list, "没有时间"))->actions().last()->trigger();
    EXPECT_EQ(shownTitles(list), QStringList({"昨天的", "每周例会"}));
    EXPECT_EQ(UiTest::visibleMessageBox(), nullptr) << "deleting from the menu asks nothing";
}

TEST_F(TodoListViewControllerTest, AnOverdueUrgentRowSaysEverythingInTheDangerColour)
{
    const QString zhang = addStudent("张三", "1");
    const QString li = addStudent("李四", "2");
    TeacherTodo todo = draft("交材料", ms(2026, 3, 11, 9, 0));
    todo.isUrgent = true;
    todo.remind = TodoRemind::Min15;
    todo.calendarSync = true;
    // Several students are kept in one field, their ids joined by commas. The meta line turns them
    // into names joined by 、.
    todo.studentLocalId = zhang + "," + li;
    saved(todo);
    add("备忘", std::nullopt);
    TodoListViewController* list = openList();
    const QModelIndex first = list->model()->index(0);
    EXPECT_EQ(first.data(TodoListModel::MetaRole).toString(),
              "已逾期 · 今天 09:00  ·  提前 15 分钟  ·  已写入日历  ·  关联 张三、李四");
    EXPECT_EQ(list->model()->index(1).data(TodoListModel::MetaRole).toString(), "未设置时间");

    // The rectangle is in viewport coordinates and the picture is of the viewport, so the two line
    // up as long as one image pixel is one widget pixel.
    const QRect row = list->tableView()->visualRect(first);
    const QImage shot = list->tableView()->viewport()->grab().toImage();
    // The point sampled is 32 pixels in from the row's right edge, at half its height. Moving the
    // dot in the cell's layout means changing this sum too.
    const QColor dot = shot.pixelColor(row.right() - 20 - 8 - 4, row.center().y());
    EXPECT_EQ(dot.rgb(), AppTheme::Colors::danger().color().rgb()) << "the urgent dot";
    // The two spaces on each side belong to the badge text, and the draft, given no kind, shows as
    // 其他.
    EXPECT_EQ(TodoCell::badgeText(todo), "  其他  ");
}

// Given a to-do about 刘洋, once a second 刘洋 joins the class the open list
// says which one it is about.
TEST_F(TodoListViewControllerTest, TheMetaLineTellsTwoStudentsOfOneNameApart)
{
    const QString liu = addStudent("刘洋", "2024017");
    TeacherTodo todo = draft("家访");
    todo.studentLocalId = liu;
    saved(todo);
    TodoListViewController* list = openList();
    // With a single 刘洋 in the class the name is enough, so no student number is shown.
    EXPECT_EQ(list->model()->index(0).data(TodoListModel::MetaRole).toString(), "关联 刘洋");
    addStudent("刘洋", "2024004");
    // The open list learns of the second 刘洋 through this notification. The meta text is then read
    // from the same model, without reopening the screen.
    StoreNotifications::post(StoreNotifications::studentDataDidChange);
    EXPECT_EQ(list->model()->index(0).data(TodoListModel::MetaRole).toString(), "关联 刘洋（2024017）");
}

TEST_F(TodoListViewControllerTest, ASingleClickOpensARowAsInEveryOtherList)
{
    add("交材料", ms(2026, 3, 11, 9, 0));
    TodoListViewController* list = openList();
    const QRect row = list->tableView()->visualRect(list->model()->index(0));
    // One click and no double click: the edit screen has to be on top right after it.
    QTest::mouseClick(list->tableView()->viewport(), Qt::LeftButton, {}, row.center());
    auto* edit = qobject_cast<TodoEditViewController*>(top());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->title(), "编辑待办");
}

TEST_F(TodoListViewControllerTest, TheEmptyTextNamesTheVoiceModeAndFollowsItsSwitch)
{
    TodoListViewController* list = openList();
    EXPECT_TRUE(list->emptyLabel()->isVisible());
    EXPECT_EQ(list->emptyLabel()->text(), "还没有待办。点上方常用项可一键创建；右下角点麦克风说话，再点一次添加。");
    // The settings screen now lies over the list. The label of the list beneath must change with
    // the switch, not when the teacher comes back.
    auto* settings = push(new TodoShortcutSettingsViewController);
    QTest::mouseClick(child<LabeledSwitchRow>(settings, "todoHoldSwitch")->toggle(), Qt::LeftButton);
    EXPECT_EQ(TodoVoiceFabModes::current(), TodoVoiceFabMode::Hold);
    EXPECT_EQ(list->emptyLabel()->text(), "还没有待办。点上方常用项可一键创建；右下角按住说话可一次添加多条。");
    // The texts of the other two filters do not speak of the voice button, so they do not depend
    // on its mode.
    chooseFilter(list, 1);
    EXPECT_EQ(list->emptyLabel()->text(), "今天没有待办。点上方常用项或右上角「+」添加。");
    chooseFilter(list, 2);
    EXPECT_EQ(list->emptyLabel()->text(), "还没有完成的待办。");
}

TEST_F(TodoListViewControllerTest, AShortcutPreparesANewToDoEvenForATimeAlreadyPast)
{
    // Ten at night is past the 21:00 of the first shortcut. The edit screen must still open with
    // today's date and 21:00, and must not move to the next day or refuse.
    Clock::setFixed(at(2026, 3, 11, 22, 0));
    TodoListViewController* list = openList();
    const QList<QPushButton*> buttons = list->findChildren<QPushButton*>("todoShortcutButton");
    ASSERT_FALSE(buttons.isEmpty());
    EXPECT_EQ(buttons.first()->text(), "  今晚批改作业  ");
    QTest::mouseClick(buttons.first(), Qt::LeftButton);
    auto* edit = qobject_cast<TodoEditViewController*>(top());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->title(), "新建待办");
    EXPECT_EQ(child<LabeledDateField>(edit, "todoDateField")->dateString(), "2026-03-11");
    EXPECT_EQ(child<LabeledTimeField>(edit, "todoTimeField")->timeString(), "21:00");
    EXPECT_EQ(child<LabeledOptionField>(edit, "todoKindField")->selectedValue(), "批改作业");
    EXPECT_EQ(child<LabeledOptionField>(edit, "todoRemindField")->selectedValue(), "提前 15 分钟");
    // A shortcut only fills in the edit screen; leaving that screen without saving must leave no
    // trace in the store.
    EXPECT_TRUE(todos().list(true).isEmpty()) << "nothing is saved before the edit screen saves";
}

TEST_F(TodoListViewControllerTest, ShortcutsWiderThanThePaneShowTheyScrollAndFollowTheWheel)
{
    // Given the shortcuts in a pane too narrow for all of them
    navigation->resize(420, 760);
    TodoListViewController* list = openList();
    auto* scroll = list->findChild<QScrollArea*>("todoTemplateScroll");
    // The range has to be above zero, or the pane would be wide enough for the whole row and the
    // arrows would have nothing to show.
    QScrollBar* bar = scroll->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    auto* sideways = scroll->findChild<SidewaysScroll*>();
    ASSERT_NE(sideways, nullptr);

    // Then an arrow shows at the right end, none at the left
    EXPECT_TRUE(sideways->rightArrow()->isVisibleTo(scroll));
    EXPECT_FALSE(sideways->leftArrow()->isVisibleTo(scroll));

    // When the wheel turns over the row, it scrolls to its end, where the arrow is at the left end
    for (int turn = 0; turn < 40 && bar->value() < bar->maximum(); ++turn) {
        // The turn is one notch of an ordinary vertical wheel, with nothing in the sideways part,
        // and the row has to translate it into sideways movement.
        QWheelEvent wheel(QPointF(10, 10), scroll->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(scroll->viewport(), &wheel);
    }
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_TRUE(sideways->leftArrow()->isVisibleTo(scroll));
    EXPECT_FALSE(sideways->rightArrow()->isVisibleTo(scroll));
}

TEST_F(TodoListViewControllerTest, ShortcutsOfTeacherMadeKindsKeepTheirKind)
{
    // The teacher's kind is added to the built-ins, while c_gone is in no list. This gives one
    // shortcut with a known kind and one whose kind has been removed.
    TodoKindStore::save(TodoKindStore::builtIn() + QList<TodoKindItem>{{"c_club", "社团", 1}});
    TodoShortcutStore::save({{"s1", "社团活动", "c_club", 1, 16, 0, "atDue"}, {"s2", "旧的", "c_gone", 1, 16, 0, "x"}});
    const TeacherTodo club = TodoShortcutStore::all().at(0).prepared(classId, Clock::now());
    const TeacherTodo gone = TodoShortcutStore::all().at(1).prepared(classId, Clock::now());
    EXPECT_EQ(club.kindRaw, "c_club");
    // An unknown kind falls back to "other" and an unreadable reminder such as "x" to none, so an
    // old shortcut still works.
    EXPECT_EQ(gone.kindRaw, "other");
    EXPECT_EQ(gone.remind, TodoRemind::None);
    // One day after 11 March at 16:00 gives 12 March, 16:00.
    EXPECT_EQ(club.dueAt, ms(2026, 3, 12, 16, 0));
}

// One to-do a typed sentence should leave in the store.
struct TypedTodoRow {
    QString title;
    QDateTime due;
    QString kind;
    // Cases that leave out the last two fields expect a to-do that neither repeats nor is urgent.
    TodoRepeat repeat = TodoRepeat::None;
    bool urgent = false;
};

TEST_F(TodoListViewControllerTest, WithoutARecogniserATypedSentenceTakesTheDictationPath)
{
    // A sentence that names no time is due today at 18:00. If it names only a day, as 三天后 does, it
    // takes 18:00 on that day, here 14 March.
    const QDateTime sixToday = at(2026, 3, 11, 18, 0);
    // A later part takes over what it leaves unsaid: after 明天上午十点, 下午三点 means three o'clock
    // tomorrow, and 批改作业 with no time at all gets tomorrow at ten. 半小时后 gives 10:30, so the clock
    // stands at 10:00, which makes eight this morning past. A span such as 三点到五点 is due at its
    // start. Titles keep the words spoken, except that 10.30 becomes 10:30 and counting words such
    // as 第一条 are dropped.
    const struct {
        QString sentence;
        QString alertTitle;
        QList<TypedTodoRow> rows;
    } cases[] = {
        {"明天上午十点备课，另外下午三点开会",
         "已添加 2 条待办",
         {{"明天上午十点备课", at(2026, 3, 12, 10, 0), "prepare"},
          {"下午三点开会", at(2026, 3, 12, 15, 0), "meeting"}}},
        {"明天上午十点备课，然后批改作业",
         "已添加 2 条待办",
         {{"明天上午十点备课", at(2026, 3, 12, 10, 0), "prepare"},
          {"批改作业", at(2026, 3, 12, 10, 0), "markHomework"}}},
        {"后天下午两点半家访", "已添加 1 条待办", {{"后天下午两点半家访", at(2026, 3, 13, 14, 30), "visit"}}},
        {"大后天早上八点一刻值班",
         "已添加 1 条待办",
         {{"大后天早上八点一刻值班", at(2026, 3, 14, 8, 15), "duty"}}},
        {"三天后收材料", "已添加 1 条待办", {{"三天后收材料", at(2026, 3, 14, 18, 0), "collect"}}},
        {"今晚八点通知家长",
         "已添加 1 条待办",
         {{"今晚八点通知家长", at(2026, 3, 11, 20, 0), "notifyParent"}}},
        {"下午开会", "已添加 1 条待办", {{"下午开会", at(2026, 3, 11, 15, 0), "meeting"}}},
        {"周五下午三点半公开课",
         "已添加 1 条待办",
         {{"周五下午三点半公开课", at(2026, 3, 13, 15, 30), "openClass"}}},
        {"10.30收材料", "已添加 1 条待办", {{"10:30收材料", at(2026, 3, 11, 10, 30), "collect"}}},
        {"半小时后开会", "已添加 1 条待办", {{"半小时后开会", at(2026, 3, 11, 10, 30), "meeting"}}},
        {"三点到五点值班", "已添加 1 条待办", {{"三点到五点值班", at(2026, 3, 11, 15, 0), "duty"}}},
        {"每天晚上九点批改作业",
         "已添加 1 条待办",
         {{"每天晚上九点批改作业", at(2026, 3, 11, 21, 0), "markHomework", TodoRepeat::Daily}}},
        {"明天八点紧急通知家长",
         "已添加 1 条待办",
         {{"明天八点紧急通知家长", at(2026, 3, 12, 8, 0), "notifyParent", TodoRepeat::None, true}}},
        {"第一条备课第二条开会",
         "已添加 2 条待办",
         {{"备课", sixToday, "prepare"}, {"开会", sixToday, "meeting"}}},
        {"批改作业和备课",
         "已添加 2 条待办",
         {{"批改作业", sixToday, "markHomework"}, {"备课", sixToday, "prepare"}}},
        {"今天早上8点交材料", "时间已经过了", {}},
        {"，。", "没听清", {}},
    };
    TodoListViewController* list = openList(&unavailableSpeech);
    for (const auto& [sentence, alertTitle, rows] : cases) {
        // The store is emptied before each sentence, so the count below covers that sentence
        // alone.
        for (const TeacherTodo& todo : todos().list(true)) {
            todos().deleteTodo(todo.localId);
        }
        QTest::mouseClick(list->voiceButton(), Qt::LeftButton);
        EXPECT_TRUE(list->voiceButton()->isListening()) << sentence;
        typeSentence(list->voiceOverlay(), sentence);
        // The alert is taken in every round, so that none is left to be mistaken for the answer to
        // the next sentence.
        EXPECT_EQ(takeAlert().first, alertTitle) << sentence;
        EXPECT_FALSE(list->voiceOverlay()->isVisible()) << sentence;
        EXPECT_FALSE(list->voiceButton()->isListening()) << sentence;
        const QList<TeacherTodo> saved = todos().list(true);
        // The counts are compared first. The rows are then found by title, so the order of the
        // store does not matter, and a to-do too many still fails.
        ASSERT_EQ(saved.size(), rows.size()) << sentence;
        for (const TypedTodoRow& row : rows) {
            const auto found = std::find_if(saved.begin(), saved.end(),
                                            [&](const TeacherTodo& todo) { return todo.title == row.title; });
            ASSERT_NE(found, saved.end()) << sentence << " / " << row.title;
            EXPECT_EQ(found->dueAt, row.due.toMSecsSinceEpoch()) << row.title;
            EXPECT_EQ(found->kindRaw, row.kind) << row.title;
            EXPECT_EQ(found->repeatRule, row.repeat) << row.title;
            EXPECT_EQ(found->isUrgent, row.urgent) << row.title;
            // Each sentence here leads to a reminder at the due time, though none of them asks for
            // one.
            EXPECT_EQ(found->remind, TodoRemind::AtDue) << row.title;
        }
    }
}

TEST_F(TodoListViewControllerTest, ATypedSentenceKeepsTheMinuteBefore开)
{
    TodoListViewController* list = openList(&unavailableSpeech);
    // The sentences come from a shared table. In each the title has to stay word for word as
    // typed, while the due time is still read out of it.
    for (const MinuteBeforeOpenCase& c : minuteBeforeOpenCases()) {
        for (const TeacherTodo& todo : todos().list(true)) {
            todos().deleteTodo(todo.localId);
        }
        QTest::mouseClick(list->voiceButton(), Qt::LeftButton);
        typeSentence(list->voiceOverlay(), c.sentence);
        EXPECT_EQ(takeAlert().first, "已添加 1 条待办") << c.sentence;
        const QList<TeacherTodo> saved = todos().list(true);
        ASSERT_EQ(saved.size(), 1) << c.sentence;
        EXPECT_EQ(saved.first().title, c.sentence);
        EXPECT_EQ(saved.first().dueAt, c.due.toMSecsSinceEpoch()) << c.sentence;
    }
}

TEST_F(TodoListViewControllerTest, AClickThroughTheWindowCancelsOnTheVeilButNotOnTheCard)
{
    TodoListViewController* list = openList(&unavailableSpeech);
    TodoVoiceListenOverlay* overlay = list->voiceOverlay();
    QWidget* window = list->window();
    // Clicks as the window system delivers them, to whatever lies at the point
    const auto clickOn = [&](QWidget* part, QPoint point) {
        // Sent to the window and not to the part, so Qt itself decides which widget lies under the
        // point. Clicking the part directly would hide a click that falls through to the veil.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, part->mapTo(window, point));
        QApplication::processEvents();
    };
    QTest::mouseClick(list->voiceButton(), Qt::LeftButton);
    ASSERT_TRUE(overlay->isTyping());
    // A single key event carries the whole text, since Chinese characters have no keys of their
    // own to press.
    QTest::sendKeyEvent(QTest::Click, overlay->typedField(), Qt::Key_unknown, "明天开会", Qt::NoModifier);

    // Covers the card and what lies on it, labels included, because a label that lets the click
    // pass must not cancel the sentence.
    for (const char* name : {"voiceOverlayCard", "voiceOverlayTitle", "voiceTypedField", "voiceHint"}) {
        auto* part = overlay->findChild<QWidget*>(name);
        ASSERT_NE(part, nullptr) << name;
        clickOn(part, part->rect().center());
        EXPECT_TRUE(overlay->isVisible() && overlay->isTyping()) << name;
    }
    // Two pixels in from the corner is still the card's rectangle, so it must not count as the
    // veil.
    clickOn(overlay->findChild<QWidget*>("voiceOverlayCard"), QPoint(2, 2));
    EXPECT_TRUE(overlay->isTyping()) << "the card's own corner";
    EXPECT_EQ(overlay->typedField()->text(), "明天开会") << "the sentence stays";

    // A point near the overlay's own corner is outside the card. This click has to close the
    // overlay, stop the button listening and save nothing.
    clickOn(overlay, QPoint(4, 4));
    EXPECT_FALSE(overlay->isVisible()) << "the veil cancels";
    EXPECT_FALSE(list->voiceButton()->isListening());
    EXPECT_TRUE(todos().list(true).isEmpty());
    EXPECT_EQ(UiTest::visibleMessageBox(), nullptr);
}

TEST_F(TodoListViewControllerTest, WithoutARecogniserAClickInEitherModeOpensTheFieldAndEscapeCancels)
{
    // Hold mode would normally want a long press. Without a recogniser there is nothing to hold
    // for, so a plain click has to open the field.
    TodoVoiceFabModes::setCurrent(TodoVoiceFabMode::Hold);
    TodoListViewController* list = openList(&unavailableSpeech);
    EXPECT_EQ(list->emptyLabel()->text(),
              "还没有待办。点上方常用项可一键创建；右下角点麦克风打字输入一句话，可一次添加多条。");
    TodoVoiceListenOverlay* overlay = list->voiceOverlay();
    QTest::mouseClick(list->voiceButton(), Qt::LeftButton);
    ASSERT_TRUE(overlay->isTyping()) << "a click is enough in the hold mode";
    EXPECT_EQ(overlay->findChild<QLabel*>("voiceOverlayTitle")->text(),
              "这台电脑不支持语音输入，可以改为打字输入一句话。");
    EXPECT_EQ(overlay->findChild<QLabel*>("voiceHint")->text(), "按回车确定，按 Esc 取消");
    // The transcript label belongs to listening, and stays hidden while a sentence is typed.
    EXPECT_FALSE(overlay->findChild<QLabel*>("voiceTranscript")->isVisible());

    // The sentence is typed in full and then ended with Escape, so it could have been saved if
    // Escape were taken for Enter.
    typeSentence(overlay, "明天开会", Qt::Key_Escape);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_FALSE(list->voiceButton()->isListening());
    EXPECT_EQ(top(), list) << "Escape closes the field, not the screen";
    EXPECT_EQ(UiTest::visibleMessageBox(), nullptr);

    TodoVoiceFabModes::setCurrent(TodoVoiceFabMode::Tap);
    // The text is the same as in hold mode, since both modes open the field in the same way here.
    EXPECT_EQ(list->emptyLabel()->text(),
              "还没有待办。点上方常用项可一键创建；右下角点麦克风打字输入一句话，可一次添加多条。");
    QTest::mouseClick(list->voiceButton(), Qt::LeftButton);
    ASSERT_TRUE(overlay->isTyping());
    EXPECT_TRUE(overlay->typedField()->text().isEmpty()) << "a cancelled sentence is not offered again";
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_FALSE(overlay->isVisible()) << "a click on the veil cancels too";
    EXPECT_TRUE(todos().list(true).isEmpty());

    QTest::mouseClick(list->voiceButton(), Qt::LeftButton);
    // Changing the mode while the field is open has to close it, so that no overlay stays behind
    // from the mode before.
    TodoVoiceFabModes::setCurrent(TodoVoiceFabMode::Hold);
    EXPECT_FALSE(overlay->isVisible()) << "switching the mode ends the sentence as it ends a dictation";
}

// The microphone is a Tab stop that Space and Enter press as a click does, in
// either mode; a click on it leaves the keys where they were. Once the typed
// sentence's field goes, the keys are back where it found them.
TEST_F(TodoListViewControllerTest, SpaceAndEnterPressTheMicrophoneAndAClickLeavesTheKeys)
{
    TodoListViewController* typed = openList(&unavailableSpeech);
    QWidget* mic = typed->voiceButton();
    // Two modes and three keys make six rounds, each starting from the button with the focus set
    // as Tab would set it.
    for (const TodoVoiceFabMode mode : {TodoVoiceFabMode::Tap, TodoVoiceFabMode::Hold}) {
        TodoVoiceFabModes::setCurrent(mode);
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
            SCOPED_TRACE(QTest::toString(key));
            mic->setFocus(Qt::TabFocusReason);
            QTest::keyClick(mic, key);
            typeSentence(typed->voiceOverlay(), "明天开会", Qt::Key_Escape);
            // Pending events run before the focus is read, so that a focus change still waiting in
            // the queue is counted.
            QApplication::processEvents();
            EXPECT_FALSE(typed->voiceOverlay()->isVisible());
            EXPECT_EQ(typed->window()->focusWidget(), mic);
        }
    }
    auto* table = typed->findChild<QListView*>("todoTable");
    // Now the table has the focus. The click on the microphone must not take it, so when the field
    // closes the keys return to the table.
    table->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(mic, Qt::LeftButton);
    typeSentence(typed->voiceOverlay(), "明天开会", Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(typed->window()->focusWidget(), table);

    TodoVoiceFabModes::setCurrent(TodoVoiceFabMode::Tap);
    // The same check with a recogniser, where no field opens: the focus has to stay on the table
    // while the recording runs.
    TodoListViewController* heard = openList();
    table = heard->findChild<QListView*>("todoTable");
    table->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(heard->voiceButton(), Qt::LeftButton);
    // Recording does not start within the click itself, so the test waits for it before looking at
    // the focus.
    ASSERT_TRUE(UiTest::waitUntil([&] { return speech.isRecording(); }));
    EXPECT_EQ(heard->window()->focusWidget(), table);
}

TEST_F(TodoListViewControllerTest, HoldingTheMicrophoneAddsWhatWasSaidUnlessTheFingerSlidesUp)
{
    TodoVoiceFabModes::setCurrent(TodoVoiceFabMode::Hold);
    TodoListViewController* list = openList();
    FloatingCircleButton* mic = list->voiceButton();
    const QPoint centre = mic->rect().center();

    QTest::mousePress(mic, Qt::LeftButton, {}, centre);
    // Held for 100 ms, under the limit of 160, and then watched for another 150. The 250 ms in all
    // are enough to catch a start that the release failed to call off.
    QTest::qWait(100);
    QTest::mouseRelease(mic, Qt::LeftButton, {}, centre);
    QTest::qWait(150);
    EXPECT_FALSE(speech.isRecording()) << "a press shorter than 0.16 s starts nothing";
    EXPECT_TRUE(recognizer->requests.empty());

    QTest::mousePress(mic, Qt::LeftButton, {}, centre);
    ASSERT_TRUE(UiTest::waitUntil([&] { return speech.isRecording(); }));
    EXPECT_TRUE(list->voiceOverlay()->isVisible());
    EXPECT_FALSE(list->voiceOverlay()->isTyping()) << "with a recogniser the overlay shows what is heard";
    // The number picks the recognition request. The short press made none, so this is request 0
    // and the next recording is request 1.
    recognizer->deliver(0, "明天上午十点备课，另外下午三点开会");
    QTest::mouseRelease(mic, Qt::LeftButton, {}, centre);
    // The message lists the titles of the added to-dos, one to a line, in the order spoken.
    EXPECT_EQ(takeAlert(), std::make_pair(QString("已添加 2 条待办"), QString("明天上午十点备课\n下午三点开会")));
    EXPECT_EQ(todos().list(true).size(), 2);
    EXPECT_FALSE(list->voiceOverlay()->isVisible());

    QTest::mousePress(mic, Qt::LeftButton, {}, centre);
    ASSERT_TRUE(UiTest::waitUntil([&] { return speech.isRecording(); }));
    recognizer->deliver(1, "后天值班");
    // The pointer is 70 pixels above the centre when it lets go. The words were already heard by
    // then, so only the slide keeps them out of the store.
    QTest::mouseMove(mic, centre - QPoint(0, 70));
    QTest::mouseRelease(mic, Qt::LeftButton, {}, centre - QPoint(0, 70));
    EXPECT_FALSE(speech.isRecording());
    EXPECT_EQ(todos().list(true).size(), 2) << "sliding up throws the recording away";
}

TEST_F(TodoListViewControllerTest, UtterancesWithNothingToAddSayWhy)
{
    TodoListViewController* list = openList();
    // Hands the sentence straight to the screen, past the button and the overlay, to check the
    // wording of the alerts alone.
    list->applyVoiceTodos("今天早上8点交材料");
    EXPECT_EQ(takeAlert(), std::make_pair(QString("时间已经过了"),
                                          QString("现在已经过了今天08:00，没法设到这个时间。请说明天08:00，或换一个还没过的时段。")));
    list->applyVoiceTodos("");
    EXPECT_EQ(takeAlert(), std::make_pair(QString("没听清"), QString("请再说一次。可以说：明天上午十点备课，另外下午三点开会。")));
    // The part that can be added is added, and the refusal of the other follows its title after an
    // empty line, so one bad time does not cost the whole sentence.
    list->applyVoiceTodos("批改作业，今天早上8点交材料");
    EXPECT_EQ(takeAlert().second,
              "批改作业\n\n现在已经过了今天08:00，没法设到这个时间。请说明天08:00，或换一个还没过的时段。");
    // If nothing was saved, value(0) gives an empty to-do and the checks fail, where first() would
    // not be allowed on an empty list.
    const TeacherTodo added = todos().list(true).value(0);
    EXPECT_EQ(added.dueAt, ms(2026, 3, 11, 18, 0));
    EXPECT_EQ(added.remind, TodoRemind::AtDue);
}

TEST_F(TodoListViewControllerTest, TheMicrophoneKeepsItsPlaceAcrossRestartsAndResizes)
{
    TodoListViewController* list = openList();
    FloatingCircleButton* mic = list->voiceButton();
    // In Qt right() is left plus width less one, so a gap of 16 pixels to the edge needs the
    // further 1 taken off.
    EXPECT_EQ(mic->geometry().right(), list->width() - 16 - 1);
    const QPoint start = mic->rect().center();
    QTest::mousePress(mic, Qt::LeftButton, {}, start);
    for (int step = 1; step <= 10; ++step) {
        // The two mappings cancel out, so each point is measured from where the button is now. The
        // offsets grow with every step and pull the button against the top left corner.
        QTest::mouseMove(mic, mic->mapFromGlobal(mic->mapToGlobal(start) - QPoint(100 * step, 80 * step)));
    }
    QTest::mouseRelease(mic, Qt::LeftButton, {}, mic->rect().center());
    // The place is kept as a side and a fraction of the height, so 0.0 is the top and no pixels
    // are stored.
    EXPECT_EQ(UserDefaults::standard().string(TodoVoiceFabPlace::storageKey), "left,0.0");

    navigation->pop();
    // A new screen after the pop stands for a restart: it can know the place only from what was
    // stored.
    TodoListViewController* again = openList();
    EXPECT_EQ(again->voiceButton()->geometry().left(), 16);
    EXPECT_EQ(again->voiceButton()->geometry().top(), 12);
    // Since a side and a fraction are stored, a smaller window works the position out again, and
    // at 0.0 the button stays 16 from the left and 12 from the top.
    navigation->resize(800, 600);
    QApplication::processEvents();
    EXPECT_EQ(again->voiceButton()->geometry().left(), 16);
    EXPECT_EQ(again->voiceButton()->geometry().top(), 12);

    // A missing or unreadable part takes its default, right or 0.92, on its own: "left" keeps its
    // side. A fraction above one is cut, so "left,7" gives 1.0, and anything after the second
    // comma is ignored.
    const QList<std::pair<QString, QString>> stored{
        {"", "right,0.92"}, {"left", "left,0.92"}, {"right,1", "right,1.0"}, {"left,0.5,x", "left,0.5"},
        {"up,abc", "right,0.92"}, {"left,7", "left,1.0"}};
    for (const auto& [text, normalised] : stored) {
        EXPECT_EQ(TodoVoiceFabPlace::parse(text.isEmpty() ? "right,0.92" : text).text(), normalised) << text;
    }
}
