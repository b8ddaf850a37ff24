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
        if (UiTest::waitUntil([] { return UiTest::visibleMessageBox() != nullptr; }, 300)) {
            return answerAlert();
        }
        return {};
    }

    static QStringList titles()
    {
        QStringList shown;
        for (const AttendanceKindDef& def : store().listAttendanceKinds()) {
            shown.append(def.title);
        }
        return shown;
    }

    static void deleteRow(AttendanceKindSettingsViewController* screen, int row)
    {
        QMenu* menu = screen->contextMenuFor(row);
        ASSERT_NE(menu, nullptr);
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
    EXPECT_EQ(made.sortOrder, 5);
    EXPECT_FALSE(made.isBuiltin);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^c_[0-9a-f]{12}$")).match(made.code).hasMatch()) << made.code.toStdString();

    const QStringList tooLong{QStringLiteral("无法保存"), QStringLiteral("名称请控制在 8 个字以内")};
    const QStringList duplicate{QStringLiteral("无法保存"), QStringLiteral("已有同名类型")};
    EXPECT_EQ(addKind(QStringLiteral("一二三四五六七八九")), tooLong);
    EXPECT_EQ(addKind(QStringLiteral(" 迟到 ")), duplicate);
    EXPECT_EQ(screen->items().size(), 6);
}

TEST_F(AttendanceKindSettingsTest, EditingKeepsTheCodeSoMarksFollowTheNewTitle)
{
    const QString id = addStudent(QStringLiteral("张三"), QStringLiteral("01"));
    store().markAbnormal(id, today(), AttendanceKind::late());
    AttendanceKindSettingsViewController* screen = open();
    screen->edit(screen->items().first());
    answerPrompt(QStringLiteral("晚到"));
    pickAction(QStringLiteral("红"));
    const AttendanceKindDef edited = screen->items().first();
    EXPECT_EQ(edited.code, QStringLiteral("late"));
    EXPECT_EQ(edited.title, QStringLiteral("晚到"));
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
    const int pageScroll = page->verticalScrollBar()->value();
    const QPoint firstRow = list->viewport()->mapTo(screen, list->visualItemRect(list->item(0)).topLeft());
    // Every row shows whole in the list, which has nothing of its own to scroll
    EXPECT_EQ(list->verticalScrollBar()->maximum(), 0);

    for (const int row : {int(list->count()) - 1, 0, 2}) {
        SCOPED_TRACE(row);
        // When the teacher right-clicks a row
        QWidget* rowWidget = list->itemWidget(list->item(row));
        const QPoint at = rowWidget->rect().center();
        QTest::mousePress(rowWidget, Qt::RightButton, {}, at);
        QContextMenuEvent menuAsked(QContextMenuEvent::Mouse, at, rowWidget->mapToGlobal(at));
        QApplication::sendEvent(rowWidget, &menuAsked);
        QTest::mouseRelease(rowWidget, Qt::RightButton, {}, at);
        QApplication::processEvents();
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
    addKind(QStringLiteral("值日缺席"));
    while (screen->items().size() > 1) {
        deleteRow(screen, 0);
    }
    deleteRow(screen, 0);
    EXPECT_EQ(answerAlert(), QStringList({QStringLiteral("无法删除"), QStringLiteral("至少保留一种异常类型")}));
    EXPECT_EQ(titles(), QStringList({QStringLiteral("值日缺席")}));

    press(screen, "attendanceKindRestore");
    ASSERT_TRUE(UiTest::clickMessageBoxButton(UiTest::waitForMessageBox(), QStringLiteral("恢复")));
    QApplication::processEvents();
    EXPECT_EQ(titles(), QStringList({QStringLiteral("迟到"), QStringLiteral("早退"), QStringLiteral("病假"),
                                     QStringLiteral("事假"), QStringLiteral("旷课"), QStringLiteral("值日缺席")}));
    EXPECT_EQ(screen->items().size(), 6);
}
