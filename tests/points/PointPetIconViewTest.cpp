/*
 * Checks the round pet icon and the progress ring around it, first through the view's own getters
 * and then by sampling painted pixels. The view gets its whole state from one configure call, so
 * the first case table reuses a single view to show that nothing lingers from the call before.
 */
#include "points/PointPetIconView.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// Grabbing renders the widget into a pixmap without showing it. The coordinates address pixels of
// that image, so they match widget coordinates at a device pixel ratio of 1.
QColor pixelAt(PointPetIconView& view, qreal x, qreal y)
{
    return view.grab().toImage().pixelColor(qRound(x), qRound(y));
}

} // namespace

TEST(PointPetIconViewTest, RingFollowsTheStage)
{
    // Growing runs from 30 to 80, so 55 points give (55 - 30) / 50 = 0.5. Totals outside the stage
    // are held to 0 or 1, and Legend, having no next stage, shows a full ring. Without a stage,
    // without points or with the ring switched off, there is no ring and the progress reads 0.
    const struct {
        std::optional<PointPetStage> stage;
        std::optional<qint64> points;
        bool showRing;
        bool shown;
        double progress;
        const char* label;
    } cases[] = {
        {PointPetStage::Growing, 55, true, true, 0.5, "小龙 · 成长"},
        {PointPetStage::Growing, 20, true, true, 0.0, "小龙 · 成长"},
        {PointPetStage::Growing, 95, true, true, 1.0, "小龙 · 成长"},
        {PointPetStage::Legend, 0, true, true, 1.0, "小龙 · 传说"},
        {PointPetStage::Cub, std::nullopt, true, false, 0.0, "小龙 · 幼崽"},
        {std::nullopt, 55, true, false, 0.0, "小龙"},
        {PointPetStage::Growing, 55, false, false, 0.0, "小龙 · 成长"},
    };
    PointPetIconView view;
    for (const auto& c : cases) {
        view.configure(PointPetSpecies::Dragon, c.stage, c.points, 52, c.showRing);
        EXPECT_EQ(view.isRingShown(), c.shown);
        EXPECT_DOUBLE_EQ(view.ringProgress(), c.progress);
        EXPECT_EQ(view.accessibleName(), QString::fromUtf8(c.label));
    }
    EXPECT_EQ(view.size(), QSize(52, 52));
    EXPECT_EQ(view.sizeHint(), QSize(52, 52));
}

TEST(PointPetIconViewTest, RingSizesKeepTheirMinimum)
{
    PointPetIconView view;
    // At 100 px the line is 7 and the inset 6; the same shares of 20 px would be 1.4 and 1.2, so
    // both are raised to 2.
    view.configure(PointPetSpecies::Fox, PointPetStage::Cub, 3, 20, true);
    EXPECT_DOUBLE_EQ(view.ringLineWidth(), 2.0);
    EXPECT_DOUBLE_EQ(view.ringInset(), 2.0);
    view.configure(PointPetSpecies::Fox, PointPetStage::Cub, 3, 100, true);
    EXPECT_DOUBLE_EQ(view.ringLineWidth(), 7.0);
    EXPECT_DOUBLE_EQ(view.ringInset(), 6.0);
}

TEST(PointPetIconViewTest, PaintsTheArcClockwiseFromTheTop)
{
    PointPetIconView view;
    view.configure(PointPetSpecies::Dragon, PointPetStage::Growing, 55, 100, true);
    const QColor accent = PointPetSpecies(PointPetSpecies::Dragon).accent();
    // The ring's middle line runs 6 + 3.5 px inside the disc's edge.
    const qreal inner = 9.5;
    EXPECT_EQ(pixelAt(view, 50, inner), accent);       // top
    EXPECT_EQ(pixelAt(view, 100 - inner, 50), accent); // right: a quarter clockwise
    EXPECT_NE(pixelAt(view, inner, 50), accent);       // left: three quarters, not reached
    // The disc's gradient shows at its edge; outside the disc nothing is painted.
    EXPECT_EQ(view.grab().toImage().pixelColor(1, 1).alpha(), 0);
}
