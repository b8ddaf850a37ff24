/*
 * Drives the list and editor screens for timetable changes with mouse, keys and menus, on a fixed
 * date. A test first puts lessons and records into the store, then opens a screen and compares its
 * labels, its alerts, the clipboard and the stored records with what is expected. The screens sit
 * on one navigation stack, so the helpers that look at the top screen give a different answer
 * after a push or a pop. Where a screen leaves or a menu appears with a delay, the test waits for
 * it before it goes on.
 */
#include "TabStops.h"
#include "TimetableScreenFixture.h"
#include "shell/FeatureRouter.h"
#include "storage/StoreNotifications.h"
#include "timetable/SwapAssistCell.h"
#include "timetable/SwapAssistEditViewController.h"
#include "timetable/SwapAssistListViewController.h"
#include "timetable/SwapStore.h"
#include "ui_kit/LabeledDateField.h"
#include "ui_kit/LabeledField.h"
#include "ui_kit/LabeledSegmentField.h"
#include "ui_kit/LabeledSwitchRow.h"
#include "ui_kit/SegmentedControl.h"

#include <QKeyEvent>
#include <QMenu>

namespace {

// Today is Wednesday 2025-03-05, week 1 of a term that started on 2025-03-03.
class SwapAssistScreensTest : public TimetableScreenFixture {
protected:
    // The base set-up comes first, because the steps after it work on the fixture's store. The
    // clipboard is emptied so that text left by an earlier test cannot satisfy a clipboard check.
    void SetUp() override
    {
        TimetableScreenFixture::SetUp();
        Clock::setFixed(QDateTime(QDate(2025, 3, 5), QTime(9, 0)));
        TimetableSettings term = store().currentBoard().settings();
        term.termStartDate = "2025-03-03";
        store().saveSettings(term);
        QGuiApplication::clipboard()->clear();
    }

    // Stores a record from 第2节 to 第3节 and returns it, so that a test can look it up by its
    // localId. The target period is filled in even when `to` is empty. Save gets false here;
    // RowsAndNoticesNameTheLessonsAsTheyWereWhenSaved passes true to have the weekly timetable
    // changed too.
    SwapChange saved(SwapKind kind, const QString& from, const std::optional<QString>& to,
                     const QString& reason = {})
    {
        SwapChange change = SwapChange::blank(kind);
        change.fromDate = from;
        change.fromPeriodId = periodTitled("第2节").localId;
        change.toDate = to;
        change.toPeriodId = periodTitled("第3节").localId;
        change.reason = reason;
        SwapStore::shared().save(change, false);
        return change;
    }

    // Opens the screen through the router by its module title. The check is an EXPECT because a
    // gtest ASSERT cannot be used in a function that returns a value.
    SwapAssistListViewController* showList()
    {
        ViewController* screen = FeatureRouter::makeModule("调课助手");
        auto* list = qobject_cast<SwapAssistListViewController*>(screen);
        EXPECT_NE(list, nullptr);
        show(screen);
        return list;
    }

    // Titles in row order, so comparing them checks the sorting as well.
    static QStringList titles(SwapAssistListViewController* list)
    {
        QStringList result;
        for (SwapAssistCell* cell : list->cells()) {
            result.append(cell->titleLabel()->text());
        }
        return result;
    }

    // Null when the top screen is not an editor, which is how the tests tell that one has opened
    // or closed.
    SwapAssistEditViewController* editor() const
    {
        return qobject_cast<SwapAssistEditViewController*>(top());
    }

    // Searches the top screen at the moment of the call, so the same name can lead to another
    // widget after a push or pop. Null when no child has both this type and this name.
    template <typename T> T* field(const QString& name) const { return top()->findChild<T*>(name); }
};

} // namespace

// Checks the three filters first without records and then with them, and after that the kind each
// button starts a new record with.
TEST_F(SwapAssistScreensTest, ListFiltersByDateAndStartsRecordsByKind)
{
    SwapAssistListViewController* list = showList();
    EXPECT_EQ(barTitle(), "调课助手");
    const struct {
        int segment;
        const char* empty;
    } empties[] = {{1, "今天没有调课。"},
                   {2, "还没有调课记录。点上方「对调 / 代课 / 挪课 / 停课」开始。"},
                   {0, "没有未到期的调课。点上方类型即可新建。"}};
    auto* filter = list->findChild<SegmentedControl*>("swapFilter");
    for (const auto& e : empties) {
        // The click point comes from the control's own segment rectangle, so the test does not
        // depend on the layout.
        QTest::mouseClick(filter, Qt::LeftButton, {}, filter->segmentRect(e.segment).center());
        EXPECT_EQ(list->emptyLabel()->text(), QString::fromUtf8(e.empty));
        EXPECT_TRUE(list->emptyLabel()->isVisibleTo(list));
    }

    // All three start before today, 3/5, so the target date decides. The swap reaches today and
    // the move tomorrow, which makes two rows under segment 0; only the swap falls on today, one
    // row under segment 1; segment 2 shows all three.
    saved(SwapKind::Swap, "2025-03-04", "2025-03-05");
    saved(SwapKind::Move, "2025-03-04", "2025-03-06");
    saved(SwapKind::Cancel, "2025-03-03", std::nullopt);
    const struct {
        int segment;
        int rows;
    } counts[] = {{0, 2}, {1, 1}, {2, 3}};
    for (const auto& c : counts) {
        QTest::mouseClick(filter, Qt::LeftButton, {}, filter->segmentRect(c.segment).center());
        EXPECT_EQ(list->cells().size(), c.rows) << c.segment;
        EXPECT_FALSE(list->emptyLabel()->isVisibleTo(list));
    }

    // The chip's number is the index of its kind in SwapKinds::all. Each new draft is popped
    // before the next chip is pressed, so editor() cannot find the previous one.
    for (int tag = 0; tag < 4; ++tag) {
        press(list, QString("swapChip%1").arg(tag));
        ASSERT_NE(editor(), nullptr);
        EXPECT_EQ(barTitle(), "新建调课");
        EXPECT_EQ(editor()->draft().kind, SwapKinds::all[tag]);
        nav->pop();
    }
    pressBar("swapAddButton");
    EXPECT_EQ(editor()->draft().kind, SwapKind::Swap);
}

// Follows one row through its labels, its context menu and the Delete key, answered once with no
// and once with yes.
TEST_F(SwapAssistScreensTest, RowsShowKindSummaryAndCopyTheNotice)
{
    savedLesson(TimetableWeekday::Wednesday, "第2节", "math");
    const SwapChange change = saved(SwapKind::Swap, "2025-03-05", "2025-03-06", "教研活动");
    // Written straight into the table, since saved() does not ask for the weekly change; it has to
    // happen before the list is opened and reads the record.
    db().execute("UPDATE swap_changes SET applied_weekly_at = 1");
    SwapAssistListViewController* list = showList();
    ASSERT_EQ(list->cells().size(), 1);
    SwapAssistCell* cell = list->cells().first();
    EXPECT_EQ(cell->badge()->text(), "  对调  ");
    EXPECT_TRUE(cell->badge()->styleSheet().contains("#7c3aed"));
    EXPECT_TRUE(cell->titleLabel()->text().startsWith("3/5 周三 第2节 08:50–09:30 数学 ↔ 3/6 周四"));
    EXPECT_EQ(cell->metaLabel()->text(), "教研活动  ·  已写入周课表  ·  右键复制通知");

    // The event carries the position twice, within the row and on the screen; the menu's place is
    // compared with the second one below.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(10, 10), cell->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(cell, &menuEvent);
    QMenu* menu = nullptr;
    // The condition stores the menu it finds, so `menu` is set once the wait succeeds.
    ASSERT_TRUE(
        UiTest::waitUntil([&] { return (menu = list->findChild<QMenu*>("swapRowActions")) != nullptr; }));
    // The menu opens at the pointer, not at the row's corner
    ASSERT_TRUE(UiTest::waitUntil([&] { return menu->isVisible(); }));
    const QPoint pointer = cell->mapToGlobal(QPoint(10, 10));
    const QRect opened = menu->geometry();
    // Qt may open a menu to either side of the pointer when space is short, so both edges are
    // accepted. QRect::right() is left + width - 1, hence the + 1: a menu 100 wide that ends at a
    // pointer at x = 300 has left 200 and right() 299.
    EXPECT_TRUE(opened.left() == pointer.x() || opened.right() + 1 == pointer.x()) << opened.left();
    EXPECT_TRUE(opened.top() == pointer.y() || opened.bottom() + 1 == pointer.y()) << opened.top();
    menu->actions().first()->trigger();
    const QStringList shown = answerAlert();
    EXPECT_EQ(shown.value(0), "已复制");
    EXPECT_TRUE(shown.value(1).startsWith("【调课通知】"));
    // Compared as a whole, so the text shown in the alert is exactly the text that was copied.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), shown.value(1));

    // The Delete key asks first; "取消" keeps the row, "删除" removes it
    cell->setFocus();
    QTest::keyClick(cell, Qt::Key_Delete);
    EXPECT_EQ(answerAlert("取消"), (QStringList{"删除这条调课？", "只删这条记录，不会自动改回周课表。"}));
    ASSERT_EQ(list->cells().size(), 1);
    EXPECT_TRUE(SwapStore::shared().load(change.localId).has_value());
    // The row is fetched from the list again, so the test does not rely on the earlier widget
    // still being the one shown.
    list->cells().first()->setFocus();
    QTest::keyClick(list->cells().first(), Qt::Key_Delete);
    EXPECT_EQ(answerAlert("删除").value(0), "删除这条调课？");
    EXPECT_TRUE(list->cells().isEmpty());
    EXPECT_FALSE(SwapStore::shared().load(change.localId).has_value());
}

// Unlike the Delete key, the menu's second action asks nothing: right after the trigger no message
// box is visible and both row and record are gone.
TEST_F(SwapAssistScreensTest, TheRowMenusDeleteRemovesTheRowAtOnce)
{
    const SwapChange change = saved(SwapKind::Swap, "2025-03-05", "2025-03-06");
    SwapAssistListViewController* list = showList();
    ASSERT_EQ(list->cells().size(), 1);
    SwapAssistCell* cell = list->cells().first();
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(10, 10), cell->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(cell, &menuEvent);
    QMenu* menu = nullptr;
    ASSERT_TRUE(
        UiTest::waitUntil([&] { return (menu = list->findChild<QMenu*>("swapRowActions")) != nullptr; }));
    menu->actions().at(1)->trigger();
    EXPECT_EQ(UiTest::visibleMessageBox(), nullptr);
    EXPECT_TRUE(list->cells().isEmpty());
    EXPECT_FALSE(SwapStore::shared().load(change.localId).has_value());
}

TEST_F(SwapAssistScreensTest, TheArrowKeysMoveTheRowTheKeysActOn)
{
    const SwapChange first = saved(SwapKind::Swap, "2025-03-05", "2025-03-06");
    // This record is in the middle both by date and by order of saving, so it is row 1 whichever
    // end the list starts from. The deletion at the end must hit it and spare its neighbours.
    const SwapChange second = saved(SwapKind::Cover, "2025-03-07", std::nullopt);
    const SwapChange third = saved(SwapKind::Cancel, "2025-03-10", std::nullopt);
    SwapAssistListViewController* list = showList();
    ASSERT_EQ(list->cells().size(), 3);
    list->cells().first()->setFocus(Qt::TabFocusReason);

    // Starting at row 0, the keys lead through 1, 2, 2, 1, 0, 2, 1. The third Down finds no
    // further row and stays on the last one.
    const struct {
        Qt::Key key;
        int row;
    } moves[] = {{Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Down, 2}, {Qt::Key_Up, 1},
                 {Qt::Key_Home, 0}, {Qt::Key_End, 2},  {Qt::Key_Up, 1}};
    for (const auto& move : moves) {
        // Each key goes to whatever has the focus by then, so a wrong step also shows in the steps
        // that follow.
        QTest::keyClick(QApplication::focusWidget(), move.key);
        EXPECT_EQ(QApplication::focusWidget(), list->cells().at(move.row)) << move.key;
    }

    // Delete acts on the row the keys moved to
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    EXPECT_EQ(answerAlert("删除").value(0), "删除这条调课？");
    EXPECT_TRUE(SwapStore::shared().load(first.localId).has_value());
    EXPECT_FALSE(SwapStore::shared().load(second.localId).has_value());
    EXPECT_TRUE(SwapStore::shared().load(third.localId).has_value());
}

// Tab goes from the chips to the rows, the list around them is no stop of its
// own; back from the editor, the keys are on the row that was opened.
TEST_F(SwapAssistScreensTest, TheKeysReachTheRowsAndComeBackToTheRowOpened)
{
    // Three rows, so that the middle one can be told from a fallback to the first or the last.
    saved(SwapKind::Swap, "2025-03-05", "2025-03-06");
    saved(SwapKind::Cover, "2025-03-07", std::nullopt, "开会");
    saved(SwapKind::Cancel, "2025-03-10", std::nullopt);
    SwapAssistListViewController* list = showList();
    ASSERT_EQ(list->cells().size(), 3);

    // Once round the window: every stop of the screen is a filter, a chip or a row.
    QStringList stops;
    list->findChild<QWidget*>("swapFilter")->setFocus(Qt::TabFocusReason);
    // The list has six different stops; the twelve presses leave room for stops elsewhere in the
    // window, which are skipped, and for coming round again.
    for (int press = 0; press < 12; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (list->isAncestorOf(QApplication::focusWidget())) {
            stops.append(TabStops::nameOf(QApplication::focusWidget()));
        }
    }
    // Keeps the first visit of each name, so the order stays. The filter comes last because the
    // round starts on it and Tab leaves it at once. Rows share one name and therefore appear as a
    // single entry.
    stops.removeDuplicates();
    EXPECT_EQ(stops, QStringList({"QPushButton#swapChip0", "QPushButton#swapChip1", "QPushButton#swapChip2",
                                  "QPushButton#swapChip3", "SwapAssistCell#swapAssistCell",
                                  "SegmentedControl#swapFilter"}));

    list->cells().at(1)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list->cells().at(1), Qt::Key_Return);
    ASSERT_NE(editor(), nullptr);
    nav->pop();
    QApplication::processEvents();
    // QApplication::focusWidget() names a widget only while a window of the application is active,
    // so the window has to be active again before the focus is compared.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_EQ(list->cells().size(), 3);
    EXPECT_EQ(QApplication::focusWidget(), list->cells().at(1));

    // A reload keeps the keys on that record's row.
    NotificationCenter::shared().post(StoreNotifications::timetableDidChange);
    // The row is looked up again after the notification, so the check holds even if the reload has
    // made new row widgets.
    EXPECT_EQ(QApplication::focusWidget(), list->cells().at(1));
}

// Covers the state in which no periods exist: the row, the notice and the editor each need a text
// of their own instead of a period.
TEST_F(SwapAssistScreensTest, WithoutABoardRowsShowTheDateAndCopyAsksForATimetable)
{
    // Saved while the board still exists, since the record takes its period ids from it.
    saved(SwapKind::Swap, "2025-03-05", "2025-03-06");
    db().execute("DELETE FROM timetable_lessons");
    db().execute("DELETE FROM timetable_boards");
    // From here on every insert into the boards table fails, so the screens stay without a board
    // even if opening them tries to create one.
    db().execute(
        "CREATE TRIGGER no_boards BEFORE INSERT ON timetable_boards BEGIN SELECT RAISE(ABORT, 'x'); END");
    SwapAssistListViewController* list = showList();
    ASSERT_EQ(list->cells().size(), 1);
    // With no period to name, the title falls back to the stored date as it is.
    EXPECT_EQ(list->cells().first()->titleLabel()->text(), "2025-03-05");
    list->copyNotice(SwapStore::shared().list().first());
    EXPECT_EQ(answerAlert(), (QStringList{"请先排课", "调课通知要对照课程表。请先在「课程表」里排好节次。"}));

    press(list, "swapChip0");
    EXPECT_EQ(field<LabeledOptionField>("swapFromPeriodField")->selectedValue(), "请先在课程表里设置节次");
    EXPECT_EQ(field<QLabel>("swapPreviewLabel")->text(),
              "还没有课程表。请先打开「课程表」设置节次并排课，再来调课。");
    // The hint shown in the period field does not count as a choice, so saving is refused.
    press(top(), "swapSaveButton");
    EXPECT_EQ(answerAlert(), (QStringList{"无法保存", "请选择原课节次"}));
}

// Opens a stored record and checks that each field shows it, then changes the kind and checks
// which fields come and go, and last opens a blank draft for comparison.
TEST_F(SwapAssistScreensTest, EditorShowsTheRecordAndFollowsTheKind)
{
    savedLesson(TimetableWeekday::Wednesday, "第2节", "math");
    // The source is Wednesday's 第2节, where math was just saved; Friday's 第3节 has no lesson, so the
    // target reads 空堂.
    SwapChange change = saved(SwapKind::Move, "2025-03-05", "2025-03-07", "运动会");
    show(new SwapAssistEditViewController(change));
    EXPECT_EQ(barTitle(), "编辑调课");
    EXPECT_EQ(field<LabeledSegmentField>("swapKindField")->segmented()->selectedIndex(), 2);
    EXPECT_EQ(field<LabeledDateField>("swapToDateField")->dateString(), std::optional<QString>("2025-03-07"));
    EXPECT_EQ(field<LabeledOptionField>("swapFromPeriodField")->selectedValue(), "第2节 08:50–09:30 · 数学");
    EXPECT_EQ(field<LabeledOptionField>("swapToPeriodField")->selectedValue(), "第3节 09:50–10:30 · 空堂");
    EXPECT_FALSE(field<LabeledSwitchRow>("swapWeeklyRow")->isOn());
    EXPECT_TRUE(field<QPushButton>("swapDeleteButton")->isVisibleTo(top()));

    SegmentedControl* kinds = field<LabeledSegmentField>("swapKindField")->segmented();
    // Segment 1 is the cover kind, which has a substitute teacher instead of a target date and
    // period.
    QTest::mouseClick(kinds, Qt::LeftButton, {}, kinds->segmentRect(1).center());
    EXPECT_FALSE(field<LabeledDateField>("swapToDateField")->isVisibleTo(top()));
    EXPECT_FALSE(field<LabeledOptionField>("swapToPeriodField")->isVisibleTo(top()));
    EXPECT_TRUE(field<LabeledField>("swapCoverTeacherField")->isVisibleTo(top()));
    QLineEdit* teacher = field<LabeledField>("swapCoverTeacherField")->textField();
    teacher->setFocus();
    // Sent as a key event that carries its text, because QTest's key functions take keys and
    // single-byte characters. The line edit treats it as typing, which setText would not do: that
    // emits no textEdited.
    QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("李"));
    QApplication::sendEvent(teacher, &typed);
    // The name typed as 李 appears as 李老师 in the sentence.
    EXPECT_TRUE(field<QLabel>("swapPreviewLabel")->text().endsWith("改由李老师代上语文。"));

    show(new SwapAssistEditViewController(SwapChange::blank(SwapKind::Swap)));
    EXPECT_EQ(barTitle(), "新建调课");
    EXPECT_FALSE(field<QPushButton>("swapDeleteButton")->isVisibleTo(top()));
}

// Fills in a new swap as a user would, saves it with the weekly change switched on, and then saves
// a second record with its defaults.
TEST_F(SwapAssistScreensTest, SavingWritesCopiesTheEarlierNoticeAndPops)
{
    savedLesson(TimetableWeekday::Wednesday, "第2节", "math");
    savedLesson(TimetableWeekday::Thursday, "第3节", "english");
    show(new SwapAssistListViewController);
    press(top(), "swapChip0");
    // The draft starts on today's date, a Wednesday, so the options name that day's lessons.
    pickOption(field<LabeledOptionField>("swapFromPeriodField"), "第2节 08:50–09:30 · 数学");
    auto* toDate = field<LabeledDateField>("swapToDateField");
    toDate->setDateString("2025-03-06");
    // The callback is called by hand so that the editor learns of the date; the option picked next
    // names Thursday's lesson.
    toDate->onChange(QDate(2025, 3, 6));
    pickOption(field<LabeledOptionField>("swapToPeriodField"), "第3节 09:50–10:30 · 英语");
    field<LabeledSwitchRow>("swapWeeklyRow")->setOn(true);
    press(top(), "swapSaveButton");
    EXPECT_EQ(answerAlert(), (QStringList{"已保存", "调课已记下，并已按选择改了周课表。通知已复制。"}));
    // The notice must still name math in this place, although the check after it finds english
    // there: it tells of the lessons as they were before the swap.
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains("3/5 周三 第2节 08:50–09:30 数学 与"));
    EXPECT_EQ(
        store().lessonsAt(TimetableWeekday::Wednesday, periodTitled("第2节").localId).first().subject.code(),
        "english");
    // The editor leaves some time after the alert is answered, and the next chip exists only on
    // the list.
    ASSERT_TRUE(
        UiTest::waitUntil([&] { return qobject_cast<SwapAssistListViewController*>(top()) != nullptr; }));

    // Nothing is picked this time, so the save relies on the period a new draft starts with. The
    // switch stays untouched, and the alert does not mention the weekly timetable.
    press(top(), "swapChip3");
    press(top(), "swapSaveButton");
    EXPECT_EQ(answerAlert(), (QStringList{"已保存", "调课已记下，通知已复制，可发给家长或班群。"}));
}

// Saving with the weekly change moves the lessons the record speaks of. Rows, preview and notice
// must go on naming them as they were, also after the record has been opened and saved again.
TEST_F(SwapAssistScreensTest, RowsAndNoticesNameTheLessonsAsTheyWereWhenSaved)
{
    savedLesson(TimetableWeekday::Wednesday, "第2节", "physics");
    savedLesson(TimetableWeekday::Thursday, "第3节", "biology");
    savedLesson(TimetableWeekday::Friday, "第2节", "math");
    // The from date is left as blank() sets it, which is today: the expected text below begins
    // with 3/5.
    SwapChange swap = SwapChange::blank(SwapKind::Swap);
    swap.fromPeriodId = periodTitled("第2节").localId;
    swap.toDate = "2025-03-06";
    swap.toPeriodId = periodTitled("第3节").localId;
    SwapStore::shared().save(swap, true);
    SwapChange cover = SwapChange::blank(SwapKind::Cover);
    cover.fromDate = "2025-03-07";
    cover.fromPeriodId = periodTitled("第2节").localId;
    cover.coverTeacher = "李老师";
    SwapStore::shared().save(cover, true);
    // Makes sure the timetable really changed; without that, the names below would be right even
    // if they were read from the current lessons.
    ASSERT_EQ(store().lessonsAt(TimetableWeekday::Wednesday, swap.fromPeriodId).first().subject.code(),
              "biology");

    const QString physics = "3/5 周三 第2节 08:50–09:30 物理";
    const QString biology = "3/6 周四 第3节 09:50–10:30 生物";
    const QString math = "3/7 周五 第2节 08:50–09:30 数学";
    SwapAssistListViewController* list = showList();
    QCoreApplication::processEvents();
    StoreNotifications::post(StoreNotifications::timetableDidChange);
    // The later date comes first. The tests below rely on this order: last() is the swap and
    // first() the cover.
    EXPECT_EQ(titles(list), QStringList({math + " → 李老师代语文", physics + " ↔ " + biology}));

    // Opened again, the record still describes them so; saving it again keeps that.
    QTest::mouseClick(list->cells().last(), Qt::LeftButton);
    ASSERT_NE(editor(), nullptr);
    EXPECT_TRUE(field<QLabel>("swapPreviewLabel")
                    ->text()
                    .endsWith(physics + " 与 " + biology + " 对调。请带好对应课本。"));
    // If this save took the names from the timetable again, the notice would put biology on
    // Wednesday.
    press(top(), "swapSaveButton");
    answerAlert();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().endsWith(physics + " 与 " + biology +
                                                              " 对调。请带好对应课本。"));
    ASSERT_TRUE(
        UiTest::waitUntil([&] { return qobject_cast<SwapAssistListViewController*>(top()) != nullptr; }));
    EXPECT_EQ(titles(list).last(), physics + " ↔ " + biology);
    QTest::mouseClick(list->cells().first(), Qt::LeftButton);
    ASSERT_NE(editor(), nullptr);
    // The leading line break makes sure the sentence starts its own line, with nothing in front of
    // the date.
    EXPECT_TRUE(field<QLabel>("swapPreviewLabel")->text().endsWith("\n" + math + " 改由李老师代上语文。"));
}

// Deletes from the editor: the first answer keeps the record, the second removes it and closes the
// screen.
TEST_F(SwapAssistScreensTest, DeletingAsksThenPops)
{
    const SwapChange change = saved(SwapKind::Cancel, "2025-03-05", std::nullopt);
    show(new SwapAssistListViewController);
    QTest::mouseClick(qobject_cast<SwapAssistListViewController*>(top())->cells().first(), Qt::LeftButton);
    ASSERT_NE(editor(), nullptr);
    press(top(), "swapDeleteButton");
    EXPECT_EQ(answerAlert("取消"), (QStringList{"删除这条调课？", "只删这条记录，不会自动改回周课表。"}));
    EXPECT_TRUE(SwapStore::shared().load(change.localId).has_value());
    press(top(), "swapDeleteButton");
    answerAlert("删除");
    EXPECT_FALSE(SwapStore::shared().load(change.localId).has_value());
    // The editor may close a little after the alert, so the test waits until the top screen is
    // something else.
    EXPECT_TRUE(UiTest::waitUntil([&] { return editor() == nullptr; }));
}
