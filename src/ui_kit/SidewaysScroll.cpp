#include "ui_kit/SidewaysScroll.h"

#include <QGraphicsOpacityEffect>
#include <QLinearGradient>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

SidewaysScroll* SidewaysScroll::install(QScrollArea* scroll)
{
    return new SidewaysScroll(scroll);
}

SidewaysScroll::SidewaysScroll(QScrollArea* scroll)
    : QObject(scroll)
    , scroll_(scroll)
    , fade_(new QGraphicsOpacityEffect(scroll))
{
    setObjectName(QStringLiteral("sidewaysScroll"));
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fade_->setOpacity(1);
    fade_->setEnabled(false);
    scroll->setGraphicsEffect(fade_);
    scroll->viewport()->installEventFilter(this);
    QScrollBar* bar = scroll->horizontalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &SidewaysScroll::updateFades);
    connect(bar, &QScrollBar::rangeChanged, this, &SidewaysScroll::updateFades);
}

bool SidewaysScroll::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel) {
        return scrollByWheel(event);
    }
    if (event->type() == QEvent::Resize) {
        updateFades();
    }
    return QObject::eventFilter(watched, event);
}

bool SidewaysScroll::scrollByWheel(QEvent* event)
{
    const auto* wheel = static_cast<QWheelEvent*>(event);
    QScrollBar* bar = scroll_->horizontalScrollBar();
    const QPoint pixels = wheel->pixelDelta();
    const QPoint angle = wheel->angleDelta();
    // A touchpad's sideways swipe and an ordinary wheel's turn alike.
    const int delta = !pixels.isNull() ? (pixels.x() != 0 ? pixels.x() : pixels.y())
                                       : (angle.x() != 0 ? angle.x() : angle.y()) / 2;
    const int before = bar->value();
    bar->setValue(before - delta);
    return bar->value() != before;
}

void SidewaysScroll::updateFades()
{
    const QScrollBar* bar = scroll_->horizontalScrollBar();
    fadesLeft_ = bar->value() > bar->minimum();
    fadesRight_ = bar->value() < bar->maximum();
    const int width = scroll_->width();
    fade_->setEnabled((fadesLeft_ || fadesRight_) && width > 2 * kFadeWidth);
    if (!fade_->isEnabled()) {
        return;
    }
    const qreal edge = qreal(kFadeWidth) / width;
    QLinearGradient mask(0, 0, 1, 0);
    mask.setCoordinateMode(QGradient::ObjectBoundingMode);
    mask.setColorAt(0, fadesLeft_ ? Qt::transparent : Qt::black);
    mask.setColorAt(edge, Qt::black);
    mask.setColorAt(1 - edge, Qt::black);
    mask.setColorAt(1, fadesRight_ ? Qt::transparent : Qt::black);
    fade_->setOpacityMask(mask);
}
