#include "shell/MacFloatOverlayButton.h"

#include "shell/FloatBallArtwork.h"
#include "shell/FloatBallGeometry.h"

#include <QMouseEvent>
#include <QPainter>

MacFloatOverlayButton::MacFloatOverlayButton(const QPixmap& icon, QWidget* window)
    : QAbstractButton(window)
    , icon_(icon)
{
    setObjectName(QStringLiteral("floatOverlayButton"));
    setFocusPolicy(Qt::NoFocus);
    setContextMenuPolicy(Qt::CustomContextMenu);
    const int side = static_cast<int>(FloatBallGeometry::ballSize);
    setFixedSize(side, side);
}

void MacFloatOverlayButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    FloatBallArtwork::paintRing(painter, QRectF(rect()), icon_);
}

void MacFloatOverlayButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractButton::mousePressEvent(event);
        return;
    }
    dragging_ = true;
    pressGlobal_ = event->globalPosition();
    pressOrigin_ = pos();
}

void MacFloatOverlayButton::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging_) {
        move(pressOrigin_ + (event->globalPosition() - pressGlobal_).toPoint());
    }
}

void MacFloatOverlayButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (!dragging_ || event->button() != Qt::LeftButton) {
        QAbstractButton::mouseReleaseEvent(event);
        return;
    }
    dragging_ = false;
    if (FloatBallGeometry::isClick(pressGlobal_, event->globalPosition())) {
        move(pressOrigin_);
        click();
        return;
    }
    move(pressOrigin_ + (event->globalPosition() - pressGlobal_).toPoint());
    Q_EMIT dragFinished();
}
