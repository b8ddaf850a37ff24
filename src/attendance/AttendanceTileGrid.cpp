/*
 * Draws a grid of tiles in a single widget and turns mouse and keyboard input into signals that
 * carry a student id. Setting the tiles also computes their rectangles in the same order;
 * painting, hit testing, tool tips and the focus ring then use one index for both lists. Mouse
 * presses pass an event filter, which drops the later ones of a burst that land on another
 * student, before a gesture object tells taps from long presses. Focus is kept as a student id and
 * not as an index, so it survives a new set of tiles.
 */
#include "attendance/AttendanceTileGrid.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/PressGesture.h"
#include "ui_kit/TileTextPaint.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

AttendanceTileGrid::AttendanceTileGrid(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("attendanceTileGrid"));
    setFocusPolicy(Qt::StrongFocus);
    auto* gesture = new PressGesture(this, {.longPressMs = kLongPressMs, .rightPressLongPresses = true});
    connect(gesture, &PressGesture::pressed, this, [this](const QPoint& pos) {
        // The press fixes the tile for both later signals. With -1, for a press on no usable tile,
        // neither is sent.
        pressedIndex_ = tileAt(pos);
        if (pressedIndex_ >= 0) {
            focusedId_ = tiles_.at(pressedIndex_).studentLocalId;
        }
    });
    connect(gesture, &PressGesture::longPressed, this, [this] {
        if (pressedIndex_ >= 0) {
            // A local copy, because a slot that sets new tiles would destroy the string the signal
            // refers to.
            const QString id = tiles_.at(pressedIndex_).studentLocalId;
            Q_EMIT tileLongPressed(id);
        }
    });
    connect(gesture, &PressGesture::clicked, this, [this](const QPoint&, const QPoint& releasePos) {
        // A tap counts only when it is released on the tile where it began; sliding to a neighbour
        // cancels it.
        if (pressedIndex_ >= 0 && tileAt(releasePos) == pressedIndex_) {
            // The handler redraws the board, replacing the tiles.
            const QString id = tiles_.at(pressedIndex_).studentLocalId;
            Q_EMIT tileTapped(id);
        }
    });
    // After the gesture's, so that it sees each press first.
    installEventFilter(this);
}

bool AttendanceTileGrid::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Qt delivers the second press of a double click as MouseButtonDblClick instead of a press, so
    // both types are checked.
    if (watched == this && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)) {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton) {
            const int tile = tileAt(press->position().toPoint());
            const QString student = tile >= 0 ? tiles_.at(tile).studentLocalId : QString();
            // The first press of a burst records its student, or an empty id beside the tiles. If
            // a tap on A removes A and B moves into its place, the second press finds B, differs
            // from the record and is stopped before the gesture sees it.
            if (!burst_.continues(press)) {
                burstStudent_ = student;
            } else if (student != burstStudent_) {
                // The tile she began on left the board; this one moved under the pointer.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AttendanceTileGrid::setSeatTiles(int rows, int cols, const QList<int>& aisles, QList<Tile> tiles)
{
    seatMode_ = true;
    rows_ = rows;
    cols_ = cols;
    aisles_ = aisles;
    tiles_ = std::move(tiles);
    // Must come first: the fixed size below and layoutSeats both use this width.
    seatWidth_ = seatWidthFor(tiles_);
    // Gaps lie only between columns: 6 columns of 52 px take 6 * 52 + 5 * 6 = 342 px.
    const int rowWidth = cols * seatWidth_ + std::max(0, cols - 1) * kSpacing;
    int aisleWidth = 0;
    for (int col = 0; col + 1 < cols; ++col) {
        // An aisle after the last column is not counted, the same rule as in layoutSeats. If the
        // two differed, the seats would not fit the fixed width.
        aisleWidth += aisles.contains(col) ? kAisleWidth + kSpacing : 0;
    }
    // Each row brings a gap and the last one is taken off: 5 rows give 5 * 54 - 6 + 20 = 284 px.
    setFixedSize(rowWidth + aisleWidth + 2 * kInset, rows * (kTileHeight + kSpacing) - kSpacing + 2 * kInset);
    // Called directly because an unchanged size brings no resize event, while tiles or aisles may
    // have changed.
    layoutTiles();
}

int AttendanceTileGrid::seatWidthFor(const QList<Tile>& tiles)
{
    // Seats share one width, wide enough for the longest line of any tile
    // ("已删除的类型"), so each line shows whole instead of wrapping.
    const QFontMetrics metrics(tileFont());
    int widest = 0;
    for (const Tile& tile : tiles) {
        for (const QString& line : tile.text.split(QLatin1Char('\n'))) {
            widest = std::max(widest, metrics.horizontalAdvance(line));
        }
    }
    // A longest line of 60 px gives 60 + 8 = 68 px; short texts stay at 52.
    return std::max(kTileWidth, widest + 2 * kTextPadding);
}

// Shared by seatWidthFor and paintEvent, so that the measured width fits the text as painted.
QFont AttendanceTileGrid::tileFont()
{
    return FormStyle::font(12, QFont::DemiBold);
}

void AttendanceTileGrid::setPlainTiles(int columns, QList<Tile> tiles)
{
    seatMode_ = false;
    // At least 1, because the column count is a divisor here and in layoutPlain.
    cols_ = std::max(1, columns);
    // Rounds up: 13 tiles in 6 columns give 18 / 6 = 3 rows. An empty list still gets one.
    rows_ = std::max<int>(1, int((tiles.size() + cols_ - 1) / cols_));
    tiles_ = std::move(tiles);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(rows_ * (kTileHeight + kSpacing) - kSpacing + 2 * kInset);
    layoutTiles();
}

int AttendanceTileGrid::indexOf(const QString& studentLocalId) const
{
    for (qsizetype i = 0; i < tiles_.size(); ++i) {
        // Tiles without a student share the empty id, so a search for an empty id must find
        // nothing.
        if (!studentLocalId.isEmpty() && tiles_.at(i).studentLocalId == studentLocalId) {
            return int(i);
        }
    }
    return -1;
}

QRect AttendanceTileGrid::tileRect(int index) const
{
    // value() gives a null rectangle for an index out of range, such as the -1 of indexOf.
    return rects_.value(index);
}

QSize AttendanceTileGrid::sizeHint() const
{
    if (seatMode_) {
        // setSeatTiles has already fixed the size.
        return size();
    }
    return {cols_ * (kTileWidth + kSpacing) + 2 * kInset, height()};
}

QSize AttendanceTileGrid::minimumSizeHint() const
{
    return seatMode_ ? size() : QSize(0, height());
}

void AttendanceTileGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutTiles();
}

void AttendanceTileGrid::layoutTiles()
{
    // Both layouts only append, so the old rectangles must go first.
    rects_.clear();
    if (seatMode_) {
        layoutSeats();
    } else {
        layoutPlain();
    }
    update();
}

void AttendanceTileGrid::layoutSeats()
{
    for (int row = 0; row < rows_; ++row) {
        int x = kInset;
        const int y = kInset + row * (kTileHeight + kSpacing);
        for (int col = 0; col < cols_; ++col) {
            rects_.append(QRect(x, y, seatWidth_, kTileHeight));
            x += seatWidth_ + kSpacing;
            // An aisle makes the space between two seats 6 + 12 + 6 = 24 px.
            if (col + 1 < cols_ && aisles_.contains(col)) {
                x += kAisleWidth + kSpacing;
            }
        }
    }
}

void AttendanceTileGrid::layoutPlain()
{
    const int inner = std::max(cols_ * kTileWidth, width() - 2 * kInset);
    const double cellWidth = double(inner - (cols_ - 1) * kSpacing) / cols_;
    for (qsizetype i = 0; i < tiles_.size(); ++i) {
        const int row = int(i / cols_);
        const int col = int(i % cols_);
        // Both edges are rounded from the exact position instead of adding up a rounded width, so
        // the error doesn't grow along the row. With 7 columns in 500 px a cell is 464 / 7 = 66.29
        // px: the first tile becomes 66 px wide, the second 67.
        const int left = kInset + int(std::round(col * (cellWidth + kSpacing)));
        const int right = kInset + int(std::round(col * (cellWidth + kSpacing) + cellWidth));
        rects_.append(QRect(left, kInset + row * (kTileHeight + kSpacing), right - left, kTileHeight));
    }
}

bool AttendanceTileGrid::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = tileAt(help->pos());
        const QString tip = index >= 0 ? tiles_.at(index).toolTip : QString();
        // Hides a tip still showing for a tile the pointer has left.
        if (tip.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            // Given the tile's rectangle, Qt takes the tip down once the pointer leaves it.
            QToolTip::showText(help->globalPos(), tip, this, rects_.at(index));
        }
        return true;
    }
    return QWidget::event(event);
}

void AttendanceTileGrid::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppTheme::Colors::card().color());
    painter.drawRoundedRect(QRectF(rect()), 16, 16);
    painter.setFont(tileFont());
    const QRect dirty = event->rect();
    // Bounded by both lists, since a seat grid makes rows * cols rectangles whatever the number of
    // tiles.
    for (qsizetype i = 0; i < tiles_.size() && i < rects_.size(); ++i) {
        const QRect& box = rects_.at(i);
        if (!dirty.intersects(box)) {
            continue;
        }
        const Tile& tile = tiles_.at(i);
        painter.setOpacity(tile.opacity);
        painter.setPen(Qt::NoPen);
        painter.setBrush(tile.background);
        painter.drawRoundedRect(QRectF(box), 8, 8);
        painter.setPen(tile.textColor);
        // A kind's title longer than the tile ("已删除的类型") wraps rather than being cut.
        TileTextPaint::paint(&painter, box.adjusted(1, 0, -1, 0), tile.text,
                             Qt::AlignCenter | Qt::TextWrapAnywhere, tile.numberMark);
    }
    if (const int focused = focusedIndex(); hasFocus() && focused >= 0) {
        // The last painted tile's opacity is still set and would make the ring faint after a
        // dimmed tile.
        painter.setOpacity(1);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(AppTheme::Colors::primary().color(), 2));
        // The 2-px pen is centred on its path, so moving the path in by 1 px keeps the ring inside
        // the tile.
        painter.drawRoundedRect(QRectF(rects_.at(focused)).adjusted(1, 1, -1, -1), 8, 8);
    }
}

int AttendanceTileGrid::focusedIndex() const
{
    // When the focused student isn't on the board there is no focused tile, but the id stays, so
    // the ring returns with the student.
    const int index = indexOf(focusedId_);
    return index >= 0 && index < rects_.size() ? index : -1;
}

int AttendanceTileGrid::studentTileFrom(int from, int step) const
{
    // Steps over empty and disabled tiles. A step of 1 runs on into the next row, a step of cols_
    // stays in its column: in 6 columns, up from 8 tries 2, then -4 ends the loop. If none is
    // found, `from` comes back and the focus stays.
    for (int i = from + step; i >= 0 && i < tiles_.size(); i += step) {
        if (!tiles_.at(i).studentLocalId.isEmpty() && tiles_.at(i).enabled) {
            return i;
        }
    }
    return from;
}

void AttendanceTileGrid::keyPressEvent(QKeyEvent* event)
{
    int focused = focusedIndex();
    if (focused < 0) {
        // Starting from -1 makes index 0 the first one tried. An arrow key then moves on from the
        // tile found here within the same key press. Without a usable tile the result is -1 and
        // the key goes to the base class.
        focused = studentTileFrom(-1, 1);
        if (focused < 0) {
            QWidget::keyPressEvent(event);
            return;
        }
    }
    const QString id = tiles_.at(focused).studentLocalId;
    switch (event->key()) {
    case Qt::Key_Left:
        focused = studentTileFrom(focused, -1);
        break;
    case Qt::Key_Right:
        focused = studentTileFrom(focused, 1);
        break;
    case Qt::Key_Up:
        focused = studentTileFrom(focused, -cols_);
        break;
    case Qt::Key_Down:
        focused = studentTileFrom(focused, cols_);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Matters when nothing was focused: the key then acts on the first usable tile, which
        // becomes the focused one.
        focusedId_ = id;
        Q_EMIT tileTapped(id);
        return;
    case Qt::Key_Menu:
        focusedId_ = id;
        Q_EMIT tileLongPressed(id);
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    focusedId_ = tiles_.at(focused).studentLocalId;
    update();
}

// Gaps, aisles, empty seats and disabled tiles all give -1, which is how clicks and tool tips pass
// them over.
int AttendanceTileGrid::tileAt(const QPoint& point) const
{
    for (qsizetype i = 0; i < rects_.size() && i < tiles_.size(); ++i) {
        const Tile& tile = tiles_.at(i);
        if (rects_.at(i).contains(point) && tile.enabled && !tile.studentLocalId.isEmpty()) {
            return int(i);
        }
    }
    return -1;
}
