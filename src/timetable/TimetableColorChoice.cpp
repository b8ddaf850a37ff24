/*
 * Supplies the fixed colour choices of the editors and unpacks a packed RGB number into a QColor.
 * The colour row uses positions in the palette as chip tags.
 */
#include "timetable/TimetableColorChoice.h"

QList<TimetableColorChoice> TimetableColorChoice::palette(const QString& automaticTitle)
{
    return {
        {automaticTitle, 0},
        {QStringLiteral("橙"), 0xF97316},
        {QStringLiteral("紫"), 0x8B5CF6},
        {QStringLiteral("蓝"), 0x3B82F6},
        {QStringLiteral("青"), 0x0D9488},
        {QStringLiteral("红"), 0xEF4444},
        {QStringLiteral("黄"), 0xEAB308},
        {QStringLiteral("粉"), 0xEC4899},
        {QStringLiteral("绿"), 0x16A34A},
        {QStringLiteral("靛"), 0x6366F1},
        {QStringLiteral("柠"), 0x84CC16},
    };
}

QColor TimetableColorChoice::color(quint32 rgb)
{
    // 0xF97316 splits into 249, 115 and 22.
    return QColor::fromRgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}
