/*
 * Exercises the roll-call screen in its two layouts, a board of seat tiles and a list of rows,
 * with simulated clicks, keys and prompts, and reads the marks back from the attendance store. A
 * tap applies the chosen brush, while the chips of a list row mark their own kind. The layout is
 * read from a UserDefaults entry, so tests that need the list set it before they open the screen.
 * Many steps run the event loop before looking, so that pending updates have reached the widgets.
 * Other tests cover the date bar, the empty texts, deleted kinds, namesakes and the keyboard.
 */
#include "AttendanceScreenFixture.h"
#include "PaintedListDriver.h"
#include "TabStops.h"
#include "attendance/AttendanceKindSettingsViewController.h"
#include "attendance/AttendanceRollRows.h"
#include "attendance/AttendanceStatsViewController.h"
#include "attendance/AttendanceViewController.h"
#include "platform/UserDefaults.h"
#include "shell/FeatureRouter.h"
#include "shell/FeatureWiring.h"
#include "storage/AttendanceKindDef.h"
#include "storage/BehaviorKind.h"
#include "storage/CommentKind.h"
#include "storage/StoreDatabase.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentStore.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/ChipRow.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/SegmentedControl.h"
#include "ui_kit/TileTextPaint.h"

#include <QContextMenuEvent>
#include <QMenu>

namespace {

// Both hints name three students, so they fit only a test that marks exactly three.
const QString boardHint =
    QStringLiteral("当日异常 3 人。先点下方颜色，再点座位即可标记；再点一次同色可恢复正常。");
const QString listHint = QStringLiteral("当日异常 3 人。未点名视为正常到校，不写入学生档案。");

} // namespace

// Wraps the gestures that the tests repeat. The brush, the segments and the row menu are worked by
// mouse events on the real controls, so their connections to the screen are tested along with the
// result.
class AttendanceRollCallTest : public AttendanceScreenFixture {
protected:
    AttendanceViewController* open() { return push(new AttendanceViewController); }

    // Call it before open(): the stored layout is then the one the new screen starts with.
    static void useList() { UserDefaults::standard().setValue("kivora.attendance.layout", "list"); }

    static void chooseBrush(AttendanceViewController* screen, const QString& id)
    {
        // The chip is found by its kind's id, because its place in the bar shifts when kinds are
        // added or deleted.
        auto* bar = screen->findChild<ChipRow*>("attendanceKindBar");
        for (int i = 0; i < bar->count(); ++i) {
            if (bar->items().at(i).id == id) {
                QTest::mouseClick(bar->chip(i), Qt::LeftButton);
                return;
            }
        }
        // Ends only this helper; the test goes on with the brush it had.
        FAIL() << "no chip " << id.toStdString();
    }

    static RowListView* listOf(QWidget* screen) { return PaintedList::find(screen, "attendanceList"); }

    static void choose(QWidget* screen, const QString& objectName, int segment)
    {
        auto* control = screen->findChild<SegmentedControl*>(objectName);
        // One widget holds all the segments, so the click has to be aimed at the middle of the
        // wanted one.
        QTest::mouseClick(control, Qt::LeftButton, {}, control->segmentRect(segment).center());
        QApplication::processEvents();
    }

    static void search(QWidget* screen, const QString& text)
    {
        screen->findChild<QLineEdit*>("attendanceSearch")->setText(text);
        // Lets a pending refresh of the students shown finish before the caller looks.
        QApplication::processEvents();
    }

    static void rightClickRow(RowListView* list, int row, const QString& action)
    {
        QMenu* menu = PaintedList::rightClick(list, row, list->window(), "attendanceStudentActions");
        // A missing menu ends the helper here, before it is used; the calling test still goes on.
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(PaintedList::choose(menu, action)) << action.toStdString();
    }
};

// Walks one student through the rules of a tap: no mark takes the brush's kind, the same kind
// clears, another kind replaces, and the 正常 brush only clears.
TEST_F(AttendanceRollCallTest, BoardTapsFollowTheBrushAndKeepOneMarkADay)
{
    const QStringList ids = addStudents({QStringLiteral("张三"), QStringLiteral("李四")});
    AttendanceViewController* screen = open();
    ASSERT_EQ(screen->brush(), AttendanceKind::late());

    // Given the brush 迟到, a tap marks late and a second tap clears.
    tapStudent(screen, ids[0]);
    EXPECT_EQ(markOf(ids[0])->kind, AttendanceKind::late());
    tapStudent(screen, ids[0]);
    EXPECT_FALSE(markOf(ids[0]));

    // A late mark with a note turns absent under 旷课 and keeps its note.
    tapStudent(screen, ids[0]);
    store().updateAttendanceNote(markOf(ids[0])->localId, QStringLiteral("发烧"));
    chooseBrush(screen, QStringLiteral("absent"));
    tapStudent(screen, ids[0]);
    // The mark was late and the brush is absent, so this tap changes the kind instead of clearing
    // it.
    EXPECT_EQ(markOf(ids[0])->kind, AttendanceKind::absent());
    EXPECT_EQ(markOf(ids[0])->note, QStringLiteral("发烧"));
    // The mark was changed and no second one added: a student has one row for a day.
    EXPECT_EQ(rowsOfDay(ids[0]), 1);

    // The 正常 brush clears a mark and leaves an unmarked student alone, silently.
    chooseBrush(screen, QStringLiteral("normal"));
    // The 正常 brush is held as no kind at all, not as a kind of its own.
    EXPECT_EQ(screen->brush(), std::nullopt);
    tapStudent(screen, ids[0]);
    tapStudent(screen, ids[1]);
    EXPECT_FALSE(markOf(ids[0]));
    EXPECT_FALSE(markOf(ids[1]));
    EXPECT_EQ(UiTest::visibleMessageBox(), nullptr);
}

// Under 仅异常 a tile cleared by a click leaves the board and the next moves
// up under the pointer: the rest of a double or triple click does nothing
// there. Where the tile stays, each click of a double click is a tap.
TEST_F(AttendanceRollCallTest, ABurstOfClicksActsOnTheStudentItBeganOn)
{
    const QStringList ids =
        addStudents({QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("王五")});
    AttendanceViewController* screen = open();
    // Segment 1 is 仅异常, segment 0 shows everyone.
    choose(screen, "attendanceFilter", 1);
    for (int clicks : {2, 3}) {
        SCOPED_TRACE(clicks);
        for (const QString& id : ids) {
            // Marks all three again in each round, because the round before cleared the first one.
            store().markAbnormal(id, today(), AttendanceKind::late());
        }
        QApplication::processEvents();
        const auto [grid, index] = tileOf(screen, ids[0]);
        ASSERT_NE(grid, nullptr);
        // All clicks land on one spot. The first clears 张三, whose tile goes, and 李四 moves under
        // the pointer; the marks of 李四 and 王五 must outlive the second and third click.
        UiTest::clicksInPlace(grid, grid->tileRect(index).center(), clicks);
        EXPECT_FALSE(markOf(ids[0]));
        EXPECT_TRUE(markOf(ids[1]));
        EXPECT_TRUE(markOf(ids[2]));
    }

    // 张三 comes out of the loop unmarked. With everyone shown the tile stays, so the first click
    // marks and the second clears.
    choose(screen, "attendanceFilter", 0);
    const auto [grid, index] = tileOf(screen, ids[0]);
    UiTest::clicksInPlace(grid, grid->tileRect(index).center(), 2);
    EXPECT_FALSE(markOf(ids[0])) << "marked, then cleared";
}

// Follows one row through its ways of being marked, by chip, menu and key, and checks the text
// under the name after a change of mark or note.
TEST_F(AttendanceRollCallTest, ListRowsShowTheMarkAndTheirChipsIgnoreTheBrush)
{
    useList();
    const QString id = addStudent(QStringLiteral("张三"), QStringLiteral("12"));
    AttendanceViewController* screen = open();
    RowListView* list = listOf(screen);
    const int row = PaintedList::rowNamed(list, QStringLiteral("张三"));
    ASSERT_GE(row, 0);
    EXPECT_EQ(PaintedList::meta(list, row), QStringLiteral("学号 12  ·  正常（不记档）"));

    // The row's 迟到 chip marks late while the brush is 旷课.
    chooseBrush(screen, QStringLiteral("absent"));
    // Part 0 is the row's first chip, which is 迟到.
    ASSERT_TRUE(PaintedList::clickPart(list, row, 0));
    EXPECT_EQ(markOf(id)->kind, AttendanceKind::late());

    // A note through the row's menu shows after the kind; the lit chip clears.
    rightClickRow(list, row, QStringLiteral("备注"));
    answerPrompt(QStringLiteral("发烧"));
    EXPECT_EQ(PaintedList::meta(list, row), QStringLiteral("学号 12  ·  迟到 · 发烧"));
    // The chip of the kind that is already set takes the mark away, and the note goes with it.
    PaintedList::clickPart(list, row, 0);
    EXPECT_FALSE(markOf(id));

    // The keys mark too: the click left them on that chip, Space marks; the row keeps the keys.
    list->setFocus();
    // The earlier mouse click left the row's inner focus on the chip, so Space works without
    // moving there first.
    EXPECT_EQ(list->focusedPart(), 0);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(markOf(id)->kind, AttendanceKind::late());
    // Marking must not lose the current row, or the next key would act elsewhere.
    EXPECT_EQ(list->currentIndex().row(), row);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_FALSE(markOf(id));

    // A renamed kind shows its new title on the row's chip.
    AttendanceKindDef late = store().listAttendanceKinds().first();
    late.title = QStringLiteral("晚到");
    store().saveAttendanceKind(late);
    // The chips belong to the model and not to a single row, so a changed title has to be read
    // there.
    EXPECT_EQ(static_cast<const AttendanceRollRows*>(list->model())->chips().first().title,
              QStringLiteral("晚到"));

    // "恢复正常" on an unmarked student changes nothing and says nothing.
    rightClickRow(list, row, QStringLiteral("恢复正常"));
    EXPECT_FALSE(markOf(id));
    EXPECT_EQ(UiTest::visibleMessageBox(), nullptr);
}

// Separates two things that look alike: the number in the hint counts all marks of the day, while
// the empty text depends on layout, filter and search.
TEST_F(AttendanceRollCallTest, HeaderCountsEveryMarkWhateverTheFilterAndEmptyTextsFollowTheLayout)
{
    const QStringList ids = addNumbered(4);
    for (int i = 0; i < 3; ++i) {
        store().markAbnormal(ids[i], today(), AttendanceKind::late());
    }
    AttendanceViewController* screen = open();
    choose(screen, "attendanceFilter", 1);
    search(screen, QStringLiteral("无此人"));
    // The filter is on and the search finds nobody, yet the hint still says three.
    EXPECT_EQ(labelText(screen, "attendanceHint"), boardHint);
    EXPECT_EQ(labelText(screen, "attendanceEmpty"), QString()) << "the board never shows the filter texts";

    // The list layout, chosen in the settings, shows at once when the screen comes back.
    push(new AttendanceKindSettingsViewController);
    choose(nav->topViewController(), "attendanceLayoutSwitch", 1);
    EXPECT_EQ(UserDefaults::standard().string("kivora.attendance.layout"), QStringLiteral("list"));
    // Popping uncovers the same screen object, so the pointer stays good and its filter and search
    // are as they were.
    nav->pop();
    QApplication::processEvents();
    EXPECT_EQ(screen->layoutMode(), AttendanceViewController::LayoutMode::list);
    EXPECT_EQ(labelText(screen, "attendanceHint"), listHint);
    // Filter and search both leave nobody here; the filter's text wins over the search's.
    EXPECT_EQ(labelText(screen, "attendanceEmpty"), QStringLiteral("这一天没有异常考勤"));
    choose(screen, "attendanceFilter", 0);
    // With the filter off only the search is left to blame.
    EXPECT_EQ(labelText(screen, "attendanceEmpty"), QStringLiteral("没有匹配的学生"));
    search(screen, QString());
    // All four are back, the unmarked one too.
    EXPECT_EQ(screen->visibleStudents().size(), 4);
    EXPECT_EQ(labelText(screen, "attendanceEmpty"), QString());

    // The search matches numbers by substring, ignoring case.
    store().markAbnormal(addStudent(QStringLiteral("赵六"), QStringLiteral("A12")), today(),
                         AttendanceKind::late());
    search(screen, QStringLiteral("a1"));
    // "a1" finds only A12, by a part of the number and in the other case.
    EXPECT_EQ(screen->visibleStudents().size(), 1);
}

// The test day is 4 March 2025, so the next-day button must do nothing there.
TEST_F(AttendanceRollCallTest, DateBarNeverPassesToday)
{
    addNumbered(1);
    AttendanceViewController* screen = open();
    auto* caption = screen->findChild<QPushButton*>("attendanceDateLabel");
    EXPECT_EQ(caption->text(), QStringLiteral("2025年3月4日 星期二"));
    press(screen, "attendanceNextDay");
    EXPECT_EQ(screen->selectedDate(), QDate(2025, 3, 4));
    press(screen, "attendancePrevDay");
    // Two steps back reach 2 March. The step forward then ends on 3 March, which shows that the
    // button works again below today.
    press(screen, "attendancePrevDay");
    EXPECT_EQ(caption->text(), QStringLiteral("2025年3月2日 星期日"));
    press(screen, "attendanceNextDay");
    EXPECT_EQ(screen->selectedDate(), QDate(2025, 3, 3));
}

// The same quiet text serves a class without students and no chosen class at all.
TEST_F(AttendanceRollCallTest, WithoutStudentsOrClassTheScreenSaysSoQuietly)
{
    AttendanceViewController* screen = open();
    const QString noStudents = QStringLiteral("还没有学生档案\n请先在「学生管理」添加学生");
    EXPECT_EQ(labelText(screen, "attendanceEmpty"), noStudents);
    EXPECT_TRUE(screen->findChild<QWidget*>("attendanceBoard")->isHidden()) << "the note stands alone";

    UserDefaults::standard().remove("kivora.current_class_id");
    // The screen is told to reload by hand after the class entry is removed.
    screen->reload();
    EXPECT_EQ(labelText(screen, "attendanceEmpty"), noStudents);
    // The brush bar does not depend on a class: 1 for 正常 and 5 kinds make 6 chips.
    EXPECT_EQ(screen->findChild<ChipRow*>("attendanceKindBar")->count(), 6) << "正常 and the five built-ins";
    EXPECT_EQ(UiTest::visibleMessageBox(), nullptr);
}

TEST_F(AttendanceRollCallTest, ReadsTheClassAgainOnlyForChangesThatMayShowOnIt)
{
    const QStringList ids = addStudents({QStringLiteral("张三")});
    AttendanceViewController* screen = open();
    // value(0) gives an empty tile when there is no grid or no tile, so a blank board fails the
    // comparison instead of crashing.
    const auto shownName = [screen] { return grids(screen).value(0)->tiles().value(0).text; };
    ASSERT_EQ(shownName(), QStringLiteral("张三"));
    // Renamed behind the stores' back: only a reload of the screen shows it.
    db().execute(QStringLiteral("UPDATE students SET name = ? WHERE local_id = ?"),
                 {SQLiteValue::text(QStringLiteral("李四")), SQLiteValue::text(ids[0])});

    // The old name is the probe: had either of these two writes made the screen read the class
    // again, the tile would say 李四.
    StudentStore::shared().addBehavior(ids[0], today(), BehaviorKind::Praise, QStringLiteral("主动值日"));
    StudentStore::shared().upsertComment(ids[0], CommentKind::TermEnd, QString(), QStringLiteral("进步很大"),
                                         QStringLiteral("manual"), true);
    QApplication::processEvents();
    EXPECT_EQ(shownName(), QStringLiteral("张三")) << "a note or a comment leaves the roll call as it is";

    // The general notice of changed student data may mean a new name, so it does cause a reload.
    StoreNotifications::post(StoreNotifications::studentDataDidChange);
    QApplication::processEvents();
    EXPECT_EQ(shownName(), QStringLiteral("李四"));
}

// Checks the board's geometry: how many grids there are, how the unseated are filled up to whole
// rows, and how wide the gaps at the aisles are.
TEST_F(AttendanceRollCallTest, BoardDrawsTheChartAndThePlainGrids)
{
    const QStringList ids = addNumbered(30);
    AttendanceViewController* screen = open();

    // Nobody seated: podium, one plain grid of the whole class, back row.
    QList<AttendanceTileGrid*> shown = grids(screen);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0]->tiles().size(), 30) << "6 columns × 5 rows";
    EXPECT_EQ(labelText(screen, "attendancePodium"), QStringLiteral("讲  台"));
    EXPECT_EQ(labelText(screen, "attendanceBackRow"), QStringLiteral("后  排"));

    // Two of thirty seated, aisles after columns 1 and 3 of six.
    seat({ids[0], ids[1]}, 2, 6, {1, 3});
    // Fetched again, as the board now has two grids: the seats first, then those without a seat.
    shown = grids(screen);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(labelText(screen, "attendanceUnseated"), QStringLiteral("未入座 28 人（仍可点名）"));
    // 28 students leave the fifth row of six two short, and fillers bring the grid to 30.
    EXPECT_EQ(shown[1]->tiles().size(), 30) << "28 tiles and 2 fillers in 6 columns";
    // Tile 6 begins the second row of six. QRect's bottom() is the last pixel inside, hence the
    // extra 1.
    EXPECT_EQ(shown[1]->tileRect(6).top(), shown[1]->tileRect(0).bottom() + 1 + AttendanceTileGrid::kSpacing);
    const AttendanceTileGrid* seats = shown[0];
    QList<int> gaps;
    for (int col = 0; col + 1 < 6; ++col) {
        // right() is also the last pixel inside, so 1 is taken off to get the free pixels between
        // two tiles.
        gaps.append(seats->tileRect(col + 1).left() - seats->tileRect(col).right() - 1);
    }
    const int plain = AttendanceTileGrid::kSpacing;
    // An aisle counts as a column of its own: its width with one spacing on either side.
    const int aisle = 2 * AttendanceTileGrid::kSpacing + AttendanceTileGrid::kAisleWidth;
    // Six columns have five gaps. Columns count from 0, so aisles after 1 and 3 widen the second
    // and the fourth gap.
    EXPECT_EQ(gaps, QList<int>({plain, aisle, plain, aisle, plain}));
}

TEST_F(AttendanceRollCallTest, TilesShortenNamesIgnorePlaceholdersAndFadeUnderTheFilter)
{
    const QStringList ids =
        addStudents({QStringLiteral("欧阳娜娜娜"), QStringLiteral("李四"), QStringLiteral("王五")});
    SeatingChart chart = SeatingStore::shared().current();
    // The seats must exist before seat() is asked for one, as its result is used at once.
    chart.ensureSeats();
    chart.seat(0, 0)->studentLocalId = ids[0];
    chart.seat(0, 1)->studentLocalId = ids[1];
    // 王五 gets no seat and so belongs to the unseated; the third place is blocked.
    chart.seat(0, 2)->isBlocked = true;
    SeatingStore::shared().save(chart);
    store().markAbnormal(ids[1], today(), AttendanceKind::sickLeave());
    AttendanceViewController* screen = open();
    AttendanceTileGrid* seats = grids(screen).first();
    // Five characters are cut to the first four.
    EXPECT_EQ(seats->tiles().at(0).text, QStringLiteral("欧阳娜娜"));
    EXPECT_EQ(seats->tiles().at(1).text, QStringLiteral("李四\n病假"));
    EXPECT_EQ(seats->tiles().at(2).text, QStringLiteral("不排"));
    EXPECT_EQ(seats->tiles().at(3).text, QStringLiteral("空"));

    // "不排" and "空" ignore clicks.
    clickTile(seats, 2);
    clickTile(grids(screen).first(), 3);
    // Only the sick leave set at the start is there: neither click made a mark.
    EXPECT_EQ(store().attendanceMap(today()).size(), 1);

    // 仅异常 fades the unmarked seated student, who stays clickable, and drops the unseated one.
    choose(screen, "attendanceFilter", 1);
    // The grid is looked up again after the filter changed, instead of using the earlier pointer.
    seats = grids(screen).first();
    EXPECT_DOUBLE_EQ(seats->tiles().at(0).opacity, 0.28);
    EXPECT_DOUBLE_EQ(seats->tiles().at(1).opacity, 1.0);
    // 王五 was the only unseated student and has no mark, so the whole section goes, its heading
    // included.
    EXPECT_EQ(labelText(screen, "attendanceUnseated"), QString());
    tapStudent(screen, ids[0]);
    // Faded does not mean disabled: the tap marks with the starting brush.
    EXPECT_EQ(markOf(ids[0])->kind, AttendanceKind::late());
}

// The desktop's look changes while the board is open: the names and the
// empty seats take the new look's colours.
TEST_F(AttendanceRollCallTest, TilesTakeTheColoursOfALookChangedWhileOpen)
{
    const QStringList ids = addStudents({QStringLiteral("张三")});
    seat(ids, 2, 2);
    AttendanceViewController* screen = open();
    // Both directions are tried on the one open screen. The light round comes last and leaves the
    // light look behind.
    for (const bool dark : {true, false}) {
        UiTest::usePaletteLook(dark);
        const QList<AttendanceTileGrid::Tile>& tiles = grids(screen).first()->tiles();
        // Tile 0 is the seated student and tile 1 an empty seat, so both a text colour and a
        // background are checked.
        EXPECT_EQ(tiles.at(0).textColor, AppTheme::Colors::title().resolved(dark)) << dark;
        EXPECT_EQ(tiles.at(1).background, AppTheme::Colors::inputFill().resolved(dark)) << dark;
    }
}

// Deleting a kind does not delete the marks made with it. They keep a code that no longer has a
// title, and the two layouts must still name them.
TEST_F(AttendanceRollCallTest, MarksOfADeletedKindAreNamedSoInTheThemesGrey)
{
    const QStringList ids = addStudents({QStringLiteral("李四")});
    seat(ids, 2, 2);
    const AttendanceKindDef duty{{1, 1, std::nullopt, SyncStatus::PendingCreate, 1},
                                 QStringLiteral("k-duty"),
                                 classId,
                                 QStringLiteral("c_674fe67f46da"),
                                 QStringLiteral("值日缺席"),
                                 0x6366F1,
                                 9,
                                 false};
    store().saveAttendanceKind(duty);
    store().markAbnormal(ids[0], today(), AttendanceKind{duty.code});
    // Finds the kind in the store by its code and deletes the stored entry, not the one built
    // above.
    for (const AttendanceKindDef& def : store().listAttendanceKinds()) {
        if (def.code == duty.code) {
            store().deleteAttendanceKind(def);
        }
    }
    const QColor grey = AppTheme::Colors::subtitle().color();

    AttendanceViewController* board = open();
    AttendanceTileGrid* seats = grids(board).first();
    const AttendanceTileGrid::Tile tile = seats->tiles().at(0);
    EXPECT_EQ(tile.text, QStringLiteral("李四\n已删除的类型"));
    // rgb() leaves the alpha out, so a translucent tile of the same grey passes.
    EXPECT_EQ(tile.background.rgb(), grey.rgb());
    // The seat tile shows the name and the kind whole, each on its one line.
    const QRect box = seats->tileRect(0);
    const QFontMetrics metrics(FormStyle::font(12, QFont::DemiBold));
    for (const QString& line : tile.text.split(QLatin1Char('\n'))) {
        // Holds 4 pixels back from the tile's width, so a line that only just fits does not count.
        EXPECT_LE(metrics.horizontalAdvance(line), box.width() - 4) << line.toStdString();
    }
    EXPECT_LE(2 * metrics.height(), box.height());
    nav->pop();
    QApplication::processEvents();

    // The board was popped first; the list is a new screen that reads the changed layout entry.
    useList();
    RowListView* list = listOf(open());
    const int row = PaintedList::rowNamed(list, QStringLiteral("李四"));
    ASSERT_GE(row, 0);
    EXPECT_EQ(PaintedList::meta(list, row), QStringLiteral("学号 01  ·  已删除的类型"));
}

// Given two 刘洋 on seats, one marked 旷课, and a 王芳 without a seat,
// when the board is shown, filtered to 仅异常 and asked for a note,
// then each 刘洋's tile carries its number, which fits under the name and
// the mark, and the note's prompt names the one it is for.
TEST_F(AttendanceRollCallTest, TwoStudentsOfOneNameDifferOnTheirTilesAndInTheNotesPrompt)
{
    const QString liuA = addStudent(QStringLiteral("刘洋"), QStringLiteral("2024004"));
    const QString liuB = addStudent(QStringLiteral("刘洋"), QStringLiteral("2024017"));
    const QString wang = addStudent(QStringLiteral("王芳"), QStringLiteral("2024002"));
    seat({liuA, liuB}, 2, 3);
    store().markAbnormal(liuB, today(), AttendanceKind::absent());
    AttendanceViewController* screen = open();
    // Looks the tile up at each call, since the filter can move it. A student who is not shown
    // gives an empty tile, which fails the comparison.
    const auto tile = [screen](const QString& id) {
        const auto [grid, index] = tileOf(screen, id);
        return grid ? grid->tiles().at(index) : AttendanceTileGrid::Tile{};
    };
    // The number appears only where a name occurs twice: both 刘洋 carry theirs, in mark and tool
    // tip, while 王芳 has neither.
    const struct {
        QString id, text, mark, tip;
    } cases[] = {
        {liuA, "刘洋", "2024004", "刘洋（2024004）"},
        {liuB, "刘洋\n旷课", "2024017", "刘洋（2024017）"},
        {wang, "王芳", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tip.toStdString() + c.text.toStdString());
        EXPECT_EQ(tile(c.id).text, c.text);
        EXPECT_EQ(tile(c.id).numberMark, c.mark);
        EXPECT_EQ(tile(c.id).toolTip, c.tip);
    }
    // The name, the kind and the number each keep a line of their own.
    const QRect box = grids(screen).first()->tileRect(1);
    // Tile 1 is the marked 刘洋, the fullest case: two lines in the name's font and one in the
    // smaller mark font must fit its height.
    EXPECT_LE(2 * QFontMetrics(FormStyle::font(12, QFont::DemiBold)).height() +
                  QFontMetrics(TileTextPaint::markFont()).height(),
              box.height());

    choose(screen, "attendanceFilter", 1);
    // The filter does not change who needs a number: the other 刘洋 is still in the class.
    EXPECT_EQ(tile(liuB).numberMark, "2024017");
    tapStudent(screen, liuB, Qt::RightButton);
    QDialog* prompt = openPrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->findChild<QLabel*>("textPromptMessage")->text(),
              QStringLiteral("刘洋（2024017） · 旷课"));
    answerPrompt(QStringLiteral("发烧"));
    EXPECT_EQ(markOf(liuB)->note, QStringLiteral("发烧"));
}

// Covers both ways to the note and its three outcomes: saved, not possible without a mark, and
// refused because the mark has gone.
TEST_F(AttendanceRollCallTest, LongPressOrRightClickAsksForTheNoteWithoutMarking)
{
    const QStringList ids = addStudents({QStringLiteral("张三"), QStringLiteral("李四")});
    store().markAbnormal(ids[0], today(), AttendanceKind::late(), QStringLiteral("堵车"));
    AttendanceViewController* screen = open();

    // A 0.4 s press on the marked tile opens the note and does not apply the brush.
    auto [grid, index] = tileOf(screen, ids[0]);
    const QPoint centre = grid->tileRect(index).center();
    // Only pressed, not released: the note has to open while the button is still down.
    QTest::mousePress(grid, Qt::LeftButton, {}, centre);
    // Waits 150 ms beyond the long-press time, so a slow timer does not fail the test.
    QTest::qWait(AttendanceTileGrid::kLongPressMs + 150);
    QDialog* prompt = openPrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->findChild<QLabel*>("textPromptTitle")->text(), QStringLiteral("考勤备注"));
    EXPECT_EQ(prompt->findChild<QLabel*>("textPromptMessage")->text(), QStringLiteral("张三 · 迟到"));
    EXPECT_EQ(prompt->findChild<QLineEdit*>("textPromptField")->text(), QStringLiteral("堵车"));
    // The release comes after the prompt has opened and must not count as a tap, which would clear
    // the late mark.
    QTest::mouseRelease(grid, Qt::LeftButton, {}, centre);
    answerPrompt(QString());
    ASSERT_TRUE(markOf(ids[0]));
    EXPECT_EQ(markOf(ids[0])->kind, AttendanceKind::late()) << "the press did not clear the mark";
    EXPECT_EQ(markOf(ids[0])->note, std::nullopt) << "an empty note clears it";

    // A right-click on an unmarked tile only tells what to do first.
    tapStudent(screen, ids[1], Qt::RightButton);
    // The alert comes instead of a prompt, because a note belongs to a mark and there is none.
    EXPECT_EQ(answerAlert(),
              QStringList({QStringLiteral("提示"), QStringLiteral("请先标记异常类型，再填写备注")}));
    EXPECT_FALSE(markOf(ids[1]));

    // A note whose mark was taken back meanwhile is refused over its prompt,
    // which keeps what she wrote.
    tapStudent(screen, ids[0], Qt::RightButton);
    // Watches whether the dialog lives on: the pointer would be null if the refusal had destroyed
    // it.
    QPointer<QDialog> refused = openPrompt();
    ASSERT_TRUE(refused);
    // Takes the mark away in the store while the prompt is open, so the note has nothing left to
    // attach to.
    store().restoreNormal(ids[0], today());
    refused->findChild<QLineEdit*>("textPromptField")->setText(QStringLiteral("家里有事"));
    QTest::keyClick(refused->findChild<QLineEdit*>("textPromptField"), Qt::Key_Return);
    // Only the alert's title is compared; value(0) gives an empty string if no texts came back.
    EXPECT_EQ(answerAlert().value(0), QStringLiteral("无法保存"));
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->isVisible());
    EXPECT_EQ(refused->findChild<QLineEdit*>("textPromptField")->text(), QStringLiteral("家里有事"));
    refused->reject();
}

// Moves, marks and asks for a note without the mouse, and makes sure that the keys act on the tile
// they have reached.
TEST_F(AttendanceRollCallTest, KeyboardMovesBetweenTilesMarksAndAsksForTheNote)
{
    const QStringList ids =
        addStudents({QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("王五")});
    AttendanceViewController* screen = open();
    AttendanceTileGrid* grid = grids(screen).first();
    // The keys start on the first tile: right, right and left end on the second, 李四.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Left);
    QTest::keyClick(grid, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(markOf(ids[0]));
    EXPECT_EQ(markOf(ids[1])->kind, AttendanceKind::late());
    // The Menu key does what a right-click does, for the tile that has the keys.
    QTest::keyClick(grid, Qt::Key_Menu);
    QDialog* prompt = openPrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->findChild<QLabel*>("textPromptMessage")->text(), QStringLiteral("李四 · 迟到"));
    prompt->close();
}

// A brush whose kind has gone would mark with a code without a title, so it moves on; 正常 has no
// kind that could go.
TEST_F(AttendanceRollCallTest, DeletingTheBrushKindMovesTheBrushToTheFirstKind)
{
    addNumbered(1);
    AttendanceViewController* screen = open();
    chooseBrush(screen, QStringLiteral("absent"));
    for (const AttendanceKindDef& def : store().listAttendanceKinds()) {
        if (def.code == QStringLiteral("absent")) {
            store().deleteAttendanceKind(def);
        }
    }
    // The screen hears of the deletion through the event loop, so the brush is read only after it
    // has run.
    QApplication::processEvents();
    EXPECT_EQ(screen->brush(), AttendanceKind::late());

    // The 正常 brush is never moved.
    chooseBrush(screen, QStringLiteral("normal"));
    // Deletes the very kind the brush fell back to before, so a wrong move would show as some
    // other kind.
    for (const AttendanceKindDef& def : store().listAttendanceKinds()) {
        if (def.code == QStringLiteral("late")) {
            store().deleteAttendanceKind(def);
        }
    }
    QApplication::processEvents();
    EXPECT_EQ(screen->brush(), std::nullopt);
}

TEST_F(AttendanceRollCallTest, SidebarOpensRollCallWhichPushesStatisticsAndSettings)
{
    // The modules must be registered before the router is asked to make one by its name.
    FeatureWiring::ensureInstalled();
    ViewController* root = FeatureRouter::makeModule(QStringLiteral("考勤"));
    // The router returns the general type; the cast proves which screen was made.
    ASSERT_NE(qobject_cast<AttendanceViewController*>(root), nullptr);
    EXPECT_EQ(root->title(), QStringLiteral("异常考勤"));
    push(root);
    pressBar("attendanceStatsButton");
    EXPECT_EQ(nav->topViewController()->title(), QStringLiteral("考勤统计"));
    // Back to roll call, whose bar holds the second button too.
    nav->pop();
    pressBar("attendanceKindsButton");
    EXPECT_EQ(nav->topViewController()->title(), QStringLiteral("考勤设置"));
}

// The statistics stay open on top while the screen below makes a mark; they have to follow without
// being opened again.
TEST_F(AttendanceRollCallTest, OpenStatisticsFollowMarksMadeOnRollCall)
{
    const QStringList ids = addNumbered(2);
    AttendanceViewController* screen = open();
    auto* stats = new AttendanceStatsViewController;
    push(stats);
    EXPECT_EQ(labelText(stats, "attendanceStatsSummary"),
              QStringLiteral("这段时间没有异常记录。未点名视为正常到校，不写入档案。"));
    // Marks through the covered screen directly, as its tiles cannot be clicked now.
    screen->apply(AttendanceKind::late(), store().list().first());
    // Only the start of the summary matters here: one mark, one student.
    EXPECT_TRUE(
        labelText(stats, "attendanceStatsSummary").startsWith(QStringLiteral("异常 1 人次  ·  涉及 1 人")));
}

// Enter in the search hands the keys to the first student the list finds, as
// 学生's search does; over the board, or with nobody found, they stay in it.
TEST_F(AttendanceRollCallTest, EnterInTheSearchHandsTheKeysToTheFirstStudentListed)
{
    addNumbered(4);
    // Three rounds: the list with matches, the list without any, and the board with matches. Only
    // the first may move the keys.
    for (const auto& [list, typed, keysOnList] :
         {std::tuple{true, "学生", true}, std::tuple{true, "没有这个人", false},
          std::tuple{false, "学生", false}}) {
        SCOPED_TRACE(std::string(list ? "list, " : "board, ") + typed);
        // Written before open(), as the new screen takes its layout from this entry.
        UserDefaults::standard().setValue("kivora.attendance.layout", list ? "list" : "board");
        AttendanceViewController* screen = open();
        auto* field = screen->findChild<QLineEdit*>("attendanceSearch");
        field->setFocus(Qt::MouseFocusReason);
        search(screen, QString::fromUtf8(typed));
        QTest::keyClick(field, Qt::Key_Return);

        // The window's own focus widget is asked, as it is known even when the window is not the
        // active one.
        EXPECT_EQ(screen->window()->focusWidget(),
                  keysOnList ? listOf(screen) : static_cast<QWidget*>(field));
        // The first row becomes current along with the focus; -1 means that the list has no
        // current row.
        EXPECT_EQ(listOf(screen)->currentIndex().row(), keysOnList ? 0 : -1);
        // Each round gets a new screen, so no focus or search text carries over.
        nav->pop();
        QApplication::processEvents();
    }
}

// The keyboard goes from stop to stop in an active window, as the teacher's is.
class AttendanceTabStopsTest : public AttendanceRollCallTest {
protected:
    bool waitsForActive() const override { return true; }
};

TEST_F(AttendanceTabStopsTest, EveryTabStopAfterTheSearchIsSeenWithItsRing)
{
    const QStringList ids = addNumbered(12);
    // Four of twelve students sit on eight seats, so the board has taken seats, empty ones and a
    // grid of the unseated to walk through.
    seat(ids.mid(0, 4), 2, 4);
    // The board comes first, because useList() stays in force for the screens opened after it.
    for (const bool list : {false, true}) {
        SCOPED_TRACE(list ? "list" : "board");
        if (list) {
            useList();
        }
        AttendanceViewController* screen = open();
        auto* search = screen->findChild<QLineEdit*>("attendanceSearch");
        const TabStops::Walk walk = TabStops::walk(screen, nav.get(), search, 8);
        // On a failure the stops that were reached are printed, to show where the walk went wrong.
        EXPECT_EQ(walk.faults, QStringList()) << walk.stops.join(QStringLiteral(", ")).toStdString();
        // A walk that stopped nowhere would have no faults either, so it is ruled out here.
        EXPECT_FALSE(walk.stops.isEmpty());
        // The scrollers only hold the board: Tab goes on to its tiles.
        EXPECT_EQ(walk.stops.filter(QStringLiteral("QScrollArea#")), QStringList());
        nav->pop();
        QApplication::processEvents();
    }
}
