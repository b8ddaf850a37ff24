/*
 * Gives a tier its title and colour from one table indexed by the tier's raw value.
 */
#include "points/PointTier.h"

#include <array>

namespace {

struct TierInfo {
    const char* title;
    QRgb color;
};

// Entries must follow the raw values' order. Too few would still compile and leave a null title.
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

QString PointTier::title() const
{
    return QString::fromUtf8(kTiers.at(rawValue()).title);
}

QColor PointTier::color() const
{
    // fromRgb ignores the alpha byte, so these values without one give opaque colours.
    return QColor::fromRgb(kTiers.at(rawValue()).color);
}
