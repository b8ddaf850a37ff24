/*
 * Words a student's points in two forms: separate lines for the archive page and one line for the
 * export. Both start with the total, then add pet and tier as the show flags allow.
 */
#include "students/StudentArchivePoints.h"

#include <QStringList>

namespace {

const QString kDot = QStringLiteral("  ·  ");

QString petPart(const StudentArchivePoints& points)
{
    return points.petSpeciesTitle + QStringLiteral("·") + points.stageTitle;
}

} // namespace

QStringList StudentArchivePoints::pageLines() const
{
    QStringList lines{QStringLiteral("当前 %1 分").arg(points)};
    if (showPet) {
        QString line = petPart(*this);
        // Marks a pet that comes from the class default; the exported line carries no such mark.
        if (!customPet) {
            line += QStringLiteral("（默认）");
        }
        if (nextStage) {
            line += kDot + QStringLiteral("距%1差 %2").arg(nextStage->title).arg(nextStage->remain);
        }
        lines << line;
    }
    if (showTier) {
        QString line = tierTitle;
        if (nextTier) {
            line += kDot + QStringLiteral("距%1还差 %2 分").arg(nextTier->title).arg(nextTier->remain);
        }
        lines << line;
    }
    return lines;
}

QString StudentArchivePoints::documentLine() const
{
    QString line = QStringLiteral("当前 %1 分").arg(points);
    if (showPet) {
        line += kDot + petPart(*this);
        if (nextStage) {
            line += kDot + QStringLiteral("距%1差 %2").arg(nextStage->title).arg(nextStage->remain);
        }
    }
    if (showTier) {
        line += kDot + tierTitle;
        // Keeps the single line to one distance at most: with the pet shown, the tier's distance
        // is dropped even if the pet has no next stage.
        if (!showPet && nextTier) {
            line += kDot + QStringLiteral("距%1差 %2").arg(nextTier->title).arg(nextTier->remain);
        }
    }
    return line;
}
