#include "ui_kit/SimpleAlert.h"

#include "UiKitTest.h"
#include "UiTestHelpers.h"
#include "ui_kit/ViewController.h"

#include <QMessageBox>

class SimpleAlertTest : public UiKitTest {};

TEST_F(SimpleAlertTest, RawDatabaseMessageIsShownInChineseAndCompletionRunsOnce)
{
    // Given a shown screen
    auto* screen = new ViewController(window());
    screen->resize(window()->size());
    showWindow();
    int completions = 0;

    // When it reports a raw foreign-key failure
    screen->presentSimpleAlert(QStringLiteral("无法删除"), QStringLiteral("FOREIGN KEY constraint failed"),
                               [&] { ++completions; });

    // Then the alert shows the Chinese text under the unchanged title, with one button
    QMessageBox* box = UiTest::waitForMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("无法删除"));
    EXPECT_EQ(box->informativeText(),
              QStringLiteral("相关数据仍被引用，无法完成操作。请先清空关联课程或记录后再试。"));
    ASSERT_EQ(box->buttons().size(), 1);
    EXPECT_EQ(completions, 0);

    // When the teacher clicks "知道了"
    ASSERT_TRUE(UiTest::clickMessageBoxButton(box, QStringLiteral("知道了")));
    QApplication::processEvents();

    // Then the alert is gone and the completion ran exactly once
    EXPECT_TRUE(UiTest::waitUntil([] { return UiTest::visibleMessageBox() == nullptr; }));
    QApplication::processEvents();
    EXPECT_EQ(completions, 1);
}

TEST_F(SimpleAlertTest, ChineseAndEmptyMessagesWithoutCompletion)
{
    showWindow();
    struct Case {
        QString message;
        QString shown;
    };
    for (const Case& c : {Case{QStringLiteral("请先创建班级"), QStringLiteral("请先创建班级")},
                          Case{QStringLiteral("  "), QStringLiteral("操作失败，请稍后重试")}}) {
        SimpleAlert::present(window(), QStringLiteral("提示"), c.message);
        QMessageBox* box = UiTest::waitForMessageBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->informativeText(), c.shown);
        ASSERT_TRUE(UiTest::clickMessageBoxButton(box, QStringLiteral("知道了")));
        EXPECT_TRUE(UiTest::waitUntil([] { return UiTest::visibleMessageBox() == nullptr; }));
    }
}

TEST_F(SimpleAlertTest, DestructiveConfirmRunsOnlyOnConfirm)
{
    showWindow();
    int confirmed = 0;
    for (const QString& answer : {QStringLiteral("取消"), QStringLiteral("删除")}) {
        SimpleAlert::confirmDestructive(window(), QStringLiteral("删除学生"), QStringLiteral("确定删除？"),
                                        [&] { ++confirmed; });
        QMessageBox* box = UiTest::waitForMessageBox();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(UiTest::clickMessageBoxButton(box, answer));
        EXPECT_TRUE(UiTest::waitUntil([] { return UiTest::visibleMessageBox() == nullptr; }));
    }
    EXPECT_EQ(confirmed, 1);
}
