/*
 * Checks the arithmetic that places a floating ball of 40 x 40, both on a screen area and inside a
 * window. Saved text is parsed, replaced by a default position when it does not hold a usable
 * pair, and clamped to the bounds. Other tests cover the change between top-left and bottom-left
 * origins, the stored text form, and the distance that separates a click from a drag.
 */
#include "shell/FloatBallGeometry.h"

#include "KivoraTest.h"

#include <gtest/gtest.h>

namespace {

const QRectF macArea(0, 0, 1440, 900);

struct PanelCase {
    const char* saved;
    QRectF area;
    QPointF origin;
};

// GoogleTest finds this overload by argument type and prints the saved text for a parameter
// instead of its raw bytes.
void PrintTo(const PanelCase& c, std::ostream* os)
{
    *os << '"' << c.saved << '"';
}

class PanelFrameTest : public ::testing::TestWithParam<PanelCase> {};

TEST_P(PanelFrameTest, placesTheBallInsideTheVisibleArea)
{
    const PanelCase& c = GetParam();
    EXPECT_EQ(FloatBallGeometry::panelFrame(c.area, QString::fromUtf8(c.saved)),
              QRectF(c.origin, QSizeF(40, 40)));
}

// The margin is 8, so x in macArea ends at 1440 - 40 - 8 = 1392. The default leaves 28 on the
// right and centres the height: x = 1440 - 40 - 28 = 1372, y = (900 - 40) / 2 = 430. In the 30 x
// 30 area the lower bound for x is 108 and the upper one 100 + 30 - 40 - 8 = 82, and the upper one
// is used.
INSTANTIATE_TEST_SUITE_P(
    SavedTexts, PanelFrameTest,
    ::testing::Values(PanelCase{"", macArea, {1372, 430}},                         // nothing saved
                      PanelCase{"5000.0,-300.0", macArea, {1392, 8}},              // far off screen
                      PanelCase{"100.0,", macArea, {100, 8}},                      // empty y reads as 0
                      PanelCase{"700.5,300.0abc", macArea, {700.5, 300}},          // leading number only
                      PanelCase{"x,300.0", macArea, {8, 300}},                     // no number reads as 0
                      PanelCase{"700.0", macArea, {1372, 430}},                    // no comma: ignored
                      PanelCase{"1.0,2.0,3.0", macArea, {1372, 430}},              // two commas: ignored
                      PanelCase{"500.0,400.0", QRectF(100, 50, 30, 30), {82, 32}}, // too small: upper wins
                      PanelCase{"", QRectF(-1440, 200, 1440, 700), {-68, 530}}));

TEST(FloatBallGeometryTest, flipsBetweenTopLeftAndBottomLeftOrigins)
{
    // A 1440 x 900 primary screen with a 28 px top panel and a second screen above it.
    const QRectF primary(0, 0, 1440, 900);
    const QRectF available(0, 28, 1440, 872);
    // The flip measures from the primary screen's bottom edge to the rectangle's bottom edge: 900
    // - (28 + 872) = 0. A rectangle above the primary screen gets a y beyond its height: 900 -
    // (-500 + 40) = 1360.
    EXPECT_EQ(FloatBallGeometry::toBottomLeft(available, primary), QRectF(0, 0, 1440, 872));
    EXPECT_EQ(FloatBallGeometry::toTopLeft(QRectF(1372, 416, 40, 40), primary), QRectF(1372, 444, 40, 40));
    EXPECT_EQ(FloatBallGeometry::toBottomLeft(QRectF(10, -500, 40, 40), primary), QRectF(10, 1360, 40, 40));

    const QRectF offsetPrimary(1920, 100, 1440, 900);
    const QRectF ball(2000, 300, 40, 40);
    // The primary screen's own origin counts too: x = 2000 - 1920 = 80, and y = (100 + 900) - (300
    // + 40) = 660.
    EXPECT_EQ(FloatBallGeometry::toBottomLeft(ball, offsetPrimary), QRectF(80, 660, 40, 40));
    EXPECT_EQ(
        FloatBallGeometry::toTopLeft(FloatBallGeometry::toBottomLeft(ball, offsetPrimary), offsetPrimary),
        ball);
}

TEST(FloatBallGeometryTest, writesPositionsInTheirStoredForms)
{
    EXPECT_EQ(FloatBallGeometry::formatPanelOrigin({1372, 430}), QStringLiteral("1372.0,430.0"));
    // One decimal is kept. 12.25 is exact in binary, so it is a true tie, and it goes to the even
    // digit, 12.2.
    EXPECT_EQ(FloatBallGeometry::formatPanelOrigin({12.25, -3}), QStringLiteral("12.2,-3.0"));
    EXPECT_EQ(FloatBallGeometry::formatOverlayOrigin({1310, 287.5}), QStringLiteral("1310.0,287.5"));
    EXPECT_EQ(FloatBallGeometry::formatOverlayOrigin({0.1, 12}), QStringLiteral("0.1,12.0"));
    EXPECT_EQ(FloatBallGeometry::parseOverlayOrigin(FloatBallGeometry::formatOverlayOrigin({0.1, 287.5})),
              QPointF(0.1, 287.5));
}

TEST(FloatBallGeometryTest, aReleaseCloserThanSixPixelsIsAClick)
{
    const QPointF down(100, 100);
    EXPECT_TRUE(FloatBallGeometry::isClick(down, down));
    EXPECT_TRUE(FloatBallGeometry::isClick(down, down + QPointF(5, 0)));
    // The straight-line distance decides, and it must be below 6: (-3, 4) is 5 away and a click,
    // while (4, 5) is about 6.4 away and not one, though each offset is under 6.
    EXPECT_TRUE(FloatBallGeometry::isClick(down, down + QPointF(-3, 4)));
    EXPECT_TRUE(FloatBallGeometry::isClick(down, down + QPointF(5.9, 0)));
    EXPECT_FALSE(FloatBallGeometry::isClick(down, down + QPointF(0, -6)));
    EXPECT_FALSE(FloatBallGeometry::isClick(down, down + QPointF(4, 5)));
}

struct OverlayCase {
    const char* saved;
    QSizeF window;
    QPointF origin;
};

void PrintTo(const OverlayCase& c, std::ostream* os)
{
    *os << '"' << c.saved << '"';
}

class OverlayFrameTest : public ::testing::TestWithParam<OverlayCase> {};

TEST_P(OverlayFrameTest, placesTheButtonInsideTheWindow)
{
    const OverlayCase& c = GetParam();
    EXPECT_EQ(FloatBallGeometry::overlayFrame(c.window, QString::fromUtf8(c.saved)),
              QRectF(c.origin, QSizeF(40, 40)));
}

const QSizeF window(1200, 800);

// Unlike the panel's text, fields that are not numbers are dropped before counting, so
// "abc,100,200" is a valid pair. The margin here is 12: x ends at 1200 - 40 - 12 = 1148. In the
// window 50 wide the upper bound is 50 - 40 - 12 = -2, and here the lower bound, 12, wins.
INSTANTIATE_TEST_SUITE_P(
    SavedTexts, OverlayFrameTest,
    ::testing::Values(OverlayCase{"", window, {1138, 380}},               // nothing saved
                      OverlayCase{"abc,100,200", window, {100, 200}},     // non-numbers dropped first
                      OverlayCase{",,300,,250.5,", window, {300, 250.5}}, // empty fields dropped
                      OverlayCase{"100", window, {1138, 380}},            // one number: ignored
                      OverlayCase{"1,2,3", window, {1138, 380}},          // three numbers: ignored
                      OverlayCase{"nan,100,200", window, {100, 200}},     // not a finite number
                      OverlayCase{"5000,-40", window, {1148, 12}},        // clamped into the window
                      OverlayCase{"500,500", QSizeF(50, 100), {12, 48}},  // tiny window
                      OverlayCase{"", QSizeF(50, 100), {12, 48}}));

} // namespace
