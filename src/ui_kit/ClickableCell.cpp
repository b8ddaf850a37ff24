#include "ui_kit/ClickableCell.h"

#include <QMouseEvent>

void ClickableCell::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT clicked();
    }
}
