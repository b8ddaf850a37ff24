/*
 * Works the timetable screen as a user would, with the clock fixed so that week numbers and the
 * current period are known. Lessons are put in the store first; the tests then open the screen,
 * click cells, filters and menus, and compare the texts shown. A click on a cell leads to the
 * lesson editor or to a popover of lessons, and a save goes through the store and back to the
 * grid, so both ends are checked. The grid is rebuilt when data changes, so cells have to be
 * looked up again instead of being kept across a change.
 */
#include "TimetableScreenFixture.h"
#include "platform/UserDefaults.h"
#include "timetable/SwapAssistListViewController.h"
#include "timetable/SwapStore.h"
#include "timetable/TimetableColorRow.h"
#include "timetable/TimetableGrid.h"
#include "timetable/TimetableLessonEditViewController.h"
#include "timetable/TimetablePeriodButton.h"
#include "timetable/TimetableSlotButton.h"
#include "timetable/TimetableViewController.h"
#include "ui_kit/GradeSubjectPicker.h"
#include "ui_kit/LabeledField.h"
#include "ui_kit/SegmentedControl.h"

#include <QScrollArea>
#include <QScrollBar>

namespace {

using Rule = TimetableWeekRule;

// The term starts on Monday 2025-03-03, so Wednesday 2025-03-19 lies in week 3.
class TimetableScreenTest : public TimetableScreenFixture {
protected:
    void SetUp() override
    {
        TimetableScreenFixture::SetUp();
        // The day is 16 days after the start of the term; 16 / 7 gives 2 full weeks, so it falls
        // in week 3, an odd one.
        at(QDate(2025, 3, 19), QTime(9, 0));
        TimetableSettings term = store().currentBoard().settings();
        term.termStartDate = "2025-03-03";
        store().saveSettings(term);
    }

    // Sets the time for code that reads Clock, but redraws nothing; a screen that is already open
    // needs a reload.
    static void at(const QDate& day, const QTime& time) { Clock::setFixed(QDateTime(day, time)); }

    TimetableViewController* open()
    {
        screen = new TimetableViewController;
        show(screen);
        return screen;
    }

    // The widgets of the grid on screen (a replaced grid is hidden, then deleted).
    template <typename T> QList<T*> shown(const QString& name = QString()) const
    {
        // Widgets added to a shown layout show themselves on the next turn of the event loop.
        QApplication::processEvents();
        QList<T*> result;
        for (T* widget : screen->findChildren<T*>(name)) {
            // Visibility is judged relative to the screen, so a cell still counts while another
            // screen covers the grid, but a hidden old grid does not.
            if (widget->isVisibleTo(screen)) {
                result.append(widget);
            }
        }
        return result;
    }
    QList<TimetableSlotButton*> cells() const { return shown<TimetableSlotButton>(); }
    // Finds a cell by weekday and period title, or gives null. A button without a period is
    // skipped before its title is read.
    TimetableSlotButton* cell(TimetableWeekday day, const QString& period) const
    {
        for (TimetableSlotButton* button : cells()) {
            if (button->weekday == day && button->period && button->period->title == period) {
                return button;
            }
        }
        return nullptr;
    }
    TimetablePeriodButton* periodButton(const QString& title) const
    {
        for (TimetablePeriodButton* button : shown<TimetablePeriodButton>()) {
            if (button->period && button->period->title == title) {
                return button;
            }
        }
        return nullptr;
    }
    // Index 0 shows the current week, 1 all lessons, 2 odd weeks and 3 even weeks. The click goes
    // to the middle of the segment, so it takes the same path as a real one.
    void chooseFilter(int index)
    {
        auto* filter = screen->findChild<SegmentedControl*>("timetableWeekFilter");
        QTest::mouseClick(filter, Qt::LeftButton, {}, filter->segmentRect(index).center());
    }
    void openBoardMenu() { QTest::mouseClick(nav->titleView(), Qt::LeftButton); }
    // Null when another screen is on top, so checking the result also tells whether the editor
    // opened or closed.
    TimetableLessonEditViewController* editor() const
    {
        return qobject_cast<TimetableLessonEditViewController*>(top());
    }
    // Searches the top screen alone; with the editor open, the widgets of the grid beneath are not
    // found.
    template <typename T> T* field(const QString& name) const { return top()->findChild<T*>(name); }

    TimetableViewController* screen = nullptr;
};

} // namespace

TEST_F(TimetableScreenTest, OpensOnTheCurrentBoardOrExplainsWhyNot)
{
    switchToNewClass("新班");
    open();
    EXPECT_EQ(barTitle(), "班级课表 ▾");
    // Opening the screen on a new class finds two boards.
    EXPECT_EQ(store().listBoards().size(), 2);

    UserDefaults::standard().setValue(ClassStore::currentClassKey, "");
    screen->reload();
    // With no board to show, the bar falls back to a general title, and a hint takes the place of
    // the grid.
    EXPECT_EQ(barTitle(), "课程表 ▾");
    ASSERT_EQ(shown<QLabel>("timetableEmptyLabel").size(), 1);
    EXPECT_EQ(shown<QLabel>("timetableEmptyLabel").first()->text(),
              "还没有课程表。点右上角「设置」开始配置。");
    EXPECT_TRUE(cells().isEmpty());
    // Events are handled first so that an alert waiting in the queue would be on screen by now;
    // the hint alone should explain the state.
    QApplication::processEvents();
    EXPECT_EQ(UiTest::visibleMessageBox(), nullptr);
}

TEST_F(TimetableScreenTest, BannerTodayLineAndSwapLink)
{
    // An odd-week lesson on a Wednesday is on today, in week 3. Classroom and teacher are set so
    // that the today line has to join them.
    TimetableLesson odd = lessonAt(TimetableWeekday::Wednesday, "第1节", "chinese", Rule::Odd);
    odd.classroom = "301";
    odd.teacher = "王老师";
    store().saveLesson(odd, false);
    // Falls on a Tuesday in even weeks, so it is absent from today and also from Tuesday 18 March,
    // which lies in week 3.
    savedLesson(TimetableWeekday::Tuesday, "第2节", "math", Rule::Even);
    open();
    EXPECT_EQ(screen->weekBanner()->text(), "本学期第 3 周（单周）· 共 20 周");
    EXPECT_EQ(screen->todayLabel()->text(), "第1节 08:00  语文 [单]  301 · 王老师");
    EXPECT_EQ(screen->swapLink()->text(), "临时调课、代课请用「调课助手」 →");

    // 12 March is 9 days into the term, hence week 2, where the odd lesson is off. 22 March is a
    // Saturday and gets the weekend text. The totals also show the limits: 0 weeks reads as 20,
    // and 50 is cut to 40.
    const struct {
        QDate day;
        int totalWeeks;
        const char* banner;
        const char* today;
    } days[] = {
        {QDate(2025, 3, 12), 20, "本学期第 2 周（双周）· 共 20 周", "周三本周还没有排课，点下面格子添加。"},
        {QDate(2025, 3, 18), 0, "本学期第 3 周（单周）· 共 20 周", "周二本周还没有排课，点下面格子添加。"},
        {QDate(2025, 3, 22), 50, "本学期第 3 周（单周）· 共 40 周", "今天是周末，没有排课。"},
    };
    for (const auto& d : days) {
        at(d.day, QTime(9, 0));
        // Written with SQL to bring totals outside the normal range to the screen, which is then
        // reloaded because the store knows nothing of the change.
        db().execute("UPDATE timetable_boards SET total_weeks = ?", {SQLiteValue::integer(d.totalWeeks)});
        screen->reload();
        EXPECT_EQ(screen->weekBanner()->text(), QString::fromUtf8(d.banner));
        EXPECT_EQ(screen->todayLabel()->text(), QString::fromUtf8(d.today));
    }

    at(QDate(2025, 3, 19), QTime(9, 0));
    SwapChange change = SwapChange::blank(SwapKind::Swap);
    // The swap leaves from yesterday and arrives today, which is enough to count for today. The
    // cancellation below is dated tomorrow and does not count, so the link says 1.
    change.fromDate = "2025-03-18";
    change.fromPeriodId = periodTitled("第2节").localId;
    change.toDate = "2025-03-19";
    change.toPeriodId = periodTitled("第3节").localId;
    SwapStore::shared().save(change, false);
    change = SwapChange::blank(SwapKind::Cancel);
    change.fromDate = "2025-03-20";
    change.fromPeriodId = periodTitled("第2节").localId;
    SwapStore::shared().save(change, false);
    // No reload is called here: the link has to follow the saved changes by itself.
    EXPECT_EQ(screen->swapLink()->text(), "今天有 1 条调课，去调课助手复制通知 →");
    QTest::mouseClick(screen->swapLink(), Qt::LeftButton);
    EXPECT_NE(qobject_cast<SwapAssistListViewController*>(top()), nullptr);
}

TEST_F(TimetableScreenTest, GridColumnsTodayTintAndPeriodInProgress)
{
    open();
    for (const int days : {5, 6, 7}) {
        // Saving the number of days is enough to redraw the grid; the test does not reload it.
        store().saveWeekdayCount(days);
        // Today's header carries a name of its own, gridTodayHeader, so the ordinary headers are
        // one fewer than the days.
        EXPECT_EQ(shown<QLabel>("gridDayHeader").size() + 1, days);
        // Twelve default periods give one cell each per day, so 5 days make 60 cells.
        EXPECT_EQ(cells().size(), 12 * days);
    }
    ASSERT_EQ(shown<QLabel>("gridTodayHeader").size(), 1);
    EXPECT_EQ(shown<QLabel>("gridTodayHeader").first()->text(), "三");
    EXPECT_EQ(cell(TimetableWeekday::Wednesday, "第1节")->fillColor(), TimetableGrid::todayTint());
    EXPECT_NE(cell(TimetableWeekday::Thursday, "第1节")->fillColor(), TimetableGrid::todayTint());

    // 第1节 runs 08:00–08:40. The start belongs to the period and the end does not, so the stronger
    // tint shows at 8:00 and 8:39 but not at 7:59 or 8:40.
    const struct {
        QTime time;
        double alpha;
    } moments[] = {{QTime(7, 59), 0.1}, {QTime(8, 0), 0.2}, {QTime(8, 39), 0.2}, {QTime(8, 40), 0.1}};
    for (const auto& m : moments) {
        at(QDate(2025, 3, 19), m.time);
        screen->reload();
        // The small tolerance allows for the rounding of a stored alpha value.
        EXPECT_NEAR(periodButton("第1节")->fillColor().alphaF(), m.alpha, 0.01)
            << m.time.toString().toStdString();
    }

    store().restoreDefaultPeriods();
    // The loop runs over the list as it was fetched once, so deleting periods does not disturb it.
    for (const TimetablePeriod& period : store().listPeriods(store().currentBoard().localId)) {
        store().deletePeriod(period.localId);
    }
    EXPECT_TRUE(cells().isEmpty());
    ASSERT_EQ(shown<QLabel>("gridNoPeriodsLabel").size(), 1);
    EXPECT_EQ(shown<QLabel>("gridNoPeriodsLabel").first()->text(), "还没有节次，请先点右上角「设置」添加。");
}

TEST_F(TimetableScreenTest, WeekFiltersChooseTheLinesOfACell)
{
    savedLesson(TimetableWeekday::Monday, "第1节", "chinese", Rule::Odd);
    savedLesson(TimetableWeekday::Monday, "第1节", "math", Rule::Even);
    savedLesson(TimetableWeekday::Tuesday, "第1节", "chinese", Rule::Custom, "1,3,5-8");
    // Four week lists without a common week fill one slot over all 20 weeks.
    for (const char* weeks : {"1-5", "6-10", "11-15", "16-20"}) {
        savedLesson(TimetableWeekday::Friday, "第2节", "english", Rule::Custom, weeks);
    }
    open();
    // The list 1,3,5-8 contains week 3 as well as odd and even weeks, so Tuesday shows under each
    // filter. On Monday the odd lesson shows for week 3 and for odd weeks, the even one for even
    // weeks, and both under filter 1.
    const struct {
        int filter;
        const char* monday;
        const char* tuesday;
    } filters[] = {
        {0, "语文·单", "语文·1,3,5,6,7,8"},
        {1, "语文·单\n数学·双", "语文·1,3,5,6,7,8"},
        {2, "语文·单", "语文·1,3,5,6,7,8"},
        {3, "数学·双", "语文·1,3,5,6,7,8"},
    };
    for (const auto& f : filters) {
        chooseFilter(f.filter);
        EXPECT_EQ(cell(TimetableWeekday::Monday, "第1节")->text(), QString::fromUtf8(f.monday)) << f.filter;
        EXPECT_EQ(cell(TimetableWeekday::Tuesday, "第1节")->text(), QString::fromUtf8(f.tuesday)) << f.filter;
    }
    // The even filter is still on, and each of the four ranges holds an even week, so all four
    // lessons match. The text stops at three lines, while the button keeps all four lessons for
    // the choice on a click.
    EXPECT_EQ(cell(TimetableWeekday::Friday, "第2节")->text().count('\n'), 2);
    EXPECT_EQ(cell(TimetableWeekday::Friday, "第2节")->lessons.size(), 4);

    // The filter re-renders what was loaded; it does not read the store.
    db().execute("DELETE FROM timetable_lessons");
    // The rows are gone, but the text is unchanged because the filter works on the loaded
    // snapshot.
    chooseFilter(0);
    EXPECT_EQ(cell(TimetableWeekday::Monday, "第1节")->text(), "语文·单");
}

TEST_F(TimetableScreenTest, SlotsOpenTheEditorOrAChoiceOfLessons)
{
    savedLesson(TimetableWeekday::Monday, "第1节", "math");
    for (const char* weeks : {"1-5", "6-10", "11-15", "16-20"}) {
        savedLesson(TimetableWeekday::Wednesday, "第2节", "english", Rule::Custom, weeks);
    }
    open();
    // An empty cell opens a new lesson with day and period taken from the cell, and the rule set
    // to every week.
    QTest::mouseClick(cell(TimetableWeekday::Thursday, "第3节"), Qt::LeftButton);
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(barTitle(), "添加课程");
    EXPECT_EQ(field<LabeledOptionField>("lessonWeekdayField")->selectedValue(), "周四");
    EXPECT_EQ(field<LabeledOptionField>("lessonPeriodField")->selectedValue(), "第3节  09:50–10:30");
    EXPECT_EQ(field<LabeledOptionField>("lessonWeekRuleField")->selectedValue(), "每周");
    EXPECT_EQ(field<GradeSubjectPicker>("lessonSubjectPicker")->selectedSubject(), Subject::chinese());
    EXPECT_EQ(field<TimetableColorRow>("colorRow")->selectedIndex(), 0);
    nav->pop();

    // A cell with a single lesson opens that lesson directly, without a popover.
    QTest::mouseClick(cell(TimetableWeekday::Monday, "第1节"), Qt::LeftButton);
    EXPECT_EQ(barTitle(), "编辑课程");
    nav->pop();

    // In week 3 only the lesson of weeks 1-5 applies, so all lessons have to be shown before the
    // cell holds several to choose from.
    chooseFilter(1);
    QTest::mouseClick(cell(TimetableWeekday::Wednesday, "第2节"), Qt::LeftButton);
    EXPECT_EQ(popoverTitle(), "周三 第2节");
    // One row for each lesson with its weeks written out, then the row to add another and the one
    // to cancel.
    EXPECT_EQ(popoverRows(), (QStringList{"英语（1,2,3,4,5）", "英语（6,7,8,9,10）", "英语（11,12,13,14,15）",
                                          "英语（16,17,18,19,20）", "再加一门（其他周次）", "取消"}));
    pickPopoverRow("再加一门（其他周次）");
    ASSERT_NE(editor(), nullptr);
    EXPECT_TRUE(editor()->isNew());
    // In a slot that is already used the new lesson starts on odd weeks, not on every week, which
    // would clash with any lesson there.
    EXPECT_EQ(field<LabeledOptionField>("lessonWeekRuleField")->selectedValue(), "单周");
}

// A cell reached with the keys opens on Enter as on Space.
TEST_F(TimetableScreenTest, EnterOrSpaceOnAFocusedCellOpensIt)
{
    savedLesson(TimetableWeekday::Monday, "第1节", "math");
    open();
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        // Looked up afresh in each round, as the grid may have been rebuilt since the last one.
        TimetableSlotButton* slot = cell(TimetableWeekday::Monday, "第1节");
        slot->setFocus(Qt::TabFocusReason);
        QTest::keyClick(slot, key);
        ASSERT_NE(editor(), nullptr) << key;
        EXPECT_EQ(barTitle(), "编辑课程") << key;
        // Goes back to the grid so that the next key starts from the same state.
        nav->pop();
    }
}

TEST_F(TimetableScreenTest, BoardMenuSwitchesCreatesRenamesAndDeletes)
{
    open();
    openBoardMenu();
    EXPECT_EQ(popoverTitle(), "切换课表");
    // The tick marks the current board. The class board offers no row for deleting, unlike the
    // custom board made below.
    EXPECT_EQ(popoverRows(),
              (QStringList{"班级课表 ✓", "个人课表", "新建课表…", "重命名「班级课表」", "取消"}));
    pickPopoverRow("新建课表…");
    answerPrompt("期中课表");
    // A newly created board becomes the current one at once.
    EXPECT_EQ(barTitle(), "期中课表 ▾");

    openBoardMenu();
    // Skips the first three rows, which are the boards themselves, now that there are three.
    EXPECT_EQ(popoverRows().mid(3),
              (QStringList{"新建课表…", "重命名「期中课表」", "删除「期中课表」", "取消"}));
    pickPopoverRow("重命名「期中课表」");
    answerPrompt("  ");
    // The refusal appears as an alert over the prompt, and the old title stays in the bar.
    EXPECT_EQ(answerAlert(), (QStringList{"无法重命名", "请填写课表名称"}));
    EXPECT_EQ(barTitle(), "期中课表 ▾");
    // The prompt keeps the blank name until 取消.
    auto* refused = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->findChild<QLineEdit*>("textPromptField")->text(), "  ");
    // Closes the prompt, which is modal and would otherwise keep the clicks below from reaching
    // the menu.
    refused->reject();

    openBoardMenu();
    pickPopoverRow("删除「期中课表」");
    EXPECT_EQ(answerAlert("删除"),
              (QStringList{"删除课表", "将删除「期中课表」及其全部节次与课程，且不可恢复。"}));
    // With the current board deleted, the screen goes back to the class board.
    EXPECT_EQ(barTitle(), "班级课表 ▾");

    openBoardMenu();
    pickPopoverRow("个人课表");
    EXPECT_EQ(barTitle(), "个人课表 ▾");
}

TEST_F(TimetableScreenTest, LessonEditorSavesThroughTheStore)
{
    savedLesson(TimetableWeekday::Monday, "第1节", "math", Rule::Even);
    open();
    // A 5-day board offers Monday to Friday only.
    QTest::mouseClick(cell(TimetableWeekday::Monday, "第2节"), Qt::LeftButton);
    EXPECT_EQ(field<LabeledOptionField>("lessonWeekdayField")->options(),
              (QStringList{"周一", "周二", "周三", "周四", "周五"}));
    // The field for custom weeks stays hidden until the custom rule is picked.
    EXPECT_FALSE(field<LabeledField>("lessonWeekCustomField")->isVisibleTo(top()));
    pickOption(field<LabeledOptionField>("lessonWeekRuleField"), "自定义周次");
    EXPECT_TRUE(field<LabeledField>("lessonWeekCustomField")->isVisibleTo(top()));

    // A null in stored marks input that must be refused. The second entry has a full-width comma
    // and a range written backwards: 8-5 is read as 5 to 8, and 2 is sorted in front, giving
    // 2,5,6,7,8.
    const struct {
        const char* weeks;
        const char* stored;
    } lists[] = {{"0, x", nullptr}, {"8-5，2", "2,5,6,7,8"}};
    for (const auto& l : lists) {
        field<LabeledField>("lessonWeekCustomField")->textField()->setText(QString::fromUtf8(l.weeks));
        field<LabeledField>("lessonClassroomField")->textField()->setText("   ");
        press(top(), "lessonSaveButton");
        if (!l.stored) {
            EXPECT_EQ(answerAlert(), (QStringList{"无法保存", "自定义周次请填写如 1,3,5-8"}));
            // The editor stays open after the refusal, so the next round types into the same form.
            EXPECT_NE(editor(), nullptr);
        }
    }
    // The editor may close after the click has returned, so the test waits for the grid to be on
    // top.
    ASSERT_TRUE(UiTest::waitUntil([&] { return top() == screen; }));
    const QList<TimetableLesson> saved =
        store().lessonsAt(TimetableWeekday::Monday, periodTitled("第2节").localId);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.first().weekCustom, std::optional<QString>("2,5,6,7,8"));
    // A classroom of spaces is stored as no value at all.
    EXPECT_EQ(saved.first().classroom, std::nullopt);
    // Week 3 is not among its weeks: the grid shows it under 全部.
    EXPECT_EQ(cell(TimetableWeekday::Monday, "第2节")->text(), "+");
    chooseFilter(1);
    EXPECT_EQ(cell(TimetableWeekday::Monday, "第2节")->text(), "语文·2,5,6,7,8");
    chooseFilter(0);

    // The even-week lesson is hidden in week 3: the slot offers a new lesson,
    // which may not take every week, but fits in odd weeks.
    QTest::mouseClick(cell(TimetableWeekday::Monday, "第1节"), Qt::LeftButton);
    ASSERT_NE(editor(), nullptr);
    EXPECT_TRUE(editor()->isNew());
    // The form starts with every week, which includes the even weeks of the stored math lesson, so
    // the save is refused.
    press(top(), "lessonSaveButton");
    EXPECT_EQ(answerAlert(), (QStringList{"无法保存", "该节次在所选周次已有课程，请改周次或编辑已有课程"}));
    ASSERT_NE(editor(), nullptr);
    pickOption(field<LabeledOptionField>("lessonWeekRuleField"), "单周");
    press(top(), "lessonSaveButton");
    ASSERT_TRUE(UiTest::waitUntil([&] { return top() == screen; }));
    // Odd and even weeks do not meet, so both lessons now stand in the slot.
    EXPECT_EQ(store().lessonsAt(TimetableWeekday::Monday, periodTitled("第1节").localId).size(), 2);
}

// In the smallest window the lesson editor runs below the fold: it opens
// with the keys on the subject (the slot fills in day, period and weeks), and
// a field she types into is scrolled into view.
TEST_F(TimetableScreenTest, LessonEditorStartsOnTheSubjectAndKeepsTheTypedFieldInView)
{
    // A lesson of its own weeks, whose list stands above the subject
    savedLesson(TimetableWeekday::Thursday, "第3节", "music", Rule::Custom, "1-8");
    window->resize(800, 520);
    open();
    nav->resize(window->size());
    // A widget gets the keyboard focus only in an active window, so the focus checks below depend
    // on this.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // True when the whole widget lies inside the visible part of the form. Its rectangle is mapped
    // to the viewport first, so the answer changes with scrolling.
    const auto shownWhole = [this](const QWidget* widget) {
        const QWidget* page = top()->findChild<QScrollArea*>("formScroll")->viewport();
        return page->rect().contains(QRect(widget->mapTo(page, QPoint(0, 0)), widget->size()));
    };

    QTest::mouseClick(cell(TimetableWeekday::Thursday, "第3节"), Qt::LeftButton);
    ASSERT_NE(editor(), nullptr);
    QWidget* subject = field<GradeSubjectPicker>("lessonSubjectPicker")->subjectField()->desktopBox();
    // The focus may arrive after the click has returned, so it is waited for.
    ASSERT_TRUE(UiTest::waitUntil([&] { return QApplication::focusWidget() == subject; }));
    EXPECT_TRUE(shownWhole(subject));

    // A click left the keys in 教室, then the wheel took the page back up
    QLineEdit* classroom = field<LabeledField>("lessonClassroomField")->textField();
    classroom->setFocus(Qt::MouseFocusReason);
    auto* page = top()->findChild<QScrollArea*>("formScroll");
    page->verticalScrollBar()->setValue(0);
    // Makes sure the field is out of sight before typing; otherwise the check after it would prove
    // nothing.
    ASSERT_FALSE(shownWhole(classroom));
    QTest::keyClicks(classroom, "A");
    EXPECT_TRUE(shownWhole(classroom));
    // The key that scrolled the field into view must also have been typed into it.
    EXPECT_EQ(classroom->text(), "A");
}

TEST_F(TimetableScreenTest, LessonEditorDeletesAfterAsking)
{
    savedLesson(TimetableWeekday::Thursday, "第4节", "music");
    open();
    QTest::mouseClick(cell(TimetableWeekday::Thursday, "第4节"), Qt::LeftButton);
    // The delete button sits in the navigation bar and not in the form, hence pressBar.
    pressBar("lessonDeleteButton");
    // Nothing is deleted before this question is answered with 删除.
    EXPECT_EQ(answerAlert("删除"), (QStringList{"删除课程", "从课程表中移除这节课。"}));
    ASSERT_TRUE(UiTest::waitUntil([&] { return top() == screen; }));
    // The plus sign marks an empty slot, so the grid was redrawn after the deletion.
    EXPECT_EQ(cell(TimetableWeekday::Thursday, "第4节")->text(), "+");
}
