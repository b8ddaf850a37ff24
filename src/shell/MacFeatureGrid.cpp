/*
 * Keeps one cell for each feature and places the cells by hand in rows. setFeatures resizes the
 * pool, binds each cell and lays them out; resizeEvent only lays them out again. Neither changes
 * the grid's height, so the owner has to call updateHeight after the width or the number of
 * features changes.
 */
#include "shell/MacFeatureGrid.h"

#include "shell/MacFeatureCell.h"
#include "shell/MacHomeGridMetrics.h"
#include "ui_kit/WidgetPool.h"

MacFeatureGrid::MacFeatureGrid(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("featureGrid"));
    setFixedHeight(MacHomeGridMetrics::initialGridHeight);
}

void MacFeatureGrid::setFeatures(const QList<HomeFeature>& features)
{
    WidgetPool::resize(cells_, features.size(), [this] {
        auto* cell = new MacFeatureCell(this);
        // The title is read at click time, so a reused cell reports the feature it was last bound
        // to.
        connect(cell, &MacFeatureCell::clicked, this, [this, cell] { Q_EMIT featureSelected(cell->feature().title); });
        return cell;
    });
    for (qsizetype i = 0; i < features.size(); ++i) {
        cells_[i]->bind(features[i]);
        // A child created after its parent is on screen stays hidden until shown.
        cells_[i]->show();
    }
    layoutCells();
}

void MacFeatureGrid::updateHeight()
{
    if (width() <= 1) {
        return;
    }
    setFixedHeight(MacHomeGridMetrics::gridHeight(width(), static_cast<int>(cells_.size())));
}

void MacFeatureGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutCells();
}

void MacFeatureGrid::layoutCells()
{
    using namespace MacHomeGridMetrics;
    const int columnCount = columns(width());
    const int tile = tileWidth(width());
    for (qsizetype i = 0; i < cells_.size(); ++i) {
        // With 3 columns, index 4 gives row 1, column 1. The column count must be at least 1, as
        // it is the divisor.
        const int row = static_cast<int>(i) / columnCount;
        const int column = static_cast<int>(i) % columnCount;
        cells_[i]->setGeometry(column * (tile + spacing), row * (tileHeight + spacing), tile, tileHeight);
    }
}
