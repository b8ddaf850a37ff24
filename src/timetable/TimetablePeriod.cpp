/*
 * Derives what a period shows: its tint, its one-line label and the palette its colour is picked
 * from.
 */
#include "timetable/TimetablePeriod.h"

#include "timetable/TimetableDayPart.h"

QColor TimetablePeriod::tintColor() const
{
    // Zero means no own colour, so pure black cannot be stored.
    if (colorHex != 0) {
        return TimetableColorChoice::color(colorHex);
    }
    return TimetableDayParts::tintColor(TimetableDayParts::infer(title, startTime));
}

QString TimetablePeriod::label() const
{
    return title + QStringLiteral("  ") + startTime + QStringLiteral("–") + endTime;
}

QList<TimetableColorChoice> TimetablePeriod::colorPalette()
{
    return TimetableColorChoice::palette(QStringLiteral("跟时段"));
}
