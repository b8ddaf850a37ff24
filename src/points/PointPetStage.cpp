/*
 * Turns a growth stage into its title and composes the pet's caption from species, stage and
 * distance to the next stage.
 */
#include "points/PointPetStage.h"

#include "points/PointPetSpecies.h"

#include <array>

namespace {

// Indexed by rawValue(), so the titles must stay in the order of PointPetStage::Case.
constexpr std::array<const char*, PointLadder::stepCount> kTitles{"幼崽", "成长", "少年", "青年",
                                                                  "成年", "精英", "传说"};

} // namespace

QString PointPetStage::title() const
{
    return QString::fromUtf8(kTitles.at(rawValue()));
}

QString PointPetStage::line(const PointPetSpecies& species, qint64 points) const
{
    QString text = species.title() + QStringLiteral("·") + title();
    if (const std::optional<PointProgress> toNext = progress(points)) {
        text += QStringLiteral(" · 距%1差 %2").arg(toNext->nextTitle).arg(toNext->remain);
    }
    return text;
}
