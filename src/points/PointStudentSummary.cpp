/*
 * Builds the text lines that describe a student's standing from the summary's own fields, without
 * reading the store.
 */
#include "points/PointStudentSummary.h"

#include "points/PointDeltaText.h"
#include "points/PointPetStage.h"

#include <QStringList>

namespace {

QString pointsText(qint64 points)
{
    return QStringLiteral("%1 分").arg(points);
}

} // namespace

QString PointStudentSummary::tierLine() const
{
    const QString head = tier.title() + QStringLiteral(" · ") + pointsText(points);
    if (const std::optional<PointProgress> toNext = tier.progress(points)) {
        return head + QStringLiteral(" · 距%1差 %2").arg(toNext->nextTitle).arg(toNext->remain);
    }
    return head;
}

// With pets on, the tier adds only its title, not the distance to the next one. With both off, 55
// points give just "55 分".
QString PointStudentSummary::metaLine(bool showTier, bool showPet) const
{
    QStringList parts;
    if (showPet) {
        parts << PointPetStage::from(points).line(petSpecies, points);
        if (!isPetCustom) {
            parts << QStringLiteral("默认");
        }
        if (showTier) {
            parts << tier.title();
        }
        parts << pointsText(points);
    } else {
        parts << (showTier ? tierLine() : pointsText(points));
    }
    // Changes that cancel out, such as +2 and -2 today, leave this part away.
    if (todayDelta != 0) {
        parts << QStringLiteral("今日 ") + pointDeltaText(todayDelta);
    }
    return parts.join(QStringLiteral("  ·  "));
}
