#include "seating/SeatingSeatButton.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"

#include <QMouseEvent>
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
    pressTimer_.setSingleShot(true);
    pressTimer_.setInterval(longPressMs);
    connect(&pressTimer_, &QTimer::timeout, this, &SeatingSeatButton::beginDrag);
}

void SeatingSeatButton::setLook(Look look, const QString& text, const QColor& background)
{
    look_ = look;
    studentColor_ = background;
    setText(text);
    update();
}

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
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(frame, 8, 8);
    painter.fillPath(shape, background());
    if (highlighted_) {
        painter.setPen(QPen(AppTheme::Colors::primary().color(), 2));
        painter.drawPath(shape);
    } else if (look_ == Look::Blocked) {
        painter.setPen(QPen(AppTheme::Colors::separator().color(), 1));
        painter.drawPath(shape);
    }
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
    painter.drawText(rect().adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextWordWrap, text());
}

void SeatingSeatButton::mousePressEvent(QMouseEvent* event)
{
    QPushButton::mousePressEvent(event);
    lastGlobalPos_ = event->globalPosition().toPoint();
    if (event->button() == Qt::LeftButton && draggable_) {
        pressTimer_.start();
    }
}

void SeatingSeatButton::mouseMoveEvent(QMouseEvent* event)
{
    lastGlobalPos_ = event->globalPosition().toPoint();
    if (dragging_) {
        Q_EMIT dragMoved(lastGlobalPos_);
        return;
    }
    QPushButton::mouseMoveEvent(event);
}

void SeatingSeatButton::mouseReleaseEvent(QMouseEvent* event)
{
    pressTimer_.stop();
    if (!dragging_) {
        QPushButton::mouseReleaseEvent(event);
        return;
    }
    // The release that ends the long press is not a click of this seat: a
    // button that is not down lets its release pass without clicking.
    dragging_ = false;
    setDown(false);
    QPushButton::mouseReleaseEvent(event);
    Q_EMIT dragEnded(event->globalPosition().toPoint());
}

void SeatingSeatButton::beginDrag()
{
    if (!isDown()) {
        return;
    }
    dragging_ = true;
    setDown(false);
    Q_EMIT dragStarted(this, lastGlobalPos_);
}
