#include "ui_kit/DesktopSheetPresenter.h"

#include "UiKitTest.h"
#include "UiTestHelpers.h"

#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

class DesktopSheetPresenterTest : public UiKitTest {
protected:
    static QMenu* makeMenu()
    {
        auto* menu = new QMenu;
        menu->addAction(QStringLiteral("拍照"));
        menu->addAction(QStringLiteral("从文件选择"));
        return menu;
    }
};

TEST_F(DesktopSheetPresenterTest, ActionSheetWithoutAnchorOpensAtMidWidthNearTheTop)
{
    // Given a shown screen 900 x 600
    showWindow();

    // When an action sheet without a source is presented
    QPointer<QMenu> menu = makeMenu();
    DesktopSheetPresenter::presentActionSheet(menu, window());
    ASSERT_TRUE(UiTest::waitUntil([&] { return menu && menu->isVisible(); }));

    // Then it hangs from the middle of the width, 80 px below the top (the middle held to 24..80)
    const QPoint anchor = window()->mapToGlobal(QPoint(450, 80));
    EXPECT_EQ(DesktopSheetPresenter::actionSheetAnchor(window()), anchor);
    EXPECT_NEAR(menu->geometry().center().x(), anchor.x(), 1);
    EXPECT_EQ(menu->geometry().top(), anchor.y());

    // And it deletes itself once closed
    menu->close();
    EXPECT_TRUE(UiTest::waitUntil([&] { return menu.isNull(); }));
}

TEST_F(DesktopSheetPresenterTest, AnchorClampsToTheBandNearTheTop)
{
    QWidget small;
    small.resize(200, 30);
    EXPECT_EQ(DesktopSheetPresenter::actionSheetAnchor(&small), small.mapToGlobal(QPoint(100, 24)));
    small.resize(200, 120);
    EXPECT_EQ(DesktopSheetPresenter::actionSheetAnchor(&small), small.mapToGlobal(QPoint(100, 60)));
}

TEST_F(DesktopSheetPresenterTest, ActionSheetWithSourceOpensBelowIt)
{
    auto* source = new QPushButton(QStringLiteral("更多"), window());
    source->setGeometry(200, 300, 80, 30);
    showWindow();
    QPointer<QMenu> menu = makeMenu();
    DesktopSheetPresenter::presentActionSheet(menu, window(), source);
    ASSERT_TRUE(UiTest::waitUntil([&] { return menu && menu->isVisible(); }));
    EXPECT_EQ(menu->geometry().topLeft(), source->mapToGlobal(QPoint(0, 30)));
    menu->close();
}

TEST_F(DesktopSheetPresenterTest, SheetIsWindowModalAndDismissReportsAfterClosing)
{
    showWindow();
    auto* content = new QLabel(QStringLiteral("内容"));
    QPointer<QDialog> sheet =
        DesktopSheetPresenter::presentSheet(window(), content, QStringLiteral("班级"), QSize(400, 300));
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->size(), QSize(400, 300));
    EXPECT_EQ(DesktopSheetPresenter::sheetContaining(content), sheet.data());

    bool closedFirst = false;
    DesktopSheetPresenter::dismissSheet(content, [&] { closedFirst = !sheet || !sheet->isVisible(); });
    EXPECT_TRUE(closedFirst);
    EXPECT_TRUE(UiTest::waitUntil([&] { return sheet.isNull(); }));
}
