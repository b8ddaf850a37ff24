/*
 * Adds Home and End to a scroll area through an event filter that drives its vertical scroll bar.
 * install() is the only way to create the filter.
 */
#include "ui_kit/ScrollKeys.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QScrollBar>

ScrollKeys::ScrollKeys(QAbstractScrollArea* scroll)
    : QObject(scroll)
{
}

void ScrollKeys::install(QAbstractScrollArea* scroll)
{
    scroll->setFocusPolicy(Qt::StrongFocus);
    // The scroll area is the filter's parent and deletes it.
    scroll->installEventFilter(new ScrollKeys(scroll));
}

bool ScrollKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // The cast holds because install() attaches the filter to a QAbstractScrollArea only.
    QScrollBar* bar = static_cast<QAbstractScrollArea*>(watched)->verticalScrollBar();
    // The keypad flag is let through; with Ctrl, Shift or the like the key goes on to the scroll
    // area.
    if (key->modifiers() & ~Qt::KeypadModifier) {
        return false;
    }
    if (key->key() == Qt::Key_Home) {
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
        return true;
    }
    if (key->key() == Qt::Key_End) {
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        return true;
    }
    return false;
}
