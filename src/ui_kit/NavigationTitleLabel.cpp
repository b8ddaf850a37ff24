/*
 * Turns an elided label into a button while one flag is set: the flag decides the cursor, whether
 * the label can take the focus, and whether a click or an activating key emits clicked() or goes
 * on to ElidedLabel.
 */
#include "ui_kit/NavigationTitleLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

NavigationTitleLabel::NavigationTitleLabel(QWidget* parent)
    : ElidedLabel(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void NavigationTitleLabel::setClickable(bool clickable)
{
    clickable_ = clickable;
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(clickable ? Qt::StrongFocus : Qt::NoFocus);
}

void NavigationTitleLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // The release must land inside the label, so dragging off it before letting go gives no click.
    if (clickable_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT clicked();
        return;
    }
    ElidedLabel::mouseReleaseEvent(event);
}

void NavigationTitleLabel::keyPressEvent(QKeyEvent* event)
{
    const bool activates =
        event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
    if (clickable_ && activates) {
        Q_EMIT clicked();
        return;
    }
    ElidedLabel::keyPressEvent(event);
}

void NavigationTitleLabel::paintEvent(QPaintEvent* event)
{
    ElidedLabel::paintEvent(event);
    // Drawn after the base class has painted, so that the focus frame lies over the text.
    if (clickable_ && hasFocus()) {
        QPainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = contentsRect().adjusted(2, 6, -2, -6);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}
