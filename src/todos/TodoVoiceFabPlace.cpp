/*
 * Converts the button's place between its stored text, an edge with a height ratio, and the pixel
 * gap below the button. stored and store go through parse and text; bottomGap and ratioForGap
 * share travel, which makes them inverses within the range.
 */
#include "todos/TodoVoiceFabPlace.h"

#include "platform/UserDefaults.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

// At least 1, so an area lower than the button and its insets cannot cause a division by zero in
// ratioForGap.
double travel(double height)
{
    return std::max(height - TodoVoiceFabPlace::buttonSize - TodoVoiceFabPlace::topInset
                        - TodoVoiceFabPlace::bottomInset,
                    1.0);
}

} // namespace

TodoVoiceFabPlace TodoVoiceFabPlace::stored()
{
    const QString text = UserDefaults::standard().string(storageKey);
    return parse(text.isEmpty() ? QStringLiteral("right,0.92") : text);
}

TodoVoiceFabPlace TodoVoiceFabPlace::parse(const QString& text)
{
    const QStringList pieces = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    TodoVoiceFabPlace place;
    if (pieces.isEmpty()) {
        return place;
    }
    place.left = pieces.first() == QLatin1String("left");
    bool ok = false;
    const double ratio = pieces.value(1).toDouble(&ok);
    // A missing, unreadable or non-finite number falls back to 0.92; others are clamped, so
    // "left,3" gives 1.
    place.ratio = ok && std::isfinite(ratio) ? std::clamp(ratio, 0.0, 1.0) : 0.92;
    return place;
}

QString TodoVoiceFabPlace::text() const
{
    QString number = QString::number(ratio, 'g', QLocale::FloatingPointShortest);
    if (!number.contains(QLatin1Char('.')) && !number.contains(QLatin1Char('e'))) {
        number += QStringLiteral(".0");
    }
    return (left ? QStringLiteral("left,") : QStringLiteral("right,")) + number;
}

void TodoVoiceFabPlace::store() const
{
    UserDefaults::standard().setValue(storageKey, text());
}

double TodoVoiceFabPlace::bottomGap(double ratio, double height)
{
    // For height 584 the travel is 500, so ratio 0.5 gives a gap of 270, and ratioForGap(270, 584)
    // returns 0.5.
    return (1.0 - ratio) * travel(height) + bottomInset;
}

double TodoVoiceFabPlace::ratioForGap(double gap, double height)
{
    return std::clamp(1.0 - (gap - bottomInset) / travel(height), 0.0, 1.0);
}
