#pragma once

#include "points/PointPetSpecies.h"

#include <QAbstractButton>

class PointPetIconView;
class QLabel;

// One species in the picker: the 36-px badge over its name, outlined in the
// species' colour when it is the chosen one.
class PointPetChoiceCard : public QAbstractButton {
    Q_OBJECT
public:
    explicit PointPetChoiceCard(QWidget* parent = nullptr);

    void bind(const PointPetSpecies& species, bool selected);
    PointPetSpecies species() const { return species_; }
    bool isMarked() const { return marked_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    PointPetSpecies species_;
    bool marked_ = false;
    PointPetIconView* icon_ = nullptr;
    QLabel* titleLabel_ = nullptr;
};
