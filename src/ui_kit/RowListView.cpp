#include "ui_kit/RowListView.h"

#include "ui_kit/ListCellDelegate.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>

RowListView::RowListView(QWidget* parent)
    : QListView(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

int RowListView::rowWidth() const
{
    // Rows measured while the vertical bar is away are measured as if it
    // were there, so its arrival with more rows takes no width they need.
    const bool barTakesRoom =
        verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff && !verticalScrollBar()->isVisibleTo(this);
    const int room = barTakesRoom ? verticalScrollBar()->sizeHint().width() : 0;
    return qMax(0, viewport()->width() - room);
}

void RowListView::initViewItemOption(QStyleOptionViewItem* option) const
{
    QListView::initViewItemOption(option);
    // The delegates size a row by the option's width, which Qt takes from
    // the whole list, scroll bar and frame included.
    option->rect.setWidth(rowWidth());
}

void RowListView::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    if (event->size().width() != event->oldSize().width()) {
        scheduleDelayedItemsLayout();
    }
}

void RowListView::setModel(QAbstractItemModel* model)
{
    if (model == this->model()) {
        return;
    }
    for (const QMetaObject::Connection& connection : std::exchange(rowWatch_, {})) {
        disconnect(connection);
    }
    QListView::setModel(model);
    if (!model) {
        return;
    }
    const auto changed = [this] { rowsChanged_ = true; };
    rowWatch_ = {connect(model, &QAbstractItemModel::modelReset, this, changed),
                 connect(model, &QAbstractItemModel::rowsRemoved, this, changed),
                 connect(model, &QAbstractItemModel::rowsInserted, this, changed),
                 connect(model, &QAbstractItemModel::rowsMoved, this, changed),
                 connect(model, &QAbstractItemModel::layoutChanged, this, changed)};
}

void RowListView::setRoomBelow(int pixels)
{
    roomBelow_ = pixels;
    updateGeometries();
}

void RowListView::setBandBelow(int pixels)
{
    setViewportMargins(0, 0, 0, pixels);
}

void RowListView::updateGeometries()
{
    QScrollBar* bar = verticalScrollBar();
    const int scrolled = bar->value();
    QListView::updateGeometries();
    if (roomBelow_ > 0 && model() && model()->rowCount() > 0) {
        const int below = std::max(0, contentsSize().height() + roomBelow_ - viewport()->height());
        bar->setRange(0, std::max(bar->maximum(), below));
        // Qt's range ends at the last row and cuts a list scrolled into the
        // room back to it: every row would move down under the pointer.
        bar->setValue(std::min(scrolled, bar->maximum()));
    }
}

void RowListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                              const QList<int>& roles)
{
    QListView::dataChanged(topLeft, bottomRight, roles);
    // A row that shows something else may need another height; rows that
    // share one never do.
    if (!uniformItemSizes()) {
        scheduleDelayedItemsLayout();
    }
}

ListCellDelegate* RowListView::cellFor(const QModelIndex& index) const
{
    return index.isValid() ? dynamic_cast<ListCellDelegate*>(itemDelegateForIndex(index)) : nullptr;
}

int RowListView::partAt(const QPoint& at) const
{
    const QModelIndex index = indexAt(at);
    const QList<QRect> rects = partRects(index);
    for (qsizetype part = 0; part < rects.size(); ++part) {
        if (rects.at(part).contains(at)) {
            return int(part);
        }
    }
    return -1;
}

QList<QRect> RowListView::partRects(const QModelIndex& index) const
{
    const ListCellDelegate* cell = cellFor(index);
    if (!cell) {
        return {};
    }
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    return cell->partRects(option, index);
}

int RowListView::focusedPart() const
{
    const int parts = int(partRects(currentIndex()).size());
    return parts == 0 ? -1 : std::min(focusedPart_, parts - 1);
}

bool RowListView::moveFocusedPart(int step)
{
    const int parts = int(partRects(currentIndex()).size());
    if (parts == 0) {
        return false;
    }
    const int from = focusedPart();
    focusedPart_ = from < 0 ? (step > 0 ? 0 : parts - 1) : std::clamp(from + step, 0, parts - 1);
    viewport()->update(visualRect(currentIndex()));
    return true;
}

void RowListView::keyPressEvent(QKeyEvent* event)
{
    if (!(event->modifiers() & ~Qt::KeypadModifier)) {
        switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
            if (moveFocusedPart(event->key() == Qt::Key_Right ? 1 : -1)) {
                return;
            }
            break;
        case Qt::Key_Space:
            if (const int part = focusedPart(); part >= 0) {
                if (!event->isAutoRepeat()) {
                    cellFor(currentIndex())->clickPart(currentIndex(), part);
                }
                return;
            }
            break;
        default:
            break;
        }
    }
    QListView::keyPressEvent(event);
}

bool RowListView::pressPart(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const int part = event->button() == Qt::LeftButton ? partAt(at) : -1;
    if (part < 0) {
        return false;
    }
    pressedIndex_ = indexAt(at);
    pressedPart_ = part;
    const bool keysOnPart = cellFor(pressedIndex_)->clickKeys() == ListCellDelegate::ClickKeys::OnPart;
    takeKeysAt(pressedIndex_, keysOnPart ? part : -1);
    event->accept();
    return true;
}

void RowListView::takeKeysAt(const QModelIndex& index, int part)
{
    // The keys follow the row she acts on: once the part's prompt or sheet
    // closes, Enter opens this row, and Space presses this part again where
    // the part keeps them.
    if (!hasFocus() && (focusPolicy() & Qt::ClickFocus)) {
        setFocus(Qt::MouseFocusReason);
    }
    focusedPart_ = part;
    const bool scrolls = hasAutoScroll();
    setAutoScroll(false);
    setCurrentIndex(index);
    setAutoScroll(scrolls);
    viewport()->update(visualRect(index));
}

bool RowListView::dropsPress(QMouseEvent* press)
{
    if (!burst_.continues(press)) {
        rowsChanged_ = false;
        return false;
    }
    if (!rowsChanged_) {
        return false;
    }
    droppingRelease_ = true;
    press->accept();
    return true;
}

void RowListView::mousePressEvent(QMouseEvent* event)
{
    if (dropsPress(event)) {
        return;
    }
    if (!pressPart(event)) {
        // Qt scrolls a pressed row that the list's foot cuts into view half a
        // second later, moving the rows under the pointer between two clicks;
        // a click takes its row where it shows. The keys still bring the row
        // they reach into view.
        const bool scrolls = hasAutoScroll();
        setAutoScroll(false);
        QListView::mousePressEvent(event);
        setAutoScroll(scrolls);
    }
}

void RowListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second click of a quick double click on a part is a click of its own.
    if (dropsPress(event)) {
        return;
    }
    if (!pressPart(event)) {
        QListView::mouseDoubleClickEvent(event);
    }
}

void RowListView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (partAt(at) >= 0) {
        viewport()->setCursor(Qt::PointingHandCursor);
    } else {
        viewport()->unsetCursor();
    }
    if (pressedPart_ < 0) {
        QListView::mouseMoveEvent(event);
    }
}

void RowListView::mouseReleaseEvent(QMouseEvent* event)
{
    if (std::exchange(droppingRelease_, false)) {
        event->accept();
        return;
    }
    if (pressedPart_ < 0) {
        QListView::mouseReleaseEvent(event);
        return;
    }
    const QModelIndex index = pressedIndex_;
    const int part = std::exchange(pressedPart_, -1);
    pressedIndex_ = QPersistentModelIndex();
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton && indexAt(at) == index && partAt(at) == part) {
        // The click may change the list; the row is asked for anew.
        cellFor(index)->clickPart(index, part);
    }
}
