/*
 * Turns a left release inside the cell, or a press key, into clicked().
 */
#include "ui_kit/ClickableCell.h"

#include <QKeyEvent>
#include <QMouseEvent>

bool ClickableCell::isPressKey(const QKeyEvent* event)
{
    // Keypad Enter carries KeypadModifier, so that flag is let through; Shift+Return is refused.
    if (event->modifiers() & ~Qt::KeypadModifier) {
        return false;
    }
    const int key = event->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

void ClickableCell::mouseReleaseEvent(QMouseEvent* event)
{
    // A press dragged out of the cell and released there emits nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT clicked();
    }
}

void ClickableCell::keyPressEvent(QKeyEvent* event)
{
    if (isPressKey(event)) {
        Q_EMIT clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}
