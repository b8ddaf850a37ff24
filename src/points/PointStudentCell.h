#pragma once

#include "points/PointStudentSummary.h"
#include "ui_kit/StudentRow.h"

#include <functional>
#include <optional>

class BadgeLabel;
class PointPetIconView;
class QLabel;
class QPushButton;

// One student on the point board: the student row with a rank or tier badge or
// the pet in the avatar's place, the standing below the name, and the points
// and the "流水" button after it. A click on the row (or Enter or Space) runs
// onOpen, a click on the pet onPetTap.
class PointStudentCell : public StudentRow {
    Q_OBJECT
public:
    explicit PointStudentCell(QWidget* parent = nullptr);

    // `rank` counts from 1 and is given on the leaderboard only.
    void bind(const PointStudentSummary& summary, std::optional<int> rank, bool showTier, bool showPet);
    const PointStudentSummary& summary() const { return summary_; }

    std::function<void()> onDetail;
    std::function<void()> onPetTap;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyColors();
    // Runs a copy: the call may reload the board, which rebinds this row.
    static void run(std::function<void()> callback);

    PointStudentSummary summary_;
    QColor badgeColor_;
    std::optional<QColor> pointsColor_;
    BadgeLabel* badge_ = nullptr;
    PointPetIconView* petIcon_ = nullptr;
    QLabel* pointsLabel_ = nullptr;
    QPushButton* detailButton_ = nullptr;
};
