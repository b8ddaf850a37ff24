#pragma once

#include "points/PointPetSpecies.h"
#include "points/PointPetStage.h"

#include <QWidget>

class QPainter;
#include <optional>

// A pet as a round badge: the species' light gradient disc, the drawn pet and,
// when asked, a ring that fills clockwise from the top as the points near the
// next growth stage. Its label ("小龙 · 幼崽") is the accessible name.
class PointPetIconView : public QWidget {
    Q_OBJECT
public:
    explicit PointPetIconView(QWidget* parent = nullptr);

    void configure(const PointPetSpecies& species, std::optional<PointPetStage> stage,
                   std::optional<qint64> points, qreal size, bool showRing);

    QSize sizeHint() const override;

    // What the badge shows.
    PointPetSpecies species() const { return species_; }
    qreal side() const { return side_; }
    bool isRingShown() const { return ringShown_; }
    // 0 … 1 of the ring filled.
    qreal ringProgress() const { return ringProgress_; }
    qreal ringLineWidth() const;
    qreal ringInset() const;

    // The ring's fill for `points` in `stage`: 1 at the last stage.
    static qreal progressOf(const PointPetStage& stage, qint64 points);
    // The badge drawn into the square `disc`, for a pet drawn `side` wide: what
    // the view paints, and what a painted list row paints in its place.
    static void paint(QPainter* painter, const QRectF& disc, const PointPetSpecies& species, qreal side,
                      bool ringShown, qreal ringProgress);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal shorterSide() const;

    PointPetSpecies species_;
    qreal side_ = 40;
    bool ringShown_ = false;
    qreal ringProgress_ = 0;
};
