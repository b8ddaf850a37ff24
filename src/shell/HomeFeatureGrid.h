#pragma once

#include "shell/HomeFeature.h"

#include <QList>
#include <QPoint>
#include <QWidget>

class HomeFeatureAddCell;
class HomeFeatureGridCell;
class HomeGridTile;
class PressGesture;
class QMimeData;

// The phone home's grid of feature tiles, and in edit mode the add tile after
// them. Reports clicks, long presses (also a right click) and the reorders
// dropped within itself; the screen decides what they mean. As high as its
// rows, so the page scrolls instead of the grid.
class HomeFeatureGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int longPressMs = 450;
    static inline const QString featureMimeType = QStringLiteral("application/x-kivora-home-feature");

    explicit HomeFeatureGrid(QWidget* parent = nullptr);

    void setFeatures(const QList<HomeFeature>& features, bool editing);
    bool isEditing() const { return editing_; }
    QList<HomeFeatureGridCell*> cells() const { return cells_; }
    // The add tile, shown only in edit mode.
    HomeFeatureAddCell* addCell() const;
    int itemCount() const;

    // The item under `pos` (the add tile is the last), or -1.
    int indexAt(const QPoint& pos) const;
    // What dragging the tile at `index` carries; nullptr when it cannot be
    // dragged (normal mode, the add tile).
    QMimeData* dragData(int index) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void itemClicked(int index);
    void longPressed(int index);
    void hideRequested(int index);
    // A tile moved from `from` to `to` (both feature indexes).
    void featureMoved(int from, int to);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QList<HomeGridTile*> tiles() const;
    void layoutTiles();
    QRect itemRect(int index) const;
    int slotAt(const QPoint& pos) const;
    bool isOwnDrag(const QMimeData* data) const;
    int sourceIndexOf(const QMimeData* data) const;
    QString dragToken() const;
    void startDrag(int index);

    QList<HomeFeatureGridCell*> cells_;
    HomeFeatureAddCell* addCell_ = nullptr;
    bool editing_ = false;
    PressGesture* gesture_ = nullptr;
    int pressIndex_ = -1;
    QPoint pressPos_;
};
