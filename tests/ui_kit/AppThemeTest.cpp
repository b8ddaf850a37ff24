/*
 * Checks theme colours both as values and as pixels on screen. The value tests ask a colour for
 * its light or dark form directly, while the style tests change the application palette and expect
 * the shared AppTheme instance to follow, announce it and repaint what is shown. That instance
 * outlives each test, so whatever a test connects to it has to be disconnected again.
 */
#include "ui_kit/AppTheme.h"

#include "UiKitTest.h"
#include "ui_kit/SoftCardView.h"

#include <QImage>
#include <QTest>

namespace {

// Reads the middle pixel of a rendering of the widget. The mask drops the alpha byte, so the
// result compares directly with a 0xRRGGBB number.
QRgb centrePixel(QWidget* widget)
{
    const QImage image = widget->grab().toImage();
    return image.pixel(image.width() / 2, image.height() / 2) & 0xFFFFFF;
}

} // namespace

class AppThemeTest : public UiKitTest {};

TEST_F(AppThemeTest, ColoursResolveByStyle)
{
    struct Case {
        const AdaptiveColor& color;
        QRgb light;
        QRgb dark;
    };
    const Case cases[] = {
        {AppTheme::Colors::card(), 0xFFFFFF, 0x1A1D24},
        {AppTheme::Colors::chrome(), 0xFFFFFF, 0x16181E},
        {AppTheme::Colors::separator(), 0xECECEC, 0x2E3340},
        {AppTheme::Colors::chartGrid(), 0xE5E7EB, 0x2E3340},
        {AppTheme::Colors::primary(), 0x5E4CF2, 0x8B7CFF},
        {AppTheme::Colors::sidebarSelected(), 0xE5E5EA, 0x3A3A3C},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.color.resolved(false).rgb() & 0xFFFFFF, c.light);
        EXPECT_EQ(c.color.resolved(true).rgb() & 0xFFFFFF, c.dark);
        // The masks above hide alpha, so opacity needs its own check.
        EXPECT_EQ(c.color.resolved(true).alpha(), 255);
    }
    // Only the low 24 bits count.
    EXPECT_EQ(AppTheme::Colors::adaptive(0xFF123456, 0).resolved(false), QColor(0x12, 0x34, 0x56));
}

TEST_F(AppThemeTest, StyleFollowsApplicationPaletteAndDefaultsToLight)
{
    // Given the default (light) desktop palette
    AppTheme::instance().refreshStyle();
    EXPECT_FALSE(AppTheme::instance().isDark());
    EXPECT_EQ(AppTheme::Colors::card().color(), QColor(0xFF, 0xFF, 0xFF));

    int changes = 0;
    // Ends the connection when the test returns. It is declared after the counter and so destroyed
    // before it, which keeps a later style change from writing to a counter that no longer exists.
    QObject context;
    QObject::connect(&AppTheme::instance(), &AppTheme::styleChanged, &context, [&] { ++changes; });

    // When the desktop switches to a dark palette
    switchToDarkPalette();

    // Then the style is dark, announced once
    EXPECT_TRUE(AppTheme::instance().isDark());
    // A second announcement for the same switch would fail here, since the count has to be exactly
    // 1.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(AppTheme::behaviorTint(QStringLiteral("discipline")), QColor(0xF8, 0x71, 0x71));
    EXPECT_EQ(AppTheme::behaviorTint(QStringLiteral("praise")), QColor(0x16, 0xA3, 0x4A));
}

TEST_F(AppThemeTest, SwitchingToDarkRepaintsAShownCard)
{
    // Given a card on a shown window in the light style
    auto* card = new SoftCardView(window());
    card->setGeometry(20, 20, 200, 120);
    showWindow();
    EXPECT_EQ(centrePixel(card), 0xFFFFFFu);

    // When the palette turns dark
    switchToDarkPalette();

    // Then the card shows its dark colour
    EXPECT_EQ(centrePixel(card), 0x1A1D24u);
}

TEST_F(AppThemeTest, PrimaryGradientRunsLeftToRightThroughTheMiddle)
{
    // The ends lie at half height, 20 + 40 / 2 = 40, and run from x = 10 to 10 + 100 = 110.
    const QLinearGradient gradient = AppTheme::primaryGradient(QRectF(10, 20, 100, 40));
    EXPECT_EQ(gradient.start(), QPointF(10, 40));
    EXPECT_EQ(gradient.finalStop(), QPointF(110, 40));
    ASSERT_EQ(gradient.stops().size(), 2);
    EXPECT_EQ(gradient.stops().first().second, QColor(0x5E, 0x4C, 0xF2));
    EXPECT_EQ(gradient.stops().last().second, QColor(0x8D, 0x4E, 0xF5));
}
