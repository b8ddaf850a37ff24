/*
 * Checks the drawn pet pictures at three levels: the cached avatar images, the computed figure
 * geometry, and the pixels that the renderer produces. The geometry is compared with numbers
 * worked out on a 100 by 100 square, and the same coordinates are then used to sample a picture
 * rendered at that size. A change in proportions can therefore fail both the geometry and the
 * pixel checks.
 */
#include "points/PointPetArt.h"
#include "points/PointPetIllustrationRenderer.h"

#include <gtest/gtest.h>

namespace {

// The look is dereferenced unchecked, so the species passed must have one. On a side of 100,
// coordinates read as percentages.
PointPetFigureGeometry geometryOn100(PointPetSpecies::Case species)
{
    return PointPetIllustrationRenderer::chibiGeometry(*PointPetLook::of(species), QRectF(0, 0, 100, 100));
}

// The proportions are products of decimal fractions, which doubles don't hold exactly, hence a
// tolerance in place of equality.
void expectRect(const QRectF& actual, const QRectF& expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9);
}

void expectPoint(const QPointF& actual, const QPointF& expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
}

// Sum of the three channel differences, from 0 for equal colours to 765 for black against white;
// alpha is left out.
int colourDistance(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

} // namespace

TEST(PointPetArtTest, CacheKeysUseThePixelSide)
{
    EXPECT_EQ(PointPetArt::cacheKey(PointPetSpecies::Dragon, 44, 2), "dragon_88");
    const QImage dragon = PointPetArt::avatar(PointPetSpecies::Dragon, 44, 2);
    EXPECT_EQ(dragon.size(), QSize(88, 88));
    EXPECT_DOUBLE_EQ(dragon.devicePixelRatio(), 2.0);
    // QImage gives equal cache keys to images sharing the same data, so equality here shows that
    // the second call returned the stored picture and drew nothing new.
    EXPECT_EQ(PointPetArt::avatar(PointPetSpecies::Dragon, 44, 2).cacheKey(), dragon.cacheKey());

    // At scale 2 the sides 40.2 and 40.4 come to 80.4 and 80.8 pixels and share one picture; 40.6
    // comes to 81.2 and needs another. The same side at scale 1 must not reuse the larger picture.
    const QImage first = PointPetArt::avatar(PointPetSpecies::BorderCollie, 40.2, 2);
    EXPECT_EQ(PointPetArt::avatar(PointPetSpecies::BorderCollie, 40.4, 2).cacheKey(), first.cacheKey());
    EXPECT_NE(PointPetArt::avatar(PointPetSpecies::BorderCollie, 40.6, 2).cacheKey(), first.cacheKey());
    EXPECT_NE(PointPetArt::avatar(PointPetSpecies::BorderCollie, 40.2, 1).cacheKey(), first.cacheKey());
}

TEST(PointPetArtTest, FigureGeometry)
{
    const PointPetFigureGeometry dog = geometryOn100(PointPetSpecies::Dog);
    EXPECT_DOUBLE_EQ(dog.radius, 33);
    EXPECT_DOUBLE_EQ(dog.centerY, 53);
    // The head hangs from the circle of radius 33 around (50, 53): left 50 - 33 = 17, top 53 - 33
    // = 20, width 2 × 33 = 66.
    expectRect(dog.head, QRectF(17, 20, 66, 61.05));
    expectRect(dog.body, QRectF(28, 58.94, 44, 34));
    expectPoint(dog.faceCenter, QPointF(50, 54.98));
    expectPoint(dog.leftEye, QPointF(40.1, 53));
    expectPoint(dog.rightEye, QPointF(59.9, 53));

    const PointPetFigureGeometry cat = geometryOn100(PointPetSpecies::Cat);
    // A cat's head keeps the dog's top and width but is taller, and its eyes sit 1.32 lower.
    expectRect(cat.head, QRectF(17, 20, 66, 63.36));
    EXPECT_NEAR(cat.leftEye.y(), 54.32, 1e-9);

    // The small breed shrinks around the same centre line.
    const PointPetFigureGeometry tiny = geometryOn100(PointPetSpecies::Chihuahua);
    EXPECT_NEAR(tiny.radius, 33 * 0.82, 1e-9);
    EXPECT_DOUBLE_EQ(tiny.centerY, 53);
    EXPECT_NEAR(geometryOn100(PointPetSpecies::Bulldog).body.width(), 50, 1e-9);
}

TEST(PointPetArtTest, EverySpeciesDrawsInsideTransparentCorners)
{
    for (const PointPetSpecies& species : PointPetSpecies::allCases()) {
        SCOPED_TRACE(species.rawValue().toStdString());
        const QImage image = PointPetIllustrationRenderer::render(species, 50, 1);
        ASSERT_EQ(image.size(), QSize(50, 50));
        for (const QPoint corner : {QPoint(0, 0), QPoint(49, 0), QPoint(0, 49), QPoint(49, 49)}) {
            EXPECT_EQ(qAlpha(image.pixel(corner)), 0);
        }
        int painted = 0;
        for (int y = 0; y < 50; ++y) {
            for (int x = 0; x < 50; ++x) {
                painted += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
            }
        }
        // Integer division makes the bound 416 of the 2500 pixels, so a blank or nearly blank
        // picture fails even though its corners are transparent.
        EXPECT_GT(painted, 50 * 50 / 6);
    }
}

TEST(PointPetArtTest, TheDrawingFollowsTheFigure)
{
    const QImage dog = PointPetIllustrationRenderer::render(PointPetSpecies::Dog, 100, 1);
    // The iris sits on the eye centre, the brightened coat at the top of the head.
    EXPECT_LT(colourDistance(dog.pixelColor(40, 53), QColor(0x78350F)), 120);
    // The head's top edge is at 20, so row 24 on the centre line lies just inside the coat.
    EXPECT_LT(colourDistance(dog.pixelColor(50, 24),
                             PointPetIllustrationRenderer::brighter(QColor(0xF59E0B), 0.08)),
              20);
    // Whiskers only on cats: a white stroke crosses the black cat's cheek at row 56, none the dog's.
    const QImage cat = PointPetIllustrationRenderer::render(PointPetSpecies::BlackCat, 100, 1);
    // Row 52 in the same column is the reference: the stroke must be over 40 lightness steps
    // brighter than the fur four rows above it.
    EXPECT_GT(cat.pixelColor(30, 56).lightness(), cat.pixelColor(30, 52).lightness() + 40);
    EXPECT_NEAR(dog.pixelColor(30, 56).lightness(), dog.pixelColor(30, 52).lightness(), 10);
}

TEST(PointPetArtTest, Brighter)
{
    // The amount is added to each colour channel: 0.5 becomes 0.6, while 0.95 stops at 1.0 and
    // doesn't reach 1.05. Alpha stays 0.4.
    const QColor raised = PointPetIllustrationRenderer::brighter(QColor::fromRgbF(0.5f, 0.95f, 0.2f, 0.4f), 0.1);
    EXPECT_NEAR(raised.redF(), 0.6, 1e-3);
    EXPECT_NEAR(raised.greenF(), 1.0, 1e-6);
    EXPECT_NEAR(raised.blueF(), 0.3, 1e-3);
    EXPECT_NEAR(raised.alphaF(), 0.4, 1e-3);
    // An invalid colour counts as black, so the result is the added amount itself.
    const QColor unreadable = PointPetIllustrationRenderer::brighter(QColor(), 0.25);
    EXPECT_NEAR(unreadable.redF(), 0.25, 1e-3);
    EXPECT_NEAR(unreadable.blueF(), 0.25, 1e-3);
}
