/*
 * Checks the plain value types of the points feature with no database or window: a total is turned
 * into a tier and a pet stage, these into progress and caption strings, and a stored species name
 * into a species. The two small helpers build the inputs and flatten an optional progress, so that
 * tables of cases can be compared as plain text. Tier and stage are exercised side by side on the
 * same totals, because both ladders must step at the same points. The species part pins the
 * catalogue's size and order and the fallback for names it does not know.
 */
#include "points/PointEntry.h"
#include "points/PointPetSpecies.h"
#include "points/PointPetStage.h"
#include "points/PointRule.h"
#include "points/PointStudentSummary.h"
#include "points/PointTier.h"

#include <gtest/gtest.h>

namespace {

// Joins the points still missing and the next step's title, as in "35 白银"; an empty optional,
// which the top step gives, becomes "none".
QString progressText(const std::optional<PointProgress>& progress)
{
    return progress ? QStringLiteral("%1 %2").arg(progress->remain).arg(progress->nextTitle) : QStringLiteral("none");
}

// The tier is derived from the points here, so a caption can't be checked against a tier that
// contradicts its total. The student is left at its default, since the captions checked don't show
// a name.
PointStudentSummary summaryAt(qint64 points, qint64 today = 0, bool custom = false)
{
    PointStudentSummary summary;
    summary.points = points;
    summary.tier = PointTier::from(points);
    summary.todayDelta = today;
    summary.petSpecies = PointPetSpecies::Dragon;
    summary.isPetCustom = custom;
    return summary;
}

} // namespace

TEST(PointLadderTest, TiersAndStagesShareTheThresholds)
{
    // Each threshold is approached from both sides where it matters: 29 is still 青铜 with 1 to go,
    // 30 is already 白银. The missing points are the next threshold minus the total, so -5 gives 30
    // + 5 = 35.
    const struct {
        qint64 points;
        const char* tier;
        const char* stage;
        const char* tierProgress;
        const char* stageProgress;
    } cases[] = {
        {-5, "青铜", "幼崽", "35 白银", "35 成长"},  {0, "青铜", "幼崽", "30 白银", "30 成长"},
        {29, "青铜", "幼崽", "1 白银", "1 成长"},    {30, "白银", "成长", "50 黄金", "50 少年"},
        {149, "黄金", "少年", "1 铂金", "1 青年"},   {250, "钻石", "成年", "150 星耀", "150 精英"},
        {599, "星耀", "精英", "1 王者", "1 传说"},   {600, "王者", "传说", "none", "none"},
        {100000, "王者", "传说", "none", "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        const PointTier tier = PointTier::from(c.points);
        const PointPetStage stage = PointPetStage::from(c.points);
        EXPECT_EQ(tier.title(), QString::fromUtf8(c.tier));
        EXPECT_EQ(stage.title(), QString::fromUtf8(c.stage));
        EXPECT_EQ(tier.minPoints(), stage.minPoints());
        EXPECT_EQ(progressText(tier.progress(c.points)), QString::fromUtf8(c.tierProgress));
        EXPECT_EQ(progressText(stage.progress(c.points)), QString::fromUtf8(c.stageProgress));
    }
    // The progress depends only on the case and the points passed.
    EXPECT_EQ(progressText(PointTier(PointTier::Bronze).progress(-5)), "35 白银");
    // 铂金 starts at 150, so 500 is long past it; the remainder stops at 0 and does not become 150 -
    // 500 = -350.
    EXPECT_EQ(progressText(PointTier(PointTier::Gold).progress(500)), "0 铂金");
    // 30 minus the smallest qint64 doesn't fit the type, so the remainder must saturate at the
    // largest value and not wrap to a negative one.
    EXPECT_EQ(progressText(PointTier(PointTier::Bronze).progress(std::numeric_limits<qint64>::min())),
              QStringLiteral("%1 白银").arg(std::numeric_limits<qint64>::max()));
    // Seven tiers take the raw values 0 to 6, so 7 is the first one refused.
    EXPECT_FALSE(PointTier::fromRawValue(7));
    EXPECT_EQ(PointTier::fromRawValue(6)->color(), QColor(0xDC, 0x26, 0x26));
    EXPECT_FALSE(PointPetStage(PointPetStage::Legend).next());
}

TEST(PointLadderTest, Captions)
{
    EXPECT_EQ(summaryAt(55).tierLine(), "白银 · 55 分 · 距黄金差 25");
    EXPECT_EQ(summaryAt(640).tierLine(), "王者 · 640 分");
    EXPECT_EQ(summaryAt(-3).tierLine(), "青铜 · -3 分 · 距白银差 33");
    EXPECT_EQ(PointPetStage::from(55).line(PointPetSpecies::Dragon, 55), "小龙·成长 · 距少年差 25");
    EXPECT_EQ(PointPetStage::from(700).line(PointPetSpecies::Fox, 700), "狐狸·传说");

    // With both parts on, the pet line comes first, then 默认 for a pet that isn't the student's
    // own, then the bare tier title. A tier shown without the pet uses its full line, which
    // already holds the points, so they aren't repeated. A zero change for today drops the 今日
    // part.
    const struct {
        qint64 points;
        qint64 today;
        bool custom;
        bool showTier;
        bool showPet;
        const char* line;
    } cases[] = {
        {55, 5, false, true, true, "小龙·成长 · 距少年差 25  ·  默认  ·  白银  ·  55 分  ·  今日 +5"},
        {55, 0, true, false, true, "小龙·成长 · 距少年差 25  ·  55 分"},
        {55, -3, false, true, false, "白银 · 55 分 · 距黄金差 25  ·  今日 -3"},
        {55, 0, false, false, false, "55 分"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(summaryAt(c.points, c.today, c.custom).metaLine(c.showTier, c.showPet), QString::fromUtf8(c.line));
    }
}

TEST(PointLadderTest, DeltaText)
{
    // The first pair spells out its type because nested braces have none to deduce the list from.
    // A plus sign is added for gains, while 0 stays unsigned.
    for (const auto& [delta, text] : {std::pair<qint64, const char*>{0, "0"}, {-1, "-1"}, {3, "+3"}, {1, "+1"}}) {
        PointRule rule;
        rule.delta = delta;
        PointEntry entry;
        entry.delta = delta;
        EXPECT_EQ(rule.deltaText(), text);
        EXPECT_EQ(entry.deltaText(), text);
    }
}

TEST(PointPetSpeciesTest, Catalogue)
{
    const QList<PointPetSpecies> all = PointPetSpecies::allCases();
    // Stops here on a wrong size, as the fixed indexes below would run past a shorter list. 36 is
    // 14 dogs, 12 cats and 10 others.
    ASSERT_EQ(all.size(), 36);
    QStringList raws;
    for (const PointPetSpecies& species : all) {
        raws << species.rawValue();
        EXPECT_EQ(PointPetSpecies::fromRawValue(species.rawValue()), species);
        EXPECT_EQ(species.accent().alpha(), 255);
    }
    EXPECT_EQ(raws.first(), "dog");
    EXPECT_EQ(raws.at(8), "borderCollie");
    // The 14 dogs take indexes 0 to 13, so the first cat is at 14.
    EXPECT_EQ(raws.at(14), "cat");
    EXPECT_EQ(raws.last(), "deer");
    EXPECT_EQ(PointPetSpecies::all(PointPetCategory::Dog).size(), 14);
    EXPECT_EQ(PointPetSpecies::all(PointPetCategory::Cat).size(), 12);
    const QList<PointPetSpecies> others = PointPetSpecies::all(PointPetCategory::Other);
    ASSERT_EQ(others.size(), 10);
    EXPECT_EQ(others.first(), PointPetSpecies::Dragon);
    EXPECT_EQ(others.last(), PointPetSpecies::Deer);
    EXPECT_EQ(PointPetSpecies(PointPetSpecies::Bichon).emoji(), "🐶");
    EXPECT_EQ(PointPetSpecies(PointPetSpecies::BlackCat).emoji(), "🐱");
    EXPECT_EQ(PointPetSpecies(PointPetSpecies::Dragon).title(), "小龙");
    EXPECT_EQ(PointPetSpecies(PointPetSpecies::Owl).fillBottom(), QColor(0x99, 0xF6, 0xE4));
    EXPECT_EQ(PointPetCategory(PointPetCategory::Cat).title(), "猫猫");

    // Raw names match exactly: case and a trailing space both count. Where fromRawValue gives
    // nothing, fromStored gives Dragon, so an unknown stored name still yields a pet.
    for (const char* text : {"Dragon", "dragon ", "", "cow"}) {
        EXPECT_FALSE(PointPetSpecies::fromRawValue(QString::fromUtf8(text))) << text;
        EXPECT_EQ(PointPetSpecies::fromStored(QString::fromUtf8(text)), PointPetSpecies::Dragon) << text;
    }
    EXPECT_EQ(PointPetSpecies::fromRawValue("fox"), PointPetSpecies::Fox);
}
