/*
 * Opens time, list, date and action popovers from an anchor button and checks what they show,
 * where they open and what they report. A present call returns the PopoverHost, the test finds the
 * list or calendar inside it and sends clicks or keys, and the callback passed in records the
 * result in local variables. PopoverHost::current() is shared by all popovers and is null once
 * none is open. A host is deleted some time after it closes, so tests that look at it later hold
 * it in a QPointer.
 */
#include "ui_kit/DesktopChoice.h"

#include "UiKitTest.h"
#include "UiTestHelpers.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/PopoverHost.h"
#include "ui_kit/PopoverListDelegate.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTextCharFormat>
#include <QToolButton>

namespace {

// Searches the whole tree below the host, so it works for time, list and action popovers alike,
// however deep their list sits.
QListWidget* listOf(PopoverHost* host)
{
    return host->findChild<QListWidget*>();
}

// Keeps row order and duplicates, so the result can be compared directly with the options passed
// in.
QStringList rowTexts(QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row) {
        texts.append(list->item(row)->text());
    }
    return texts;
}

// visualItemRect() is in viewport coordinates, so the click has to go to the viewport and not to
// the list around it.
void clickRow(QListWidget* list, int row)
{
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

} // namespace

// Gives every test a visible anchor. Popovers refuse an anchor that is not in a shown window, so
// the window is shown before the test body runs.
class DesktopChoiceTest : public UiKitTest {
protected:
    void SetUp() override
    {
        // Has to come first: the anchor below is created inside the window that the base fixture
        // provides.
        UiKitTest::SetUp();
        anchor = new QPushButton(QStringLiteral("anchor"), window());
        anchor->setGeometry(40, 40, 120, 32);
        showWindow();
    }

    QPushButton* anchor = nullptr;
};

TEST_F(DesktopChoiceTest, TimePopoverRowsAndSizesFollowTheStep)
{
    struct Case {
        int interval;
        int rows;
        QSize size;
    };
    // A day has 1440 minutes, so the row count is 1440 / interval: 1440 / 30 = 48 and 1440 / 720 =
    // 2. An interval of 0 behaves like 1. The long lists stop at a height of 460 and scroll, while
    // two rows shrink the popover to 84.
    for (const Case& c : {Case{0, 1440, QSize(280, 460)}, Case{1, 1440, QSize(280, 460)},
                          Case{30, 48, QSize(280, 460)}, Case{720, 2, QSize(280, 84)}}) {
        PopoverHost* host = DesktopChoice::presentTime(anchor, QTime(9, 0), c.interval, [](const QTime&) {});
        ASSERT_NE(host, nullptr);
        EXPECT_EQ(listOf(host)->count(), c.rows) << c.interval;
        EXPECT_EQ(host->size(), c.size) << c.interval;
        host->close();
    }
    EXPECT_EQ(DesktopChoice::timeOptions(720),
              (QStringList{QStringLiteral("00:00"), QStringLiteral("12:00")}));
    // The options end one step before midnight: 24:00 less 5 minutes is 23:55, and 24:00 itself is
    // not offered.
    EXPECT_EQ(DesktopChoice::timeOptions(5).last(), QStringLiteral("23:55"));
}

TEST_F(DesktopChoiceTest, TimeOffTheGridOpensAtTheNearestStepUnmarkedAndAPickReturnsOnlyATime)
{
    // The row is the minute of the day divided by the step of 5, rounded: 14:37 is 877 / 5 =
    // 175.4, so row 175, and 08:08 is 488 / 5 = 97.6, so row 98. 23:58 gives 287.6, which would
    // round to 288, past the last row, and is held at 287.
    struct Case {
        QTime time;
        int row;
    };
    // 14:37 opens at 14:35, 08:08 at 08:10, 23:58 at the last row, 23:55
    for (const Case& c : {Case{QTime(14, 37), 175}, Case{QTime(8, 8), 98}, Case{QTime(23, 58), 287}}) {
        PopoverHost* offGrid = DesktopChoice::presentTime(anchor, c.time, 5, [](const QTime&) {});
        ASSERT_NE(offGrid, nullptr);
        QListWidget* list = listOf(offGrid);
        EXPECT_EQ(list->currentRow(), c.row) << c.time.toString().toStdString();
        // The nearest row is current only so that the list opens there. It carries no check mark,
        // because it is not the time that was passed in.
        EXPECT_FALSE(list->item(c.row)->data(PopoverListDelegate::CheckedRole).toBool());
        // A row scrolled out of sight has a rectangle outside the viewport, so this proves that
        // the list scrolled to it.
        EXPECT_TRUE(list->viewport()->rect().intersects(list->visualItemRect(list->item(c.row))));
        offGrid->close();
    }

    // Stays empty until the callback runs, which tells "nothing reported" from any real time.
    // 08:05 is on the grid: 485 / 5 = 97.
    std::optional<QTime> picked;
    PopoverHost* host =
        DesktopChoice::presentTime(anchor, QTime(8, 5), 5, [&](const QTime& time) { picked = time; });
    QListWidget* list = listOf(host);
    ASSERT_EQ(list->currentRow(), 97);
    EXPECT_TRUE(list->item(97)->data(PopoverListDelegate::CheckedRole).toBool());

    // Picking the row that is already checked still counts as a pick and is reported.
    clickRow(list, 97);
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(*picked, QTime(8, 5));
}

TEST_F(DesktopChoiceTest, EmptyListIsOneRowHigh)
{
    // Without options there is still a popover, not a null host, and it keeps a minimum height.
    PopoverHost* host = DesktopChoice::presentList(anchor, {}, std::nullopt, [](const QString&) {});
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->size(), QSize(280, 48));
}

TEST_F(DesktopChoiceTest, PickIsReportedOnlyAfterThePopoverClosed)
{
    // Given a list popover with "乙" chosen twice over
    const QStringList options{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("乙")};
    // Recorded inside the callback, since after the click the popover is gone whichever of the two
    // happened first.
    bool wasClosedWhenReported = false;
    QString picked;
    QPointer<PopoverHost> host =
        DesktopChoice::presentList(anchor, options, QStringLiteral("乙"), [&](const QString& text) {
            picked = text;
            wasClosedWhenReported = PopoverHost::current() == nullptr;
        });
    ASSERT_TRUE(host);
    QListWidget* list = listOf(host);
    EXPECT_EQ(rowTexts(list), options);
    // With equal options the first match becomes the current row, yet every row with the chosen
    // text is checked, so row 2 is marked as well.
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_TRUE(list->item(2)->data(PopoverListDelegate::CheckedRole).toBool());

    // When the teacher picks "甲"
    clickRow(list, 0);

    // Then the pick arrives after the popover has gone
    EXPECT_EQ(picked, QStringLiteral("甲"));
    EXPECT_TRUE(wasClosedWhenReported);
    // Closing clears current() at once, but the host object itself may be deleted only when the
    // event loop runs again, so this waits.
    EXPECT_TRUE(UiTest::waitUntil([&] { return host.isNull(); }));
}

TEST_F(DesktopChoiceTest, ClickOutsideClosesWithoutReporting)
{
    int reports = 0;
    QPointer<PopoverHost> host = DesktopChoice::presentList(anchor, {QStringLiteral("甲")}, std::nullopt,
                                                            [&](const QString&) { ++reports; });
    ASSERT_TRUE(host);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host));

    // The position is relative to the host, so (-50, -50) lies above and to the left of its
    // corner.
    QTest::mouseClick(host, Qt::LeftButton, {}, QPoint(-50, -50));

    // Either outcome counts as closed: the host already deleted, or hidden and waiting for
    // deletion.
    EXPECT_TRUE(UiTest::waitUntil([&] { return host.isNull() || !host->isVisible(); }));
    EXPECT_EQ(reports, 0);
}

TEST_F(DesktopChoiceTest, EscapeClosesWithoutReporting)
{
    int reports = 0;
    QPointer<PopoverHost> host =
        DesktopChoice::presentList(anchor, {QStringLiteral("甲"), QStringLiteral("乙")}, std::nullopt,
                                   [&](const QString&) { ++reports; });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host));

    // Sent to the list rather than to the host, so Escape must work from inside the popover's
    // content.
    QTest::keyClick(listOf(host), Qt::Key_Escape);

    EXPECT_TRUE(UiTest::waitUntil([&] { return host.isNull() || !host->isVisible(); }));
    EXPECT_EQ(reports, 0);
}

TEST_F(DesktopChoiceTest, AnchorOutsideAShownWindowShowsNothing)
{
    // A button with no parent that is never shown. The call must return null, leave no current
    // popover and not run the callback.
    QPushButton loose;
    int reports = 0;
    EXPECT_EQ(DesktopChoice::presentList(&loose, {QStringLiteral("甲")}, std::nullopt,
                                         [&](const QString&) { ++reports; }),
              nullptr);
    EXPECT_EQ(PopoverHost::current(), nullptr);
}

TEST_F(DesktopChoiceTest, PopoverClosesWithItsAnchor)
{
    auto* doomed = new QPushButton(QStringLiteral("doomed"), window());
    // A child added to a window that is already visible stays hidden until shown, and a popover
    // needs a visible anchor.
    doomed->show();
    int reports = 0;
    QPointer<PopoverHost> host = DesktopChoice::presentList(doomed, {QStringLiteral("甲")}, std::nullopt,
                                                            [&](const QString&) { ++reports; });
    ASSERT_TRUE(host);
    // The popover must not outlive the widget it points at. Its end counts as a cancel, so nothing
    // is reported.
    delete doomed;
    EXPECT_TRUE(UiTest::waitUntil([&] { return host.isNull(); }));
    EXPECT_EQ(reports, 0);
}

TEST_F(DesktopChoiceTest, NewPopoverClosesThePreviousOne)
{
    // Only the first host needs a QPointer: opening the second closes it, and it may already be
    // deleted when it is checked.
    QPointer<PopoverHost> first =
        DesktopChoice::presentList(anchor, {QStringLiteral("甲")}, std::nullopt, [](const QString&) {});
    PopoverHost* second =
        DesktopChoice::presentList(anchor, {QStringLiteral("乙")}, std::nullopt, [](const QString&) {});
    EXPECT_TRUE(first.isNull() || !first->isVisible());
    EXPECT_EQ(PopoverHost::current(), second);
}

TEST_F(DesktopChoiceTest, DatePopoverOffersClearOnlyWhenAllowed)
{
    for (const bool allowsClear : {false, true}) {
        // The outer optional tells whether the callback ran, the inner one holds the day. A set
        // outer with an empty inner therefore means that the date was cleared, which differs from
        // no answer at all.
        std::optional<std::optional<QDate>> result;
        PopoverHost* host =
            DesktopChoice::presentDate(anchor, QDate(2026, 3, 9), QDate(2026, 1, 1), std::nullopt,
                                       allowsClear, [&](std::optional<QDate> date) { result = date; });
        ASSERT_NE(host, nullptr);
        EXPECT_EQ(host->size(), QSize(340, 408));
        EXPECT_EQ(host->findChild<QLabel*>(QStringLiteral("navigationTitle"))->text(),
                  QStringLiteral("选择日期"));
        auto* calendar = host->findChild<QCalendarWidget*>(QStringLiteral("desktopDatePicker"));
        EXPECT_EQ(calendar->selectedDate(), QDate(2026, 3, 9));
        EXPECT_EQ(calendar->minimumDate(), QDate(2026, 1, 1));
        auto* done = host->findChild<QToolButton*>(QStringLiteral("datePickerDoneButton"));
        ASSERT_NE(done, nullptr);
        EXPECT_EQ(done->text(), QStringLiteral("完成"));
        auto* clear = host->findChild<QToolButton*>(QStringLiteral("datePickerClearButton"));
        // When clearing is not allowed the button does not exist at all, rather than being hidden
        // or disabled.
        EXPECT_EQ(clear != nullptr, allowsClear);

        if (allowsClear) {
            QTest::mouseClick(clear, Qt::LeftButton);
            ASSERT_TRUE(result.has_value());
            EXPECT_FALSE(result->has_value());
        } else {
            // Selects another day than the one the popover opened with, so the result proves that
            // "完成" returns the current selection and not the initial date.
            calendar->setSelectedDate(QDate(2026, 3, 12));
            QTest::mouseClick(done, Qt::LeftButton);
            ASSERT_TRUE(result.has_value());
            EXPECT_EQ(result->value(), QDate(2026, 3, 12));
        }
        // Both buttons also close the popover, which leaves nothing open for the next round.
        EXPECT_EQ(PopoverHost::current(), nullptr);
    }
}

TEST_F(DesktopChoiceTest, DaysThatCannotBeChosenLookDisabled)
{
    // Given a date popover that refuses days after 10 March and before 2 March
    PopoverHost* host = DesktopChoice::presentDate(anchor, QDate(2026, 3, 9), QDate(2026, 3, 2),
                                                   QDate(2026, 3, 10), false, [](std::optional<QDate>) {});
    ASSERT_NE(host, nullptr);
    auto* calendar = host->findChild<QCalendarWidget*>(QStringLiteral("desktopDatePicker"));
    const QColor grey = AppTheme::Colors::placeholder().color();

    // Then the refused days, on this page and the neighbouring weeks it shows, are grey; the others are not
    for (const QDate& day :
         {QDate(2026, 3, 11), QDate(2026, 3, 31), QDate(2026, 4, 5), QDate(2026, 3, 1), QDate(2026, 2, 23)}) {
        // With weeks starting on Monday, the six weeks on the March 2026 page run from 23 February
        // to 5 April, so the first and last cells of the grid are among the days tested.
        EXPECT_EQ(calendar->dateTextFormat(day).foreground().color(), grey) << day.toString().toStdString();
    }
    for (const QDate& day : {QDate(2026, 3, 2), QDate(2026, 3, 7), QDate(2026, 3, 10)}) {
        // No brush means that the day has no colour of its own and the calendar's normal one
        // applies. 2 and 10 March are the limits themselves and stay selectable.
        EXPECT_EQ(calendar->dateTextFormat(day).foreground().style(), Qt::NoBrush)
            << day.toString().toStdString();
    }
}

TEST_F(DesktopChoiceTest, PopoversStayInsideTheWindow)
{
    // Given a window smaller than the screen and anchors at its edges and corners
    window()->setGeometry(window()->screen()->availableGeometry().adjusted(40, 40, -40, -40));
    // Lets the resize take effect before the geometry is read, as the anchor positions and the
    // limits below derive from it.
    QApplication::processEvents();
    // Both the window's and the popovers' geometry are in screen coordinates, so they can be
    // compared directly.
    const QRect inside = window()->geometry();
    const int w = inside.width();
    const int h = inside.height();
    // The fourth anchor fills the whole window and leaves no free room on any side, so the popover
    // has to overlap it to stay inside.
    for (const QRect& place : {QRect(w - 80, h - 40, 70, 30), QRect(0, 0, 60, 30), QRect(w - 60, 0, 60, 30),
                               QRect(0, 0, w, h), QRect(w / 2, h / 2, 40, 20)}) {
        anchor->setGeometry(place);
        SCOPED_TRACE(QStringLiteral("anchor at %1,%2").arg(place.x()).arg(place.y()).toStdString());
        // Then a date popover, a list of options and an action list all open inside it
        PopoverHost* date = DesktopChoice::presentDate(anchor, QDate(2026, 3, 9), std::nullopt, std::nullopt,
                                                       false, [](std::optional<QDate>) {});
        ASSERT_NE(date, nullptr);
        EXPECT_TRUE(inside.contains(date->geometry())) << date->geometry().y();
        PopoverHost* list = DesktopChoice::presentList(anchor, QStringList(56, QStringLiteral("汉族")),
                                                       std::nullopt, [](const QString&) {});
        EXPECT_TRUE(inside.contains(list->geometry()));
        PopoverHost* actions = DesktopChoice::presentActions(anchor, QStringLiteral("标记颜色"), QString(),
                                                             {{QStringLiteral("红"), false, {}}});
        EXPECT_TRUE(inside.contains(actions->geometry()));
        // Opening a popover closes the one before it, so only the last needs closing. For the same
        // reason each host is checked before the next one opens.
        actions->close();
    }
}

TEST_F(DesktopChoiceTest, ActionPopoverShowsHeadingAndRunsTheActionAfterClosing)
{
    bool ranAfterClose = false;
    // The values are the text, whether the action is the preferred one, and what to run. An action
    // may have nothing to run.
    const QList<DesktopAction> actions{
        {QStringLiteral("随机排座"), true, [&] { ranAfterClose = PopoverHost::current() == nullptr; }},
        {QStringLiteral("清空座位"), false, {}},
    };
    PopoverHost* host = DesktopChoice::presentActions(anchor, QStringLiteral("座位操作"), QString(), actions);
    ASSERT_NE(host, nullptr);
    // Two rows of 40 plus 52 and 8 make a height of 140.
    EXPECT_EQ(host->size(), QSize(320, 2 * 40 + 52 + 8));
    EXPECT_EQ(host->findChild<QLabel*>(QStringLiteral("desktopActionsTitle"))->text(),
              QStringLiteral("座位操作"));
    // An empty message creates no label, so it takes no room in the height above.
    EXPECT_EQ(host->findChild<QLabel*>(QStringLiteral("desktopActionsMessage")), nullptr);
    QListWidget* list = listOf(host);
    // The preferred action stands out by its weight; the others stay normal.
    EXPECT_EQ(list->item(0)->font().weight(), QFont::DemiBold);
    EXPECT_EQ(list->item(1)->font().weight(), QFont::Normal);

    clickRow(list, 0);
    EXPECT_TRUE(ranAfterClose);

    // A message makes the popover taller than the 140 it needs without one. Thirty rows of 40
    // would take 1200, so the height stops at 560 and the list scrolls.
    EXPECT_GT(DesktopChoice::actionPopoverSize(QStringLiteral("一段说明"), 2).height(), 2 * 40 + 52 + 8);
    EXPECT_EQ(DesktopChoice::actionPopoverSize(QString(), 30).height(), 560);
}

TEST_F(DesktopChoiceTest, DeletingAndDestructiveEntriesAreDrawnInTheDangerColour)
{
    // Given a sheet with a plain, a preferred, a deleting and a destructive entry
    const QList<DesktopAction> actions{
        {QStringLiteral("更换学生"), false, {}},
        {QStringLiteral("保存"), true, {}},
        {QStringLiteral("删除"), false, {}},
        {QStringLiteral("删除「自定义课表」"), false, {}},
        {QStringLiteral("移出本组"), false, {}, true},
        {QStringLiteral("取消"), false, {}},
    };
    PopoverHost* host =
        DesktopChoice::presentActions(anchor, QStringLiteral("班长 · 张三"), QString(), actions);
    ASSERT_NE(host, nullptr);
    QListWidget* list = listOf(host);
    const QColor danger = AppTheme::Colors::danger().color();
    // A row without a colour of its own gives an invalid QColor, which never equals the danger
    // colour, so plain rows pass the check below.
    const auto colourOf = [&](int row) { return list->item(row)->data(Qt::ForegroundRole).value<QColor>(); };
    // Then every entry that deletes or is destructive is red, and only those
    for (int row : {2, 3, 4}) {
        // Rows 2 and 3 do not set the destructive flag: their colour comes from the text "删除"
        // alone. Row 4 has no such word and is red because of its flag.
        EXPECT_EQ(colourOf(row), danger) << list->item(row)->text().toStdString();
    }
    for (int row : {0, 1, 5}) {
        EXPECT_NE(colourOf(row), danger) << list->item(row)->text().toStdString();
    }
    EXPECT_EQ(colourOf(1), AppTheme::Colors::primary().color());
    host->close();
}

TEST_F(DesktopChoiceTest, PopoversTakeTheKeyboardAsTheyOpen)
{
    QString picked;
    const QList<DesktopAction> actions{
        {QStringLiteral("橙"), false, [&] { picked = QStringLiteral("橙"); }},
        {QStringLiteral("紫"), false, [&] { picked = QStringLiteral("紫"); }},
    };
    PopoverHost* host = DesktopChoice::presentActions(anchor, QStringLiteral("标记颜色"), QString(), actions);
    ASSERT_NE(host, nullptr);
    QListWidget* list = listOf(host);
    EXPECT_EQ(host->focusWidget(), list) << "the actions, not the heading or nothing";
    // The actions open with no current row, so a stray Return cannot run one by accident.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(picked.isEmpty()) << "Return alone picks nothing";
    // The first Down reaches row 0 and the second row 1, so Return then runs "紫".
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(picked, QStringLiteral("紫"));

    host = DesktopChoice::presentList(anchor, {QStringLiteral("语文"), QStringLiteral("数学")}, QStringLiteral("数学"),
                                      [](const QString&) {});
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->focusWidget(), listOf(host));
    EXPECT_EQ(listOf(host)->currentRow(), 1) << "the chosen row stays current";

    // The date popover: the arrows move the day, Return confirms it as "完成" does
    std::optional<std::optional<QDate>> date;
    host = DesktopChoice::presentDate(anchor, QDate(2026, 3, 9), std::nullopt, std::nullopt, false,
                                      [&](std::optional<QDate> day) { date = day; });
    ASSERT_NE(host, nullptr);
    // The focus may sit on a view inside the calendar instead of on the calendar itself, so the
    // keys go to whichever widget holds it.
    QWidget* focused = host->focusWidget();
    ASSERT_NE(focused, nullptr);
    auto* calendar = host->findChild<QCalendarWidget*>(QStringLiteral("desktopDatePicker"));
    EXPECT_TRUE(calendar->isAncestorOf(focused) || focused == calendar);
    // Right adds a day and Down a week: 9 March becomes the 10th and then the 17th. Moving alone
    // must not report anything; only Return does.
    QTest::keyClick(focused, Qt::Key_Right);
    QTest::keyClick(focused, Qt::Key_Down);
    EXPECT_FALSE(date.has_value());
    QTest::keyClick(focused, Qt::Key_Return);
    ASSERT_TRUE(date.has_value());
    EXPECT_EQ(date->value(), QDate(2026, 3, 17));
    EXPECT_EQ(PopoverHost::current(), nullptr);
}
