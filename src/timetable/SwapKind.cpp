/*
 * Tells which swap kinds need a target slot and gives each kind its tint.
 */
#include "timetable/SwapKind.h"

#include "timetable/TimetableColorChoice.h"

bool SwapKinds::needsTarget(SwapKind kind)
{
    return kind == SwapKind::Swap || kind == SwapKind::Move;
}

quint32 SwapKinds::tintHex(SwapKind kind)
{
    // A new kind needs its own entry here, since caseValue() looks the tint up in this table.
    static constexpr std::pair<SwapKind, quint32> tints[] = {
        {SwapKind::Swap, 0x7C3AED}, {SwapKind::Cover, 0x2563EB}, {SwapKind::Move, 0xEA580C}, {SwapKind::Cancel, 0xDC2626}};
    return caseValue(tints, kind);
}

QColor SwapKinds::tintColor(SwapKind kind)
{
    return TimetableColorChoice::color(tintHex(kind));
}
