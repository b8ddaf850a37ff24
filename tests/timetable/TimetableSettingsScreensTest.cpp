/*
 * Drives the timetable settings, period editor and term settings screens with simulated clicks and
 * keys, then compares what they show with what the store holds. The tests share a fixture that
 * fixes the clock and keeps a pointer to the open settings screen. The helpers for rows, remove
 * buttons and the day control read that pointer, so openSettings must run before them. The helpers
 * for counts and times go straight to the store, which lets a test tell a changed screen from a
 * changed record.
 */
#include "TimetableScreenFixture.h"
#include "platform/UserDefaults.h"
#include "timetable/TimetablePeriodButton.h"
#include "timetable/TimetablePeriodCell.h"
#include "timetable/TimetablePeriodEditViewController.h"
#include "timetable/TimetableSettingsViewController.h"
#include "timetable/TimetableTermSettingsViewController.h"
#include "timetable/TimetableColorRow.h"
#include "timetable/TimetableViewController.h"
#include "ui_kit/LabeledDateField.h"
#include "ui_kit/LabeledField.h"
#include "ui_kit/LabeledTimeField.h"
#include "ui_kit/SegmentedControl.h"

namespace {

// The settings pointer is null until openSettings runs. Tests that show just an editor or the term
// screen leave it null and must keep away from rows, clickRemove and chooseDays.
class TimetableSettingsScreensTest : public TimetableScreenFixture {
protected:
    void SetUp() override
    {
        TimetableScreenFixture::SetUp();
        // A fixed clock keeps values worked out from today's date the same on every run. The term
        // settings test replaces it with dates of its own.
        Clock::setFixed(QDateTime(QDate(2025, 3, 19), QTime(9, 0)));
    }

    TimetableSettingsViewController* openSettings()
    {
        settings = new TimetableSettingsViewController;
        show(settings);
        return settings;
    }
    // Reads the text of the cell widgets, so it reports what is on screen, not what is stored. The
    // cast is not checked: each list row must carry a TimetablePeriodCell.
    QStringList rows() const
    {
        QStringList texts;
        QListWidget* list = settings->tableView();
        for (int row = 0; row < list->count(); ++row) {
            texts.append(
                qobject_cast<TimetablePeriodCell*>(list->itemWidget(list->item(row)))->textLabel()->text());
        }
        return texts;
    }
    // The row is the zero-based position at the time of the call. After a removal the same number
    // means the period that moved up, so callers count again from the current list.
    void clickRemove(int row)
    {
        QListWidget* list = settings->tableView();
        QTest::mouseClick(
            qobject_cast<TimetablePeriodCell*>(list->itemWidget(list->item(row)))->deleteButton(),
            Qt::LeftButton);
    }
    int periodCount() { return int(store().listPeriods(store().currentBoard().localId).size()); }
    int lessonCount() { return int(store().listLessons(store().currentBoard().localId).size()); }
    // Takes a segment index, not a number of days: 0 stands for five days, 1 for six and 2 for
    // seven.
    void chooseDays(int index)
    {
        SegmentedControl* days = settings->daysControl();
        QTest::mouseClick(days, Qt::LeftButton, {}, days->segmentRect(index).center());
    }
    // Lists the stored periods in store order, with one space between title and times. The cells
    // that rows reads use four spaces, so the two results can't be compared directly.
    QStringList periodTimes()
    {
        QStringList shown;
        for (const TimetablePeriod& period : store().listPeriods(store().currentBoard().localId)) {
            shown.append(period.title + " " + period.startTime + "–" + period.endTime);
        }
        return shown;
    }
    // Sets both times and presses save, but answers no question that follows; the caller must do
    // that. A time that should stay as it is has to be passed with its present value.
    void editPeriod(const QString& title, const QString& start, const QString& end)
    {
        show(new TimetablePeriodEditViewController(periodTitled(title), title));
        top()->findChild<LabeledTimeField*>("periodStartField")->setTimeString(start);
        top()->findChild<LabeledTimeField*>("periodEndField")->setTimeString(end);
        press(top(), "periodSaveButton");
    }

    TimetableSettingsViewController* settings = nullptr;
};

} // namespace

TEST_F(TimetableSettingsScreensTest, ShowsDaysAndPeriodsAndOpensEditors)
{
    openSettings();
    EXPECT_EQ(barTitle(), "课表设置");
    // The count is written with SQL so that values without a segment of their own, 0 and 3, can be
    // tried too; they fall back to the first segment. The first element names std::pair so that
    // the type of the whole list can be deduced from it.
    for (const auto& [stored, segment] : {std::pair{0, 0}, {3, 0}, {5, 0}, {6, 1}, {7, 2}}) {
        db().execute("UPDATE timetable_boards SET weekday_count = ?", {SQLiteValue::integer(stored)});
        settings->reload();
        EXPECT_EQ(settings->daysControl()->selectedIndex(), segment) << stored;
    }
    EXPECT_EQ(rows().first(), "早读    07:30–08:00");
    EXPECT_EQ(rows().size(), 12);

    pressBar("periodAddButton");
    EXPECT_EQ(barTitle(), "添加节次");
    // The suggested number is the period count plus one, not the highest numbered title plus one:
    // 12 periods give 13 although the numbered defaults end at 第8节. With no periods left it starts
    // at 1 again, as checked at the end of this test.
    EXPECT_EQ(top()->findChild<LabeledField*>("periodTitleField")->textField()->text(), "第13节");
    nav->pop();
    QListWidget* list = settings->tableView();
    // visualItemRect answers in viewport coordinates, so the click has to go to the viewport and
    // not to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(barTitle(), "编辑节次");
    nav->pop();
    pressBar("termSettingsButton");
    EXPECT_EQ(barTitle(), "大小周设置");
    nav->pop();

    store().restoreDefaultPeriods();
    for (const TimetablePeriod& period : store().listPeriods(store().currentBoard().localId)) {
        store().deletePeriod(period.localId);
    }
    // The periods were deleted through the store and reload was not called here, so the open list
    // has to follow the store by itself.
    EXPECT_TRUE(rows().isEmpty());
    pressBar("periodAddButton");
    EXPECT_EQ(top()->findChild<LabeledField*>("periodTitleField")->textField()->text(), "第1节");
}

// The colour row of the period editor is one Tab stop between the end time
// and "保存"; the arrow keys move between its chips and Enter picks one.
TEST_F(TimetableSettingsScreensTest, ThePeriodColourRowIsOneTabStopWithTheArrowKeysInside)
{
    show(new TimetablePeriodEditViewController(periodTitled("第1节"), "第1节"));
    auto* colors = top()->findChild<TimetableColorRow*>("colorRow");
    ASSERT_NE(colors, nullptr);
    // The field is a container; the box inside it is the widget that takes the focus, so the Tab
    // walk starts and ends there.
    QWidget* endBox = top()->findChild<LabeledTimeField*>("periodEndField")->findChild<QWidget*>("timeValueBox");
    ASSERT_NE(endBox, nullptr);
    endBox->setFocus(Qt::TabFocusReason);

    QTest::keyClick(endBox, Qt::Key_Tab);
    QWidget* chip = QApplication::focusWidget();
    ASSERT_TRUE(chip && colors->isAncestorOf(chip));
    // Focus enters on the first chip, so two steps to the right go 0, 1, 2 and Enter picks palette
    // entry 2. Later keys are sent to whichever widget has the focus by then, because each arrow
    // moves it.
    QTest::keyClick(chip, Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(colors->selected(), TimetablePeriod::colorPalette().at(2).rgb);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), top()->findChild<QWidget*>("periodSaveButton"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), colors->chip(2)) << "Shift+Tab comes back to the chosen chip";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), endBox);

    press(top(), "periodSaveButton");
    // The earlier check read the row widget; this one reads the period back from the store, so it
    // also covers the save.
    EXPECT_EQ(periodTitled("第1节").colorHex, TimetablePeriod::colorPalette().at(2).rgb);
}

TEST_F(TimetableSettingsScreensTest, DeletesReordersRestoresAndClears)
{
    savedLesson(TimetableWeekday::Monday, "午餐");
    savedLesson(TimetableWeekday::Monday, "第1节");
    openSettings();
    QListWidget* list = settings->tableView();
    // Row 5 is 午餐, after 早读 and the first four numbered periods. It holds one of the two lessons,
    // so one must be left afterwards.
    clickRemove(5);
    // answerAlert takes the button to press and returns the texts of the alert, title first, so
    // value(0) is the title.
    EXPECT_EQ(answerAlert("删除").value(0), "删除这个节次？");
    EXPECT_FALSE(rows().join(",").contains("午餐"));
    EXPECT_EQ(store().listLessons(store().currentBoard().localId).size(), 1);
    EXPECT_EQ(store().listPeriods(store().currentBoard().localId).last().sortOrder, 11);

    // A drag: the first row lands third.
    ASSERT_TRUE(list->model()->moveRow(QModelIndex(), 0, QModelIndex(), 3));
    // moveRow takes the place before which the row is put, counted before the move. Moving row 0
    // to 3 therefore ends at index 2. Each period keeps its own times, so 早读 at 07:30 now stands
    // after 第2节 at 08:50: the order is the teacher's, not that of the clock.
    const QStringList moved{"第1节 08:00–08:40", "第2节 08:50–09:30", "早读 07:30–08:00"};
    // The store is polled, because the new order need not have reached it when moveRow returns.
    EXPECT_TRUE(UiTest::waitUntil([&] { return periodTimes().mid(0, 3) == moved; }));
    EXPECT_EQ(rows().value(2), "早读    07:30–08:00");

    press(settings, "clearLessonsButton");
    EXPECT_EQ(answerAlert("清空"), (QStringList{"清空全部课程", "节次时间保留，只删除已排的课。"}));
    EXPECT_TRUE(store().listLessons(store().currentBoard().localId).isEmpty());
    // Clearing takes the lessons alone; the eleven periods left after the earlier removal are
    // still there.
    EXPECT_EQ(rows().size(), 11);

    // A new lesson is needed here to show that restoring the periods also empties the timetable,
    // since the clearing above left none.
    savedLesson(TimetableWeekday::Tuesday, "第2节");
    press(settings, "restorePeriodsButton");
    EXPECT_EQ(answerAlert("恢复").value(0), "恢复默认节次");
    EXPECT_EQ(periodTimes(), (QStringList{"早读 07:30–08:00", "第1节 08:00–08:40", "第2节 08:50–09:30",
                                          "第3节 09:50–10:30", "第4节 10:40–11:20", "午餐 11:20–12:00",
                                          "午休 12:00–14:00", "第5节 14:00–14:40", "第6节 14:50–15:30",
                                          "第7节 15:40–16:20", "第8节 16:30–17:10", "课后延时 17:10–18:00"}));
    EXPECT_TRUE(store().listLessons(store().currentBoard().localId).isEmpty());
}

// The ⊖ takes an empty period at once but asks before lessons go with one;
// the Delete key asks in any case.
TEST_F(TimetableSettingsScreensTest, APeriodsLessonsGoOnlyAfterTheTeacherSaysSo)
{
    savedLesson(TimetableWeekday::Monday, "第1节");
    savedLesson(TimetableWeekday::Friday, "第1节", "math");
    savedLesson(TimetableWeekday::Monday, "第2节");
    openSettings();

    // Row 1 is 第1节, with lessons on Monday and Friday, hence the 2 in the question. Cancelling
    // must leave all 12 periods and 3 lessons; confirming takes one period and two lessons.
    clickRemove(1);
    EXPECT_EQ(answerAlert("取消"),
              (QStringList{"删除这个节次？", "第1节已排的 2 节课会一并删除，且不可恢复。"}));
    EXPECT_EQ(periodCount(), 12);
    EXPECT_EQ(lessonCount(), 3);
    clickRemove(1);
    answerAlert("删除");
    EXPECT_EQ(periodCount(), 11);
    EXPECT_EQ(lessonCount(), 1);

    // Row 0 is 早读, which has no lessons, so it goes without a message box and 第2节 becomes the
    // first row.
    clickRemove(0);
    EXPECT_EQ(UiTest::visibleMessageBox(), nullptr);
    EXPECT_EQ(rows().first(), "第2节    08:50–09:30");

    QListWidget* list = settings->tableView();
    // With 第2节 and 第3节 now in rows 0 and 1, both wordings are covered: a period without lessons is
    // named with its times, one with lessons by how many would go. Row 0 comes last because the
    // key press after the loop relies on it still being current.
    for (const auto& [row, question] :
         {std::pair{1, QStringList{"删除这个节次？", "第3节 09:50–10:30"}},
          {0, QStringList{"删除这个节次？", "第2节已排的 1 节课会一并删除，且不可恢复。"}}}) {
        list->setCurrentRow(row);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Delete);
        EXPECT_EQ(answerAlert("取消"), question);
        EXPECT_EQ(periodCount(), 10);
    }
    // The cancelled question left 第2节 current and the list focused, so this press asks about the
    // same period again and its last lesson goes with it.
    QTest::keyClick(list, Qt::Key_Delete);
    answerAlert("删除");
    EXPECT_EQ(rows().first(), "第3节    09:50–10:30");
    EXPECT_EQ(lessonCount(), 0);
}

// A double click on a period's ⊖ removes that period only: the second click
// lands on the ⊖ of the period that moved up under the pointer and does
// nothing there, nor does the third of a triple click. A period with
// lessons, in whatever weeks, still asks.
TEST_F(TimetableSettingsScreensTest, ADoubleClickOnAPeriodsRemoveButtonRemovesThatPeriodOnly)
{
    // Three lessons share one period under different week rules. The question must count all 3,
    // whichever week the clock is in.
    savedLesson(TimetableWeekday::Monday, "第4节", "math", TimetableWeekRule::Odd);
    savedLesson(TimetableWeekday::Monday, "第4节", "chinese", TimetableWeekRule::Even);
    savedLesson(TimetableWeekday::Friday, "第4节", "english", TimetableWeekRule::Custom, "3,5-7");
    openSettings();
    QListWidget* list = settings->tableView();
    // Looks the button up afresh on each call, since a removal changes which cell stands at a
    // given row.
    const auto removeButton = [list](int row) {
        return qobject_cast<TimetablePeriodCell*>(list->itemWidget(list->item(row)))->deleteButton();
    };

    // Both rounds aim at row 2: once 第2节 is gone, 第3nodes has moved up into its place. One period
    // per double click takes the count from 12 to 10.
    for (const QString& removed : {QStringLiteral("第2节"), QStringLiteral("第3节")}) {
        ASSERT_TRUE(rows().value(2).startsWith(removed));
        QToolButton* remove = removeButton(2);
        UiTest::doubleClickInPlace(remove, remove->rect().center());
        EXPECT_EQ(UiTest::visibleMessageBox(), nullptr) << removed.toStdString();
        EXPECT_FALSE(rows().join(",").contains(removed));
    }
    EXPECT_EQ(periodCount(), 10);
    EXPECT_TRUE(rows().value(2).startsWith("第4节"));

    clickRemove(2);
    EXPECT_EQ(answerAlert("取消"),
              (QStringList{"删除这个节次？", "第4节已排的 3 节课会一并删除，且不可恢复。"}));
    EXPECT_EQ(periodCount(), 10);
    EXPECT_EQ(lessonCount(), 3);

    // Three clicks on the first row, a period without lessons, must remove it alone: the count
    // goes from 10 to 9 and the former second row is now first.
    const QString first = rows().value(0);
    const QString second = rows().value(1);
    QToolButton* remove = removeButton(0);
    UiTest::clicksInPlace(remove, remove->rect().center(), 3);
    EXPECT_EQ(periodCount(), 9);
    EXPECT_FALSE(rows().contains(first));
    EXPECT_EQ(rows().value(0), second);
}

// A ⊖ reached with Tab is the period the keys act on: Delete there names that
// period, and Enter opens it, whatever row was chosen before.
TEST_F(TimetableSettingsScreensTest, TheKeysActOnThePeriodWhoseButtonHasTheRing)
{
    savedLesson(TimetableWeekday::Monday, "第1节");
    openSettings();
    QListWidget* list = settings->tableView();
    // The current row and the focused button differ on purpose, 0 against 1, so an answer about 早读
    // would show that the key followed the row.
    list->setCurrentRow(0);
    QToolButton* second = qobject_cast<TimetablePeriodCell*>(list->itemWidget(list->item(1)))->deleteButton();
    second->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(second->hasFocus());

    QTest::keyClick(second, Qt::Key_Delete);
    EXPECT_EQ(answerAlert("取消"),
              (QStringList{"删除这个节次？", "第1节已排的 1 节课会一并删除，且不可恢复。"}));
    EXPECT_EQ(periodCount(), 12);

    // Cancelling kept the period, so the same button is still there to receive Enter.
    QTest::keyClick(second, Qt::Key_Return);
    ASSERT_NE(qobject_cast<TimetablePeriodEditViewController*>(top()), nullptr);
    EXPECT_EQ(top()->findChild<LabeledField*>("periodTitleField")->textField()->text(), "第1节");
}

TEST_F(TimetableSettingsScreensTest, FewerDaysAskBeforeTheWeekendLessonsGo)
{
    // The week must have seven days before the screen opens, so that the control starts on segment
    // 2 and the weekend lessons are inside it.
    store().saveWeekdayCount(7);
    savedLesson(TimetableWeekday::Saturday, "第1节");
    savedLesson(TimetableWeekday::Sunday, "第1节");
    openSettings();
    chooseDays(0);
    // Said as the period's ⊖ says what goes with it.
    EXPECT_EQ(answerAlert("取消"),
              (QStringList{"减少上课天数", "周六、周日已排的 2 节课会一并删除，且不可恢复。"}));
    // The click had already asked for segment 0; after a cancel the control has to go back to the
    // stored seven days.
    EXPECT_EQ(settings->daysControl()->selectedIndex(), 2);
    EXPECT_EQ(store().currentBoard().weekdayCount, 7);
    EXPECT_EQ(store().listLessons(store().currentBoard().localId).size(), 2);

    // Going from seven days to six drops Sunday alone, so the question names one day and one
    // lesson. The step to five below then has just Saturday left to ask about.
    chooseDays(1);
    EXPECT_EQ(answerAlert("删除").value(1), "周日已排的 1 节课会一并删除，且不可恢复。");
    EXPECT_EQ(store().currentBoard().weekdayCount, 6);
    EXPECT_EQ(settings->daysControl()->selectedIndex(), 1);
    EXPECT_EQ(store().listLessons(store().currentBoard().localId).size(), 1);

    chooseDays(0);
    EXPECT_EQ(answerAlert("删除").value(1), "周六已排的 1 节课会一并删除，且不可恢复。");
    EXPECT_EQ(store().currentBoard().weekdayCount, 5);
    EXPECT_TRUE(store().listLessons(store().currentBoard().localId).isEmpty());

    // Going up, or down past empty days, asks nothing.
    chooseDays(2);
    EXPECT_EQ(store().currentBoard().weekdayCount, 7);
    store().clearAllLessons(true);
    chooseDays(0);
    EXPECT_EQ(store().currentBoard().weekdayCount, 5);
    EXPECT_EQ(UiTest::visibleMessageBox(), nullptr);
}

TEST_F(TimetableSettingsScreensTest, PeriodEditorPlacesAndShifts)
{
    show(new TimetablePeriodEditViewController(periodTitled("早读"), "早读"));
    EXPECT_EQ(top()->findChild<LabeledOptionField*>("periodInsertField")->selectedValue(), "最前面");
    // Saving without a change must not move the period from its place at the front.
    press(top(), "periodSaveButton");
    EXPECT_EQ(periodTimes().first(), "早读 07:30–08:00");

    // The start moves from 12:00 to 12:10, ten minutes later. Five periods follow 午休: 第5节 to 第8节
    // and 课后延时.
    editPeriod("午休", "12:10", "14:00");
    EXPECT_EQ(
        answerAlert("取消"),
        (QStringList{"顺延后续节次？", "开始时间延后了 10 分钟。是否将后面的 5 个节次也整体延后 10 分钟？"}));
    EXPECT_EQ(periodTimes()[6], "午休 12:00–14:00");
    // Cancelling leaves the editor open with the new time still in it, so pressing save again
    // brings the same question back.
    press(top(), "periodSaveButton");
    answerAlert("只改这一节");
    EXPECT_EQ(periodTimes()[6], "午休 12:10–14:00");
    EXPECT_EQ(periodTimes()[7], "第5节 14:00–14:40");

    // The shift is measured from the stored start, now 12:10, so 12:05 is five minutes earlier.
    // 第5节 then moves from 14:00–14:40 to 13:55–14:35.
    editPeriod("午休", "12:05", "14:00");
    EXPECT_EQ(answerAlert("全部顺延").value(1),
              "开始时间提前了 5 分钟。是否将后面的 5 个节次也整体提前 5 分钟？");
    EXPECT_EQ(periodTimes()[7], "第5节 13:55–14:35");

    // Only the end moves: no question.
    editPeriod("第5节", "13:55", "14:40");
    EXPECT_EQ(periodTimes()[7], "第5节 13:55–14:40");
    EXPECT_EQ(UiTest::visibleMessageBox(), nullptr);

    show(new TimetablePeriodEditViewController(periodTitled("第1节"), "第1节"));
    // A name made of spaces alone counts as empty and is refused.
    top()->findChild<LabeledField*>("periodTitleField")->textField()->setText("  ");
    press(top(), "periodSaveButton");
    EXPECT_EQ(answerAlert(), (QStringList{"无法保存", "请填写节次名称"}));
}

TEST_F(TimetableSettingsScreensTest, TermSettingsSuggestAStartAndBoundTheWeeks)
{
    // In March the suggestion is 1 February of the same year; in January it is 1 September of the
    // year before.
    const struct {
        QDate today;
        const char* shown;
    } days[] = {{QDate(2025, 3, 15), "2025-02-01"}, {QDate(2025, 1, 10), "2024-09-01"}};
    for (const auto& d : days) {
        // The clock is set before the screen is built, so that the suggested date comes from this
        // round's day.
        Clock::setFixed(QDateTime(d.today, QTime(9, 0)));
        show(new TimetableTermSettingsViewController);
        EXPECT_EQ(top()->findChild<LabeledDateField*>("termStartField")->dateString(),
                  QString::fromUtf8(d.shown));
    }
    // The screen on top is the one from the January round. Saving it untouched stores the date
    // that was merely suggested.
    press(top(), "saveTermButton");
    answerAlert();
    EXPECT_EQ(store().currentBoard().termStartDate, "2024-09-01");

    // What the store keeps is what the fields show after 保存.
    const struct {
        const char* total;
        const char* current;
        int stored;
        const char* message;
        QStringList fields;
    } entries[] = {{"50", "0", 40, nullptr, {"40", "0"}},
                   {"二十", "", 20, nullptr, {"20", "0"}},
                   {" 20 ", "30", 20, "当前按第 20 周计算。", {"20", "20"}},
                   {"45", "50", 40, "当前按第 40 周计算。", {"40", "40"}}};
    QLineEdit* total = top()->findChild<LabeledField*>("totalWeeksField")->textField();
    QLineEdit* current = top()->findChild<LabeledField*>("currentWeekField")->textField();
    // All entries go through the same open screen. Total weeks are capped at 40, so 50 becomes 40;
    // 二十 is read as 20 and blanks are ignored. The current week is limited to the total, so 30 of
    // 20 becomes 20, and an empty one becomes 0.
    for (const auto& e : entries) {
        SCOPED_TRACE(e.total);
        total->setText(QString::fromUtf8(e.total));
        current->setText(QString::fromUtf8(e.current));
        press(top(), "saveTermButton");
        const QStringList shown = answerAlert();
        EXPECT_EQ(shown.value(0), "已保存");
        // Entries with a null message check the title alone; a current week of 0 has no expected
        // text here.
        if (e.message) {
            EXPECT_EQ(shown.value(1), QString::fromUtf8(e.message));
        }
        EXPECT_EQ(store().currentBoard().totalWeeks, e.stored);
        EXPECT_EQ(QStringList({total->text(), current->text()}), e.fields);
        // The save rewrites the fields, for example 50 to 40, and that must not count as a new
        // edit.
        EXPECT_FALSE(top()->hasUnsavedChanges());
    }
}

TEST_F(TimetableSettingsScreensTest, TermSettingsKeepTheBoardsDaysAfterAFailedRead)
{
    store().saveWeekdayCount(7);
    savedLesson(TimetableWeekday::Sunday, "第1节");
    // The class key is changed just while the screen is built and put back before the save. The
    // screen's first read and its save therefore work with different settings.
    UserDefaults::standard().setValue(ClassStore::currentClassKey, "");
    show(new TimetableTermSettingsViewController);
    UserDefaults::standard().setValue(ClassStore::currentClassKey, classId);
    top()->findChild<LabeledField*>("totalWeeksField")->textField()->setText("18");
    press(top(), "saveTermButton");
    EXPECT_EQ(answerAlert().value(0), "已保存");
    // The term screen edits no day count, so the save has to keep the board's own seven days; a
    // smaller number would put the Sunday lesson outside the week.
    EXPECT_EQ(store().currentBoard().weekdayCount, 7);
    EXPECT_EQ(store().listLessons(store().currentBoard().localId).size(), 1);
}

TEST_F(TimetableSettingsScreensTest, TheTimetableOpensItsSettingsAndPeriods)
{
    auto* screen = new TimetableViewController;
    show(screen);
    pressBar("timetableSettingsButton");
    EXPECT_EQ(barTitle(), "课表设置");
    nav->pop();
    // Lets pending events run after the return to the timetable, before its buttons are searched.
    QApplication::processEvents();
    for (TimetablePeriodButton* button : screen->findChildren<TimetablePeriodButton*>()) {
        // findChildren also returns hidden buttons, so visibility is checked first. The loop stops
        // after the click, which opens another screen.
        if (button->isVisibleTo(screen) && button->period->title == "第2节") {
            QTest::mouseClick(button, Qt::LeftButton);
            break;
        }
    }
    EXPECT_EQ(barTitle(), "编辑节次");
    EXPECT_EQ(top()->findChild<LabeledField*>("periodTitleField")->textField()->text(), "第2节");
}
