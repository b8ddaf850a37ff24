#pragma once

#include "shell/HomeFeature.h"

#include <QList>
#include <QWidget>

class MacFeatureCell;

// The workbench's grid of feature tiles. It never scrolls by itself: its
// height grows with the number of rows and the page scrolls instead.
class MacFeatureGrid : public QWidget {
    Q_OBJECT
public:
    explicit MacFeatureGrid(QWidget* parent = nullptr);

    void setFeatures(const QList<HomeFeature>& features);
    QList<MacFeatureCell*> cells() const { return cells_; }
    // Follows the current width; a width of 1 or less keeps the last height.
    void updateHeight();

Q_SIGNALS:
    void featureSelected(const QString& title);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutCells();

    QList<MacFeatureCell*> cells_;
};
