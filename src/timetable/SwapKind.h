#pragma once

#include "storage/CodedCases.h"

#include <QColor>
#include <QString>
#include <array>

// What a lesson-swap record does: two lessons exchanged, a lesson covered by
// another teacher or subject, a lesson moved to a free period, or cancelled.
enum class SwapKind { Swap, Cover, Move, Cancel };

// In the order of the kind chips and of the kind segment.
inline constexpr std::array<CodedCase<SwapKind>, 4> swapKindCases{{
    {SwapKind::Swap, "swap", "对调"},
    {SwapKind::Cover, "cover", "代课"},
    {SwapKind::Move, "move", "挪课"},
    {SwapKind::Cancel, "cancel", "停课"},
}};

struct SwapKinds : CodedCases<swapKindCases> {
    // Swap and move name a target date and period.
    static bool needsTarget(SwapKind kind);
    static quint32 tintHex(SwapKind kind);
    static QColor tintColor(SwapKind kind);
};
