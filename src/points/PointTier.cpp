#include "points/PointTier.h"

#include "points/PointLadder.h"

#include <array>

namespace {

struct TierInfo {
    const char* title;
    QRgb color;
};

constexpr std::array<TierInfo, PointLadder::stepCount> kTiers{{
    {"青铜", 0xB45309},
    {"白银", 0x64748B},
    {"黄金", 0xD97706},
    {"铂金", 0x0D9488},
    {"钻石", 0x2563EB},
    {"星耀", 0x7C3AED},
    {"王者", 0xDC2626},
}};

} // namespace

std::optional<PointTier> PointTier::fromRawValue(int raw)
{
    if (raw < 0 || raw >= PointLadder::stepCount) {
        return std::nullopt;
    }
    return PointTier(static_cast<Case>(raw));
}

PointTier PointTier::from(qint64 points)
{
    return PointTier(static_cast<Case>(PointLadder::stepOf(points)));
}

QList<PointTier> PointTier::allCases()
{
    QList<PointTier> all;
    for (int raw = 0; raw < PointLadder::stepCount; ++raw) {
        all.append(PointTier(static_cast<Case>(raw)));
    }
    return all;
}

QString PointTier::title() const
{
    return QString::fromUtf8(kTiers.at(rawValue()).title);
}

qint64 PointTier::minPoints() const
{
    return PointLadder::minPoints(rawValue());
}

QColor PointTier::color() const
{
    return QColor::fromRgb(kTiers.at(rawValue()).color);
}

std::optional<PointProgress> PointTier::progress(qint64 toNext) const
{
    const std::optional<qint64> remain = PointLadder::remainToNext(rawValue(), toNext);
    if (!remain) {
        return std::nullopt;
    }
    return PointProgress{*remain, PointTier(static_cast<Case>(rawValue() + 1)).title()};
}
