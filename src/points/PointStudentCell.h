#pragma once

#include "points/PointStudentSummary.h"

#include <QWidget>
#include <functional>
#include <optional>

class PointPetIconView;
class QLabel;
class QPushButton;

// One student on the point board: a rank or tier badge or the pet, the name
// with the standing below it, the points and the "流水" button. A click on the
// row (or Enter) runs onTap, a click on the pet onPetTap.
class PointStudentCell : public QWidget {
    Q_OBJECT
public:
    explicit PointStudentCell(QWidget* parent = nullptr);

    // `rank` counts from 1 and is given on the leaderboard only.
    void bind(const PointStudentSummary& summary, std::optional<int> rank, bool showTier, bool showPet);
    const PointStudentSummary& summary() const { return summary_; }

    std::function<void()> onTap;
    std::function<void()> onDetail;
    std::function<void()> onPetTap;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyColors();
    // Runs a copy: the call may reload the board, which rebinds this row.
    static void run(std::function<void()> callback);

    PointStudentSummary summary_;
    QColor badgeColor_;
    std::optional<QColor> pointsColor_;
    QLabel* badge_ = nullptr;
    PointPetIconView* petIcon_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    QLabel* metaLabel_ = nullptr;
    QLabel* pointsLabel_ = nullptr;
    QPushButton* detailButton_ = nullptr;
};
