#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

// What a lesson-swap record does: two lessons exchanged, a lesson covered by
// another teacher or subject, a lesson moved to a free period, or cancelled.
enum class SwapKind { Swap, Cover, Move, Cancel };

namespace SwapKinds {

// "swap", "cover", "move", "cancel".
QString rawValue(SwapKind kind);
std::optional<SwapKind> fromRawValue(const QString& raw);
// "对调", "代课", "挪课", "停课".
QString title(SwapKind kind);
// Swap and move name a target date and period.
bool needsTarget(SwapKind kind);
quint32 tintHex(SwapKind kind);
QColor tintColor(SwapKind kind);
// The order of the kind chips and of the kind segment.
inline const QList<SwapKind> all = {SwapKind::Swap, SwapKind::Cover, SwapKind::Move, SwapKind::Cancel};

} // namespace SwapKinds
