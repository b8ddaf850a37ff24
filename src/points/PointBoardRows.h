#pragma once

#include "points/PointStudentSummary.h"
#include "ui_kit/RecordRowsModel.h"

#include <QColor>
#include <optional>

// The rows of the point board: each student's standing, ranked on the
// leaderboard. The name is the display role and the standing the meta line;
// the badge is the rank (leaderboard) or the tier (tiers shown, no pet), in
// the tier's colour; a row without a badge shows the pet when pets are on.
class PointBoardRows : public RecordRowsModel<PointStudentSummary> {
public:
    enum Role {
        // The total, and its colour (the pet's or the tier's; none: the title colour).
        PointsTextRole = FirstOwnRole,
        PointsColorRole,
        // "小龙 · 幼崽" where the row shows its pet; none otherwise.
        PetTitleRole,
    };

    using RecordRowsModel::RecordRowsModel;

    // The standings as the board shows them; when they are the students
    // already shown in the same order and the same way, only the rows whose
    // standing changed are repainted.
    void refresh(const QList<PointStudentSummary>& summaries, bool ranked, bool showTier, bool showPet);

    bool petShown(int row) const;
    std::optional<int> rank(int row) const;

protected:
    QVariant recordData(const PointStudentSummary& summary, int row, int role) const override;

private:
    bool ranked_ = false;
    bool showTier_ = false;
    bool showPet_ = false;
};
