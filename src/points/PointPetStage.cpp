#include "points/PointPetStage.h"

#include "points/PointLadder.h"
#include "points/PointPetSpecies.h"

#include <array>

namespace {

constexpr std::array<const char*, PointLadder::stepCount> kTitles{"幼崽", "成长", "少年", "青年",
                                                                  "成年", "精英", "传说"};

} // namespace

std::optional<PointPetStage> PointPetStage::fromRawValue(int raw)
{
    if (raw < 0 || raw >= PointLadder::stepCount) {
        return std::nullopt;
    }
    return PointPetStage(static_cast<Case>(raw));
}

PointPetStage PointPetStage::from(qint64 points)
{
    return PointPetStage(static_cast<Case>(PointLadder::stepOf(points)));
}

QList<PointPetStage> PointPetStage::allCases()
{
    QList<PointPetStage> all;
    for (int raw = 0; raw < PointLadder::stepCount; ++raw) {
        all.append(PointPetStage(static_cast<Case>(raw)));
    }
    return all;
}

QString PointPetStage::title() const
{
    return QString::fromUtf8(kTitles.at(rawValue()));
}

qint64 PointPetStage::minPoints() const
{
    return PointLadder::minPoints(rawValue());
}

std::optional<PointPetStage> PointPetStage::next() const
{
    return fromRawValue(rawValue() + 1);
}

std::optional<PointProgress> PointPetStage::progress(qint64 toNext) const
{
    const std::optional<qint64> remain = PointLadder::remainToNext(rawValue(), toNext);
    if (!remain) {
        return std::nullopt;
    }
    return PointProgress{*remain, next()->title()};
}

QString PointPetStage::line(const PointPetSpecies& species, qint64 points) const
{
    QString text = species.title() + QStringLiteral("·") + title();
    if (const std::optional<PointProgress> toNext = progress(points)) {
        text += QStringLiteral(" · 距%1差 %2").arg(toNext->nextTitle).arg(toNext->remain);
    }
    return text;
}
