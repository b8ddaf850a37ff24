/*
 * Drives the form controls with key presses and mouse clicks on a shown window, then checks what
 * they display, hold and report. Each test puts its controls into the fixture's column with
 * place(), sets values in code or acts as the user, and reads the result back. Choices made in a
 * popover go through open(), and the popover's widgets are then looked up by type or object name.
 * Callbacks write into locals of the test, which separates values the user picked from values set
 * in code.
 */
#include "FormTestSupport.h"
#include "ui_kit/ChipGroupView.h"
#include "ui_kit/DashedHLineView.h"
#include "ui_kit/DesktopChoice.h"
#include "ui_kit/FormSectionHeader.h"
#include "ui_kit/LabeledDateField.h"
#include "ui_kit/LabeledField.h"
#include "ui_kit/LabeledOptionField.h"
#include "ui_kit/LabeledSegmentField.h"
#include "ui_kit/LabeledSwitchRow.h"
#include "ui_kit/LabeledTimeField.h"
#include "ui_kit/PopoverListDelegate.h"
#include "ui_kit/SegmentedControl.h"
#include "ui_kit/ToggleSwitch.h"

#include <QCalendarWidget>
#include <QLabel>

namespace {

// Gives a day in the form dateString() uses, so that 29 February 2024 reads "2024-02-29".
QString dayText(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

using FormControlsTest = FormTest;

TEST_F(FormControlsTest, SectionHeaderShowsASubtitleLineForAnyCharacter)
{
    auto* bare = place(new FormSectionHeader("基本信息", ""));
    // The subtitle is not trimmed before the check: one space is enough to create the label, and
    // the empty string leaves it out.
    auto* blank = place(new FormSectionHeader("基本信息", " "));
    EXPECT_EQ(bare->findChild<QLabel*>("sectionSubtitle"), nullptr);
    ASSERT_NE(blank->findChild<QLabel*>("sectionSubtitle"), nullptr);
    EXPECT_EQ(blank->findChild<QLabel*>("sectionTitle")->text(), "基本信息");
}

TEST_F(FormControlsTest, LabeledFieldReadsTypedTextTrimmed)
{
    auto* field = place(new LabeledField("姓名", "请输入姓名"));
    EXPECT_EQ(field->text(), "");
    QTest::keyClicks(field->textField(), "  Li Lei \t");
    // Trimming takes only the ends; the space inside the name stays.
    EXPECT_EQ(field->text(), "Li Lei");
    EXPECT_EQ(field->textField()->placeholderText(), "请输入姓名");
}

TEST_F(FormControlsTest, OnlyTheFieldBeingEditedShowsItsClearButton)
{
    // Given two filled fields
    auto* name = place(new LabeledField("班级名称 *", "如：三年二班"));
    auto* note = place(new LabeledField("备注（选填）", "如：实验班"));
    name->textField()->setText(QStringLiteral("三年二班"));
    note->textField()->setText(QStringLiteral("实验班"));
    // setText() gives no focus, so being filled is not enough to show the button.
    EXPECT_FALSE(name->textField()->isClearButtonEnabled());
    EXPECT_FALSE(note->textField()->isClearButtonEnabled());

    // When the teacher edits one and then the other, only that one offers clearing
    for (LabeledField* editing : {name, note}) {
        // Focusing the second field also takes focus from the first, so the second round proves
        // that a button disappears again.
        editing->textField()->setFocus(Qt::MouseFocusReason);
        EXPECT_EQ(name->textField()->isClearButtonEnabled(), editing == name);
        EXPECT_EQ(note->textField()->isClearButtonEnabled(), editing == note);
    }
}

TEST_F(FormControlsTest, PastOnlyDateFieldOffersNothingAfterTodayAndNoClear)
{
    // Given a birthday-like field
    auto* field = place(new LabeledDateField("出生日期", "请选择", false));
    // Stays empty until the callback runs, so a pick that goes unreported fails the comparison
    // below.
    std::optional<QDate> reported;
    field->onChange = [&](const QDate& date) { reported = date; };

    // When the teacher opens the calendar
    PopoverHost* host = open(field->desktopBox());
    ASSERT_NE(host, nullptr);

    // Then today is the last day offered and there is no "清除"
    auto* calendar = host->findChild<QCalendarWidget*>("desktopDatePicker");
    // The false passed to the constructor ends the range today; with true, as in the next test, it
    // runs eight years ahead.
    EXPECT_EQ(calendar->maximumDate(), QDate::currentDate());
    EXPECT_EQ(calendar->minimumDate(), QDate::currentDate().addYears(-20));
    EXPECT_EQ(host->findChild<QToolButton*>("datePickerClearButton"), nullptr);

    // And a day picked with "完成" shows and is reported
    const QDate yesterday = QDate::currentDate().addDays(-1);
    calendar->setSelectedDate(yesterday);
    clickBarButton(host, "datePickerDoneButton");
    EXPECT_EQ(field->dateString(), dayText(yesterday));
    EXPECT_EQ(reported, yesterday);
}

TEST_F(FormControlsTest, FutureDateFieldClearsWithoutReporting)
{
    auto* field = place(new LabeledDateField("截止日期", "未设置", true));
    int changes = 0;
    field->onChange = [&](const QDate&) { ++changes; };
    field->setDateString(QStringLiteral("2031-05-06"));

    PopoverHost* host = open(field->desktopBox());
    ASSERT_NE(host, nullptr);
    auto* calendar = host->findChild<QCalendarWidget*>("desktopDatePicker");
    // The calendar opens on the day the field holds, not on today.
    EXPECT_EQ(calendar->selectedDate(), QDate(2031, 5, 6));
    EXPECT_EQ(calendar->maximumDate(), QDate::currentDate().addYears(8));
    clickBarButton(host, "datePickerClearButton");

    // A cleared field returns no value at all rather than an empty string.
    EXPECT_EQ(field->dateString(), std::nullopt);
    EXPECT_TRUE(field->desktopBox()->showsPlaceholder());
    // Zero covers both the setDateString() call and the clearing. Code that listens to onChange
    // does not hear of a cleared date and has to read dateString().
    EXPECT_EQ(changes, 0);
}

TEST_F(FormControlsTest, DateStringThatIsNoDayEmptiesTheFieldAndKeepsTheLastDay)
{
    auto* field = place(new LabeledDateField("日期", "请选择", true));
    // 2024 is a leap year, so this is a real day.
    field->setDateString(QStringLiteral("2024-02-29"));
    EXPECT_EQ(field->dateString(), "2024-02-29");
    // The first text has the right shape but names no day, the second has the wrong separators,
    // and the third is no text at all.
    for (const std::optional<QString>& text :
         {std::optional<QString>("2024-02-30"), std::optional<QString>("2024/02/01"),
          std::optional<QString>()}) {
        // Filling the field again each round makes sure the empty result comes from this round's
        // text and not from the one before.
        field->setDateString(QStringLiteral("2024-02-29"));
        field->setDateString(text);
        EXPECT_EQ(field->dateString(), std::nullopt) << text.value_or("<none>").toStdString();
    }
    PopoverHost* host = open(field->desktopBox());
    ASSERT_NE(host, nullptr);
    // The field is empty by now, yet the picker still starts from the last valid day it was given.
    EXPECT_EQ(host->findChild<QCalendarWidget*>("desktopDatePicker")->selectedDate(), QDate(2024, 2, 29));
}

TEST_F(FormControlsTest, OptionFieldAlwaysShowsAnOptionAndReportsPicks)
{
    const QStringList sizes{"小", "中", "大"};
    // The initial value is not among the sizes, so the field falls back to the first option.
    auto* field = place(new LabeledOptionField("尺寸", sizes, QStringLiteral("特大")));
    EXPECT_EQ(field->selectedValue(), "小");
    int changes = 0;
    field->onChange = [&] { ++changes; };

    // The popover is one row per option, with the shown one checked.
    PopoverHost* host = open(field->desktopBox());
    EXPECT_EQ(host->size(), DesktopChoice::listPopoverSize(3));
    EXPECT_EQ(rowTexts(listIn(host)), sizes);
    // Rows count from zero, so row 2 is the third option.
    clickRow(listIn(host), 2);
    EXPECT_EQ(field->selectedValue(), "大");
    EXPECT_EQ(changes, 1);

    // Options that repeat a text are told apart by position.
    field->setOptions({"家校", "家校"}, std::nullopt);
    // With no value asked for, the first option is shown.
    EXPECT_EQ(field->selectedIndex(), 0);
    clickRow(listIn(open(field->desktopBox())), 1);
    EXPECT_EQ(field->selectedIndex(), 1);
    // The text is the same before and after this pick, yet it is reported, because the position
    // changed.
    EXPECT_EQ(changes, 2);

    field->setOptions({"甲", "乙"}, QStringLiteral("乙"));
    EXPECT_EQ(field->selectedValue(), "乙");
    EXPECT_EQ(field->selectedIndex(), 1);
    // Without options there is nothing to fall back on: the value becomes empty and the index -1,
    // and the box still opens a popover.
    field->setOptions({}, QStringLiteral("乙"));
    EXPECT_EQ(field->selectedValue(), "");
    EXPECT_EQ(open(field->desktopBox())->size(), QSize(280, 48));
    EXPECT_EQ(field->selectedIndex(), -1);
    // Still the two picks from above: none of the three setOptions() calls reported a change,
    // though they replaced the shown option.
    EXPECT_EQ(changes, 2);
}

TEST_F(FormControlsTest, TabReachesTheValueBoxesAndTheKeysOpenTheirChoice)
{
    // Given a title, an option, a date and a time field, the teacher in the title
    auto* title = place(new LabeledField("考试名称 *", "如：期中考试"));
    auto* kind = place(new LabeledOptionField("类型", {"期中", "期末"}));
    auto* day = place(new LabeledDateField("考试日期 *", "请选择", false));
    auto* time = place(new LabeledTimeField("开始时间"));
    window()->activateWindow();
    // QApplication::focusWidget() names a widget only while the application has an active window,
    // so the Tab checks cannot start before this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    title->textField()->setFocus(Qt::TabFocusReason);

    // When Tab goes on from field to field, each box takes the focus and
    // opens its choice on a key, which Escape puts away again
    struct Case {
        DesktopValueBox* box;
        // Holds a key together with its modifiers, so Alt+Down fits in the same table as the plain
        // keys.
        QKeyCombination key;
    };
    // The cases follow the order in which the fields were placed, since each Tab starts from the
    // box the previous round left focused.
    for (const Case& c : {Case{kind->desktopBox(), QKeyCombination(Qt::Key_Space)},
                          Case{day->desktopBox(), QKeyCombination(Qt::Key_Return)},
                          Case{time->desktopBox(), QKeyCombination(Qt::AltModifier, Qt::Key_Down)}}) {
        SCOPED_TRACE(c.box->objectName().toStdString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), c.box);
        QTest::keyClick(c.box, c.key.key(), c.key.keyboardModifiers());
        // Becomes null if the popover is deleted on closing, so the wait below can keep looking at
        // it.
        QPointer<PopoverHost> host = PopoverHost::current();
        ASSERT_FALSE(host.isNull());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host));
        // Escape goes to the widget focused inside the popover, or to the popover itself if there
        // is none.
        QTest::keyClick(host->focusWidget() ? host->focusWidget() : host.data(), Qt::Key_Escape);
        EXPECT_TRUE(UiTest::waitUntil([&] { return host.isNull() || !host->isVisible(); }));
        // Focus has to be back on the box before the next round, or its Tab would start elsewhere.
        EXPECT_TRUE(UiTest::waitUntil([&] { return QApplication::focusWidget() == c.box; }));
    }
}

TEST_F(FormControlsTest, ChipGroupOfThreeLaysOutTwoPlusOneAndTogglesOnTaps)
{
    auto* group = place(new ChipGroupView("家庭情况", {"单亲", "留守", "低保"}, {"留守", "其他"}));
    window()->resize(600, 400);
    // Lets the resize and the layout take effect before positions are read.
    QApplication::processEvents();
    const QList<QPushButton*> chips = group->chips();
    ASSERT_EQ(chips.size(), 3);
    // Chips 0 and 1 share the first row. Chip 2 starts the second row under chip 0 and keeps the
    // width of one column instead of stretching across.
    EXPECT_EQ(chips[0]->y(), chips[1]->y());
    EXPECT_GT(chips[2]->y(), chips[0]->y());
    EXPECT_EQ(chips[2]->x(), chips[0]->x());
    EXPECT_EQ(chips[2]->width(), chips[0]->width());
    EXPECT_LT(chips[0]->width(), group->width() / 2);

    // A text outside the options stays chosen; a chip tapped twice is as before.
    QTest::mouseClick(chips[0], Qt::LeftButton);
    EXPECT_EQ(group->selected(), (QSet<QString>{"单亲", "留守", "其他"}));
    QTest::mouseClick(chips[0], Qt::LeftButton);
    QTest::mouseClick(chips[1], Qt::LeftButton);
    // The second tap on chip 0 removes "单亲" again and the tap on chip 1 removes "留守", which leaves
    // the text that has no chip.
    EXPECT_EQ(group->selected(), (QSet<QString>{"其他"}));
}

TEST_F(FormControlsTest, SwitchRowReportsOnlyTheTeachersFlips)
{
    auto* row = place(new LabeledSwitchRow("同步到周课表", "修改会同时写入每周课表"));
    int changes = 0;
    row->onChange = [&] { ++changes; };
    // Setting the state in code is silent; the click below turns the switch off again and is the
    // single change counted.
    row->setOn(true);
    EXPECT_TRUE(row->isOn());
    EXPECT_EQ(changes, 0);
    QTest::mouseClick(row->toggle(), Qt::LeftButton);
    EXPECT_FALSE(row->isOn());
    EXPECT_EQ(changes, 1);
}

TEST_F(FormControlsTest, TimeFieldShowsPickedTimesAndKeepsUnreadableText)
{
    auto* start = place(new LabeledTimeField("开始时间"));
    auto* end = place(new LabeledTimeField("结束时间"));
    EXPECT_EQ(start->timeString(), "08:00");

    start->setTimeString(QStringLiteral("14:37"));
    EXPECT_EQ(start->timeString(), "14:37");
    PopoverHost* host = open(start->desktopBox());
    // One row for every five minutes of the day: 24 hours times 12 steps is 288.
    EXPECT_EQ(listIn(host)->count(), 288);
    // The list opens at the nearest step, 14:35, with no time marked
    EXPECT_EQ(listIn(host)->currentItem()->text(), "14:35");
    EXPECT_FALSE(listIn(host)->currentItem()->data(PopoverListDelegate::CheckedRole).toBool());
    // pick() clicks the box to open a popover of its own, so this one is closed first.
    host->close();
    pick(start->desktopBox(), "14:40");
    EXPECT_EQ(start->timeString(), "14:40");
    EXPECT_EQ(end->timeString(), "08:00");

    // Text that is no time is kept, trimmed, instead of being replaced by a time.
    start->setTimeString(QStringLiteral(" abc "));
    EXPECT_EQ(start->timeString(), "abc");
    // Without text the field returns to the last time it could read, 14:40, and not to the initial
    // 08:00.
    start->setTimeString(QString());
    EXPECT_EQ(start->timeString(), "14:40");
    start->setTimeString(QStringLiteral("9:05"));
    EXPECT_EQ(start->timeString(), "9:05") << "only zero-padded times read";
}

TEST_F(FormControlsTest, SegmentFieldSpansTheFormAndReportsClickedSegments)
{
    auto* field = place(new LabeledSegmentField("性别", {"男", "女"}, 1));
    auto* divider = place(new DashedHLineView);
    SegmentedControl* segmented = field->segmented();
    EXPECT_EQ(segmented->selectedIndex(), 1);
    EXPECT_EQ(segmented->height(), 36);
    EXPECT_EQ(segmented->width(), field->width());
    // Collects each reported index, so the comparison below checks both the value and that the
    // signal came exactly once.
    std::vector<int> reported;
    QObject::connect(segmented, &SegmentedControl::valueChanged,
                     [&](int index) { reported.push_back(index); });
    // segmentRect() is used in the control's own coordinates, which is what mouseClick() expects.
    QTest::mouseClick(segmented, Qt::LeftButton, {}, segmented->segmentRect(0).center());
    EXPECT_EQ(segmented->selectedIndex(), 0);
    EXPECT_EQ(reported, std::vector<int>{0});
    EXPECT_EQ(divider->height(), 8);
    // With this attribute Qt passes mouse events to whatever lies beneath the divider.
    EXPECT_TRUE(divider->testAttribute(Qt::WA_TransparentForMouseEvents));
}
