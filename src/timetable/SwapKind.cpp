#include "timetable/SwapKind.h"

#include "storage/CaseTable.h"
#include "timetable/TimetableColorChoice.h"

namespace {

constexpr std::pair<SwapKind, const char*> kSwapKindCodes[] = {{SwapKind::Swap, "swap"},
                                                               {SwapKind::Cover, "cover"},
                                                               {SwapKind::Move, "move"},
                                                               {SwapKind::Cancel, "cancel"}};
constexpr std::pair<SwapKind, const char*> kSwapKindTitles[] = {{SwapKind::Swap, "对调"},
                                                                {SwapKind::Cover, "代课"},
                                                                {SwapKind::Move, "挪课"},
                                                                {SwapKind::Cancel, "停课"}};
constexpr std::pair<SwapKind, quint32> kSwapKindTints[] = {{SwapKind::Swap, 0x7C3AED},
                                                           {SwapKind::Cover, 0x2563EB},
                                                           {SwapKind::Move, 0xEA580C},
                                                           {SwapKind::Cancel, 0xDC2626}};

} // namespace

namespace SwapKinds {

QString rawValue(SwapKind kind)
{
    return caseText(kSwapKindCodes, kind);
}

std::optional<SwapKind> fromRawValue(const QString& raw)
{
    return caseWithText(kSwapKindCodes, raw);
}

QString title(SwapKind kind)
{
    return caseText(kSwapKindTitles, kind);
}

bool needsTarget(SwapKind kind)
{
    return kind == SwapKind::Swap || kind == SwapKind::Move;
}

quint32 tintHex(SwapKind kind)
{
    return caseValue(kSwapKindTints, kind);
}

QColor tintColor(SwapKind kind)
{
    return TimetableColorChoice::color(tintHex(kind));
}

} // namespace SwapKinds
