/*
 * Lays out the feature tiles and turns presses, keys and drags into item indexes, which it emits
 * without reordering anything itself. setFeatures() fills the cells and sets the mode; layout, hit
 * tests and counts then work from cells_ and editing_, with the add tile's index one past the last
 * feature. The gesture handlers share the position and index recorded at the press. A drag runs
 * from startDrag() through the drag events to dropEvent(), and the tiles keep their order until
 * setFeatures() is called again.
 */
#include "shell/HomeFeatureGrid.h"

#include "shell/HomeFeatureAddCell.h"
#include "shell/HomeFeatureGridCell.h"
#include "shell/HomeGridMetrics.h"
#include "ui_kit/PressGesture.h"
#include "ui_kit/RowListKeys.h"
#include "ui_kit/WidgetPool.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMimeData>

namespace {
const QString gridTokenMimeType = QStringLiteral("application/x-kivora-home-grid");
} // namespace

HomeFeatureGrid::HomeFeatureGrid(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("featureCollection"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAcceptDrops(true);

    gesture_ = new PressGesture(
        this, {.longPressMs = longPressMs, .dragDistance = QApplication::startDragDistance()});
    connect(gesture_, &PressGesture::pressed, this, [this](const QPoint& pos) {
        pressPos_ = pos;
        // This is -1 in a gap between tiles, and a long press there is reported with -1.
        pressIndex_ = indexAt(pos);
    });
    connect(gesture_, &PressGesture::longPressed, this, [this] { Q_EMIT longPressed(pressIndex_); });
    connect(gesture_, &PressGesture::dragStarted, this, [this] {
        // The add tile's index equals cells_.size(), so this bound keeps it from being dragged.
        if (editing_ && pressIndex_ >= 0 && pressIndex_ < cells_.size()) {
            startDrag(pressIndex_);
        }
    });
    connect(gesture_, &PressGesture::clicked, this, [this](const QPoint&, const QPoint& releasePos) {
        // Press and release must hit the same tile; sliding onto a neighbour before letting go is
        // no click.
        if (pressIndex_ >= 0 && indexAt(releasePos) == pressIndex_) {
            Q_EMIT itemClicked(pressIndex_);
        }
    });

    RowListKeys::install(
        this,
        [this] {
            const QList<HomeGridTile*> all = tiles();
            return QList<QWidget*>(all.cbegin(), all.cend());
        },
        [this](QWidget* row) {
            const int index = static_cast<int>(tiles().indexOf(static_cast<HomeGridTile*>(row)));
            if (index >= 0) {
                Q_EMIT itemClicked(index);
            }
        });
}

void HomeFeatureGrid::setFeatures(const QList<HomeFeature>& features, bool editing)
{
    editing_ = editing;
    WidgetPool::resize(cells_, features.size(), [this] {
        auto* cell = new HomeFeatureGridCell(this);
        cell->setFocusPolicy(Qt::StrongFocus);
        connect(cell, &HomeFeatureGridCell::hideRequested, this, [this, cell] {
            // Looked up when the signal arrives, because a position captured at creation could be
            // out of date.
            const int index = static_cast<int>(cells_.indexOf(cell));
            if (index >= 0) {
                Q_EMIT hideRequested(index);
            }
        });
        return cell;
    });
    for (qsizetype i = 0; i < features.size(); ++i) {
        cells_[i]->bind(features[i]);
        cells_[i]->setEditing(editing, true);
        cells_[i]->show();
    }
    // Created on first entering edit mode and merely hidden afterwards, so the pointer alone does
    // not tell whether the tile is in use; tiles() and addCell() test editing_ too.
    if (editing && !addCell_) {
        addCell_ = new HomeFeatureAddCell(this);
        addCell_->setFocusPolicy(Qt::StrongFocus);
    }
    if (addCell_) {
        addCell_->setVisible(editing);
    }
    layoutTiles();
    // A new item count or mode can change the number of rows, so the parent layout has to ask for
    // the height again.
    updateGeometry();
}

HomeFeatureAddCell* HomeFeatureGrid::addCell() const
{
    return editing_ ? addCell_ : nullptr;
}

QList<HomeGridTile*> HomeFeatureGrid::tiles() const
{
    QList<HomeGridTile*> result(cells_.cbegin(), cells_.cend());
    if (editing_ && addCell_) {
        result.append(addCell_);
    }
    return result;
}

int HomeFeatureGrid::itemCount() const
{
    return static_cast<int>(cells_.size()) + (editing_ ? 1 : 0);
}

int HomeFeatureGrid::heightForWidth(int width) const
{
    return HomeGridMetrics::gridHeight(width, itemCount());
}

QSize HomeFeatureGrid::sizeHint() const
{
    const int w = width() > 1 ? width() : 400;
    return QSize(w, heightForWidth(w));
}

QSize HomeFeatureGrid::minimumSizeHint() const
{
    return QSize(0, 0);
}

// The first tile starts at 0 and the last ends at the right edge: four 80 px tiles in 360 px start
// at 0, 93, 187 and 280. A single column takes x = 0, which also avoids dividing by zero.
QRect HomeFeatureGrid::itemRect(int index) const
{
    using namespace HomeGridMetrics;
    const int c = columns(width());
    const int w = itemWidth(width());
    const int row = index / c;
    const int column = index % c;
    // Like a flow layout, the row's spare width goes between the tiles.
    const int x = c > 1 ? qRound(double(column) * (width() - w) / (c - 1)) : 0;
    return QRect(x, row * (itemHeight + lineSpacing), w, itemHeight);
}

void HomeFeatureGrid::layoutTiles()
{
    const QList<HomeGridTile*> all = tiles();
    for (qsizetype i = 0; i < all.size(); ++i) {
        all[i]->setGeometry(itemRect(static_cast<int>(i)));
    }
}

void HomeFeatureGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutTiles();
}

int HomeFeatureGrid::indexAt(const QPoint& pos) const
{
    const QList<HomeGridTile*> all = tiles();
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (all[i]->geometry().contains(pos)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Unlike indexAt(), this counts gaps as part of a slot, so a drop between two tiles still has a
// target. With four columns in 360 px, x = 200 gives column 800 / 360 = 2, and in the second row
// index 6. The add tile's slot is a possible result, so the callers check against cells_.size().
int HomeFeatureGrid::slotAt(const QPoint& pos) const
{
    using namespace HomeGridMetrics;
    if (!rect().contains(pos)) {
        return -1;
    }
    const int c = columns(width());
    const int row = pos.y() / (itemHeight + lineSpacing);
    const int column = qBound(0, pos.x() * c / qMax(1, width()), c - 1);
    const int index = row * c + column;
    return index < itemCount() ? index : -1;
}

void HomeFeatureGrid::contextMenuEvent(QContextMenuEvent* event)
{
    // Ends a press in progress, so that it is not reported again beside this long press.
    gesture_->cancel();
    Q_EMIT longPressed(indexAt(event->pos()));
}

QString HomeFeatureGrid::dragToken() const
{
    // The address tells apart grids within one process; the process id tells apart grids of two
    // processes, where addresses can coincide.
    return QString::number(QCoreApplication::applicationPid()) + QLatin1Char(':') +
           QString::number(reinterpret_cast<quintptr>(this));
}

// The caller owns the result until it hands it to a QDrag. The token travels beside the feature id
// so that the drop side can recognise its own grid.
QMimeData* HomeFeatureGrid::dragData(int index) const
{
    if (!editing_ || index < 0 || index >= cells_.size()) {
        return nullptr;
    }
    auto* data = new QMimeData;
    data->setText(cells_[index]->feature().id);
    data->setData(featureMimeType, cells_[index]->feature().id.toUtf8());
    data->setData(gridTokenMimeType, dragToken().toUtf8());
    return data;
}

void HomeFeatureGrid::startDrag(int index)
{
    QMimeData* data = dragData(index);
    if (!data) {
        return;
    }
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(cells_[index]->grab());
    // Converts the press from grid to cell coordinates, so the picture stays under the cursor at
    // the point where it was grabbed.
    drag->setHotSpot(pressPos_ - cells_[index]->pos());
    // Blocks until the drag ends; a drop on this grid runs dropEvent() and its signal inside this
    // call, so cells_ may have changed on return.
    drag->exec(Qt::MoveAction);
}

bool HomeFeatureGrid::isOwnDrag(const QMimeData* data) const
{
    return editing_ && data && data->hasFormat(featureMimeType) &&
           QString::fromUtf8(data->data(gridTokenMimeType)) == dragToken();
}

// Searches by id, not by the index at the start of the drag, since the cells may be rebound
// meanwhile; -1 means the feature is gone.
int HomeFeatureGrid::sourceIndexOf(const QMimeData* data) const
{
    const QString id = QString::fromUtf8(data->data(featureMimeType));
    for (qsizetype i = 0; i < cells_.size(); ++i) {
        if (cells_[i]->feature().id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void HomeFeatureGrid::dragEnterEvent(QDragEnterEvent* event)
{
    if (isOwnDrag(event->mimeData())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void HomeFeatureGrid::dragMoveEvent(QDragMoveEvent* event)
{
    const int destination = slotAt(event->position().toPoint());
    // Slots from cells_.size() on are refused, so nothing can be dropped onto the add tile.
    if (isOwnDrag(event->mimeData()) && destination >= 0 && destination < cells_.size()) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void HomeFeatureGrid::dropEvent(QDropEvent* event)
{
    const int destination = slotAt(event->position().toPoint());
    if (!isOwnDrag(event->mimeData()) || destination < 0 || destination >= cells_.size()) {
        event->ignore();
        return;
    }
    const int source = sourceIndexOf(event->mimeData());
    event->setDropAction(Qt::MoveAction);
    event->accept();
    // Dropping a tile on its own slot is accepted but emits nothing.
    if (source >= 0 && source != destination) {
        Q_EMIT featureMoved(source, destination);
    }
}
