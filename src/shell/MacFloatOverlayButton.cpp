/*
 * Paints the ball as a child widget of the given window and sorts each release reported by
 * FloatBallDrag into a click or the end of a drag.
 */
#include "shell/MacFloatOverlayButton.h"

#include "shell/FloatBallArtwork.h"
#include "shell/FloatBallDrag.h"
#include "shell/FloatBallGeometry.h"

#include <QPainter>

MacFloatOverlayButton::MacFloatOverlayButton(const QPixmap& icon, QWidget* window)
    : QAbstractButton(window)
    , icon_(icon)
{
    setObjectName(QStringLiteral("floatOverlayButton"));
    setFocusPolicy(Qt::NoFocus);
    // Right clicks then arrive as customContextMenuRequested, which the owner connects to.
    setContextMenuPolicy(Qt::CustomContextMenu);
    const int side = static_cast<int>(FloatBallGeometry::ballSize);
    setFixedSize(side, side);
    auto* drag = new FloatBallDrag(this);
    connect(drag, &FloatBallDrag::released, this, [this, drag](bool isClick) {
        if (isClick) {
            // A press may shift the button by a few pixels and still count as a click, so it goes
            // back to where it started.
            move(drag->pressOrigin());
            click();
        } else {
            Q_EMIT dragFinished();
        }
    });
}

void MacFloatOverlayButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    FloatBallArtwork::paintRing(painter, QRectF(rect()), icon_);
}
