/*
 * Sets up a small square button and paints it by hand, scaling the patch and the cross with the
 * widget's current size.
 */
#include "ui_kit/TileRemoveButton.h"

#include "ui_kit/SingleClickRemoval.h"

#include <QPainter>

TileRemoveButton::TileRemoveButton(int side, const QString& accessibleName, QWidget* parent)
    : QAbstractButton(parent)
    , side_(side)
{
    setText(QStringLiteral("×"));
    setAccessibleName(accessibleName);
    setToolTip(accessibleName);
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the button, but a click does not move the focus to it.
    setFocusPolicy(Qt::TabFocus);
    setProperty("focusRingRadius", side / 2);
    resize(side, side);
    SingleClickRemoval::guard(this);
}

QSize TileRemoveButton::sizeHint() const
{
    return {side_, side_};
}

void TileRemoveButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF patch = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(QColor(255, 255, 255, 200), 1));
    painter.setBrush(QColor(0, 0, 0, isDown() ? 190 : 140));
    painter.drawEllipse(patch);
    // The arms reach a fifth of the patch's width from the centre each way. At 22 px the patch is
    // 20 wide, the arm 4 and the stroke 20 / 12, about 1.67; on a patch narrower than 19.2 the
    // stroke stays at 1.6.
    const qreal arm = patch.width() * 0.2;
    const QPointF middle = patch.center();
    painter.setPen(QPen(Qt::white, qMax<qreal>(1.6, patch.width() / 12), Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(middle + QPointF(-arm, -arm), middle + QPointF(arm, arm));
    painter.drawLine(middle + QPointF(-arm, arm), middle + QPointF(arm, -arm));
}
