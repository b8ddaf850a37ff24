/*
 * Draws one seat and turns pointer gestures on it into clicks or drag signals. A PressGesture
 * reports releases, long presses and moves while held; the constructor maps an ordinary release to
 * click() and the rest to the drag signals, in global coordinates. The setters store the look and
 * the highlight and request a repaint, and paintEvent reads that state back.
 */
#include "seating/SeatingSeatButton.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/PressGesture.h"
#include "ui_kit/TileTextPaint.h"

#include <QPainter>
#include <QPainterPath>

SeatingSeatButton::SeatingSeatButton(qint64 row, qint64 col, QWidget* parent)
    : QPushButton(parent)
    , row_(row)
    , col_(col)
{
    setObjectName(QStringLiteral("seat_%1_%2").arg(row).arg(col));
    setFixedSize(56, 48);
    setFont(FormStyle::font(12, QFont::DemiBold));
    setFocusPolicy(Qt::StrongFocus);
    // Enter opens the seat as Space does, as it opens rows everywhere else.
    setAutoDefault(true);
    gesture_ = new PressGesture(this, {.longPressMs = longPressMs});
    connect(gesture_, &PressGesture::clicked, this, [this](const QPoint&, const QPoint& releasePos) {
        // A release outside the seat is dropped, so a press can be abandoned by sliding off.
        if (rect().contains(releasePos)) {
            click();
        }
    });
    // The seat itself travels with the signal, as later moves carry only a position.
    connect(gesture_, &PressGesture::longPressed, this,
            [this](const QPoint& pos) { Q_EMIT dragStarted(this, mapToGlobal(pos)); });
    connect(gesture_, &PressGesture::heldMoved, this,
            [this](const QPoint& pos) { Q_EMIT dragMoved(mapToGlobal(pos)); });
    // The release that ends the long press is not a click of this seat.
    connect(gesture_, &PressGesture::heldReleased, this,
            [this](const QPoint& pos) { Q_EMIT dragEnded(mapToGlobal(pos)); });
}

void SeatingSeatButton::setDraggable(bool draggable)
{
    // A hold time of 0 switches the long press off.
    gesture_->setLongPressMs(draggable ? longPressMs : 0);
}

void SeatingSeatButton::setLook(Look look, const QString& text, const QColor& background,
                                const QString& numberMark)
{
    look_ = look;
    studentColor_ = background;
    numberMark_ = numberMark;
    setText(text);
    update();
}

// The colour given to setLook counts for Look::Student only; the other looks use theme colours.
QColor SeatingSeatButton::background() const
{
    switch (look_) {
    case Look::Student:
        return studentColor_;
    case Look::Blocked:
        return AppTheme::Colors::grouped();
    case Look::Empty:
        break;
    }
    return AppTheme::Colors::inputFill();
}

void SeatingSeatButton::setHighlighted(bool highlighted)
{
    if (highlighted_ != highlighted) {
        highlighted_ = highlighted;
        update();
    }
}

void SeatingSeatButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, 0.5 to 55.5 across, centres a 1 px outline on whole pixels.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(frame, 8, 8);
    painter.fillPath(shape, background());
    // The highlight replaces the outline of a blocked seat.
    if (highlighted_) {
        painter.setPen(QPen(AppTheme::Colors::primary().color(), 2));
        painter.drawPath(shape);
    } else if (look_ == Look::Blocked) {
        painter.setPen(QPen(AppTheme::Colors::separator().color(), 1));
        painter.drawPath(shape);
    }
    // The base class paints nothing here, so the focus ring has to be drawn by hand.
    if (hasFocus()) {
        painter.setPen(QPen(AppTheme::Colors::primary().color(), 1, Qt::DashLine));
        painter.drawRoundedRect(frame.adjusted(2, 2, -2, -2), 6, 6);
    }
    QColor textColor = Qt::white;
    if (look_ == Look::Empty) {
        textColor = AppTheme::Colors::subtitle();
    } else if (look_ == Look::Blocked) {
        textColor = AppTheme::Colors::placeholder();
    }
    painter.setPen(textColor);
    painter.setFont(font());
    TileTextPaint::paint(&painter, rect().adjusted(2, 2, -2, -2), text(), Qt::AlignCenter | Qt::TextWordWrap,
                         numberMark_);
}
