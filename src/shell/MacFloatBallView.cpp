/*
 * Shows the ball as a small window of its own and turns what happens to it into signals.
 * FloatBallDrag handles the pointer and reports releases, moveEvent reports other moves, and a
 * right click asks for a menu; what follows is left to the listeners.
 */
#include "shell/MacFloatBallView.h"

#include "shell/FloatBallArtwork.h"
#include "shell/FloatBallDrag.h"
#include "shell/FloatBallGeometry.h"
#include "ui_kit/DesktopCompositor.h"

#include <QContextMenuEvent>
#include <QPainter>
#include <QRegion>

MacFloatBallView::MacFloatBallView(const QPixmap& icon)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                           | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint)
    , icon_(icon)
{
    setObjectName(QStringLiteral("floatBall"));
    setWindowTitle(QStringLiteral("Kivora"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    const int side = static_cast<int>(FloatBallGeometry::ballSize);
    setFixedSize(side, side);
    // moveEvent uses drag_ unchecked, so it has to exist before the window is placed.
    drag_ = new FloatBallDrag(this);
    connect(drag_, &FloatBallDrag::released, this, &MacFloatBallView::released);
    // Comes after setFixedSize because the round mask is cut from rect().
    refreshEdge();
}

void MacFloatBallView::refreshEdge()
{
    if (DesktopCompositor::showsTranslucentWindows()) {
        // An earlier mask must go once translucency works, and hasSmoothEdge reads an empty mask
        // as the smooth case.
        clearMask();
    } else {
        setMask(QRegion(rect(), QRegion::Ellipse));
    }
}

void MacFloatBallView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    FloatBallArtwork::paintDisc(painter, QRectF(rect()), icon_);
}

void MacFloatBallView::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // A drag reports its end through `released`; saving every step of it
    // would write the preferences file many times a second.
    if (!drag_->isDragging()) {
        Q_EMIT moved();
    }
}

void MacFloatBallView::contextMenuEvent(QContextMenuEvent* event)
{
    Q_EMIT contextMenuRequested(event->globalPos());
}
