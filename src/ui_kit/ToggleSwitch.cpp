/*
 * Paints a checkable button as a switch; QAbstractButton keeps the checked state, and painting
 * reads it together with the theme's colours.
 */
#include "ui_kit/ToggleSwitch.h"

#include "ui_kit/AppTheme.h"

#include <QPainter>
#include <QPainterPath>

ToggleSwitch::ToggleSwitch(QWidget* parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
    // The callback has nothing to do, because no colour is stored here: paintEvent() asks the
    // theme each time.
    AppTheme::follow(this, [] {});
}

QSize ToggleSwitch::sizeHint() const
{
    return QSize(51, 31);
}

void ToggleSwitch::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(track, track.height() / 2, track.height() / 2);
    painter.fillPath(path, isChecked() ? AppTheme::Colors::primary().color()
                                       : AppTheme::Colors::separator().color());
    const qreal knob = track.height() - 4;
    // At 51 by 31 the track is 50 by 30 and the knob 26, so x goes from 2.5 when off to 22.5 when
    // on, 2 px clear of the track's edge.
    const qreal x = isChecked() ? track.right() - 2 - knob : track.left() + 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
}
