/*
 * Lays out and shows real widgets, then measures them, to check where a readable column lands in a
 * scroll area and which title and minimum size a window gets.
 */
#include "ui_kit/AppLayout.h"

#include "UiKitTest.h"

#include <QScrollArea>
#include <QTest>

class AppLayoutTest : public UiKitTest {};

TEST_F(AppLayoutTest, ReadableColumnFillsNarrowAndCentresWide)
{
    struct Case {
        int scrollWidth;
        int columnWidth;
        int columnX;
    };
    // At 600 the margins decide: 600 - 2 * 20 = 560, starting at 20. At 1400 the cap decides: 920
    // wide, starting at (1400 - 920) / 2 = 240.
    for (const Case& c : {Case{600, 560, 20}, Case{1400, 920, 240}}) {
        QScrollArea scroll;
        auto* content = new QWidget;
        content->setMinimumHeight(100);
        AppLayout::pinDesktopReadableWidth(&scroll, content, 920, 20);
        scroll.resize(c.scrollWidth, 400);
        scroll.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&scroll));

        EXPECT_EQ(content->width(), c.columnWidth) << c.scrollWidth;
        const QPoint origin = content->mapTo(&scroll, QPoint(0, 0));
        EXPECT_EQ(origin.x(), c.columnX) << c.scrollWidth;
        EXPECT_EQ(origin.y(), 16);
    }
}

TEST_F(AppLayoutTest, WindowIsTitledAndCannotShrinkBelowMinimum)
{
    AppLayout::configureWindow(window());
    EXPECT_EQ(window()->windowTitle(), QStringLiteral("Kivora"));
    // Qt raises a resize below the minimum size, so 500 x 300 becomes 800 x 520.
    window()->resize(500, 300);
    EXPECT_EQ(window()->size(), QSize(800, 520));
}
