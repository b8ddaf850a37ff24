#include "points/PointBoardRows.h"

#include "points/PointPetStage.h"

void PointBoardRows::reset(const QList<PointStudentSummary>& summaries, bool ranked, bool showTier,
                           bool showPet)
{
    resetRecords(summaries, [&] {
        ranked_ = ranked;
        showTier_ = showTier;
        showPet_ = showPet;
    });
}

std::optional<int> PointBoardRows::rank(int row) const
{
    return ranked_ ? std::optional<int>(row + 1) : std::nullopt;
}

bool PointBoardRows::petShown(int row) const
{
    return !rank(row) && showPet_;
}

QVariant PointBoardRows::recordData(const PointStudentSummary& summary, int row, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return summary.student.name;
    case MetaTextRole:
        return summary.metaLine(showTier_, showPet_);
    case BadgeTextRole:
        if (const std::optional<int> place = rank(row)) {
            return QString::number(*place);
        }
        return !showPet_ && showTier_ ? summary.tier.title() : QString();
    case BadgeColorRole:
        return summary.tier.color();
    case PointsTextRole:
        return QString::number(summary.points);
    case PointsColorRole:
        if (showPet_) {
            return summary.petSpecies.accent();
        }
        return showTier_ ? QVariant(summary.tier.color()) : QVariant();
    case PetTitleRole:
        return petShown(row) ? summary.petSpecies.title() + QStringLiteral(" · ") +
                                   PointPetStage::from(summary.points).title()
                             : QString();
    default:
        return {};
    }
}
