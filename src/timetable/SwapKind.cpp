#include "timetable/SwapKind.h"

#include "timetable/TimetableColorChoice.h"

namespace SwapKinds {

QString rawValue(SwapKind kind)
{
    switch (kind) {
    case SwapKind::Swap:
        return QStringLiteral("swap");
    case SwapKind::Cover:
        return QStringLiteral("cover");
    case SwapKind::Move:
        return QStringLiteral("move");
    case SwapKind::Cancel:
        break;
    }
    return QStringLiteral("cancel");
}

std::optional<SwapKind> fromRawValue(const QString& raw)
{
    for (const SwapKind kind : all) {
        if (rawValue(kind) == raw) {
            return kind;
        }
    }
    return std::nullopt;
}

QString title(SwapKind kind)
{
    switch (kind) {
    case SwapKind::Swap:
        return QStringLiteral("对调");
    case SwapKind::Cover:
        return QStringLiteral("代课");
    case SwapKind::Move:
        return QStringLiteral("挪课");
    case SwapKind::Cancel:
        break;
    }
    return QStringLiteral("停课");
}

bool needsTarget(SwapKind kind)
{
    return kind == SwapKind::Swap || kind == SwapKind::Move;
}

quint32 tintHex(SwapKind kind)
{
    switch (kind) {
    case SwapKind::Swap:
        return 0x7C3AED;
    case SwapKind::Cover:
        return 0x2563EB;
    case SwapKind::Move:
        return 0xEA580C;
    case SwapKind::Cancel:
        break;
    }
    return 0xDC2626;
}

QColor tintColor(SwapKind kind)
{
    return TimetableColorChoice::color(tintHex(kind));
}

} // namespace SwapKinds
