/*
 * Maps each countdown kind to its Chinese title and its tint through constant tables; a new kind
 * needs a row in both.
 */
#include "countdowns/CountdownKind.h"

QString countdownKindTitle(CountdownKind kind)
{
    static constexpr std::pair<CountdownKind, const char*> titles[] = {
        {CountdownKind::Exam, "考试"},     {CountdownKind::Holiday, "节日"},
        {CountdownKind::Activity, "活动"}, {CountdownKind::Birthday, "生日"},
        {CountdownKind::School, "学期"},   {CountdownKind::Other, "其他"},
    };
    return caseText(titles, kind);
}

QColor countdownKindTint(CountdownKind kind)
{
    // The values are 0xRRGGBB without alpha, since QColor built from a QRgb ignores the alpha and
    // is opaque.
    static constexpr std::pair<CountdownKind, QRgb> tints[] = {
        {CountdownKind::Exam, 0xDC2626},     {CountdownKind::Holiday, 0xEA580C},
        {CountdownKind::Activity, 0x7C3AED}, {CountdownKind::Birthday, 0xDB2777},
        {CountdownKind::School, 0x2563EB},   {CountdownKind::Other, 0x6B7280},
    };
    return QColor(caseValue(tints, kind));
}
