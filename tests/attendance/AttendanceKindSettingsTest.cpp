/*
 * Drives the attendance kind settings screen through its bar button, prompts, colour picker and
 * row menus, and checks the result on the screen and in the store. Adding a kind goes name, then
 * colour, then saving, and a refusal can come after either of the first two steps, so the tests
 * cover both. The expected counts and orders start from the five built-in kinds.
 */
#include "AttendanceScreenFixture.h"
#include "attendance/AttendanceKindSettingsViewController.h"
#include "storage/AttendanceKindDef.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>

class AttendanceKindSettingsTest : public AttendanceScreenFixture {
protected:
    AttendanceKindSettingsViewController* open() { return push(new AttendanceKindSettingsViewController); }

    // "+", the name, "下一步", then a colour; returns the alert that followed, if any.
    QStringList addKind(const QString& name, const QString& colour = QStringLiteral("紫"))
    {
        pressBar("attendanceKindAddButton");
        answerPrompt(name);
        pickAction(colour);
        // Success shows no alert, so a good name waits out the full 300 ms and gives an empty
        // list. A refusal gives the texts of the alert, which is answered here.
        if (UiTest::waitUntil([] { return UiTest::visibleMessageBox() != nullptr; }, 300)) {
            return answerAlert();
        }
        return {};
    }

    // Read from the store and not from the screen, so it shows what was really saved, in the
    // store's order.
    static QStringList titles()
    {
        QStringList shown;
        for (const AttendanceKindDef& def : store().listAttendanceKinds()) {
            shown.append(def.title);
        }
        return shown;
    }

    // The assertions end only this helper, not the calling test, which goes on to its own checks.
    static void deleteRow(AttendanceKindSettingsViewController* screen, int row)
    {
        QMenu* menu = screen->contextMenuFor(row);
        ASSERT_NE(menu, nullptr);
        // Makes sure that the first action is the delete one before it is triggered, so a
        // reordered menu fails here instead of doing something else.
        ASSERT_EQ(menu->actions().first()->text(), QStringLiteral("删除"));
        menu->actions().first()->trigger();
        menu->close();
        QApplication::processEvents();
    }
};

TEST_F(AttendanceKindSettingsTest, AddingChecksTheNameAndMakesAClassOwnCode)
{
    AttendanceKindSettingsViewController* screen = open();
    ASSERT_EQ(screen->items().size(), 5);

    // Eight Chinese characters pass and come last in the chosen colour.
    EXPECT_EQ(addKind(QStringLiteral("一二三四五六七八")), QStringList());
    ASSERT_EQ(screen->items().size(), 6);
    const AttendanceKindDef made = screen->items().last();
    EXPECT_EQ(made.title, QStringLiteral("一二三四五六七八"));
    EXPECT_EQ(made.colorHex, 0x8B5CF6);
    // The sixth kind gets 5, which places it after the built-ins.
    EXPECT_EQ(made.sortOrder, 5);
    EXPECT_FALSE(made.isBuiltin);
    // The code is "c_" and twelve lower-case hex digits, with nothing of the title in it, so a
    // later change of title need not touch it.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^c_[0-9a-f]{12}$")).match(made.code).hasMatch()) << made.code.toStdString();

    EXPECT_EQ(screen->items().size(), 6);
}

// A name the store would refuse is refused at "下一步", over the name prompt,
// which keeps it: no colour is asked for a name that cannot be saved.
TEST_F(AttendanceKindSettingsTest, ARefusedNameIsToldOverItsPromptBeforeAnyColour)
{
    AttendanceKindSettingsViewController* screen = open();
    // The three refusals: nine characters are one over the limit of eight, a taken name is found
    // despite the spaces around it, and two spaces count as no name.
    const struct {
        const char* name;
        QString typed;
        QString refusal;
    } cases[] = {
        {"nine characters", QStringLiteral("一二三四五六七八九"), QStringLiteral("名称请控制在 8 个字以内")},
        {"another kind's name", QStringLiteral(" 迟到 "), QStringLiteral("已有同名类型")},
        {"blank", QStringLiteral("  "), QStringLiteral("请填写类型名称")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pressBar("attendanceKindAddButton");
        // The QPointer turns null if the dialog is deleted, so the check after the alert can tell
        // a kept prompt from a closed one.
        QPointer<QDialog> prompt = openPrompt();
        ASSERT_TRUE(prompt);
        auto* field = prompt->findChild<QLineEdit*>("textPromptField");
        field->setText(c.typed);
        QTest::mouseClick(prompt->findChild<QPushButton*>("textPromptAcceptButton"), Qt::LeftButton);

        EXPECT_EQ(answerAlert(), QStringList({QStringLiteral("无法保存"), c.refusal}));
        EXPECT_EQ(PopoverHost::current(), nullptr) << "no colours for a refused name";
        ASSERT_TRUE(prompt && prompt->isVisible());
        // The text stays as typed, spaces included, although the check looked past them.
        EXPECT_EQ(field->text(), c.typed);
        // The prompt is closed and the event loop run, so the next case starts from the bare
        // screen.
        prompt->reject();
        QApplication::processEvents();
    }
    EXPECT_EQ(screen->items().size(), 5);
}

// A name refused only as it is stored, after its colour was picked (another
// kind took it meanwhile), comes back in its prompt once the refusal is read.
TEST_F(AttendanceKindSettingsTest, ANameRefusedAfterItsColourComesBackInItsPrompt)
{
    open();
    pressBar("attendanceKindAddButton");
    answerPrompt(QStringLiteral("值日缺席"));
    // The open colour picker proves that the name passed its first check; only now may the other
    // kind take it.
    ASSERT_TRUE(UiTest::waitUntil([] { return PopoverHost::current() != nullptr; }));
    AttendanceKindDef other;
    other.localId = QStringLiteral("other-window");
    other.code = QStringLiteral("c_other");
    other.title = QStringLiteral("值日缺席");
    other.colorHex = 0x3B82F6;
    // Saved straight to the store, which makes the name a duplicate between the two steps.
    store().saveAttendanceKind(other);

    pickAction(QStringLiteral("紫"));

    EXPECT_EQ(answerAlert(), QStringList({QStringLiteral("无法保存"), QStringLiteral("已有同名类型")}));
    QDialog* again = openPrompt();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->findChild<QLineEdit*>("textPromptField")->text(), QStringLiteral("值日缺席"));
    again->reject();
}

TEST_F(AttendanceKindSettingsTest, EditingKeepsTheCodeSoMarksFollowTheNewTitle)
{
    const QString id = addStudent(QStringLiteral("张三"), QStringLiteral("01"));
    store().markAbnormal(id, today(), AttendanceKind::late());
    AttendanceKindSettingsViewController* screen = open();
    // edit() opens the same prompts as adding: first the name, then the colour.
    screen->edit(screen->items().first());
    answerPrompt(QStringLiteral("晚到"));
    pickAction(QStringLiteral("红"));
    const AttendanceKindDef edited = screen->items().first();
    EXPECT_EQ(edited.code, QStringLiteral("late"));
    EXPECT_EQ(edited.title, QStringLiteral("晚到"));
    // late() is built from the fixed code and not from the edited entry, so the new title must
    // have been found through the code.
    EXPECT_EQ(AttendanceKind::late().displayTitle(), QStringLiteral("晚到"));
}

TEST_F(AttendanceKindSettingsTest, ARightClickOnARowLeavesTheListWhereItIs)
{
    // Given the screen in the smallest window, scrolled so the kinds show under their heading
    nav->resize(800, 520);
    AttendanceKindSettingsViewController* screen = open();
    auto* list = screen->findChild<QListWidget*>(QStringLiteral("attendanceKindTable"));
    auto* page = screen->findChild<QScrollArea*>();
    ASSERT_NE(page, nullptr);
    ASSERT_GE(list->count(), 5);
    auto* heading = screen->findChild<QLabel*>(QStringLiteral("attendanceKindHeader"));
    page->verticalScrollBar()->setValue(heading->y() - 8);
    QApplication::processEvents();
    // Read back after setting, since the scroll bar may have clamped the wanted value.
    const int pageScroll = page->verticalScrollBar()->value();
    // Measured in the screen's coordinates, so a shift by the list's own scrolling or by the
    // page's would show.
    const QPoint firstRow = list->viewport()->mapTo(screen, list->visualItemRect(list->item(0)).topLeft());
    // Every row shows whole in the list, which has nothing of its own to scroll
    EXPECT_EQ(list->verticalScrollBar()->maximum(), 0);

    // Last, first, then a middle row: each click has to move the current row, the moment at which
    // a list would scroll to it.
    for (const int row : {int(list->count()) - 1, 0, 2}) {
        SCOPED_TRACE(row);
        // When the teacher right-clicks a row
        QWidget* rowWidget = list->itemWidget(list->item(row));
        const QPoint at = rowWidget->rect().center();
        QTest::mousePress(rowWidget, Qt::RightButton, {}, at);
        // QTest's mouse press does not bring a context-menu event with it, so one is sent by hand
        // between press and release.
        QContextMenuEvent menuAsked(QContextMenuEvent::Mouse, at, rowWidget->mapToGlobal(at));
        QApplication::sendEvent(rowWidget, &menuAsked);
        QTest::mouseRelease(rowWidget, Qt::RightButton, {}, at);
        QApplication::processEvents();
        // An open menu would take the next round's clicks, so it is closed if there is one.
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            menu->close();
        }
        QApplication::processEvents();

        // Then neither the list nor the page scrolled, so no row slid under the heading
        EXPECT_EQ(list->currentRow(), row);
        EXPECT_EQ(list->verticalScrollBar()->value(), 0);
        EXPECT_EQ(page->verticalScrollBar()->value(), pageScroll);
        EXPECT_EQ(list->viewport()->mapTo(screen, list->visualItemRect(list->item(0)).topLeft()), firstRow);
    }
}

TEST_F(AttendanceKindSettingsTest, DeletingKeepsTheLastKindAndRestoreBringsBuiltinsBack)
{
    AttendanceKindSettingsViewController* screen = open();
    // The new kind stands last, so deleting row 0 five times takes the built-ins and leaves this
    // one.
    addKind(QStringLiteral("值日缺席"));
    while (screen->items().size() > 1) {
        deleteRow(screen, 0);
    }
    // The sixth deletion meets the last kind and is refused.
    deleteRow(screen, 0);
    EXPECT_EQ(answerAlert(), QStringList({QStringLiteral("无法删除"), QStringLiteral("至少保留一种异常类型")}));
    EXPECT_EQ(titles(), QStringList({QStringLiteral("值日缺席")}));

    press(screen, "attendanceKindRestore");
    // Restoring asks first; nothing is brought back until the question is answered.
    ASSERT_TRUE(UiTest::clickMessageBoxButton(UiTest::waitForMessageBox(), QStringLiteral("恢复")));
    QApplication::processEvents();
    // The built-ins come back in their old order and ahead of the teacher's own kind, which is
    // kept.
    EXPECT_EQ(titles(), QStringList({QStringLiteral("迟到"), QStringLiteral("早退"), QStringLiteral("病假"),
                                     QStringLiteral("事假"), QStringLiteral("旷课"), QStringLiteral("值日缺席")}));
    EXPECT_EQ(screen->items().size(), 6);
}
