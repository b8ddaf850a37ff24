#include "ui_kit/MenuLook.h"

#include "UiKitTest.h"
#include "UiTestHelpers.h"
#include "ui_kit/ActionSheet.h"
#include "ui_kit/AppStyle.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/PopupPlacement.h"

#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

TEST(PopupPlacementTest, APopupOpensBesideItsAnchorAndInsideTheArea)
{
    const QRect area(100, 100, 600, 400);
    const QSize menu(160, 120);
    struct Case {
        const char* where;
        QRect anchor;
        bool centred;
        QPoint topLeft;
    };
    const Case cases[] = {
        // Room below and to the right: below the anchor, from its left edge
        {"middle", QRect(300, 200, 80, 30), false, QPoint(300, 230)},
        // A pointer near the right edge: the menu ends at the pointer
        {"right edge", QRect(650, 200, 0, 0), false, QPoint(490, 200)},
        // A pointer near the bottom: the menu opens above it
        {"bottom edge", QRect(300, 480, 0, 0), false, QPoint(300, 360)},
        // Room neither below nor above: over the anchor's middle, inside the area
        {"tall anchor", QRect(100, 100, 600, 400), false, QPoint(100, 240)},
        // Centred on the anchor, then held inside the area
        {"centred at the left", QRect(110, 150, 20, 20), true, QPoint(100, 170)},
        {"above the top", QRect(300, 20, 40, 20), false, QPoint(300, 100)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PopupPlacement::beside(menu, c.anchor, area, c.centred), c.topLeft) << c.where;
    }
}

class MenuLookTest : public UiKitTest {
protected:
    void SetUp() override
    {
        UiKitTest::SetUp();
        PopupPlacement::install();
        // Smaller than the screen, so the window's edges are not the screen's.
        window()->setGeometry(window()->screen()->availableGeometry().adjusted(40, 40, -40, -40));
        showWindow();
    }

    QMenu* rowMenu()
    {
        auto* menu = new QMenu(window());
        menu->setStyle(&style);
        menu->addAction(QStringLiteral("完成"));
        menu->addAction(QStringLiteral("删除"));
        MenuLook::setDestructive(menu->addAction(QStringLiteral("全部重新生成（覆盖已有）")));
        return menu;
    }

    static int dangerPixels(QMenu* menu, QAction* action)
    {
        const QImage image = menu->grab().toImage();
        const QColor danger = AppTheme::Colors::danger().color();
        int count = 0;
        const QRect row = menu->actionGeometry(action);
        for (int y = row.top(); y <= row.bottom(); ++y) {
            for (int x = row.left(); x <= row.right(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                count += qAbs(pixel.red() - danger.red()) + qAbs(pixel.green() - danger.green()) +
                                     qAbs(pixel.blue() - danger.blue()) <
                                 40
                             ? 1
                             : 0;
            }
        }
        return count;
    }

    AppStyle style;
};

TEST_F(MenuLookTest, ARowMenuOpensAtThePointerInsideTheWindow)
{
    const QRect inside = window()->geometry();
    const int right = window()->width() - 10;
    const int bottom = window()->height() - 10;
    for (const QPoint& corner : {QPoint(right, bottom), QPoint(right, 10), QPoint(10, bottom)}) {
        // When the teacher right-clicks near a corner of the window
        const QPoint pointer = window()->mapToGlobal(corner);
        QPointer<QMenu> menu = rowMenu();
        DesktopSheetPresenter::presentContextMenu(menu, pointer);
        ASSERT_TRUE(UiTest::waitUntil([&] { return menu && menu->isVisible(); }));

        // Then the menu is inside the window with a corner at the pointer
        EXPECT_TRUE(inside.contains(menu->geometry())) << corner.x() << "," << corner.y();
        const QRect shown = menu->geometry();
        EXPECT_TRUE(shown.left() == pointer.x() || shown.right() + 1 == pointer.x())
            << shown.left() << " " << shown.right() << " " << pointer.x() << " " << shown.width();
        EXPECT_TRUE(shown.top() == pointer.y() || shown.bottom() + 1 == pointer.y());
        menu->close();
        EXPECT_TRUE(UiTest::waitUntil([&] { return menu.isNull(); }));
    }
}

TEST_F(MenuLookTest, AnActionSheetUnderAButtonAtTheRightEdgeStaysInside)
{
    auto* button = new QPushButton(QStringLiteral("导出"), window());
    button->setGeometry(window()->width() - 50, 8, 46, 28);
    button->show();
    QMenu* sheet = ActionSheet::make(window(), QStringLiteral("exportSheet"), QStringLiteral("导出学情分析"));
    sheet->setStyle(&style);
    sheet->addAction(QStringLiteral("导出 PDF"));
    sheet->addAction(QStringLiteral("导出图片"));
    DesktopSheetPresenter::presentActionSheet(sheet, window(), button);
    ASSERT_TRUE(UiTest::waitUntil([&] { return sheet->isVisible(); }));
    EXPECT_TRUE(window()->geometry().contains(sheet->geometry()));
    EXPECT_GE(sheet->geometry().top(), button->mapToGlobal(QPoint(0, button->height())).y());
    sheet->close();
}

TEST_F(MenuLookTest, MenusAreDrawnInTheKitsLook)
{
    QMenu* menu = rowMenu();
    menu->popup(window()->mapToGlobal(QPoint(100, 100)));
    ASSERT_TRUE(UiTest::waitUntil([&] { return menu->isVisible(); }));
    const QList<QAction*> actions = menu->actions();

    // Rows of the kit's height in its 14-px font, a card at least 160 wide
    EXPECT_EQ(menu->font().pixelSize(), 14);
    EXPECT_GE(menu->actionGeometry(actions[0]).height(), MenuLook::rowHeight);
    EXPECT_GE(menu->width(), MenuLook::minimumWidth);
    EXPECT_EQ(menu->grab().toImage().pixelColor(menu->width() / 2, 2), AppTheme::Colors::card().color());

    // "删除" and the action marked destructive in the danger colour, the other not
    EXPECT_GT(dangerPixels(menu, actions[1]), 10);
    EXPECT_GT(dangerPixels(menu, actions[2]), 10);
    EXPECT_EQ(dangerPixels(menu, actions[0]), 0);
    menu->close();
}
