/*
 * Drives the roll-call screen with simulated clicks and keys, and reads the outcome from the
 * painted list, the labels and the store. Every test calls openRollCall, which writes the
 * students, then the assignment, then pushes the screen, and leaves ids and homework for the test
 * to use. Popovers, prompts and the scanner show up some time after the click that asks for them,
 * so helpers poll for them before touching them. Several tests also write to the store behind the
 * screen's back, to see that the open list follows.
 */
#include "HomeworkScreenFixture.h"
#include "ModelChangeSpy.h"
#include "PaintedListDriver.h"
#include "ScreenTestHelpers.h"
#include "homework/HomeworkCheckRows.h"
#include "homework/HomeworkCheckViewController.h"
#include "homework/HomeworkScanViewController.h"
#include "homework/StudentQRPayload.h"
#include "storage/StoreNotifications.h"
#include "ui_kit/ChipRow.h"
#include "ui_kit/PopoverHost.h"
#include "ui_kit/SegmentedControl.h"

#include <QContextMenuEvent>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>

namespace {

// Clicks the row whose text equals `text` exactly. ASSERT_TRUE and FAIL only leave this helper, so
// the calling test runs on after a failure here; its own assert on the scanner or message box is
// what stops it.
void pickPopoverRow(const QString& text)
{
    // Without this wait current() could still be null on the next line, which dereferences it.
    ASSERT_TRUE(UiTest::waitUntil([] { return PopoverHost::current() != nullptr; }));
    QListWidget* list = PopoverHost::current()->findChild<QListWidget*>();
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text() == text) {
            // visualItemRect is in the viewport's coordinates, so the click has to go to the
            // viewport and not to the list.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
            QApplication::processEvents();
            // The click may close the popover and take the list with it, so the loop must not go
            // on reading rows.
            return;
        }
    }
    FAIL() << "no row " << text.toStdString();
}

// Gives null when the wait runs out, so callers assert on the result before using it.
HomeworkScanViewController* shownScanner()
{
    HomeworkScanViewController* found = nullptr;
    UiTest::waitUntil([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // findChild looks at descendants at any depth but not at the widget itself, so this
            // finds a scanner placed inside a visible window.
            if (auto* scanner = widget->findChild<HomeworkScanViewController*>(); scanner && widget->isVisible()) {
                found = scanner;
            }
        }
        return found != nullptr;
    });
    return found;
}

} // namespace

class HomeworkCheckScreenTest : public HomeworkScreenFixture {
protected:
    // The students go in first, so the screen has them when it first loads. Students a test added
    // beforehand stay in the class and are listed too, but ids holds only the ones made here. With
    // 0 the class stays empty unless the test filled it.
    HomeworkCheckViewController* openRollCall(int students)
    {
        ids = addStudents(students);
        homework = assign("练习册第 8 页");
        return push(new HomeworkCheckViewController(homework));
    }

    static RowListView* listOf(QWidget* screen) { return PaintedList::find(screen, "homeworkStudents"); }

    // The row is looked up in the list as it is now, so a filter or search changes the answer. A
    // name two students share does not pick out one row, which is why litChip and writeNote also
    // take a row number.
    static int rowOf(QWidget* screen, const QString& name) { return PaintedList::rowNamed(listOf(screen), name); }

    static QString metaOf(QWidget* screen, const QString& name)
    {
        return PaintedList::meta(listOf(screen), rowOf(screen, name));
    }

    // A chip's part number is the place of its status in HomeworkStatuses::all(). Missing, for
    // one, is at 1: after a tap on it litChip returns 1, while an unmarked student has chip 0 lit.
    static void tapChip(QWidget* screen, const QString& name, HomeworkStatus status)
    {
        ASSERT_TRUE(PaintedList::clickPart(listOf(screen), rowOf(screen, name),
                                           int(HomeworkStatuses::all().indexOf(status))));
    }

    // The lit chip of the row at `row`, or -1.
    static int litChip(QWidget* screen, int row)
    {
        // The cast is unchecked: the list must hold a HomeworkCheckRows directly, and a proxy
        // model put in between would make this undefined behaviour.
        const auto* rows = static_cast<const HomeworkCheckRows*>(listOf(screen)->model());
        for (int chip = 0; chip < rows->chips().size(); ++chip) {
            if (rows->chipLit(row, chip)) {
                return chip;
            }
        }
        return -1;
    }
    static int litChip(QWidget* screen, const QString& name) { return litChip(screen, rowOf(screen, name)); }

    static QStringList names(QWidget* screen) { return PaintedList::names(listOf(screen)); }

    // Segment 0 shows everyone, 1 only the missing, and 2 the missing, late and to-be-revised
    // together.
    static void choose(QWidget* screen, int segment)
    {
        auto* filter = screen->findChild<SegmentedControl*>("homeworkFilter");
        QTest::mouseClick(filter, Qt::LeftButton, {}, filter->segmentRect(segment).center());
    }

    // Writes the note of the student at `row`; returns the prompt's title.
    static QString writeNote(QWidget* screen, int row, const QString& note)
    {
        // The note has to be the first action of this menu, since it is triggered by position and
        // not by its text.
        QMenu* menu = PaintedList::rightClick(listOf(screen), row, screen, "homeworkStudentActions");
        if (!menu) {
            // ASSERT_ macros need a void function, so a failure comes back as a title that no
            // expected one can equal.
            return QStringLiteral("<no menu>");
        }
        menu->actions().first()->trigger();
        QDialog* prompt = nullptr;
        UiTest::waitUntil([&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (widget->objectName() == "textPromptAlert" && widget->isVisible()) {
                    // A widget that has the name but is no QDialog casts to null, so the polling
                    // simply goes on.
                    prompt = qobject_cast<QDialog*>(widget);
                }
            }
            return prompt != nullptr;
        });
        if (!prompt) {
            return QStringLiteral("<no prompt>");
        }
        // The title is read before the accept button is clicked, because the prompt may be gone
        // afterwards.
        const QString title = prompt->findChild<QLabel*>("textPromptTitle")->text();
        prompt->findChild<QLineEdit*>("textPromptField")->setText(note);
        QTest::mouseClick(prompt->findChild<QAbstractButton*>("textPromptAcceptButton"), Qt::LeftButton);
        QApplication::processEvents();
        return title;
    }
    // For students whose name is unique in the class. A namesake's prompt title also carries the
    // student number, so there the row overload has to be used.
    static void writeNote(QWidget* screen, const QString& name, const QString& note)
    {
        EXPECT_EQ(writeNote(screen, rowOf(screen, name), note), name + QStringLiteral("的备注"));
    }

    // In number order, so ids[0] belongs to 学生1 and ids[2] to 学生3.
    QStringList ids;
    HomeworkAssignment homework;
};

// A student without a stored check counts as handed in, so all 40 start with chip 0 lit. One
// missing mark gives 39/40. An excellent mark still counts as handed in, so the figure stays at
// 39/40 and the line grows by the late, revise and excellent counts.
TEST_F(HomeworkCheckScreenTest, ChipsMarkStudentsAndTheStatsLineFollows)
{
    HomeworkCheckViewController* rollCall = openRollCall(40);
    EXPECT_EQ(rollCall->title(), "练习册第 8 页");
    ASSERT_EQ(names(rollCall).size(), 40);
    for (int row = 0; row < 40; ++row) {
        ASSERT_EQ(litChip(rollCall, row), 0);
    }
    EXPECT_EQ(metaOf(rollCall, "学生1"), "学号 01  ·  已交");

    tapChip(rollCall, "学生1", HomeworkStatus::Missing);
    EXPECT_EQ(litChip(rollCall, "学生1"), 1);
    EXPECT_EQ(labelText(rollCall, "homeworkStats"), "语文  ·  3/5\n已交 39/40  ·  未交 1");
    tapChip(rollCall, "学生2", HomeworkStatus::Excellent);
    EXPECT_EQ(labelText(rollCall, "homeworkStats"),
              "语文  ·  3/5\n已交 39/40  ·  未交 1  ·  迟交 0  订正 0  优秀 1");

    // A note goes with the row when the lit chip is tapped again.
    writeNote(rollCall, "学生1", "漏做第 3 题");
    EXPECT_EQ(metaOf(rollCall, "学生1"), "学号 01  ·  未交 · 漏做第 3 题");
    tapChip(rollCall, "学生1", HomeworkStatus::Missing);
    EXPECT_EQ(litChip(rollCall, "学生1"), 0);
    EXPECT_EQ(metaOf(rollCall, "学生1"), "学号 01  ·  已交");
    // Taking a mark back leaves no check at all for the student; having handed in is the absence
    // of one.
    EXPECT_FALSE(store().checksMap(homework.localId).contains(ids[0]));

    // A note for a handed-in student makes the student missing with it.
    writeNote(rollCall, "学生3", "请家长督促");
    EXPECT_EQ(metaOf(rollCall, "学生3"), "学号 03  ·  未交 · 请家长督促");
}

// A note the store refuses (its mark was taken back meanwhile) is told over
// the prompt, which keeps what she wrote for her to keep or drop.
TEST_F(HomeworkCheckScreenTest, ARefusedNoteKeepsItsPromptAndText)
{
    HomeworkCheckViewController* rollCall = openRollCall(3);
    tapChip(rollCall, "学生1", HomeworkStatus::Missing);
    QMenu* menu = PaintedList::rightClick(listOf(rollCall), rowOf(rollCall, "学生1"), rollCall,
                                          "homeworkStudentActions");
    ASSERT_NE(menu, nullptr);
    menu->actions().first()->trigger();
    // A QPointer turns null if the prompt is deleted, so the second ASSERT_TRUE(prompt) really
    // tests that the refusal left it alive.
    QPointer<QDialog> prompt = ScreenTest::shownTextPrompt();
    ASSERT_TRUE(prompt);
    // Meanwhile the mark is taken back, as a second tap on 未交 does.
    store().setStatus(homework.localId, ids[0], HomeworkStatus::Missing, true);

    ASSERT_TRUE(ScreenTest::typeInto(prompt, "textPromptField", "漏做第 3 题"));
    QTest::keyClick(prompt->findChild<QLineEdit*>("textPromptField"), Qt::Key_Return);

    // The alert has to be answered first; only then can the prompt beneath it be checked.
    EXPECT_EQ(ScreenTest::answerAlert(), QStringList({"无法保存", "请先点未交、迟交或订正，再写备注"}));
    ASSERT_TRUE(prompt);
    EXPECT_TRUE(prompt->isVisible());
    EXPECT_EQ(prompt->findChild<QLineEdit*>("textPromptField")->text(), "漏做第 3 题");
    // A note for a handed-in student marks that student missing, as 学生3 shows in the test before.
    // Here the student had a mark when the prompt opened, and the refused note must not bring it
    // back.
    EXPECT_FALSE(store().checksMap(homework.localId).contains(ids[0]));
    // Closes the prompt so that it does not stay open into the next test.
    prompt->reject();
}

TEST_F(HomeworkCheckScreenTest, FilterAndSearchNarrowTheList)
{
    HomeworkCheckViewController* rollCall = openRollCall(5);
    EXPECT_EQ(store().checksMap(homework.localId).size(), 0);
    // Nobody has a check yet, so the missing segment is empty and shows its own message, unlike
    // the one for a search without a match.
    choose(rollCall, 1);
    EXPECT_TRUE(names(rollCall).isEmpty());
    EXPECT_EQ(labelText(rollCall, "homeworkStudentsEmpty"), "这一项目前没有人。");

    // Written to the store and not tapped, so the open list has to follow by itself. Each status
    // is set only once, because setting the same one again in this way takes it back.
    store().setStatus(homework.localId, ids[0], HomeworkStatus::Missing, true);
    store().setStatus(homework.localId, ids[1], HomeworkStatus::Late, true);
    store().setStatus(homework.localId, ids[2], HomeworkStatus::Revise, true);
    store().setStatus(homework.localId, ids[3], HomeworkStatus::Excellent, true);
    EXPECT_EQ(names(rollCall), QStringList({"学生1"}));
    choose(rollCall, 2);
    // 学生4 is excellent and 学生5 unmarked; both count as handed in and stay out of this segment.
    EXPECT_EQ(names(rollCall), QStringList({"学生1", "学生2", "学生3"}));
    choose(rollCall, 0);
    EXPECT_EQ(names(rollCall).size(), 5);

    // Plain SQL tells nobody about the change, so the notification on the next line is posted by
    // hand to make the screen reload.
    db().execute("UPDATE students SET student_no = '2303' WHERE local_id = ?", {SQLiteValue::text(ids[2])});
    NotificationCenter::shared().post(StoreNotifications::studentDataDidChange);
    auto* search = rollCall->findChild<QLineEdit*>("homeworkSearch");
    // The spaces are trimmed and the rest may match inside a number: "03" is found at the end of
    // 2303, while 01, 02, 04 and 05 do not contain it.
    search->setText(" 03 ");
    EXPECT_EQ(names(rollCall), QStringList({"学生3"}));
    search->setText("学生5");
    EXPECT_EQ(names(rollCall), QStringList({"学生5"}));
    search->setText("没有这个人");
    EXPECT_EQ(labelText(rollCall, "homeworkStudentsEmpty"), "没有匹配的学生");
    // Blanks alone count as no search, so all five students come back.
    search->setText("   ");
    EXPECT_EQ(names(rollCall).size(), 5);
}

// Enter in the search hands the keys to the first student found, as 学生's
// search does; with nobody found they stay in the search.
TEST_F(HomeworkCheckScreenTest, EnterInTheSearchHandsTheKeysToTheFirstStudentFound)
{
    HomeworkCheckViewController* rollCall = openRollCall(5);
    auto* search = rollCall->findChild<QLineEdit*>("homeworkSearch");
    for (const auto& [typed, keysOnList] : {std::pair{"学生", true}, std::pair{"没有这个人", false}}) {
        SCOPED_TRACE(typed);
        // The first case leaves the keys on the list, so the search has to take them back before
        // the second.
        search->setFocus(Qt::MouseFocusReason);
        search->setText(QString::fromUtf8(typed));
        QTest::keyClick(search, Qt::Key_Return);

        // The window's own focus widget is asked for, since it is known even when the window is
        // not the active one.
        EXPECT_EQ(rollCall->window()->focusWidget(),
                  keysOnList ? listOf(rollCall) : static_cast<QWidget*>(search));
        // With no student found the current index is invalid, and its row is -1.
        EXPECT_EQ(listOf(rollCall)->currentIndex().row(), keysOnList ? 0 : -1);
    }
}

TEST_F(HomeworkCheckScreenTest, AnEmptyClassCannotScanButStillSharesLists)
{
    HomeworkCheckViewController* rollCall = openRollCall(0);
    EXPECT_EQ(labelText(rollCall, "homeworkStudentsEmpty"), "还没有学生档案。请先在「学生管理」添加学生。");
    EXPECT_EQ(labelText(rollCall, "homeworkStats"), "语文  ·  3/5\n还没有学生");
    // The scan button stays pressable with no students; it answers with an alert in place of the
    // popover.
    pressBar("homeworkScanButton");
    EXPECT_EQ(answerAlert(),
              QStringList({"还没有学生", "请先在「学生管理」添加学生，并打印班级二维码贴在本子上。"}));
}

TEST_F(HomeworkCheckScreenTest, ScanningHandInsFirstMarksTheClassMissing)
{
    HomeworkCheckViewController* rollCall = openRollCall(4);
    pressBar("homeworkScanButton");
    pickPopoverRow("已交");
    // The question comes because no check exists yet: scanning hand-ins turns the starting point
    // round, from everyone handed in to everyone missing.
    QMessageBox* ask = UiTest::waitForMessageBox();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->text(), "扫码收作业");
    EXPECT_EQ(ask->informativeText(),
              "这份作业还没人被点过。开始后会把全班记为未交，扫到的人记为已交。迟交、订正、优秀仍可在名单里手点。");
    UiTest::clickMessageBoxButton(ask, "开始扫码");
    HomeworkScanViewController* scanner = shownScanner();
    ASSERT_NE(scanner, nullptr);
    EXPECT_EQ(scanner->title(), "扫码收作业");
    // All four rows of the list behind the scanner must now light chip 1, which is also why the
    // scanner starts at 0/4 and not at 4/4.
    for (int row = 0; row < names(rollCall).size(); ++row) {
        EXPECT_EQ(litChip(rollCall, row), 1) << row;
    }
    EXPECT_EQ(labelText(scanner, "scanStats"), "已交 0/4");
}

TEST_F(HomeworkCheckScreenTest, ScanningRevisionsOpensTheScannerAtOnce)
{
    openRollCall(3);
    pressBar("homeworkScanButton");
    pickPopoverRow("订正");
    HomeworkScanViewController* scanner = shownScanner();
    ASSERT_NE(scanner, nullptr);
    EXPECT_EQ(scanner->title(), "扫码记订正");
    EXPECT_EQ(labelText(scanner, "scanHint"), "对准本子上的码，扫到即订正");
    EXPECT_EQ(labelText(scanner, "scanStats"), "订正 0");
    // Scanning revisions marks only those scanned, so nothing is asked beforehand and no check is
    // written by opening the scanner.
    EXPECT_EQ(UiTest::visibleMessageBox(), nullptr);
    EXPECT_TRUE(store().checksMap(homework.localId).isEmpty());
}

TEST_F(HomeworkCheckScreenTest, TheScannerFitsTheSmallestWindowAndItsResultsShowInIt)
{
    // Given the roll call in an 800 × 520 window at the top of the screen
    nav->setGeometry(0, 30, 800, 520);
    // Opened after the window got its size, so that everything from here on is laid out for 520
    // pixels of height.
    openRollCall(3);
    pressBar("homeworkScanButton");
    pickPopoverRow("订正");
    HomeworkScanViewController* scanner = shownScanner();
    ASSERT_NE(scanner, nullptr);
    // Lets pending layout and move events run before the geometry is measured.
    QApplication::processEvents();

    // Then the scanner lies inside the window
    const QRect window = nav->geometry();
    // frameGeometry counts the title bar as well, so the whole scanner window has to fit and not
    // just its content.
    EXPECT_TRUE(window.contains(scanner->window()->frameGeometry()))
        << scanner->window()->frameGeometry().height() << " in " << window.height();

    // And a scan's result banner shows inside it too
    scanner->handlePayload(StudentQRPayload::encode(classId, ids[0]));
    auto* banner = scanner->findChild<QWidget*>("scanFlash");
    ASSERT_TRUE(banner->isVisible());
    EXPECT_EQ(labelText(scanner, "scanFlashTitle"), "学生1");
    EXPECT_TRUE(window.contains(QRect(banner->mapToGlobal(QPoint(0, 0)), banner->size())));
}

// Given two 刘洋, the note's prompt and the scan's banner say which one.
TEST_F(HomeworkCheckScreenTest, TheNoteAndTheScanOfOneOfTwoNamesakesSayWhichOne)
{
    // Both are added before the screen opens. Rows follow the student numbers 01, 2024004 and
    // 2024017, so the second 刘洋 is at row 2.
    addStudent("刘洋", "2024004");
    const QString liu = addStudent("刘洋", "2024017");
    HomeworkCheckViewController* rollCall = openRollCall(1);
    ASSERT_EQ(names(rollCall), QStringList({"学生1", "刘洋", "刘洋"}));
    EXPECT_EQ(writeNote(rollCall, 2, "漏做第 3 题"), "刘洋（2024017）的备注");
    // Looked up by id, since the name alone would not show which of the two got the note.
    EXPECT_EQ(store().checksMap(homework.localId).value(liu).note, "漏做第 3 题");

    pressBar("homeworkScanButton");
    pickPopoverRow("订正");
    HomeworkScanViewController* scanner = shownScanner();
    ASSERT_NE(scanner, nullptr);
    scanner->handlePayload(StudentQRPayload::encode(classId, liu));
    EXPECT_EQ(labelText(scanner, "scanFlashTitle"), "刘洋（2024017）");
    EXPECT_EQ(labelText(scanner, "scanFlashSubtitle"), "订正");
}

// A chip repaints its student's row; the list is not laid out anew for the
// others.
TEST_F(HomeworkCheckScreenTest, AChipRepaintsOnlyItsStudentsRow)
{
    HomeworkCheckViewController* rollCall = openRollCall(5);
    // Set up after the screen has filled its list and before the tap, so only changes from the tap
    // are recorded.
    const ModelChangeSpy changes(listOf(rollCall)->model());

    tapChip(rollCall, "学生3", HomeworkStatus::Late);

    EXPECT_FALSE(changes.everyRowReplaced());
    // Rows count from 0, so 学生3 is row 2.
    EXPECT_EQ(changes.rowsRepainted(), QList<int>({2}));
    EXPECT_EQ(metaOf(rollCall, "学生3"), "学号 03  ·  迟交");
}
