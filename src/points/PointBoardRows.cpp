#include "points/PointBoardRows.h"

#include "points/PointPetStage.h"

namespace {

// Whether two standings show the same on the board: the name (the number
// comes and goes with a namesake), the points, the
// tier, today's change and the pet.
bool showsSame(const PointStudentSummary& now, const PointStudentSummary& shown)
{
    return now.shownName == shown.shownName && now.points == shown.points && now.tier == shown.tier &&
           now.todayDelta == shown.todayDelta && now.petSpecies == shown.petSpecies &&
           now.isPetCustom == shown.isPetCustom;
}

} // namespace

void PointBoardRows::refresh(const QList<PointStudentSummary>& summaries, bool ranked, bool showTier,
                             bool showPet)
{
    if (ranked == ranked_ && showTier == showTier_ && showPet == showPet_) {
        refreshRecords(
            summaries, [](const PointStudentSummary& summary) { return summary.student.localId; }, showsSame);
        return;
    }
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
        return summary.shownName;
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
